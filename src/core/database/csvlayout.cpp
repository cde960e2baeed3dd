#include "core/database/csvlayout.h"

#include "core/common/textformat.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Enough records to judge a file's shape by; the whole file is checked
// only for the few candidates left.
constexpr int SampleRows = 200;
constexpr int DelimiterLines = 30;

// Date forms found in published draw histories, preferred first. Forms that
// start with the day are also tried with day and month swapped.
const char* const DateFormats[] = {
    "yyyy-MM-dd",       "yyyy-M-d",         "yyyy/MM/dd",       "yyyy/M/d",
    "yyyy.MM.dd",       "yyyyMMdd",         "dd/MM/yyyy",       "d/M/yyyy",
    "dd.MM.yyyy",       "d.M.yyyy",         "dd-MM-yyyy",       "d-M-yyyy",
    "dd/MM/yy",         "d/M/yy",           "dd.MM.yy",         "d.M.yy",
    "dd-MM-yy",         "dd-MMM-yyyy",      "d-MMM-yyyy",       "dd MMM yyyy",
    "d MMM yyyy",       "d MMMM yyyy",      "ddd d MMM yyyy",   "ddd dd MMM yyyy",
    "dddd d MMMM yyyy", "dd-MMM-yy",        "d-MMM-yy",         "dddd, d MMMM yyyy",
    "MMM d, yyyy",      "MMMM d, yyyy",     "ddd, MMM d, yyyy", "dddd, MMMM d, yyyy",
    "ddd MMM d yyyy",   "ddd, dd MMM yyyy", "ddd, d MMM yyyy",  "dd MMMM yyyy",
    "MMMM d yyyy",
};

// Day-first forms that month-first countries also write, with / or -;
// nobody writes the month first with dots.
bool isDayFirstNumeric(const QString& format)
{
    return format.startsWith(QLatin1Char('d')) && !format.contains(QLatin1String("ddd")) &&
           !format.contains(QLatin1String("MMM")) && !format.contains(QLatin1Char('.'));
}

QString swapDayAndMonth(const QString& format)
{
    QString swapped = format;
    for (QChar& c : swapped) {
        if (c == QLatin1Char('d'))
            c = QLatin1Char('M');
        else if (c == QLatin1Char('M'))
            c = QLatin1Char('d');
    }
    return swapped;
}

const QStringList& dateFormats()
{
    static const QStringList all = [] {
        QStringList list;
        for (const char* f : DateFormats) {
            const QString format = QString::fromLatin1(f);
            list << format;
            if (isDayFirstNumeric(format))
                list << swapDayAndMonth(format);
        }
        return list;
    }();
    return all;
}

// A plain run of at most nine digits.
bool isWholeNumber(QStringView s)
{
    if (s.isEmpty() || s.size() > 9)
        return false;
    return std::all_of(s.begin(), s.end(), isAsciiDigit);
}

// A cell that holds all the numbers of a draw, as some lotteries publish
// them: "04 11 23 35 41 49".
bool isNumberList(QStringView s)
{
    if (!s.contains(QLatin1Char(' ')))
        return false;
    const QList<QStringView> parts = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return parts.size() > 1 && std::all_of(parts.begin(), parts.end(), isWholeNumber);
}

// A cell that no date form can read: empty, or a short plain number.
bool cannotBeDate(QStringView s)
{
    if (s.isEmpty())
        return true;
    if (isWholeNumber(s))
        return s.size() != 8;
    return !std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

int countDates(const QList<CsvRow>& rows, qsizetype from, qsizetype to, int column,
               const QString& format)
{
    int fits = 0;
    for (qsizetype i = from; i < to; ++i) {
        const QStringView cell = csvField(rows[i], column);
        if (!cannotBeDate(cell) && parseCsvDate(cell, format).isValid())
            ++fits;
    }
    return fits;
}

int countNonEmpty(const QList<CsvRow>& rows, qsizetype from, qsizetype to, int column)
{
    int n = 0;
    for (qsizetype i = from; i < to; ++i)
        if (!csvField(rows[i], column).isEmpty())
            ++n;
    return n;
}

// How well the dates under `format` keep to one direction, oldest or
// newest first, as histories are published.
int orderScore(const QList<CsvRow>& rows, qsizetype from, int column, const QString& format)
{
    int rising = 0;
    int falling = 0;
    QDate last;
    for (qsizetype i = from; i < rows.size(); ++i) {
        const QDate d = parseCsvDate(csvField(rows[i], column), format);
        if (!d.isValid())
            continue;
        if (last.isValid()) {
            if (d > last)
                ++rising;
            else if (d < last)
                ++falling;
        }
        last = d;
    }
    return std::max(rising, falling);
}

struct DateGuess {
    QString format;
    int fits = 0;
};

// The form that reads the most sample cells of `column`, first in the list
// on a tie.
DateGuess bestDateFormat(const QList<CsvRow>& rows, qsizetype from, qsizetype sampleEnd, int column,
                         QStringList* ties = nullptr)
{
    DateGuess best;
    for (const QString& format : dateFormats()) {
        const int fits = countDates(rows, from, sampleEnd, column, format);
        if (fits > best.fits) {
            best = {format, fits};
            if (ties)
                ties->clear();
        }
        if (ties && fits > 0 && fits == best.fits)
            ties->append(format);
    }
    return best;
}

// Settles the date form over the whole file: the tied forms of the sample
// are counted again on every record, and a form whose day-and-month twin
// reads every date as well is marked ambiguous.
void settleDateFormat(const QList<CsvRow>& rows, qsizetype from, CsvMapping& m)
{
    const qsizetype sampleEnd = std::min<qsizetype>(rows.size(), from + SampleRows);
    QStringList ties;
    const DateGuess guess = bestDateFormat(rows, from, sampleEnd, m.dateColumn, &ties);
    if (guess.fits == 0)
        return;
    int bestFits = -1;
    for (const QString& format : std::as_const(ties)) {
        const int fits = countDates(rows, from, rows.size(), m.dateColumn, format);
        if (fits > bestFits) {
            bestFits = fits;
            m.dateFormat = format;
        }
    }
    if (!isDayFirstNumeric(m.dateFormat) && !isDayFirstNumeric(swapDayAndMonth(m.dateFormat)))
        return;
    const QString twin = swapDayAndMonth(m.dateFormat);
    const int dated = countNonEmpty(rows, from, rows.size(), m.dateColumn);
    if (bestFits != dated || countDates(rows, from, rows.size(), m.dateColumn, twin) != dated)
        return;
    m.dateAmbiguous = true;
    QString dayFirst = isDayFirstNumeric(m.dateFormat) ? m.dateFormat : twin;
    QString monthFirst = swapDayAndMonth(dayFirst);
    const bool monthFirstOrdered = orderScore(rows, from, m.dateColumn, monthFirst) >
                                   orderScore(rows, from, m.dateColumn, dayFirst);
    m.dateFormat = monthFirstOrdered ? monthFirst : dayFirst;
    m.otherDateFormat = monthFirstOrdered ? dayFirst : monthFirst;
}

// A heading that names something other than a drawn main number.
bool namesOtherFigure(const QString& heading)
{
    static const QRegularExpression other(
        QStringLiteral("bonus|extra|star|power|mega|lucky|prize|jackpot|winner|machine|set|"
                       "supp|additional|super|plus|joker|chance|sum|total|payout|sales|amount|"
                       "euro|zusatz|stern|etoile|\u00e9toile|compl|reintegro|estrella|stella|"
                       "jolly|refund|multiplier|wins|odds|"
                       "^\\s*(draw\\s*(no\\.?|nr\\.?|number|#|id)?|no\\.?|nr\\.?|#|id|index|"
                       "game)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return other.match(heading).hasMatch();
}

bool numbersInRange(QStringView list)
{
    const QList<QStringView> parts = list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(parts.begin(), parts.end(), [](QStringView p) {
        const int n = csvWholeNumber(p);
        return n >= 1 && n <= MaxTopNumber;
    });
}

// Two thirds of the sample cells of `column` are numbers 1..60 (bad lines
// happen) and they are not a
// running count of the draws.
bool holdsDrawnNumbers(const QList<CsvRow>& rows, qsizetype from, qsizetype to, int column)
{
    int filled = 0;
    int numbers = 0;
    int steps = 0;
    int last = -1;
    for (qsizetype i = from; i < to; ++i) {
        const QStringView cell = csvField(rows[i], column);
        if (cell.isEmpty())
            continue;
        ++filled;
        const int n = csvWholeNumber(cell);
        if (n >= 1 && n <= MaxTopNumber)
            ++numbers;
        else if (isNumberList(cell) && numbersInRange(cell))
            ++numbers;
        if (last >= 0 && n >= 0 && std::abs(n - last) == 1)
            ++steps;
        last = n;
    }
    const bool counter = filled >= 3 && steps >= filled - 1;
    return numbers > 0 && numbers * 3 >= filled * 2 && !counter;
}

QList<int> detectNumberColumns(const QList<CsvRow>& rows, qsizetype from, const CsvMapping& m)
{
    const QStringList headings = columnHeadings(rows, m.header);
    const qsizetype sampleEnd = std::min<qsizetype>(rows.size(), from + SampleRows);
    qsizetype width = 0;
    for (qsizetype i = 0; i < sampleEnd; ++i)
        width = std::max(width, rows[i].fields.size());
    QList<int> best;
    QList<int> run;
    for (int c = 0; c <= int(width); ++c) {
        const bool usable = c < int(width) && c != m.dateColumn &&
                            !namesOtherFigure(headings.value(c)) &&
                            holdsDrawnNumbers(rows, from, sampleEnd, c);
        if (usable) {
            run << c;
            continue;
        }
        if (run.size() > best.size())
            best = run;
        run.clear();
    }
    // Headings such as "Ball 1".."Ball 6" beside "Bonus Ball", or "Zahl1"
    // beside "Eurozahl1": the main numbers share a heading but for digits.
    if (!headings.isEmpty()) {
        static const QRegularExpression digits(QStringLiteral("\\d+(st|nd|rd|th)?"));
        auto stem = [&](int c) {
            return headings.value(c).toLower().replace(digits, QStringLiteral("#"));
        };
        QList<int> group;
        QList<int> longest;
        for (qsizetype i = 0; i <= best.size(); ++i) {
            if (i < best.size() && (group.isEmpty() || stem(best[i]) == stem(group.last()))) {
                group << best[i];
                continue;
            }
            if (group.size() > longest.size())
                longest = group;
            group = i < best.size() ? QList<int>{best[i]} : QList<int>();
        }
        if (longest.size() >= 2)
            best = longest;
    }
    return best.mid(0, MaxPicks);
}

bool holdsNumber(const CsvRow& row)
{
    return std::any_of(row.fields.begin(), row.fields.end(),
                       [](const QString& f) { return isWholeNumber(f) || isNumberList(f); });
}

} // namespace

QStringView csvField(const CsvRow& row, int column)
{
    return column >= 0 && column < row.fields.size() ? QStringView(row.fields[column])
                                                     : QStringView();
}

int csvWholeNumber(QStringView cell)
{
    return isWholeNumber(cell) ? cell.toInt() : -1;
}

QList<QStringView> drawnNumberTexts(const CsvRow& row, const CsvMapping& m)
{
    QList<QStringView> texts;
    for (int c : m.numberColumns) {
        const QStringView cell = csvField(row, c);
        if (isNumberList(cell))
            texts << cell.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else
            texts << cell;
    }
    return texts;
}

QStringList csvDateFormats()
{
    return dateFormats();
}

QChar detectDelimiter(QStringView text)
{
    qsizetype end = 0;
    for (int lines = 0; end < text.size() && lines < DelimiterLines; ++end)
        if (text[end] == QLatin1Char('\n'))
            ++lines;
    const QStringView head = text.first(end);
    QChar best = QLatin1Char(',');
    int bestAgreeing = 0;
    qsizetype bestCount = 0;
    for (QChar candidate : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')}) {
        QHash<qsizetype, int> counts;
        for (const CsvRow& row : parseCsv(head, candidate))
            ++counts[row.fields.size()];
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.key() < 2)
                continue;
            if (it.value() > bestAgreeing || (it.value() == bestAgreeing && it.key() > bestCount)) {
                best = candidate;
                bestAgreeing = it.value();
                bestCount = it.key();
            }
        }
    }
    return best;
}

qsizetype firstDrawRow(const QList<CsvRow>& rows, bool header)
{
    if (!header)
        return 0;
    qsizetype first = 0;
    while (first < rows.size() && !holdsNumber(rows[first]))
        ++first;
    // A header chosen over a file whose first line is a draw still skips it.
    return std::clamp<qsizetype>(first, 1, std::max<qsizetype>(1, rows.size()));
}

QStringList columnHeadings(const QList<CsvRow>& rows, bool header)
{
    const qsizetype first = firstDrawRow(rows, header);
    return header && first > 0 && first <= rows.size() ? rows[first - 1].fields : QStringList();
}

QDate parseCsvDate(QStringView cell, const QString& format)
{
    static const QRegularExpression time(QStringLiteral("[ T]\\d{1,2}:\\d{2}"));
    QString s = cell.trimmed().toString();
    const QRegularExpressionMatch m = time.match(s);
    if (m.hasMatch() && !format.contains(QLatin1Char('H')) && !format.contains(QLatin1Char('h')))
        s.truncate(m.capturedStart());
    QDate d = QDate::fromString(s, format);
    if (d.isValid() && !format.contains(QLatin1String("yyyy")) && d.year() < 1950)
        d = d.addYears(100);
    // The database stores four-digit years; "-2025" or "12025" would make a
    // file that cannot be read back.
    if (d.isValid() && (d.year() < 1000 || d.year() > 9999))
        return {};
    return d;
}

CsvMapping detectMapping(QStringView text, const CsvChoices& choices)
{
    QChar delimiter = choices.delimiter.value_or(QChar());
    if (delimiter.isNull())
        delimiter = detectDelimiter(text);
    CsvChoices rest = choices;
    rest.delimiter = delimiter;
    return detectMapping(parseCsv(text, delimiter), rest);
}

CsvMapping detectMapping(const QList<CsvRow>& rows, const CsvChoices& choices)
{
    CsvMapping m;
    m.delimiter = choices.delimiter.value_or(QLatin1Char(','));

    if (choices.header) {
        m.header = *choices.header;
    } else if (!rows.isEmpty()) {
        m.header = !holdsNumber(rows[0]);
    }
    const qsizetype from = firstDrawRow(rows, m.header);
    const qsizetype sampleEnd = std::min<qsizetype>(rows.size(), from + SampleRows);

    if (choices.dateColumn) {
        m.dateColumn = *choices.dateColumn;
    } else {
        qsizetype width = 0;
        for (qsizetype i = from; i < sampleEnd; ++i)
            width = std::max(width, rows[i].fields.size());
        int bestFits = 0;
        for (int c = 0; c < int(width); ++c) {
            const int fits = bestDateFormat(rows, from, sampleEnd, c).fits;
            if (fits > bestFits) {
                bestFits = fits;
                m.dateColumn = c;
            }
        }
    }
    if (choices.dateFormat)
        m.dateFormat = *choices.dateFormat;
    else
        settleDateFormat(rows, from, m);

    // Headings that are numbers ("Date,1,2,3"): a first line with words
    // where the date stands in the others.
    qsizetype start = from;
    if (!choices.header && !m.header && rows.size() > 1) {
        const QStringView first = csvField(rows[0], m.dateColumn);
        if (!first.isEmpty() && cannotBeDate(first) && !isWholeNumber(first) &&
            parseCsvDate(csvField(rows[1], m.dateColumn), m.dateFormat).isValid()) {
            m.header = true;
            start = firstDrawRow(rows, true);
            if (!choices.dateFormat)
                settleDateFormat(rows, start, m);
        }
    }

    m.numberColumns =
        choices.numberColumns ? *choices.numberColumns : detectNumberColumns(rows, start, m);
    return m;
}

QList<int> parseColumnList(QStringView text)
{
    QList<int> columns;
    for (QStringView part : text.split(QLatin1Char(','))) {
        part = part.trimmed();
        const qsizetype dash = part.indexOf(QLatin1Char('-'));
        const QStringView a = dash < 0 ? part : part.first(dash).trimmed();
        const QStringView b = dash < 0 ? part : part.sliced(dash + 1).trimmed();
        const int from = csvWholeNumber(a);
        const int to = csvWholeNumber(b);
        if (from < 1 || to < 1 || to - from > 100 || from - to > 100)
            return {};
        for (int c = from; from <= to ? c <= to : c >= to; c += from <= to ? 1 : -1)
            columns << c - 1;
    }
    return columns;
}

QString columnListText(const QList<int>& columns)
{
    QStringList parts;
    for (qsizetype i = 0; i < columns.size();) {
        qsizetype j = i;
        while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1)
            ++j;
        parts << (j - i >= 2 ? QStringLiteral("%1-%2").arg(columns[i] + 1).arg(columns[j] + 1)
                             : QString::number(columns[i] + 1));
        if (j - i == 1)
            parts << QString::number(columns[j] + 1);
        i = j + 1;
    }
    return parts.join(QLatin1Char(','));
}
