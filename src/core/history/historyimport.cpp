/*
 * Turns the bytes of a draw history into a Game, together with the reasons for each guess and the
 * lines refused. importHistory reads a table and hands it to Importer, whose run() settles the
 * date column, the main and second columns, the rows, the split of a packed field, the kind of the
 * second pool and the eras, in that order, because each step reads what the earlier ones stored. A
 * value in HistoryChoices replaces the matching guess. A problem of one row goes into
 * RowDraw::faults and later steps pass that row over; a problem of the whole import goes into
 * HistoryImport::failure and leaves no game.
 */
#include "core/history/historyimport.h"

#include "core/database/csvlayout.h"
#include "core/database/csvreader.h"
#include "core/history/eraproposal.h"
#include "core/history/gamepresets.h"
#include "core/history/packedfield.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// A trailing run of draws without the second pool this long is an era in
// which the game no longer drew it; a shorter one is a gap in the source.
constexpr int TrailingEraDraws = 10;
// A date this many days outside its neighbours' span, and farther than
// they lie apart, is out of sequence.
constexpr int SequenceDays = 60;

QString plural(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

QString iso(QDate date)
{
    return date.toString(Qt::ISODate);
}

// A chance as the evidence tells it: "1 in 4,000" or "1 in 10^46".
QString oddsText(double log10Chance)
{
    // A chance of zero has a logarithm of minus infinity, which no power of ten can show.
    if (!std::isfinite(log10Chance))
        return QStringLiteral("1 in more than 10^300");
    const double against = -log10Chance;
    // Short odds are written out and long ones only as a power: -3.6 gives 10^3.6, rounded to
    // 3981, while -46.9 is cut down to 10^46, so the power never overstates the evidence.
    if (against < 6)
        return QStringLiteral("1 in %1").arg(
            QLocale::c().toString(qRound64(std::pow(10, against))));
    return QStringLiteral("1 in 10^%1").arg(qint64(std::floor(against)));
}

// ---- Headings

// A heading as it is compared: the last key of a JSON path, lower case,
// letters only ("Lucky Star 1" -> "luckystar", "bonus_ball" -> "bonusball").
QString letters(const QString& heading)
{
    // section() with -1 takes what follows the last dot, or the whole heading where there is none:
    // "draw.bonus_ball" becomes "bonus_ball" and then "bonusball". isLetter keeps letters such as
    // "ü", which the names of second pools below rely on.
    const QString last = heading.section(QLatin1Char('.'), -1).toLower();
    QString out;
    for (QChar c : last)
        if (c.isLetter())
            out += c;
    return out;
}

// One entry of the table below. The name is compared with the output of letters(), so it must be
// lower case and hold letters only, or it can never match.
struct HeadingKind {
    const char* name;
    LeftOutKind kind;
    bool whole; // the whole heading, not a part of it
};

// Figures published beside the draws.
const HeadingKind LeftOutHeadings[] = {
    {"drawnumber", LeftOutKind::DrawNumber, true},
    {"drawno", LeftOutKind::DrawNumber, true},
    {"drawnr", LeftOutKind::DrawNumber, true},
    {"drawnum", LeftOutKind::DrawNumber, true},
    {"drawid", LeftOutKind::DrawNumber, true},
    {"draw", LeftOutKind::DrawNumber, true},
    {"id", LeftOutKind::DrawNumber, true},
    {"no", LeftOutKind::DrawNumber, true},
    {"nr", LeftOutKind::DrawNumber, true},
    {"index", LeftOutKind::DrawNumber, true},
    {"ziehung", LeftOutKind::DrawNumber, true},
    {"machine", LeftOutKind::Machine, false},
    {"ballset", LeftOutKind::BallSet, false},
    {"set", LeftOutKind::BallSet, true},
    {"raffle", LeftOutKind::Raffle, false},
    {"millionairemaker", LeftOutKind::Raffle, false},
    {"jackpot", LeftOutKind::Amount, false},
    {"prize", LeftOutKind::Amount, false},
    {"payout", LeftOutKind::Amount, false},
    {"cashvalue", LeftOutKind::Amount, false},
    {"amount", LeftOutKind::Amount, false},
    {"sales", LeftOutKind::Amount, false},
    {"multiplier", LeftOutKind::Multiplier, false},
    {"powerplay", LeftOutKind::Multiplier, false},
    {"megaplier", LeftOutKind::Multiplier, false},
    {"winner", LeftOutKind::Winners, false},
    {"wins", LeftOutKind::Winners, true},
    {"day", LeftOutKind::Weekday, true},
    {"weekday", LeftOutKind::Weekday, true},
    {"drawday", LeftOutKind::Weekday, true},
    {"dayofweek", LeftOutKind::Weekday, true},
    {"wochentag", LeftOutKind::Weekday, true},
    {"sum", LeftOutKind::OtherFigure, true},
    {"total", LeftOutKind::OtherFigure, false},
    {"odds", LeftOutKind::OtherFigure, false},
};

// The first entry that matches decides, so the order of the table matters: "jackpotwinners" meets
// "jackpot" before "winner" and counts as an amount. Short words are marked whole because they
// turn up inside other headings, as "no" does in "bonusno".
std::optional<LeftOutKind> leftOutByHeading(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (const HeadingKind& h : LeftOutHeadings) {
        const QLatin1String key(h.name);
        if (h.whole ? name == key : name.contains(key))
            return h.kind;
    }
    return std::nullopt;
}

// Headings of a second pool in the languages of published histories.
bool namesSecondPool(const QString& name)
{
    // These are long enough to be looked for anywhere in the heading, so "mypowerball" matches
    // too. Some hold accented letters, hence fromUtf8 below; the whole words that follow are plain
    // ASCII and compare as Latin-1.
    static const char* const Parts[] = {
        "bonus",      "luckystar",    "powerball",    "megaball",       "superzahl",
        "zusatzzahl", "euronumber",   "eurozahl",     "thunderball",    "supplementary",
        "starball",   "jolly",        "glueckszahl",  "glückszahl",     "lifeball",
        "cashball",   "numerochance", "numérochance", "complementario", "etoile",
        "étoile",
    };
    // Short words must make up the whole heading: "star" as a part would also be found in
    // "startdate".
    static const char* const Wholes[] = {"bn",    "pb",    "mb",     "star",   "stars", "supp",
                                         "supps", "extra", "chance", "sterne", "stern"};
    for (const char* part : Parts)
        if (name.contains(QString::fromUtf8(part)))
            return true;
    for (const char* whole : Wholes)
        if (name == QLatin1String(whole))
            return true;
    return false;
}

// A pool's name from its column's heading: "Lucky Star 1" -> "Lucky Star",
// "bonus_ball" -> "Bonus ball".
QString poolName(const QString& heading)
{
    // Matches the digits at the end with the separators before them, so "Ball_#2" becomes "Ball".
    // A heading of digits alone becomes empty, and buildGame then looks for another name.
    static const QRegularExpression tail(QStringLiteral("[\\s_#.-]*\\d*$"));
    QString name = heading.section(QLatin1Char('.'), -1).trimmed();
    name.remove(tail);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    name = name.simplified();
    if (!name.isEmpty() && name.front().isLower())
        name.front() = name.front().toUpper();
    return name.left(MaxPoolNameLength);
}

QString columnName(const HistoryTable& table, int column)
{
    // value() gives an empty string for a column past the headings, so a table without headings
    // works too. Columns count from 0 in the code and from 1 in the texts shown.
    const QString heading = table.headings.value(column).trimmed();
    return heading.isEmpty() ? QStringLiteral("column %1").arg(column + 1)
                             : QStringLiteral("column %1 (%2)").arg(column + 1).arg(heading);
}

// ---- Cells

QStringView cellOf(const HistoryRow& row, int column)
{
    // A row shorter than the table gives an empty view, so callers treat a missing cell and an
    // empty one alike. The view points into the row and must not outlive it.
    return column >= 0 && column < row.fields.size() ? QStringView(row.fields[column])
                                                     : QStringView();
}

// Accepts digits with separators and at most one currency sign before and one sign or code after:
// "1.234,50 €" and "$500" match, "$5 million" does not. A plain "100" matches as well, which is
// how numbers too large for a draw come to be counted as amounts.
bool isAmount(QStringView cell)
{
    static const QRegularExpression amount(QStringLiteral(
        "^[$\u20ac\u00a3]?\\s*\\d[\\d.,' ]*\\s*(?:[$\u20ac\u00a3]|EUR|USD|GBP|CAD)?$"));
    return amount.match(cell).hasMatch();
}

// What the cells of one column look like, counted by statsOf and judged by classifyColumns.
// numeric() asks for two thirds of the filled cells: 20 of 30 are enough. counter() asks for 98 in
// 100 steps: with 101 filled cells 98 of the 100 steps must be by one, and with the least 8 cells
// all 7 must.
struct ColumnStats {
    int filled = 0;
    int singles = 0; // one number 0..99
    int lists = 0;   // two or more
    int dates = 0;
    int amounts = 0;  // whole numbers above 99, sums of money
    int steps = 0;    // a whole number one off the one above
    int listSize = 0; // the usual count of a list
    bool numeric() const { return filled > 0 && (singles + lists) * 3 >= filled * 2; }
    // A few lines may count up by chance: "1, 2, 3" is no draw number yet.
    bool counter() const { return filled >= 8 && steps * 50 >= (filled - 1) * 49; }
};

// Each filled cell is counted in at most one class: a list of numbers is tried first, then a date,
// then an amount. Steps are counted apart from that, so a draw number from 1 to 99 adds to both
// `singles` and `steps`.
ColumnStats statsOf(const HistoryTable& table, int column, const QString& dateFormat)
{
    ColumnStats s;
    QHash<qsizetype, int> sizes;
    qint64 last = -1;
    for (const HistoryRow& row : table.rows) {
        const QStringView cell = cellOf(row, column).trimmed();
        if (cell.isEmpty()) {
            // A gap breaks the count: the next number has nothing to be compared with, so numbers
            // on either side of an empty cell make no step.
            last = -1;
            continue;
        }
        ++s.filled;
        bool whole = false;
        const qint64 value = cell.size() <= 9 ? cell.toLongLong(&whole) : 0;
        if (whole && value >= 0) {
            // The absolute difference lets a file listed newest first, counting 812, 811, 810,
            // pass as a counter too.
            if (last >= 0 && std::abs(value - last) == 1)
                ++s.steps;
            last = value;
        } else {
            last = -1;
        }
        const PackedField field = splitPackedField(cell);
        if (field.valid && field.numbers.size() == 1)
            ++s.singles;
        else if (field.valid)
            ++s.lists, ++sizes[field.numbers.size()];
        else if (parseCsvDate(cell, dateFormat).isValid())
            ++s.dates;
        else if (isAmount(cell))
            ++s.amounts;
    }
    // QHash has no fixed order, so the tie rule is what makes the result repeatable: with five
    // lists of 6 and five of 7 the size is 6 in whichever order they come.
    int most = 0;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
        if (it.value() > most || (it.value() == most && it.key() < s.listSize)) {
            most = it.value();
            s.listSize = int(it.key());
        }
    return s;
}

// The usual value of `counts`, the smaller on a tie; `fallback` with none.
int usual(const QHash<int, int>& counts, int fallback)
{
    // The strict comparison with 0 lines lets the first entry replace the fallback, so the
    // fallback comes back only from an empty hash.
    int best = fallback;
    int lines = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > lines || (it.value() == lines && it.key() < best)) {
            best = it.key();
            lines = it.value();
        }
    return best;
}

// The month or weekday words of `cell` that no English month or weekday is
// called: "Febraury".
QString unknownWord(QStringView cell)
{
    // Finds the first word of two letters or more that is neither a full nor a short English month
    // or weekday name, letter case aside. readRows quotes it to show which word spoiled the date;
    // an empty result means that no word is to blame.
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    const QLocale c = QLocale::c();
    QRegularExpressionMatchIterator it = word.globalMatch(cell.toString());
    while (it.hasNext()) {
        const QString w = it.next().captured();
        bool known = false;
        for (int i = 1; i <= 12 && !known; ++i)
            known = w.compare(c.monthName(i), Qt::CaseInsensitive) == 0 ||
                    w.compare(c.monthName(i, QLocale::ShortFormat), Qt::CaseInsensitive) == 0;
        for (int i = 1; i <= 7 && !known; ++i)
            known = w.compare(c.dayName(i), Qt::CaseInsensitive) == 0 ||
                    w.compare(c.dayName(i, QLocale::ShortFormat), Qt::CaseInsensitive) == 0;
        if (!known && w.size() > 1)
            return w;
    }
    return {};
}

// Looks at the half-open range [from, to) and wants each number above the one before, so equal
// neighbours fail. A range of one number passes, having no pair to compare.
bool rising(const QList<int>& numbers, qsizetype from, qsizetype to)
{
    for (qsizetype i = from + 1; i < to; ++i)
        if (numbers[i] <= numbers[i - 1])
            return false;
    return true;
}

// Marks each number as one bit in two 64-bit words: 70 goes to word 1, bit 6. The numbers must lie
// in 0 to 127, or the index leaves the array.
bool hasRepeat(const QList<int>& numbers)
{
    quint64 seen[2] = {0, 0};
    for (int n : numbers) {
        const quint64 bit = quint64(1) << (n & 63);
        if (seen[n >> 6] & bit)
            return true;
        seen[n >> 6] |= bit;
    }
    return false;
}

// ---- Draws

struct RowDraw {
    // One row of the table on its way to a draw. `numbers` and `own` hold what the cells said;
    // applySplit makes `main` and `second` out of them. A row is good as long as `faults` is
    // empty, and once a fault is there the later checks leave the row alone.
    int row = 0; // in the table
    QDate date;
    QList<int> numbers; // of the main columns, all
    // An index into `numbers`: for "5 12 23 34 45 + 7" it is 5. It stays -1 where no mark was
    // found.
    int group = -1;     // where a '+' in the main field starts the second group
    QList<int> own;     // of the second pool's columns
    bool ownEmpty = true;
    QStringList faults;
    // After the split.
    QList<int> main;
    QList<int> second;
    bool hasSecond() const { return !second.isEmpty(); }
};

// Holds references to the table, the choices and the result, so all three must outlive it. It is
// made for one run(): the members start empty and no step resets them.
class Importer {
public:
    Importer(const HistoryTable& table, const HistoryChoices& choices, HistoryImport& out)
        : m_table(table), m_choices(choices), m_out(out)
    {}

    void run()
    {
        m_out.format = m_table.format;
        m_out.delimiter = m_table.delimiter;
        m_out.header = m_table.header;
        m_out.listPath = m_table.listPath;
        m_out.records = int(m_table.rows.size());
        // These steps say by their return value whether going on makes sense: without dates or
        // main columns there is nothing to read.
        if (!findDates() || !classifyColumns() || !chooseMain())
            return;
        chooseSecondColumns();
        readRows();
        chooseSplit();
        applySplit();
        // chooseSecondColumns and chooseSplit have no return value and report through `failure`,
        // which is looked at here once both are through. From checkCounts to checkPools the same
        // holds, with keepDraws as the one that stops.
        if (!m_out.failure.isEmpty())
            return;
        checkCounts();
        chooseKind();
        checkPools();
        if (!keepDraws())
            return;
        findEras();
        // Must come before buildGame, which leaves dates out of sequence out of the draw days.
        // Their warnings wait until after it, when it is known which rows the game refused.
        findOutOfSequence();
        buildGame();
        warnAboutSequence();
        // Refusals are added in two goes, by finishRefusals and later while the game is built, and
        // warnings by different checks, so only a sort puts them in file order. The sort is
        // stable, so issues of one entry keep the order in which they were found.
        std::stable_sort(m_out.refused.begin(), m_out.refused.end(), byLine);
        std::stable_sort(m_out.warnings.begin(), m_out.warnings.end(), byLine);
    }

private:
    static bool byLine(const HistoryIssue& a, const HistoryIssue& b)
    {
        return a.line != b.line ? a.line < b.line : a.entry < b.entry;
    }

    const HistoryRow& rowOf(const RowDraw& d) const { return m_table.rows[d.row]; }

    // Only notes the fault on the row. finishRefusals copies the faults to the result once, so a
    // row refused after that must go through refuseLate or it would be missing from the report.
    void refuse(RowDraw& d, const QString& why) { d.faults << why; }

    void warn(const RowDraw& d, const QString& text)
    {
        const HistoryRow& row = rowOf(d);
        m_out.warnings << HistoryIssue{row.line, row.entry, text};
    }

    // The name used in messages, which are needed before buildGame has settled the final one. That
    // is why it falls back on a general word by the kind of pool.
    QString name() const
    {
        if (!m_out.secondName.isEmpty())
            return m_out.secondName;
        return m_out.second == SecondPool::SameDrumBonus ? QStringLiteral("Bonus")
                                                         : QStringLiteral("Second");
    }

    // ---- The layout

    bool findDates()
    {
        QList<CsvRow> rows;
        rows.reserve(m_table.rows.size());
        for (const HistoryRow& row : m_table.rows)
            rows << CsvRow{row.line, row.fields};
        CsvChoices c;
        c.delimiter = m_table.delimiter;
        // The rows passed on come from m_table.rows, while the headings are kept apart in
        // m_table.headings, so none of these rows may be taken for a heading.
        c.header = false;
        c.dateColumn = m_choices.dateColumn;
        c.dateFormat = m_choices.dateFormat;
        // Detection of the columns of numbers is not needed: give none.
        c.numberColumns = QList<int>();
        const CsvMapping m = detectMapping(rows, c);
        m_out.dateColumn = m.dateColumn;
        m_out.dateFormat = m.dateFormat;
        m_out.dateAmbiguous = m.dateAmbiguous;
        m_out.otherDateFormat = m.otherDateFormat;
        // With no columns at all the limit is still 1, so column 0 passes here and the import ends
        // with the message about dates instead of one about a column number. A chosen column past
        // the width, or a negative one, fails here.
        if (m_out.dateColumn < 0 || m_out.dateColumn >= std::max(1, m_table.columnCount())) {
            m_out.failure = QStringLiteral("The file has no column %1.").arg(m_out.dateColumn + 1);
            return false;
        }
        // One readable date is enough to go on. Rows whose date does not read are refused one by
        // one in readRows.
        const bool any =
            std::any_of(m_table.rows.begin(), m_table.rows.end(), [&](const HistoryRow& r) {
                return parseCsvDate(cellOf(r, m_out.dateColumn), m_out.dateFormat).isValid();
            });
        if (!any) {
            m_out.failure = m_choices.dateColumn || m_choices.dateFormat
                                ? QStringLiteral("No date of %1 reads as %2.")
                                      .arg(columnName(m_table, m_out.dateColumn), m_out.dateFormat)
                                : QStringLiteral("No column holds dates in a form the program "
                                                 "knows (such as 2026-01-31, 31.01.2026 or "
                                                 "January 31, 2026).");
            return false;
        }
        return true;
    }

    // The order of the tests decides. The heading comes before the contents, so a column of small
    // numbers headed "Draw" is not taken for drawn numbers, and the counter comes before
    // numeric(), because draw numbers up to 99 look like single drawn numbers. Main and Second are
    // provisional here: chooseMain and chooseSecondColumns settle them.
    bool classifyColumns()
    {
        const int width = m_table.columnCount();
        m_stats.resize(width);
        for (int c = 0; c < width; ++c) {
            HistoryColumn column;
            column.index = c;
            column.heading = m_table.headings.value(c);
            const QString key = letters(column.heading);
            const ColumnStats s = statsOf(m_table, c, m_out.dateFormat);
            // Stored by column number for every column, also for those that get no entry in
            // m_out.columns, so m_stats can be indexed directly by any column of the table.
            m_stats[std::size_t(c)] = s;
            if (c == m_out.dateColumn) {
                column.use = ColumnUse::Date;
                column.why = QStringLiteral("the dates, read as %1").arg(m_out.dateFormat);
            } else if (s.filled == 0) {
                // A trailing delimiter on every line makes no column.
                if (column.heading.trimmed().isEmpty())
                    continue;
                column.leftOut = LeftOutKind::Empty;
                column.why = leftOutText(column.leftOut);
            } else if (const std::optional<LeftOutKind> kind = leftOutByHeading(key)) {
                column.leftOut = *kind;
                column.why = leftOutText(*kind) + QStringLiteral(", by its heading");
            } else if (s.counter()) {
                column.leftOut = LeftOutKind::DrawNumber;
                column.why = leftOutText(column.leftOut) + QStringLiteral(": it counts the draws");
            } else if (s.numeric()) {
                // Sorted out below: main, second pool or unnamed.
                column.use = namesSecondPool(key) ? ColumnUse::Second : ColumnUse::Main;
            } else if (s.dates * 2 > s.filled) {
                // More than half of the filled cells must be dates, so a few stray ones do not
                // decide; the amounts below follow the same rule.
                column.leftOut = LeftOutKind::OtherDate;
                column.why = leftOutText(column.leftOut);
            } else if (s.amounts * 2 > s.filled) {
                column.leftOut = LeftOutKind::OtherFigure;
                column.why = QStringLiteral("figures, not drawn numbers (above 99 or amounts)");
            } else {
                column.leftOut = LeftOutKind::Text;
                column.why = leftOutText(column.leftOut);
            }
            // Columns without heading and cells were passed over above, so a position in this list
            // need not be the column number. Look entries up with column().
            m_out.columns << column;
        }
        return true;
    }

    // Gives nullptr for a column that got no entry, so callers must test the result. The pointer
    // leads into m_out.columns and holds only until that list changes its size.
    HistoryColumn* column(int index)
    {
        for (HistoryColumn& c : m_out.columns)
            if (c.index == index)
                return &c;
        return nullptr;
    }

    void leaveOut(int index, LeftOutKind kind, const QString& why)
    {
        if (HistoryColumn* c = column(index)) {
            c->use = ColumnUse::LeftOut;
            c->leftOut = kind;
            c->why = why;
        }
    }

    // Settles the main columns from the choice or by detectMain. Chosen columns are checked first,
    // since m_stats is indexed with them further down without another test.
    bool chooseMain()
    {
        QList<int> candidates;
        for (const HistoryColumn& c : std::as_const(m_out.columns))
            if (c.use == ColumnUse::Main)
                candidates << c.index;
        QString why;
        QList<int> main;
        if (m_choices.mainColumns) {
            main = *m_choices.mainColumns;
            why = QStringLiteral("chosen");
            for (int c : std::as_const(main)) {
                if (c == m_out.dateColumn) {
                    m_out.failure =
                        QStringLiteral("The date column cannot also be a number column.");
                    return false;
                }
                if (c < 0 || c >= m_table.columnCount()) {
                    m_out.failure = QStringLiteral("The file has no column %1.").arg(c + 1);
                    return false;
                }
            }
            // A set drops repeats: {2, 3, 3} leaves two entries of three, which gives the repeat
            // away.
            if (QSet<int>(main.begin(), main.end()).size() != main.size()) {
                m_out.failure = QStringLiteral("A number column is chosen twice.");
                return false;
            }
        } else {
            // Columns named for the second pool are not main numbers, unless
            // one field holds both.
            QList<int> rest = candidates;
            // Columns chosen for the second pool are taken away first. If nothing is left, the
            // same columns must hold both pools, and the full list of candidates is used again.
            if (m_choices.secondColumns)
                rest.removeIf([&](int c) { return m_choices.secondColumns->contains(c); });
            main = detectMain(rest.isEmpty() ? candidates : rest, why);
        }
        if (main.isEmpty()) {
            m_out.failure = QStringLiteral("No column holds drawn numbers (numbers 1 to 99, one "
                                           "a column or several in one field).");
            return false;
        }
        m_out.mainColumns = main;
        // One column with at least one list in it counts as packed. A single column of single
        // numbers does not, though it is read in the same way.
        m_out.packed = main.size() == 1 && m_stats[std::size_t(main.front())].lists > 0;
        for (int c : std::as_const(main))
            if (HistoryColumn* col = column(c)) {
                col->use = ColumnUse::Main;
                col->why = m_out.packed ? QStringLiteral("the main numbers, %1 in one field")
                                              .arg(m_stats[std::size_t(c)].listSize)
                                        : QStringLiteral("main numbers: %1").arg(why);
            }
        // Marks the remaining candidates as left out, also those the user chose for the second
        // pool; chooseSecondColumns turns these back into second columns afterwards.
        for (int c : std::as_const(candidates))
            if (!main.contains(c))
                leaveOut(c, LeftOutKind::Unnamed, leftOutText(LeftOutKind::Unnamed));
        return true;
    }

    // Tries three rules and stops at the first that finds something: headings that differ only in
    // digits, then one field with the whole draw, then the longest run of neighbouring columns.
    // `why` is set only for the first and the last, as chooseMain words the packed field itself.
    QList<int> detectMain(const QList<int>& candidates, QString& why)
    {
        // Headings alike but for their digits: "Ball 1".."Ball 6".
        QHash<QString, QList<int>> stems;
        // Keeps the stems in file order, which the hash does not. With the strict comparison
        // below, the leftmost of two equally large groups wins.
        QStringList order;
        for (int c : candidates) {
            const QString key = letters(m_table.headings.value(c));
            if (key.isEmpty())
                continue;
            if (!stems.contains(key))
                order << key;
            stems[key] << c;
        }
        QList<int> best;
        for (const QString& key : std::as_const(order))
            if (stems[key].size() >= 2 && stems[key].size() > best.size())
                best = stems[key];
        if (!best.isEmpty()) {
            why = QStringLiteral("headed alike");
            return best;
        }
        // A field holding the draw: the one with the longest lists.
        int packed = -1;
        for (int c : candidates) {
            const ColumnStats& s = m_stats[std::size_t(c)];
            // At least half of the filled cells must be lists. Of several such fields the one with
            // the longer usual list wins, and on a tie the leftmost stays.
            if (s.lists * 2 >= s.filled &&
                (packed < 0 || s.listSize > m_stats[std::size_t(packed)].listSize))
                packed = c;
        }
        if (packed >= 0)
            return {packed};
        // The longest run of neighbouring columns of numbers.
        QList<int> run;
        for (int c : candidates) {
            // Candidates come in ascending order, so a jump of more than one ends a run: 1, 2, 3,
            // 5, 6 makes {1, 2, 3} and {5, 6}, and the first is taken.
            if (!run.isEmpty() && c != run.last() + 1) {
                if (run.size() > best.size())
                    best = run;
                run.clear();
            }
            run << c;
        }
        // The last run meets no gap that would close it, so it is compared here.
        if (run.size() > best.size())
            best = run;
        why = best.size() > 1 ? QStringLiteral("neighbouring columns of numbers")
                              : QStringLiteral("the one column of numbers");
        // Nothing but their position ties these columns together, so the last ones may belong to a
        // second pool. The flag lets chooseSplit try to divide them.
        m_unnamedRun = true;
        return best;
    }

    // Takes the second pool's columns from the choice or from the headings, and leaves out the
    // others that are named for such a pool. It sets m_out.secondColumns even if empty, which
    // chooseSplit reads as permission to look for the pool inside the main columns.
    void chooseSecondColumns()
    {
        const bool none = m_choices.secondKind && *m_choices.secondKind == SecondPool::None;
        QList<int> named;
        for (const HistoryColumn& c : std::as_const(m_out.columns))
            if (c.use == ColumnUse::Second && !m_out.mainColumns.contains(c.index))
                named << c.index;
        QList<int> own;
        if (m_choices.secondColumns) {
            // A chosen column that is also a main column is passed over here. chooseSplit counts
            // these and takes the second pool from the end of the main numbers instead.
            for (int c : *m_choices.secondColumns)
                if (!m_out.mainColumns.contains(c))
                    own << c;
            m_out.secondFoundBy = QStringLiteral("chosen");
        } else if (!named.isEmpty()) {
            // One pool: the first heading's columns; another is left out.
            const QString key = letters(m_table.headings.value(named.front()));
            for (int c : std::as_const(named))
                if (letters(m_table.headings.value(c)) == key)
                    own << c;
            m_out.secondFoundBy = QStringLiteral("the heading \"%1\"")
                                      .arg(m_table.headings.value(named.front()).trimmed());
        }
        for (int c : std::as_const(named))
            if (!own.contains(c) || none)
                leaveOut(c, LeftOutKind::Dropped,
                         none ? QStringLiteral("a second pool, left out by choice")
                              : QStringLiteral("a further pool; a game holds one second pool"));
        if (none) {
            for (int c : std::as_const(own))
                leaveOut(c, LeftOutKind::Dropped,
                         QStringLiteral("a second pool, left out by choice"));
            own.clear();
            m_out.secondFoundBy.clear();
        }
        // Only chosen columns can fail here, since named ones come from the table itself. The
        // early return leaves m_out.secondColumns empty, so that readRows, which still runs, uses
        // no bad column.
        for (int c : std::as_const(own)) {
            if (c < 0 || c >= m_table.columnCount() || c == m_out.dateColumn) {
                m_out.failure =
                    c == m_out.dateColumn
                        ? QStringLiteral("The date column cannot also be a number column.")
                        : QStringLiteral("The file has no column %1.").arg(c + 1);
                return;
            }
            if (HistoryColumn* col = column(c)) {
                col->use = ColumnUse::Second;
                col->why = QStringLiteral("the second pool");
            }
        }
        if (QSet<int>(own.begin(), own.end()).size() != own.size())
            m_out.failure = QStringLiteral("A column of the second pool is chosen twice.");
        m_out.secondColumns = own;
        if (!own.isEmpty())
            m_out.secondName = poolName(m_table.headings.value(own.front()));
    }

    // Collects all faults of a row instead of stopping at the first, so the report names
    // everything wrong with it at once.
    void readRows()
    {
        m_draws.reserve(std::size_t(m_table.rows.size()));
        for (int r = 0; r < int(m_table.rows.size()); ++r) {
            const HistoryRow& row = m_table.rows[r];
            RowDraw d;
            d.row = r;
            const QStringView dateCell = cellOf(row, m_out.dateColumn).trimmed();
            if (dateCell.isEmpty()) {
                refuse(d, QStringLiteral("missing date"));
            } else {
                d.date = parseCsvDate(dateCell, m_out.dateFormat);
                if (!d.date.isValid()) {
                    // Only a format with month names can fail over a word. In one of digits alone
                    // the whole cell is quoted without looking for a culprit.
                    const QString word = m_out.dateFormat.contains(QLatin1String("MMM"))
                                             ? unknownWord(dateCell)
                                             : QString();
                    refuse(d, word.isEmpty()
                                  ? QStringLiteral("bad date \"%1\" (not %2)")
                                        .arg(dateCell.toString(), m_out.dateFormat)
                                  : QStringLiteral("bad date \"%1\" (not %2: \"%3\" is not a "
                                                   "month)")
                                        .arg(dateCell.toString(), m_out.dateFormat, word));
                }
            }
            for (int c : std::as_const(m_out.mainColumns)) {
                const QStringView cell = cellOf(row, c).trimmed();
                const QString which = QStringLiteral("number %1").arg(d.numbers.size() + 1);
                if (cell.isEmpty()) {
                    if (m_out.mainColumns.size() > 1)
                        refuse(d, which + QStringLiteral(" missing"));
                    else
                        refuse(d, QStringLiteral("no numbers"));
                    continue;
                }
                const PackedField field = splitPackedField(cell);
                if (!field.valid) {
                    refuse(d,
                           m_out.packed
                               ? QStringLiteral("\"%1\" is not a list of numbers").arg(cell)
                               : which + QStringLiteral(" \"%1\" is not a whole number").arg(cell));
                    continue;
                }
                // groupStart counts within this cell, so the numbers already read from earlier
                // columns are added to it. Only the first mark of a row is kept.
                if (field.groupStart >= 0 && d.group < 0)
                    d.group = int(d.numbers.size()) + field.groupStart;
                d.numbers << field.numbers;
            }
            for (int c : std::as_const(m_out.secondColumns)) {
                const QStringView cell = cellOf(row, c).trimmed();
                // An empty cell is no fault here, because the game may not have had the pool yet
                // on that date. keepDraws decides once the rows are in date order.
                if (cell.isEmpty())
                    continue;
                d.ownEmpty = false;
                const PackedField field = splitPackedField(cell);
                if (!field.valid)
                    refuse(d, QStringLiteral("%1 \"%2\" is not a whole number")
                                  .arg(m_out.secondName.isEmpty() ? QStringLiteral("second pool")
                                                                  : m_out.secondName,
                                       cell));
                else
                    d.own << field.numbers;
            }
            // Every row adds exactly one entry, refused or not, so the position in m_draws equals
            // RowDraw::row. warnAboutSequence looks rows up that way.
            m_draws.push_back(std::move(d));
        }
    }

    // ---- The split of the main field

    void chooseSplit()
    {
        // Only rows without faults vote on the usual number of values in a row, since a row with a
        // missing cell would count too few.
        QHash<int, int> counts;
        for (const RowDraw& d : m_draws)
            if (d.faults.isEmpty())
                ++counts[int(d.numbers.size())];
        m_fieldCount = usual(counts, 0);
        const bool none = m_choices.secondKind && *m_choices.secondKind == SecondPool::None;
        // A main column named among the second pool's gives it its last
        // numbers, as many as it is named.
        int shared = 0;
        // Counts each mention, so naming a column twice asks for two numbers. If column 1 holds
        // seven numbers and the second pool is given as column 1 twice, shared is 2 and the split
        // becomes 5+2.
        if (m_choices.secondColumns)
            for (int c : *m_choices.secondColumns)
                shared += m_out.mainColumns.contains(c);
        if (m_choices.split || shared > 0) {
            PackedSplit s = m_choices.split.value_or(PackedSplit{0, shared});
            // A main count of 0 stands for "the rest": seven numbers in the row and two for the
            // second pool leave five.
            if (s.main == 0)
                s.main = std::max(0, m_fieldCount - s.second);
            if (s.second < 0 || s.main < 1 || (none && s.second > 0)) {
                m_out.failure = none ? QStringLiteral("A split with a second pool contradicts "
                                                      "leaving the second pool out.")
                                     : QStringLiteral("A split keeps one main number or more and "
                                                      "no fewer than 0 of the second pool.");
                return;
            }
            m_out.split = s;
            m_out.splitChosen = true;
            m_out.splitWhy = QStringLiteral("chosen");
            return;
        }
        // Everything is main unless detectSplit finds better. It is tried only for a packed field
        // or an unnamed run; columns headed alike or chosen one by one already say what they hold,
        // and a second pool with columns of its own needs no split.
        m_out.split = {m_fieldCount, 0};
        const bool divisible = m_out.packed || m_unnamedRun;
        if (none || !m_out.secondColumns.isEmpty() || !divisible || m_fieldCount < 2)
            return;
        detectSplit();
    }

    // Looks for the place where the main numbers end and a second pool begins. A mark in the field
    // settles it; otherwise each possible tail is tested from one number upwards and the first
    // that passes is taken. If none passes, the split stays as chooseSplit set it, with all
    // numbers main.
    void detectSplit()
    {
        const int k = m_fieldCount;
        std::vector<const RowDraw*> rows;
        for (const RowDraw& d : m_draws)
            if (d.faults.isEmpty() && d.numbers.size() == k)
                rows.push_back(&d);
        const int n = int(rows.size());
        if (n == 0)
            return;
        // A '+' or '|' in the field sets the pools apart.
        QHash<int, int> marks;
        for (const RowDraw* d : rows)
            if (d->group > 0)
                ++marks[d->group];
        // The usual position of the mark must hold in nine of ten rows, 18 of 20 for instance; the
        // odd row without a mark does not spoil it.
        const int mark = usual(marks, -1);
        if (mark > 0 && marks.value(mark) * 10 >= n * 9) {
            m_out.split = {mark, k - mark};
            m_out.splitWhy =
                QStringLiteral("a mark in the field sets the last %1 apart").arg(k - mark);
            return;
        }
        // A tail of k-1 at most leaves one main number or more in front.
        for (int j = 1; j <= std::min(MaxSecondCount, k - 1); ++j) {
            const int h = k - j;
            if (h > MaxMainCount)
                continue;
            int headRising = 0;
            int allRising = 0;
            int tailRising = 0;
            int overlaps = 0;
            int headRepeats = 0;
            int headMax = 0;
            int tailMax = 0;
            // Gathers the evidence for this one split over all rows: how often each part rises,
            // how often the tail repeats a number of the head, and the highest number on each
            // side.
            for (const RowDraw* d : rows) {
                const QList<int>& v = d->numbers;
                headRising += rising(v, 0, h);
                allRising += rising(v, 0, k);
                tailRising += rising(v, h, k);
                headRepeats += hasRepeat(v.first(h));
                bool overlap = false;
                for (int t = h; t < k; ++t) {
                    tailMax = std::max(tailMax, v[t]);
                    overlap = overlap || v.first(h).contains(v[t]);
                }
                overlaps += overlap;
                for (int t = 0; t < h; ++t)
                    headMax = std::max(headMax, v[t]);
            }
            // For sorted draws. In "4 11 23 38 45 3 9" a tail of one leaves a head ending in 45 3,
            // which does not rise, so j = 1 fails; with a tail of two both parts rise while the
            // whole row does not. The head must rise in nine of ten rows and the whole in no more
            // than half, since a row from a single sorted pool would rise throughout.
            const bool sorted = headRising * 10 >= n * 9 && allRising * 2 <= n &&
                                (j == 1 || tailRising * 10 >= n * 9);
            // For draws in the order drawn, where rising tells nothing. The tail must repeat a
            // head number somewhere, the head must never repeat itself, and the tail must stay
            // within three quarters of the head's top: with 50 in front, 37 passes (148 against
            // 150) and 38 does not.
            const bool apart = overlaps > 0 && headRepeats == 0 && tailMax * 4 <= headMax * 3;
            if (!sorted && !apart)
                continue;
            m_out.split = {h, j};
            QStringList why;
            if (sorted)
                why << QStringLiteral("the first %1 rise in %2 of %3 draws, all %4 in %5")
                           .arg(h)
                           .arg(headRising)
                           .arg(n)
                           .arg(k)
                           .arg(allRising);
            if (overlaps > 0)
                why << QStringLiteral("the last %1 repeat%2 one of the first %3 in %4 draws")
                           .arg(j == 1 ? QStringLiteral("one") : QString::number(j))
                           .arg(j == 1 ? QStringLiteral("s") : QString())
                           .arg(h)
                           .arg(overlaps);
            if (tailMax * 4 <= headMax * 3)
                why << QStringLiteral("they run to %1 where the first run to %2")
                           .arg(tailMax)
                           .arg(headMax);
            m_out.splitWhy = QStringLiteral("%1 numbers a draw: %2").arg(k).arg(why.join(u"; "));
            return;
        }
    }

    // Cuts each good row at the split and appends the numbers of the second pool's own columns.
    // Refused rows keep all their numbers as main, which does no harm as they are not used again.
    void applySplit()
    {
        const PackedSplit s = m_out.split;
        for (RowDraw& d : m_draws) {
            if (s.second > 0 && d.faults.isEmpty()) {
                // first() and sliced() need at least s.main numbers, and a row with another count
                // cannot be cut reliably, so it is refused here.
                if (d.numbers.size() != s.main + s.second) {
                    refuse(d, QStringLiteral("%1 numbers, not %2+%3")
                                  .arg(d.numbers.size())
                                  .arg(s.main)
                                  .arg(s.second));
                    continue;
                }
                d.main = d.numbers.first(s.main);
                d.second = d.numbers.sliced(s.main);
            } else {
                d.main = d.numbers;
            }
            d.second << d.own;
        }
        if (s.second > 0 && m_out.secondFoundBy.isEmpty())
            m_out.secondFoundBy = QStringLiteral("the last %1 of the main field").arg(s.second);
    }

    // ---- Counts and kinds

    void checkCounts()
    {
        // Lets the rows vote on how many numbers each pool draws, then refuses those that differ.
        // A row without second numbers does not vote on the second count and is not refused for
        // it; whether it is a gap or an era is settled in keepDraws.
        QHash<int, int> mains;
        QHash<int, int> seconds;
        for (const RowDraw& d : m_draws) {
            if (!d.faults.isEmpty())
                continue;
            ++mains[int(d.main.size())];
            if (d.hasSecond())
                ++seconds[int(d.second.size())];
        }
        m_mainCount = usual(mains, 0);
        m_secondCount = usual(seconds, 0);
        if (m_mainCount > MaxMainCount) {
            m_out.failure = QStringLiteral("At most %1 numbers a draw can be imported; %2 are "
                                           "chosen.")
                                .arg(MaxMainCount)
                                .arg(m_mainCount);
            return;
        }
        if (m_secondCount > MaxSecondCount) {
            m_out.failure =
                QStringLiteral("At most %1 numbers of a second pool a draw can be imported; %2 "
                               "are chosen.")
                    .arg(MaxSecondCount)
                    .arg(m_secondCount);
            return;
        }
        // A second pool was expected but no good row has a number of it. If its columns were only
        // detected, they are dropped and the import goes on without the pool; if they were chosen,
        // it fails.
        const bool wanted = !m_out.secondColumns.isEmpty() || m_out.split.second > 0;
        if (wanted && m_secondCount == 0 && m_out.failure.isEmpty() && m_mainCount > 0) {
            if (!m_choices.secondColumns) {
                // A heading that names a pool over empty cells: nothing to read.
                for (int c : std::as_const(m_out.secondColumns))
                    leaveOut(c, LeftOutKind::Empty, leftOutText(LeftOutKind::Empty));
                m_out.secondColumns.clear();
                m_out.secondFoundBy.clear();
                m_out.secondName.clear();
            } else {
                m_out.failure = QStringLiteral("The columns of the second pool hold no numbers.");
            }
        }
        for (RowDraw& d : m_draws) {
            if (!d.faults.isEmpty())
                continue;
            if (d.main.size() != m_mainCount)
                refuse(d, QStringLiteral("%1 numbers, not %2").arg(d.main.size()).arg(m_mainCount));
            if (d.hasSecond() && d.second.size() != m_secondCount)
                refuse(d, QStringLiteral("%1 second-pool numbers, not %2")
                              .arg(d.second.size())
                              .arg(m_secondCount));
        }
    }

    // Settles whether the second pool has a drum of its own or comes from the main one. Without
    // second numbers there is no pool, and asking for one of either kind is then a failure.
    void chooseKind()
    {
        if (!m_out.failure.isEmpty())
            return;
        if (m_secondCount == 0) {
            m_out.second = SecondPool::None;
            if (m_choices.secondKind && *m_choices.secondKind != SecondPool::None)
                m_out.failure = QStringLiteral("No column and no split of the main field holds "
                                               "the second pool.");
            return;
        }
        if (m_choices.secondKind) {
            m_out.second = *m_choices.secondKind;
            m_out.secondKindChosen = true;
            m_out.secondKindWhy = QStringLiteral("chosen");
        } else {
            inferKind();
        }
        // Replaces the name taken from the heading, which chooseSecondColumns has already stored.
        // A blank name clears it, and buildGame then looks for one.
        if (m_choices.secondName)
            m_out.secondName = m_choices.secondName->trimmed().left(MaxPoolNameLength);
    }

    // Tests from the surest sign to the weakest. A second number equal to a main number of the
    // same draw, or a 0, cannot come from the main drum. A clearly lower top points to a separate
    // drum too: 10 against 49 gives 40 against 147 and passes. Only when all three fail is the
    // pool taken for a bonus from the main drum.
    void inferKind()
    {
        int draws = 0;
        int overlaps = 0;
        int mainMax = 0;
        int secondMax = 0;
        bool zero = false;
        for (const RowDraw& d : m_draws) {
            if (!d.faults.isEmpty() || !d.hasSecond())
                continue;
            ++draws;
            bool overlap = false;
            for (int n : d.second) {
                overlap = overlap || d.main.contains(n);
                secondMax = std::max(secondMax, n);
                zero = zero || n == 0;
            }
            for (int n : d.main)
                mainMax = std::max(mainMax, n);
            overlaps += overlap;
        }
        if (overlaps > 0) {
            m_out.second = SecondPool::SeparateDrum;
            m_out.secondKindWhy = QStringLiteral("a drum of its own: it equals a main number in "
                                                 "%1 of %2 draws, which a bonus from the main "
                                                 "drum never does")
                                      .arg(overlaps)
                                      .arg(draws);
        } else if (zero) {
            m_out.second = SecondPool::SeparateDrum;
            m_out.secondKindWhy =
                QStringLiteral("a drum of its own: it draws 0, which the main drum does not hold");
        } else if (secondMax * 4 <= mainMax * 3) {
            m_out.second = SecondPool::SeparateDrum;
            m_out.secondKindWhy = QStringLiteral("a drum of its own: it runs only to %1, where "
                                                 "the main numbers run to %2")
                                      .arg(secondMax)
                                      .arg(mainMax);
        } else {
            m_out.second = SecondPool::SameDrumBonus;
            const int k = m_mainCount;
            const int k2 = m_secondCount;
            // Under a drum of its own of the same range, each draw would
            // miss every main number with C(n-k, k2) / C(n, k2).
            double missLog10 = 0;
            // The condition keeps both arguments of the logarithm above zero. With a top of 49,
            // six main numbers and one bonus a draw misses with 43/49, a logarithm of about
            // -0.057; over 100 draws that adds up to -5.67, about 1 in 470,000.
            if (mainMax - k >= k2)
                for (int j = 0; j < k2; ++j)
                    missLog10 += std::log10(double(mainMax - k - j) / double(mainMax - j));
            m_out.secondKindWhy =
                QStringLiteral("drawn from the main drum: it never equals a main number in %1 "
                               "draws (a drum of its own over 1 to %2 would give that a chance "
                               "of %3) and runs to %4")
                    .arg(draws)
                    .arg(mainMax)
                    .arg(oddsText(missLog10 * draws))
                    .arg(secondMax);
        }
    }

    // Refuses rows whose numbers contradict the kind of pool now settled, which is why it has to
    // follow chooseKind.
    void checkPools()
    {
        if (!m_out.failure.isEmpty())
            return;
        const bool bonus = m_out.second == SecondPool::SameDrumBonus;
        for (RowDraw& d : m_draws) {
            if (!d.faults.isEmpty())
                continue;
            if (m_out.second == SecondPool::None) {
                d.second.clear();
            }
            // Each number is compared with those before it only, so a pair is reported once, at
            // its second place. Zero is refused as a main number even where the second pool may
            // draw it.
            for (int k = 0; k < int(d.main.size()); ++k) {
                const int n = d.main[k];
                if (n < 1)
                    refuse(d, QStringLiteral("number %1 (%2) is out of range 1 to %3")
                                  .arg(k + 1)
                                  .arg(n)
                                  .arg(MaxMainTop));
                else if (d.main.first(k).contains(n))
                    refuse(d, QStringLiteral("%1 drawn twice").arg(n));
            }
            for (int k = 0; k < int(d.second.size()); ++k) {
                // A drum of its own may draw 0 and may repeat a main number. A bonus from the main
                // drum may do neither, because the ball is no longer in the drum.
                const int n = d.second[k];
                if (d.second.first(k).contains(n))
                    refuse(d, QStringLiteral("%1 %2 drawn twice").arg(name()).arg(n));
                else if (bonus && n < 1)
                    refuse(d, QStringLiteral("%1 (%2) is out of range 1 to %3")
                                  .arg(name())
                                  .arg(n)
                                  .arg(MaxMainTop));
                else if (bonus && d.main.contains(n))
                    refuse(d, QStringLiteral("%1 %2 is also a main number").arg(name()).arg(n));
            }
        }
    }

    // ---- The draws kept

    bool keepDraws()
    {
        // Turns the good rows into m_kept, in date order, and drops from it what the neighbours
        // expose: repeated draws, gaps in the second pool and stray numbers. This is the last step
        // that may remove entries from m_kept, because the eras found later are positions in it.
        if (!m_out.failure.isEmpty())
            return false;
        QHash<QString, int> seen;
        for (RowDraw& d : m_draws) {
            if (!d.faults.isEmpty())
                continue;
            // The key spells out the date and both pools, as in "2026-01-07,1,2,4+,7". The plus
            // sign keeps 1 2 + 3 apart from 1 + 2 3. Numbers stay in the order of the row.
            QString key = iso(d.date);
            for (int n : std::as_const(d.main))
                key += QLatin1Char(',') + QString::number(n);
            key += QLatin1Char('+');
            for (int n : std::as_const(d.second))
                key += QLatin1Char(',') + QString::number(n);
            // The first such row in the file stays and the later ones are refused with a reference
            // to it.
            if (const auto it = seen.constFind(key); it != seen.cend())
                refuse(d, QStringLiteral("same draw as %1").arg(rowPlace(m_table.rows[*it])));
            else
                seen.insert(key, d.row);
        }
        // m_kept points into m_draws, which must not grow from here on, or the pointers would
        // dangle.
        for (RowDraw& d : m_draws)
            if (d.faults.isEmpty())
                m_kept.push_back(&d);
        std::stable_sort(m_kept.begin(), m_kept.end(),
                         [](const RowDraw* a, const RowDraw* b) { return a->date < b->date; });
        // The second pool: draws before its first and after its last form
        // eras of their own; a draw between without it is a gap.
        if (m_out.second != SecondPool::None) {
            // Finds the stretch from the first to the last draw with a second pool. With 100 draws
            // and the last one at index 84, `end` is 85 and the 15 draws after it form an era
            // without the pool. With the last at index 94 only five follow, fewer than
            // TrailingEraDraws, so `end` becomes 100 and those five are refused as gaps.
            const auto first = std::find_if(m_kept.begin(), m_kept.end(),
                                            [](const RowDraw* d) { return d->hasSecond(); });
            const auto last = std::find_if(m_kept.rbegin(), m_kept.rend(),
                                           [](const RowDraw* d) { return d->hasSecond(); });
            const int begin = int(first - m_kept.begin());
            int end = int(m_kept.rend() - last);
            if (int(m_kept.size()) - end < TrailingEraDraws)
                end = int(m_kept.size());
            for (int i = begin; i < end; ++i)
                if (!m_kept[std::size_t(i)]->hasSecond())
                    refuse(*m_kept[std::size_t(i)], name() + QStringLiteral(" missing"));
            dropRefused();
        }
        removeStrays();
        // Comes after every use of refuse(), since it copies the faults to the result just once.
        finishRefusals();
        if (m_kept.empty() && m_out.failure.isEmpty())
            m_out.failure = QStringLiteral("No line holds a draw.");
        return m_out.failure.isEmpty();
    }

    // Takes the refused draws out of m_kept; the rows themselves stay in m_draws for the report.
    // It shifts positions, so it may run only while no list of positions into m_kept is in use.
    void dropRefused()
    {
        m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                    [](const RowDraw* d) { return !d->faults.isEmpty(); }),
                     m_kept.end());
    }

    // Describes the main pool to the search for range changes: how many numbers are drawn and the
    // highest of each draw. A bonus comes from the same drum and counts with the main numbers, so
    // 3 12 40 with bonus 44 has the top 44 out of four numbers. The entries match m_kept one for
    // one, with -1 for a draw that tells nothing.
    EraPool mainPool() const
    {
        EraPool pool;
        const bool bonus = m_out.second == SecondPool::SameDrumBonus;
        pool.count = m_mainCount + (bonus ? m_secondCount : 0);
        pool.top.reserve(m_kept.size());
        for (const RowDraw* d : m_kept) {
            int top = *std::max_element(d->main.begin(), d->main.end());
            if (bonus && !d->second.isEmpty())
                top = std::max(top, *std::max_element(d->second.begin(), d->second.end()));
            // A draw of fewer numbers (before the bonus began) counts as none.
            pool.top.push_back(bonus && d->second.isEmpty() ? -1 : top);
        }
        if (bonus && std::all_of(pool.top.begin(), pool.top.end(), [](int t) { return t < 0; }))
            pool.count = m_mainCount;
        return pool;
    }

    // The main pool of draws without the bonus, in a game of a bonus
    // that began later: its own pool for the search.
    EraPool leadingMainPool() const
    {
        // The counterpart of mainPool() for a bonus game: here the draws with a bonus carry -1 and
        // those without it carry their top.
        EraPool pool;
        pool.count = m_mainCount;
        for (const RowDraw* d : m_kept)
            pool.top.push_back(
                d->second.isEmpty() ? *std::max_element(d->main.begin(), d->main.end()) : -1);
        return pool;
    }

    // Empty unless the second pool has a drum of its own; a bonus is already part of mainPool().
    // It reads m_secondLow, which removeStrays must have set before.
    EraPool secondPool() const
    {
        EraPool pool;
        if (m_out.second != SecondPool::SeparateDrum)
            return pool;
        pool.count = m_secondCount;
        pool.low = m_secondLow;
        for (const RowDraw* d : m_kept)
            pool.top.push_back(
                d->second.isEmpty() ? -1 : *std::max_element(d->second.begin(), d->second.end()));
        return pool;
    }

    void removeStrays()
    {
        // Set before the pools are built below, since secondPool() passes it on. A single 0 in a
        // kept draw makes the pool start at 0.
        m_secondLow = 1;
        for (const RowDraw* d : m_kept)
            for (int n : d->second)
                if (n == 0)
                    m_secondLow = 0;
        {
            // The positions found refer to m_kept as it is now. Draws are only marked here and
            // removed after both pools are through, so the second search still works on a list
            // that matches.
            const auto mark = [&](const EraPool& pool, bool second) {
                for (int at : findStrayDraws(pool)) {
                    RowDraw& d = *m_kept[std::size_t(at)];
                    if (!d.faults.isEmpty())
                        continue;
                    const int top = pool.top[std::size_t(at)];
                    refuse(d, QStringLiteral("%1 %2 lies above every number of the %3 draws "
                                             "before and after it: a misprint?")
                                  .arg(second ? name() : QStringLiteral("number"))
                                  .arg(top)
                                  .arg(StrayWindow));
                }
            };
            // A chosen range replaces the search for that pool; applyLastEraChoices later refuses
            // the draws of the last era that fall outside it.
            if (!m_choices.mainTop)
                mark(mainPool(), false);
            if (!m_choices.secondRange)
                mark(secondPool(), true);
            dropRefused();
        }
    }

    // Goes through m_draws and not m_kept, because refused rows have been dropped from m_kept or
    // never got there.
    void finishRefusals()
    {
        for (const RowDraw& d : m_draws)
            if (!d.faults.isEmpty()) {
                const HistoryRow& row = rowOf(d);
                m_out.refused << HistoryIssue{row.line, row.entry, d.faults.join(u"; ")};
            }
    }

    // ---- Eras

    void findEras()
    {
        // Finds where the rules of the game changed, as positions in m_kept at which a new era
        // begins. The start of the first era, 0, is left out of m_starts and added by buildGame.
        std::vector<qint64> days;
        days.reserve(m_kept.size());
        for (const RowDraw* d : m_kept)
            days.push_back(d->date.toJulianDay());
        const int n = int(m_kept.size());
        std::vector<int> fixed;
        // A second pool that begins or ends forces an era whatever the ranges say. With 300 draws
        // and the pool in draws 100 to 279 the forced starts are 100 and 280. keepDraws has
        // already refused the gaps between.
        if (m_out.second != SecondPool::None) {
            int first = 0;
            while (first < n && !m_kept[std::size_t(first)]->hasSecond())
                ++first;
            int last = n - 1;
            while (last >= 0 && !m_kept[std::size_t(last)]->hasSecond())
                --last;
            if (first > 0 && first < n)
                fixed.push_back(first);
            if (last + 1 < n && last >= 0)
                fixed.push_back(last + 1);
        }
        std::vector<int> starts;
        // An era starts with the first draw of its date.
        const auto normalise = [&](std::vector<int>& list) {
            // Two draws may share a date, and an era is marked by a date, so a start at the second
            // one moves back to the first. Moved starts can coincide or reach 0, so repeats and
            // positions at either end are removed afterwards.
            for (int& at : list)
                while (at > 0 && at < n && days[std::size_t(at - 1)] == days[std::size_t(at)])
                    --at;
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [n](int at) { return at <= 0 || at >= n; }),
                       list.end());
        };
        normalise(fixed);
        if (m_choices.eraStarts) {
            m_out.erasChosen = true;
            // Forced starts stay even when the eras are chosen, because an era cannot hold draws
            // both before and after the second pool began.
            starts = fixed;
            for (QDate from : *m_choices.eraStarts) {
                // The first draw on or after the chosen date begins the era. A date past the last
                // draw gives n, which normalise removes.
                const auto at = std::lower_bound(days.begin(), days.end(), from.toJulianDay());
                starts.push_back(int(at - days.begin()));
            }
        } else {
            const EraPool main = mainPool();
            const EraPool second = secondPool();
            // MaxEras eras have one start fewer between them, and the forced starts take their
            // share first.
            const int limit = MaxEras - 1 - int(fixed.size());
            std::vector<int> mainChanges = findRangeChanges(main, limit);
            // mainPool() holds -1 for the draws without the bonus, so changes among those are
            // searched separately and merged in.
            if (m_out.second == SecondPool::SameDrumBonus && !fixed.empty()) {
                const std::vector<int> lead = findRangeChanges(leadingMainPool(), limit);
                mainChanges.insert(mainChanges.end(), lead.begin(), lead.end());
                std::sort(mainChanges.begin(), mainChanges.end());
            }
            const std::vector<int> secondChanges =
                findRangeChanges(second, limit - int(mainChanges.size()));
            starts = planEras(days, main, second, mainChanges, secondChanges, fixed);
        }
        normalise(starts);
        // Keeps the earliest starts if there are still too many.
        if (int(starts.size()) > MaxEras - 1)
            starts.resize(std::size_t(MaxEras - 1));
        m_starts = starts;
        // Kept so that describeEras can tell a start forced by the second pool from a chosen one.
        m_fixed = fixed;
    }

    // The era of draws [from, to) of m_kept.
    Era eraOf(int from, int to) const
    {
        // Reads an era's rules off its draws: the tops are the highest numbers seen. The first era
        // has no start date, which is also how choicesMade recognises it.
        Era era;
        era.from = from == 0 ? QDate() : m_kept[std::size_t(from)]->date;
        era.mainCount = m_mainCount;
        int top = 0;
        int secondTop = 0;
        bool second = false;
        for (int i = from; i < to; ++i) {
            const RowDraw* d = m_kept[std::size_t(i)];
            for (int n : d->main)
                top = std::max(top, n);
            if (d->hasSecond()) {
                second = true;
                for (int n : d->second)
                    secondTop = std::max(secondTop, n);
            }
        }
        if (m_out.second == SecondPool::SameDrumBonus)
            top = std::max(top, secondTop);
        // The range must hold at least as many numbers as a draw takes, even if the few draws seen
        // stayed lower.
        era.mainTop = std::max(top, era.mainCount + (second ? m_secondCount : 0));
        if (second && m_out.second != SecondPool::None) {
            era.secondCount = m_secondCount;
            if (m_out.second == SecondPool::SeparateDrum) {
                era.secondLow = m_secondLow;
                // Keeps the range at two numbers or more and wide enough for a draw: from 1 with
                // one number drawn and only 1 ever seen it becomes 1 to 2; with three numbers
                // drawn it reaches at least 3.
                era.secondHigh =
                    std::max({secondTop, era.secondLow + 1, era.secondLow + m_secondCount - 1});
            }
        }
        return era;
    }

    // Turns the era starts into rules, adds the kept draws and describes the outcome. A failure
    // set on the way does not stop every step, but importHistory clears the game and the eras in
    // that case.
    void buildGame()
    {
        const int n = int(m_kept.size());
        // Becomes {0, starts, n}, so era e covers the draws from bounds[e] up to but not including
        // bounds[e + 1]. There is always one bound more than there are eras.
        std::vector<int> bounds{0};
        bounds.insert(bounds.end(), m_starts.begin(), m_starts.end());
        bounds.push_back(n);
        std::vector<Era> eras;
        for (std::size_t e = 0; e + 1 < bounds.size(); ++e)
            eras.push_back(eraOf(bounds[e], bounds[e + 1]));
        steadyRanges(eras, bounds);
        // An era found that draws as the one before is none.
        for (std::size_t e = eras.size() - 1; e > 0 && !m_out.erasChosen; --e) {
            // Compares the two eras without their dates. Going from the last to the first keeps
            // the remaining positions valid after an erase, and removing the same position from
            // both lists lets the earlier era take over the draws. Chosen eras are kept even if
            // they draw alike.
            Era same = eras[e];
            same.from = eras[e - 1].from;
            if (same == eras[e - 1]) {
                eras.erase(eras.begin() + std::ptrdiff_t(e));
                bounds.erase(bounds.begin() + std::ptrdiff_t(e));
            }
        }
        applyLastEraChoices(eras, bounds);

        GameRules rules;
        rules.title = m_choices.title.left(MaxGameTitleLength);
        rules.second = m_out.second;
        rules.eras = eras;
        // The name comes from the choice or heading if there is one, then from a preset that draws
        // like the last era, and at last from the general word of name().
        if (m_out.second != SecondPool::None) {
            if (m_out.secondName.isEmpty())
                m_out.secondName = presetName(eras.back());
            if (m_out.secondName.isEmpty())
                m_out.secondName = name();
            rules.secondName = m_out.secondName;
        }
        // Draw days as the game draws now: the last era's, but for draws
        // whose dates are out of sequence (a mistyped year falls on another
        // weekday).
        for (int i = bounds[bounds.size() - 2]; i < n; ++i) {
            const RowDraw* d = m_kept[std::size_t(i)];
            if (d->faults.isEmpty() && !m_outOfSequence.contains(d->row))
                rules.setDrawDay(drawWeekday(d->date.dayOfWeek()), true);
        }
        Result<Game> game = Game::create(rules);
        if (!game) {
            m_out.failure = game.failure().reason;
            return;
        }
        Game& g = game.value();
        g.reserveDraws(n);
        for (RowDraw* d : m_kept) {
            if (!d->faults.isEmpty())
                continue;
            // m_kept is in date order, so the draws beyond the limit are the newest.
            if (g.drawCount() >= MaxGameDraws) {
                refuseLate(*d, QStringLiteral("past the %1 draws a game holds").arg(MaxGameDraws));
                continue;
            }
            // A Status that tests true is a fault. The draw then stays in m_kept, refused, because
            // bounds still counts positions in it.
            if (Status fault = g.addDraw(d->date, d->main, d->second))
                refuseLate(*d, fault->reason);
        }
        // describeEras and presetsLike read the rules from m_out.game, so the game must be in
        // place before they run.
        m_out.game = std::move(g);
        describeEras(bounds);
        m_out.presets = presetsLike(m_out.game.rules());
        warnAboutSameDates();
    }

    // An era started by one pool leaves the other's range as it was where
    // its draws do not tell otherwise beyond chance: both sides take the
    // higher top.
    void steadyRanges(std::vector<Era>& eras, const std::vector<int>& bounds) const
    {
        // log10StayBelow gives the logarithm of the chance that draws from the higher range stay
        // within the lower one. If tops of 49 and 47 meet and only ten draws of six numbers follow
        // the change, that chance is about 0.07. Where it is no smaller than EraChance, the lower
        // top may be luck and both eras take the higher one.
        const double limit = std::log10(EraChance);
        const bool bonus = m_out.second == SecondPool::SameDrumBonus;
        const auto steady = [&](int before, int after, int k, int low, int drawsBefore,
                                int drawsAfter) {
            if (before == after)
                return true;
            return before > after ? log10StayBelow(before, after, k, low, drawsAfter) >= limit
                                  : log10StayBelow(after, before, k, low, drawsBefore) >= limit;
        };
        // Raising one era can make it differ from its neighbour on the other side, so the pairs
        // are gone through until nothing changes. This ends, because a top only ever rises to one
        // already present.
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t e = 1; e < eras.size(); ++e) {
                Era& a = eras[e - 1];
                Era& b = eras[e];
                const int na = bounds[e] - bounds[e - 1];
                const int nb = bounds[e + 1] - bounds[e];
                const bool bothBonus = bonus && a.secondCount > 0 && b.secondCount > 0;
                const int k = m_mainCount + (bothBonus ? m_secondCount : 0);
                // A bonus begun or ended changes the count: no test then.
                const bool comparable = !bonus || a.secondCount == b.secondCount;
                if (comparable && a.mainTop != b.mainTop &&
                    steady(a.mainTop, b.mainTop, k, 1, na, nb)) {
                    a.mainTop = b.mainTop = std::max(a.mainTop, b.mainTop);
                    changed = true;
                }
                if (m_out.second != SecondPool::SeparateDrum || a.secondCount == 0 ||
                    b.secondCount == 0 || a.secondHigh == b.secondHigh)
                    continue;
                // Only draws that hold second numbers say something about the second range, so
                // they alone are counted.
                if (steady(a.secondHigh, b.secondHigh, m_secondCount, m_secondLow,
                           poolDraws(bounds[e - 1], bounds[e], true),
                           poolDraws(bounds[e], bounds[e + 1], true))) {
                    a.secondHigh = b.secondHigh = std::max(a.secondHigh, b.secondHigh);
                    changed = true;
                }
            }
        }
    }

    // For rows refused after finishRefusals has run: it puts the fault on the row and into the
    // result at once. The row stays in m_kept, so loops over m_kept from here on have to test
    // `faults`.
    void refuseLate(RowDraw& d, const QString& why)
    {
        d.faults << why;
        const HistoryRow& row = rowOf(d);
        m_out.refused << HistoryIssue{row.line, row.entry, why};
    }

    // Applies the chosen ranges, which speak of the game as it is drawn now and so touch the last
    // era only. Draws of that era outside them are refused; earlier eras keep the ranges found.
    void applyLastEraChoices(std::vector<Era>& eras, const std::vector<int>& bounds)
    {
        Era& last = eras.back();
        const int from = bounds[bounds.size() - 2];
        const int to = bounds.back();
        if (m_choices.mainTop)
            last.mainTop = std::clamp(*m_choices.mainTop, 1, MaxMainTop);
        if (m_choices.secondRange && m_out.second == SecondPool::SeparateDrum &&
            last.secondCount > 0) {
            last.secondLow = m_choices.secondRange->low;
            last.secondHigh = m_choices.secondRange->high;
        }
        if (!m_choices.mainTop && !m_choices.secondRange)
            return;
        // Checks the last era alone as a game of one era. Its date is cleared because a first era
        // carries none.
        GameRules probe;
        probe.second = m_out.second;
        probe.eras = {last};
        probe.eras.front().from = QDate();
        if (Status bad = checkRules(probe)) {
            m_out.failure = bad->reason;
            return;
        }
        const NumberRange mainRange = poolRange(probe, last, Pool::Main);
        const NumberRange secondRange = poolRange(probe, last, Pool::Second);
        // Draws in m_kept come here without faults, so all faults joined below are from this check
        // and each draw is reported once.
        for (int i = from; i < to; ++i) {
            RowDraw& d = *m_kept[std::size_t(i)];
            for (int k = 0; k < int(d.main.size()); ++k)
                if (!mainRange.contains(d.main[k]))
                    d.faults << QStringLiteral("number %1 (%2) is out of range 1 to %3")
                                    .arg(k + 1)
                                    .arg(d.main[k])
                                    .arg(mainRange.high);
            for (int n : std::as_const(d.second))
                if (!secondRange.contains(n))
                    d.faults << QStringLiteral("%1 (%2) is out of range %3 to %4")
                                    .arg(name())
                                    .arg(n)
                                    .arg(secondRange.low)
                                    .arg(secondRange.high);
            if (!d.faults.isEmpty())
                m_out.refused << HistoryIssue{rowOf(d).line, rowOf(d).entry, d.faults.join(u"; ")};
        }
    }

    // Looks for a built-in game that draws like this era and gives its name for the second pool;
    // the first match wins, and without one the result is empty.
    QString presetName(const Era& era) const
    {
        GameRules probe;
        probe.second = m_out.second;
        probe.eras = {era};
        probe.eras.front().from = QDate();
        for (const GamePreset& p : builtInGamePresets())
            if (sameShape(p.rules, probe))
                return p.rules.secondName;
        return {};
    }

    // ---- What the eras stand on

    int lineOf(int kept) const { return rowOf(*m_kept[std::size_t(kept)]).line; }

    QString placeOf(int kept) const { return rowPlace(rowOf(*m_kept[std::size_t(kept)])); }

    // The first draw of [from, to) above `top` in the pool; -1 with none.
    int firstAbove(int from, int to, int top, bool second) const
    {
        // Under a bonus the main range covers both pools, so a bonus above `top` also counts when
        // the main pool is asked for.
        const bool bonus = m_out.second == SecondPool::SameDrumBonus;
        for (int i = from; i < to; ++i) {
            const RowDraw* d = m_kept[std::size_t(i)];
            const QList<int>& numbers = second ? d->second : d->main;
            if (std::any_of(numbers.begin(), numbers.end(), [top](int n) { return n > top; }))
                return i;
            if (!second && bonus &&
                std::any_of(d->second.begin(), d->second.end(), [top](int n) { return n > top; }))
                return i;
        }
        return -1;
    }

    // The number of draws that bear witness for a pool: all for the main one, for the second only
    // those that have it.
    int poolDraws(int from, int to, bool second) const
    {
        if (!second)
            return to - from;
        int n = 0;
        for (int i = from; i < to; ++i)
            n += m_kept[std::size_t(i)]->hasSecond();
        return n;
    }

    // Words the evidence for one changed top. `at` is the first draw of the new era, `to` the end
    // of it and `prevFrom` the start of the era before. An unchanged top gives an empty text,
    // which describeEras leaves out.
    QString change(const QString& pool, int count, int low, int before, int after, int at, int to,
                   int prevFrom, bool second) const
    {
        if (before == after)
            return {};
        if (after > before) {
            // When the range grows, the draws before are the evidence, as they never went above
            // the old top. If 45 becomes 49 with six numbers drawn, 200 earlier draws within 45
            // have a logarithm of about -46.9, shown as 1 in 10^46.
            const int n = poolDraws(prevFrom, at, second);
            const int first = firstAbove(at, to, before, second);
            return QStringLiteral("%1 up to %2 from here (above %3 first in %4); the %5 draws "
                                  "before stay within %6 to %3, a chance of %7 under %6 to %2")
                .arg(pool)
                .arg(after)
                .arg(before)
                .arg(first >= 0 ? placeOf(first) : QStringLiteral("this era"))
                .arg(n)
                .arg(low)
                .arg(oddsText(log10StayBelow(after, before, count, low, n)));
        }
        // When the range shrinks, it is the draws from here on that stay low, so these are counted
        // and measured against the wider range before.
        const int n = poolDraws(at, to, second);
        return QStringLiteral("%1 within %2 to %3 in all %4 draws from here, a chance of %5 under "
                              "the %2 to %6 before")
            .arg(pool)
            .arg(low)
            .arg(after)
            .arg(n)
            .arg(oddsText(log10StayBelow(before, after, count, low, n)))
            .arg(before);
    }

    // Gives each era of the finished game its reasons. `bounds` must be the list that belongs to
    // these eras after the merging in buildGame, since it supplies the positions in m_kept.
    void describeEras(const std::vector<int>& bounds)
    {
        const GameRules& rules = m_out.game.rules();
        const bool bonus = m_out.second == SecondPool::SameDrumBonus;
        for (std::size_t e = 0; e < rules.eras.size(); ++e) {
            EraProposal p;
            p.era = rules.eras[e];
            const int from = bounds[e];
            const int to = bounds[e + 1];
            p.draws = 0;
            // Counts the draws that are really in the game; those refused late still lie between
            // the bounds.
            for (int i = from; i < to; ++i)
                p.draws += m_kept[std::size_t(i)]->faults.isEmpty();
            if (e == 0) {
                p.evidence << QStringLiteral("from the first draw, %1 (%2)")
                                  .arg(iso(m_kept.front()->date), placeOf(0));
                m_out.eras << p;
                continue;
            }
            const Era& was = rules.eras[e - 1];
            const int prevFrom = bounds[e - 1];
            // A start the second pool forced is explained by the pool below and is not called
            // chosen, even when the eras were.
            const bool fixedStart =
                std::find(m_fixed.begin(), m_fixed.end(), from) != m_fixed.end();
            if (m_out.erasChosen && !fixedStart)
                p.evidence << QStringLiteral("chosen");
            if (was.secondCount == 0 && p.era.secondCount > 0)
                p.evidence << QStringLiteral("the %1 is first drawn here (%2); the %3 draws "
                                             "before hold none")
                                  .arg(name(), placeOf(from))
                                  .arg(from - prevFrom);
            if (was.secondCount > 0 && p.era.secondCount == 0)
                p.evidence
                    << QStringLiteral("no %1 from here on (%2 draws)").arg(name()).arg(to - from);
            const QString mainText = bonus ? QStringLiteral("Main numbers and %1").arg(name())
                                           : QStringLiteral("Main numbers");
            const int mainCount =
                m_mainCount +
                (bonus && was.secondCount > 0 && p.era.secondCount > 0 ? m_secondCount : 0);
            // A bonus that begins or ends here changes how many numbers a draw takes from the main
            // drum, so tops of the two eras are no fair comparison.
            if (!(was.secondCount != p.era.secondCount && bonus)) {
                const QString t = change(mainText, mainCount, 1, was.mainTop, p.era.mainTop, from,
                                         to, prevFrom, false);
                if (!t.isEmpty())
                    p.evidence << t;
            }
            if (m_out.second == SecondPool::SeparateDrum && was.secondCount > 0 &&
                p.era.secondCount > 0) {
                const QString t = change(name(), m_secondCount, m_secondLow, was.secondHigh,
                                         p.era.secondHigh, from, to, prevFrom, true);
                if (!t.isEmpty())
                    p.evidence << t;
            }
            if (p.evidence.isEmpty())
                p.evidence << QStringLiteral("the rules as before");
            m_out.eras << p;
        }
    }

    // ---- Warnings

    void warnAboutSameDates()
    {
        // m_kept is sorted by date, so draws of one date are neighbours. Three good draws of a
        // date give two warnings.
        for (std::size_t i = 1; i < m_kept.size(); ++i) {
            const RowDraw* a = m_kept[i - 1];
            const RowDraw* b = m_kept[i];
            if (a->date != b->date || !a->faults.isEmpty() || !b->faults.isEmpty())
                continue;
            // The warning goes to the row further down in the file, which need not be the second
            // in m_kept when the file runs from newest to oldest.
            const RowDraw* later = rowOf(*a).line > rowOf(*b).line ? a : b;
            const RowDraw* other = later == a ? b : a;
            warn(*later, QStringLiteral("a second draw on %1, other than %2's; both kept")
                             .arg(iso(b->date), rowPlace(rowOf(*other))));
        }
    }

    // Dates far outside those of their neighbours in the file, which lie
    // close enough together to tell.
    void findOutOfSequence()
    {
        // Works in file order and not in date order, because only the rows around it show that a
        // date was mistyped. Refused rows with a readable date still serve as neighbours.
        std::vector<const RowDraw*> dated;
        for (const RowDraw& d : m_draws)
            if (d.date.isValid())
                dated.push_back(&d);
        // The first and the last row have one neighbour only and are not judged.
        for (std::size_t i = 1; i + 1 < dated.size(); ++i) {
            const RowDraw* d = dated[i];
            if (!d->faults.isEmpty())
                continue;
            const QDate a = dated[i - 1]->date;
            const QDate b = dated[i + 1]->date;
            const QDate lo = std::min(a, b);
            const QDate hi = std::max(a, b);
            // Between 2026-01-03 and 2026-01-10 the margin is 60 days, as the gap is only 7. A row
            // dated 2025-01-07 lies 361 days before the earlier one and is reported. Where the
            // neighbours are themselves far apart, their distance is the margin.
            const qint64 margin = std::max<qint64>(SequenceDays, lo.daysTo(hi));
            if (d->date.daysTo(lo) <= margin && hi.daysTo(d->date) <= margin)
                continue;
            QString text = QStringLiteral("%1 lies between %2 and %3, out of sequence")
                               .arg(iso(d->date), iso(a), iso(b));
            // Tries the same day and month in the year of each neighbour, as they may lie on two
            // sides of a new year. 2025-01-07 from the example above becomes 2026-01-07, which
            // fits. February 29 may not exist in that year, hence the test for a valid date.
            for (QDate near : {lo, hi}) {
                const QDate fit(near.year(), d->date.month(), d->date.day());
                if (fit.isValid() && fit >= lo && fit <= hi) {
                    text += QStringLiteral(" (%1 would fit)").arg(iso(fit));
                    break;
                }
            }
            m_outOfSequence.insert(d->row, text + QStringLiteral("; kept as dated"));
        }
    }

    // Warns only when a game came out, and only about rows still in it: a row the game refused is
    // already in the other list.
    void warnAboutSequence()
    {
        if (!m_out.ok())
            return;
        for (auto it = m_outOfSequence.cbegin(); it != m_outOfSequence.cend(); ++it)
            if (m_draws[std::size_t(it.key())].faults.isEmpty())
                warn(m_draws[std::size_t(it.key())], it.value());
    }

    const HistoryTable& m_table;
    const HistoryChoices& m_choices;
    HistoryImport& m_out;
    // By column number of the table, not by position in m_out.columns.
    std::vector<ColumnStats> m_stats;
    bool m_unnamedRun = false;
    // Filled by readRows, one entry for each row of the table, and not resized afterwards.
    std::vector<RowDraw> m_draws;
    int m_fieldCount = 0;
    int m_mainCount = 0;
    int m_secondCount = 0;
    int m_secondLow = 1;
    // Pointers into m_draws, sorted by date from keepDraws on. From findEras on its positions are
    // fixed.
    std::vector<RowDraw*> m_kept;
    // Positions in m_kept, ascending and without 0. m_fixed holds those the second pool forces.
    std::vector<int> m_starts;
    std::vector<int> m_fixed;
    // By row: the warning of a date out of sequence.
    QMap<int, QString> m_outOfSequence;
};

} // namespace

QString HistoryIssue::lineText() const
{
    // Borrows rowPlace through a row without fields, so issues name a place in the same words as
    // the messages made from real rows.
    return rowPlace(HistoryRow{line, entry, {}}) + QStringLiteral(": ") + text;
}

QList<HistoryColumn> HistoryImport::columnsLeftOut() const
{
    QList<HistoryColumn> out;
    for (const HistoryColumn& c : columns)
        if (c.use == ColumnUse::LeftOut)
            out << c;
    return out;
}

QString HistoryImport::summary() const
{
    return plural(imported(), "draw", "draws") + QStringLiteral(" imported, ") +
           plural(refused.size(), "line", "lines") + QStringLiteral(" refused, ") +
           plural(warnings.size(), "warning", "warnings") + QStringLiteral(", ") +
           plural(columnsLeftOut().size(), "column", "columns") + QStringLiteral(" left out");
}

// Writes down everything the import settled as if it had been chosen. Passed back to
// importHistory, these choices take the place of the detection, so one of them can be altered
// while the others hold.
HistoryChoices HistoryImport::choicesMade() const
{
    HistoryChoices c;
    // A delimiter reads the file as CSV.
    if (format == HistoryFormat::Csv) {
        // Set for CSV only, since giving a delimiter decides how the bytes are read.
        c.delimiter = delimiter;
        c.header = header;
    }
    c.dateColumn = dateColumn;
    c.dateFormat = dateFormat;
    c.mainColumns = mainColumns;
    c.split = split;
    c.secondColumns = secondColumns;
    c.secondKind = second;
    if (second != SecondPool::None)
        c.secondName = secondName;
    QList<QDate> starts;
    // The first era has no date and is passed over. A game of one era therefore gives an empty
    // list, which still counts as a choice and keeps findEras from searching.
    for (const EraProposal& e : eras)
        if (e.era.from.isValid())
            starts << e.era.from;
    c.eraStarts = starts;
    c.title = game.rules().title;
    if (!eras.isEmpty()) {
        // The chosen ranges apply to the last era, so they are taken from that one.
        c.mainTop = eras.last().era.mainTop;
        if (second == SecondPool::SeparateDrum && eras.last().era.secondCount > 0)
            c.secondRange = NumberRange{eras.last().era.secondLow, eras.last().era.secondHigh};
    }
    return c;
}

HistoryImport importHistory(const QByteArray& bytes, const HistoryChoices& choices)
{
    HistoryImport result;
    const Result<HistoryTable> table = readHistoryTable(bytes, choices.delimiter, choices.header);
    if (!table) {
        result.failure = table.failure().reason;
        return result;
    }
    Importer(table.value(), choices, result).run();
    // A failure can come after the game was built in part, so both are cleared. The columns and
    // the other findings stay, so that a caller can still show how the file was understood.
    if (!result.failure.isEmpty()) {
        result.game = Game();
        result.eras.clear();
    }
    return result;
}

HistoryImport importHistoryFile(const QString& path, const HistoryChoices& choices)
{
    const Result<QByteArray> bytes = readHistoryBytes(path);
    if (!bytes) {
        HistoryImport result;
        result.failure = bytes.failure().reason;
        return result;
    }
    return importHistory(bytes.value(), choices);
}

// The texts are fragments and not sentences: classifyColumns adds words such as ", by its heading"
// to them.
QString leftOutText(LeftOutKind kind)
{
    switch (kind) {
    case LeftOutKind::DrawNumber:
        return QStringLiteral("a draw number");
    case LeftOutKind::Machine:
        return QStringLiteral("the draw machine");
    case LeftOutKind::BallSet:
        return QStringLiteral("the ball set");
    case LeftOutKind::Raffle:
        return QStringLiteral("raffle codes");
    case LeftOutKind::Amount:
        return QStringLiteral("an amount (jackpot or prize)");
    case LeftOutKind::Multiplier:
        return QStringLiteral("a multiplier");
    case LeftOutKind::Winners:
        return QStringLiteral("winner counts");
    case LeftOutKind::Weekday:
        return QStringLiteral("the weekday");
    case LeftOutKind::OtherDate:
        return QStringLiteral("another date");
    case LeftOutKind::OtherFigure:
        return QStringLiteral("a figure, not drawn numbers");
    case LeftOutKind::Text:
        return QStringLiteral("words, not numbers");
    case LeftOutKind::Empty:
        return QStringLiteral("empty");
    case LeftOutKind::Unnamed:
        return QStringLiteral("numbers no heading names as drawn");
    case LeftOutKind::Dropped:
        return QStringLiteral("a second pool, left out");
    }
    return {};
}

// Takes dates separated by commas, spaces or both: "2020-01-04, 2022-06-01" gives two. One bad
// part rejects the whole text, and so does a text without dates. The length test wants leading
// zeros, so "2020-1-4" fails. The dates keep the order of the text; findEras sorts the starts it
// derives from them.
std::optional<QList<QDate>> eraStartsFromText(const QString& text)
{
    QList<QDate> starts;
    const QString spaced = QString(text).replace(QLatin1Char(','), QLatin1Char(' ')).simplified();
    for (const QString& part : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QDate date =
            part.size() == 10 ? QDate::fromString(part, QStringLiteral("yyyy-MM-dd")) : QDate();
        if (!date.isValid())
            return std::nullopt;
        starts << date;
    }
    if (starts.isEmpty())
        return std::nullopt;
    return starts;
}
