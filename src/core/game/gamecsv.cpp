#include "core/game/gamecsv.h"

#include "core/common/savefile.h"
#include "core/common/textformat.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

bool isWholeNumber(QStringView s)
{
    return !s.isEmpty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), isAsciiDigit);
}

int wholeNumber(QStringView s)
{
    return isWholeNumber(s) ? s.toInt() : -1;
}

QStringView cellOf(const CsvRow& row, int column)
{
    return column >= 0 && column < row.fields.size() ? QStringView(row.fields[column])
                                                     : QStringView();
}

// A cell holding several numbers, "04 11 23", gives each of them.
QList<QStringView> valuesOf(QStringView cell)
{
    if (cell.contains(QLatin1Char(' '))) {
        const QList<QStringView> parts = cell.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() > 1 && std::all_of(parts.begin(), parts.end(), isWholeNumber))
            return parts;
    }
    return {cell};
}

bool allEmpty(const CsvRow& row)
{
    return std::all_of(row.fields.begin(), row.fields.end(),
                       [](const QString& f) { return f.isEmpty(); });
}

QString plural(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// The texts of one record: main numbers and second-pool numbers, in the
// order drawn.
struct Texts {
    QList<QStringView> main;
    QList<QStringView> second;
    bool secondEmpty = true; // every second-pool cell is empty
};

Texts textsOf(const CsvRow& row, const GameCsvOptions& o)
{
    Texts t;
    QHash<int, int> shared; // column -> how many of its last numbers the second pool takes
    for (int c : o.secondColumns)
        if (o.mapping.numberColumns.contains(c))
            ++shared[c];
    QHash<int, QList<QStringView>> tails;
    for (int c : o.mapping.numberColumns) {
        QList<QStringView> values = valuesOf(cellOf(row, c));
        if (values.size() == 1 && values.first().isEmpty())
            values.clear();
        const int take = std::min<int>(shared.value(c), int(values.size()));
        tails.insert(c, values.mid(values.size() - take));
        values.resize(values.size() - take);
        if (!values.isEmpty() || !shared.contains(c))
            t.main << (values.isEmpty() ? QList<QStringView>{QStringView()} : values);
    }
    for (int c : o.secondColumns) {
        if (shared.contains(c)) {
            if (tails.contains(c)) {
                const QList<QStringView> tail = tails.take(c);
                t.second << tail;
                if (!tail.isEmpty())
                    t.secondEmpty = false;
            }
            continue;
        }
        const QStringView cell = cellOf(row, c);
        if (!cell.isEmpty())
            t.secondEmpty = false;
        t.second << valuesOf(cell);
    }
    if (t.secondEmpty)
        t.second.clear();
    return t;
}

// What most records hold, the smaller count on a tie.
int usualCount(const QHash<qsizetype, int>& counts, qsizetype start)
{
    qsizetype usual = start;
    int lines = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > lines || (it.value() == lines && it.key() < usual)) {
            usual = it.key();
            lines = it.value();
        }
    return int(usual);
}

struct Draw {
    QDate date;
    QList<int> main;
    QList<int> second;
    int line = 0;
};

QString optionFault(const GameCsvOptions& o)
{
    const CsvMapping& m = o.mapping;
    if (m.numberColumns.isEmpty())
        return QStringLiteral("No columns of drawn numbers are chosen.");
    const QSet<int> main(m.numberColumns.begin(), m.numberColumns.end());
    if (main.size() != m.numberColumns.size())
        return QStringLiteral("A number column is chosen twice.");
    if (main.contains(m.dateColumn) || o.secondColumns.contains(m.dateColumn))
        return QStringLiteral("The date column cannot also be a number column.");
    const auto negative = [](int c) {
        return c < 0;
    };
    if (m.dateColumn < 0 || std::any_of(m.numberColumns.begin(), m.numberColumns.end(), negative) ||
        std::any_of(o.secondColumns.begin(), o.secondColumns.end(), negative))
        return QStringLiteral("Columns are counted from 1.");
    if (o.second == SecondPool::None && !o.secondColumns.isEmpty())
        return QStringLiteral("Columns of a second pool are chosen for a game without one.");
    if (o.second != SecondPool::None && o.secondColumns.isEmpty())
        return QStringLiteral("No columns of the second pool are chosen.");
    QSet<int> own;
    for (int c : o.secondColumns) {
        if (main.contains(c))
            continue;
        if (own.contains(c))
            return QStringLiteral("A column of the second pool is chosen twice.");
        own.insert(c);
    }
    if (o.mainTop < 0 || o.mainTop > MaxMainTop)
        return QStringLiteral("The highest number must be from 1 to %1.").arg(MaxMainTop);
    return {};
}

// The heading of the second pool's first column of its own, as its name:
// "Lucky Star 1" names the pool "Lucky Star".
QString headingName(const QList<CsvRow>& rows, const GameCsvOptions& o)
{
    const QStringList headings = columnHeadings(rows, o.mapping.header);
    for (int c : o.secondColumns) {
        if (o.mapping.numberColumns.contains(c))
            continue;
        static const QRegularExpression tail(QStringLiteral("[\\s_#.-]*\\d*$"));
        QString name = headings.value(c).trimmed();
        name.remove(tail);
        return name.left(MaxPoolNameLength);
    }
    return {};
}

} // namespace

QString GameImport::summary() const
{
    return plural(imported, "draw", "draws") + QStringLiteral(" imported, ") +
           plural(refused.size(), "line", "lines") + QStringLiteral(" refused");
}

GameImport importGameCsv(const QList<CsvRow>& rows, const GameCsvOptions& options)
{
    GameImport result;
    result.failure = optionFault(options);
    if (!result.failure.isEmpty())
        return result;
    const bool hasSecond = options.second != SecondPool::None;
    GameRules rules;
    rules.title = options.title.left(MaxGameTitleLength);
    rules.second = options.second;
    rules.secondName = options.secondName.isEmpty() ? headingName(rows, options)
                                                    : options.secondName.left(MaxPoolNameLength);
    if (hasSecond && rules.secondName.isEmpty())
        rules.secondName = secondPoolName(rules);
    const QString name = secondPoolName(rules);

    const qsizetype firstData = firstDrawRow(rows, options.mapping.header);
    std::vector<std::pair<const CsvRow*, Texts>> records;
    QHash<qsizetype, int> mainCounts;
    QHash<qsizetype, int> secondCounts;
    for (qsizetype i = firstData; i < rows.size(); ++i) {
        if (allEmpty(rows[i]))
            continue;
        Texts t = textsOf(rows[i], options);
        ++mainCounts[t.main.size()];
        if (!t.secondEmpty)
            ++secondCounts[t.second.size()];
        records.emplace_back(&rows[i], std::move(t));
    }
    const int picks = usualCount(mainCounts, options.mapping.numberColumns.size());
    if (picks > MaxMainCount) {
        result.failure = QStringLiteral("At most %1 numbers a draw can be imported; %2 are chosen.")
                             .arg(MaxMainCount)
                             .arg(picks);
        return result;
    }
    const int secondPicks = hasSecond ? usualCount(secondCounts, options.secondColumns.size()) : 0;
    if (secondPicks > MaxSecondCount) {
        result.failure =
            QStringLiteral("At most %1 %2 numbers a draw can be imported; %3 are chosen.")
                .arg(MaxSecondCount)
                .arg(name)
                .arg(secondPicks);
        return result;
    }
    const int top = options.mainTop > 0 ? options.mainTop : MaxMainTop;
    const NumberRange secondLimits = options.secondRange.value_or(NumberRange{0, MaxSecondTop});
    const auto secondLabel = [&](int i) {
        return secondPicks == 1 ? name : QStringLiteral("%1 %2").arg(name).arg(i + 1);
    };

    std::vector<Draw> draws;
    QHash<QString, int> firstLine;
    for (const auto& [row, t] : records) {
        QStringList faults;
        Draw draw;
        draw.line = row->line;
        const QStringView dateCell = cellOf(*row, options.mapping.dateColumn);
        if (dateCell.isEmpty()) {
            faults << QStringLiteral("missing date");
        } else {
            draw.date = parseCsvDate(dateCell, options.mapping.dateFormat);
            if (!draw.date.isValid())
                faults << QStringLiteral("bad date \"%1\" (not %2)")
                              .arg(dateCell, options.mapping.dateFormat);
        }
        if (t.main.size() > picks)
            faults << QStringLiteral("%1 numbers, not %2").arg(t.main.size()).arg(picks);
        for (int k = 0; k < picks; ++k) {
            const QStringView cell = t.main.value(k);
            const QString which = QStringLiteral("number %1").arg(k + 1);
            const int n = wholeNumber(cell);
            if (cell.isEmpty())
                faults << which + QStringLiteral(" missing");
            else if (n < 0)
                faults << which + QStringLiteral(" \"%1\" is not a whole number").arg(cell);
            else if (n < 1 || n > top)
                faults << which + QStringLiteral(" (%1) is out of range 1 to %2").arg(n).arg(top);
            else if (draw.main.contains(n))
                faults << QStringLiteral("%1 drawn twice").arg(n);
            draw.main << n;
        }
        if (!t.secondEmpty) {
            if (t.second.size() > secondPicks)
                faults << QStringLiteral("%1 %2 numbers, not %3")
                              .arg(t.second.size())
                              .arg(name)
                              .arg(secondPicks);
            for (int k = 0; k < secondPicks; ++k) {
                const QStringView cell = t.second.value(k);
                const QString which = secondLabel(k);
                const int n = wholeNumber(cell);
                const int low = options.second == SecondPool::SameDrumBonus ? 1 : secondLimits.low;
                const int high =
                    options.second == SecondPool::SameDrumBonus ? top : secondLimits.high;
                if (cell.isEmpty())
                    faults << which + QStringLiteral(" missing");
                else if (n < 0)
                    faults << which + QStringLiteral(" \"%1\" is not a whole number").arg(cell);
                else if (n < low || n > high)
                    faults << which + QStringLiteral(" (%1) is out of range %2 to %3")
                                          .arg(n)
                                          .arg(low)
                                          .arg(high);
                else if (draw.second.contains(n))
                    faults << QStringLiteral("%1 %2 drawn twice").arg(name).arg(n);
                else if (options.second == SecondPool::SameDrumBonus && draw.main.contains(n))
                    faults << QStringLiteral("%1 %2 is also a main number").arg(name).arg(n);
                draw.second << n;
            }
        }
        if (faults.isEmpty()) {
            QString key = draw.date.toString(Qt::ISODate);
            for (int n : std::as_const(draw.main))
                key += QLatin1Char(',') + QString::number(n);
            key += QLatin1Char('+');
            for (int n : std::as_const(draw.second))
                key += QLatin1Char(',') + QString::number(n);
            if (const auto seen = firstLine.constFind(key); seen != firstLine.cend())
                faults << QStringLiteral("same draw as line %1").arg(*seen);
            else
                firstLine.insert(key, row->line);
        }
        if (!faults.isEmpty()) {
            result.refused << RefusedLine{row->line, faults.join(QStringLiteral("; "))};
            continue;
        }
        draws.push_back(std::move(draw));
    }
    std::stable_sort(draws.begin(), draws.end(),
                     [](const Draw& a, const Draw& b) { return a.date < b.date; });

    // The second pool starts with its first draw; draws before it without
    // one are of an era of their own.
    const auto withSecond =
        std::find_if(draws.begin(), draws.end(), [](const Draw& d) { return !d.second.isEmpty(); });
    if (hasSecond && withSecond == draws.end() && !draws.empty()) {
        result.failure = QStringLiteral("The columns of the %1 hold no numbers.").arg(name);
        return result;
    }
    const QDate secondFrom = hasSecond && withSecond != draws.begin() && withSecond != draws.end()
                                 ? withSecond->date
                                 : QDate();
    std::vector<Draw> kept;
    kept.reserve(draws.size());
    int highest = picks;
    int secondLow = MaxSecondTop;
    int secondHigh = 0;
    for (Draw& d : draws) {
        if (hasSecond && d.second.isEmpty() && (!secondFrom.isValid() || d.date >= secondFrom)) {
            const QString which = secondPicks == 1 ? name : secondLabel(0);
            result.refused << RefusedLine{d.line, which + QStringLiteral(" missing")};
            continue;
        }
        for (int n : std::as_const(d.main))
            highest = std::max(highest, n);
        for (int n : std::as_const(d.second)) {
            secondLow = std::min(secondLow, n);
            secondHigh = std::max(secondHigh, n);
            // A bonus comes from the main drum: its range holds it too.
            if (options.second == SecondPool::SameDrumBonus)
                highest = std::max(highest, n);
        }
        rules.setDrawDay(drawWeekday(d.date.dayOfWeek()), true);
        kept.push_back(std::move(d));
    }

    Era era;
    era.mainCount = picks;
    era.mainTop = options.mainTop > 0 ? options.mainTop : highest;
    if (hasSecond) {
        era.secondCount = secondPicks;
        if (options.second == SecondPool::SeparateDrum) {
            const NumberRange found{secondLow == 0 ? 0 : 1, std::max(secondHigh, 1)};
            const NumberRange range = options.secondRange.value_or(found);
            era.secondLow = range.low;
            era.secondHigh = std::max(range.high, range.low + 1);
        }
    }
    rules.eras = {era};
    if (secondFrom.isValid()) {
        Era before = era;
        before.secondCount = 0;
        before.secondLow = 0;
        before.secondHigh = 0;
        era.from = secondFrom;
        rules.eras = {before, era};
    }
    Result<Game> game = Game::create(std::move(rules));
    if (!game) {
        result.failure = game.failure().reason;
        return result;
    }
    result.game = std::move(game.value());
    result.game.reserveDraws(int(kept.size()));
    for (const Draw& d : kept) {
        if (result.game.drawCount() >= MaxGameDraws) {
            result.refused << RefusedLine{
                d.line, QStringLiteral("past the %1 draws a game holds").arg(MaxGameDraws)};
            continue;
        }
        if (Status fault = result.game.addDraw(d.date, d.main, d.second)) {
            result.refused << RefusedLine{d.line, fault->reason};
            continue;
        }
        result.lines << d.line;
        ++result.imported;
    }
    std::stable_sort(result.refused.begin(), result.refused.end(),
                     [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
    return result;
}

GameImport importGameCsv(QStringView text, const GameCsvOptions& options)
{
    return importGameCsv(parseCsv(text, options.mapping.delimiter), options);
}

QByteArray gameCsvBytes(const Game& game)
{
    const GameRules& rules = game.rules();
    int mainColumns = 0;
    int secondColumns = 0;
    for (const Era& era : rules.eras) {
        mainColumns = std::max(mainColumns, era.mainCount);
        secondColumns = std::max(secondColumns, poolCount(rules, era, Pool::Second));
    }
    QByteArray out = "Date";
    for (int k = 1; k <= mainColumns; ++k)
        out += ",Number " + QByteArray::number(k);
    // The name is the user's: a comma or quote in it is quoted.
    QString name = secondPoolName(rules);
    if (name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('"')) ||
        name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        name = QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
    for (int k = 1; k <= secondColumns; ++k) {
        out += ',' + name.toUtf8();
        if (secondColumns > 1)
            out += ' ' + QByteArray::number(k);
    }
    out += "\r\n";
    for (int d = 0; d < game.drawCount(); ++d) {
        out += game.date(d).toString(Qt::ISODate).toLatin1();
        const std::span<const quint8> main = game.mainNumbers(d);
        const std::span<const quint8> second = game.secondNumbers(d);
        for (int k = 0; k < mainColumns; ++k) {
            out += ',';
            if (k < int(main.size()) && main[std::size_t(k)] != 0)
                out += QByteArray::number(main[std::size_t(k)]);
        }
        for (int k = 0; k < secondColumns; ++k) {
            out += ',';
            if (k < int(second.size()))
                out += QByteArray::number(second[std::size_t(k)]);
        }
        out += "\r\n";
    }
    return out;
}

Status saveGameCsvFile(const Game& game, const QString& path)
{
    return saveFile(path, gameCsvBytes(game));
}
