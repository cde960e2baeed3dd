#include "core/analysis/honestreport.h"

#include "core/analysis/chance.h"
#include "core/common/savefile.h"
#include "core/game/gamerules.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QString fixed(double value, int places = 4)
{
    return QString::number(value, 'f', places);
}

// Six significant digits, as the command line gives p-values.
QString pText(double p)
{
    return QString::number(p, 'g', 6);
}

QString pairText(const PairFigure& pair)
{
    return QStringLiteral("%1-%2").arg(pair.first).arg(pair.second);
}

QString numbersText(const std::vector<NumberDeviation>& numbers)
{
    QStringList words;
    for (const NumberDeviation& n : numbers)
        words << QString::number(n.number);
    return words.join(QLatin1Char(' '));
}

QString csvCell(const QString& text)
{
    static const QRegularExpression special(QStringLiteral("[,\"\r\n]"));
    if (!text.contains(special))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& cells)
{
    QStringList out;
    for (const QString& cell : cells)
        out << csvCell(cell);
    return out.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QList<QStringList> nameValues(const HonestReport& r)
{
    QList<QStringList> rows = {{QStringLiteral("Result"), r.title},
                               {QStringLiteral("Game"), r.context.game},
                               {QStringLiteral("Pool"), r.context.pool},
                               {QStringLiteral("Period"), r.context.period}};
    for (const QString& note : r.notes)
        rows.append({QStringLiteral("Note"), note});
    rows.append({QStringLiteral("Summary"), r.summary});
    return rows;
}

} // namespace

QString poolWord(const GameRules& rules, Pool pool)
{
    return pool == Pool::Main ? QStringLiteral("main") : secondPoolName(rules);
}

ReportTable randomnessFigures(const RandomnessReport& r)
{
    ReportTable t{QStringLiteral("Figures"),
                  {QStringLiteral("Test"), QStringLiteral("Found"), QStringLiteral("Chance gives")},
                  {}};
    const CountTest& c = r.counts;
    t.rows.append({QStringLiteral("Draws tested"), QString::number(r.tested.draws),
                   QStringLiteral("%1 of %2 to %3 a draw")
                       .arg(r.tested.perDraw)
                       .arg(r.tested.range.low)
                       .arg(r.tested.range.high)});
    if (c.testable) {
        t.rows.append({QStringLiteral("Chi-square (corrected)"), fixed(c.corrected),
                       QStringLiteral("%1 on average").arg(c.df)});
        t.rows.append({QStringLiteral("Degrees of freedom"), QString::number(c.df), {}});
        t.rows.append({QStringLiteral("p-value"), pText(c.p),
                       QStringLiteral("departs below %1").arg(DepartureLevel)});
    } else {
        t.rows.append({QStringLiteral("Chi-square"), QStringLiteral("not testable"),
                       QStringLiteral("every draw holds every number")});
    }
    t.rows.append({QStringLiteral("Count of each number"),
                   {},
                   QStringLiteral("%1 ± %2 sd").arg(fixed(c.expected, 2), fixed(c.sd, 2))});
    const Deviations& d = r.deviations;
    t.rows.append(
        {QStringLiteral("Beyond 2 sd"),
         QStringLiteral("%1 %2").arg(d.beyond2.size()).arg(numbersText(d.beyond2)).trimmed(),
         fixed(d.expected2, 2)});
    t.rows.append(
        {QStringLiteral("Beyond 3 sd"),
         QStringLiteral("%1 %2").arg(d.beyond3.size()).arg(numbersText(d.beyond3)).trimmed(),
         fixed(d.expected3, 2)});
    const GapTest& g = r.gaps;
    if (g.testable) {
        t.rows.append({QStringLiteral("Gaps"), QString::number(g.gaps), {}});
        t.rows.append(
            {QStringLiteral("Mean gap (draws)"), fixed(g.meanGap, 2), fixed(g.expectedMeanGap, 2)});
        t.rows.append({QStringLiteral("Longest gap"), QString::number(g.longest), {}});
        t.rows.append({QStringLiteral("Gaps chi-square"), fixed(g.chiSquare),
                       QStringLiteral("df %1, p %2").arg(g.df).arg(pText(g.p))});
    } else {
        t.rows.append({QStringLiteral("Gaps"), QStringLiteral("too few to test"), {}});
    }
    const PairTest& p = r.pairs;
    if (p.testable) {
        t.rows.append({QStringLiteral("Count of each pair"),
                       {},
                       QStringLiteral("%1 ± %2 sd").arg(fixed(p.expected, 2), fixed(p.sd, 2))});
        // How many only: the pairs themselves are in the pairs table.
        t.rows.append({QStringLiteral("Pairs beyond chance"),
                       QString::number(p.beyondChance.size()),
                       QStringLiteral("0 (each p below %1 over %2 pairs)")
                           .arg(QString::number(p.pairLevel, 'g', 3))
                           .arg(p.pairs)});
    } else {
        t.rows.append({QStringLiteral("Pairs"), QStringLiteral("one number a draw"), {}});
    }
    return t;
}

ReportTable randomnessGaps(const RandomnessReport& r)
{
    ReportTable t{
        QStringLiteral("Gaps between appearances"),
        {QStringLiteral("Gap (draws)"), QStringLiteral("Found"), QStringLiteral("Chance gives")},
        {}};
    for (const GapBin& bin : r.gaps.bins) {
        const QString length = bin.to == 0 ? QStringLiteral("%1 or more").arg(bin.from)
                               : bin.to == bin.from
                                   ? QString::number(bin.from)
                                   : QStringLiteral("%1-%2").arg(bin.from).arg(bin.to);
        t.rows.append({length, QString::number(bin.observed), fixed(bin.expected, 1)});
    }
    return t;
}

ReportTable randomnessPairs(const RandomnessReport& r)
{
    ReportTable t{QStringLiteral("Pairs"),
                  {QStringLiteral("Pair"), QStringLiteral("Times"), QStringLiteral("z"),
                   QStringLiteral("p"), QStringLiteral("Beyond chance")},
                  {}};
    const PairTest& p = r.pairs;
    const auto add = [&](const char* kind, const std::vector<PairFigure>& pairs) {
        for (const PairFigure& pair : pairs) {
            const bool beyond = pair.p < p.pairLevel;
            t.rows.append({QStringLiteral("%1 %2").arg(QLatin1String(kind), pairText(pair)),
                           QString::number(pair.count), fixed(pair.z, 2), pText(pair.p),
                           beyond ? QStringLiteral("yes") : QStringLiteral("no")});
        }
    };
    add("most", p.most);
    add("least", p.least);
    // Pairs beyond chance that neither list holds.
    std::vector<PairFigure> others;
    for (const PairFigure& pair : p.beyondChance)
        if (std::find(p.most.begin(), p.most.end(), pair) == p.most.end() &&
            std::find(p.least.begin(), p.least.end(), pair) == p.least.end())
            others.push_back(pair);
    add("beyond", others);
    return t;
}

HonestReport randomnessReport(const RandomnessReport& r, const ReportContext& context)
{
    HonestReport h{QStringLiteral("Randomness"), context, {r.coverage}, r.summary, {}};
    h.tables = {randomnessFigures(r), randomnessGaps(r), randomnessPairs(r)};
    return h;
}

ReportTable backtestFigures(const BacktestResult& r)
{
    ReportTable t{
        QStringLiteral("Replay"), {QStringLiteral("Figure"), QStringLiteral("Value")}, {}};
    t.rows = {
        {QStringLiteral("Strategy"), strategyName(r.request.strategy)},
        {QStringLiteral("Sets per draw"), QString::number(r.request.sets)},
        {QStringLiteral("Seed"), QString::number(r.request.seed)},
        {QStringLiteral("Replayed"),
         QStringLiteral("%1 to %2")
             .arg(r.first.toString(Qt::ISODate), r.last.toString(Qt::ISODate))},
        {QStringLiteral("Draws replayed"), QString::number(r.draws)},
        {QStringLiteral("Draws skipped"), QString::number(r.skipped)},
        {QStringLiteral("Sets played"), QString::number(r.sets)},
        {QStringLiteral("Mean matches a set"), fixed(r.mean)},
        {QStringLiteral("Chance gives"), fixed(r.expected)},
        {QStringLiteral("95% interval"), QStringLiteral("%1-%2").arg(fixed(r.low), fixed(r.high))},
        {QStringLiteral("z"), fixed(r.z, 2)},
        {QStringLiteral("p-value"), pText(r.p)},
    };
    return t;
}

ReportTable backtestLevels(const BacktestResult& r, bool secondPool)
{
    ReportTable t{
        QStringLiteral("Prize tiers"),
        {QStringLiteral("Matched"), QStringLiteral("Sets"), QStringLiteral("Chance gives")},
        {}};
    for (const MatchLevel& level : r.levels) {
        const QString matched = secondPool
                                    ? QStringLiteral("%1 + %2").arg(level.main).arg(level.second)
                                    : QString::number(level.main);
        t.rows.append({matched, QString::number(level.sets), fixed(level.expected, 2)});
    }
    return t;
}

HonestReport backtestReport(const BacktestResult& r, const ReportContext& context, bool secondPool)
{
    HonestReport h{QStringLiteral("Backtest"), context, {}, r.summary, {}};
    h.tables = {backtestFigures(r), backtestLevels(r, secondPool)};
    return h;
}

Printout honestPrintout(const HonestReport& r, int linesPerPage)
{
    constexpr int Left = 5;
    constexpr int Gutter = 3;
    const int room = std::max(linesPerPage, 12);
    PrintoutBuilder p;
    int lines = 0;
    const auto line = [&](const QString& text) {
        p.at(Left, text).endLine();
        ++lines;
    };
    const auto pageTop = [&] {
        line(QStringLiteral("%1 - %2").arg(r.title, r.context.game));
        p.emptyLines(1);
        ++lines;
    };
    line(QStringLiteral("%1 - %2").arg(r.title, r.context.game));
    line(QStringLiteral("Pool: ") + r.context.pool);
    line(QStringLiteral("Period: ") + r.context.period);
    for (const QString& note : r.notes)
        line(note);
    p.emptyLines(1);
    ++lines;
    line(r.summary);
    for (const ReportTable& table : r.tables) {
        std::vector<int> widths(std::size_t(table.heading.size()), 0);
        const auto measure = [&](const QStringList& cells) {
            for (qsizetype c = 0; c < cells.size() && c < table.heading.size(); ++c)
                widths[std::size_t(c)] = std::max(widths[std::size_t(c)], int(cells[c].size()));
        };
        measure(table.heading);
        for (const QStringList& row : table.rows)
            measure(row);
        const auto cells = [&](const QStringList& row) {
            int column = Left;
            for (qsizetype c = 0; c < row.size() && c < table.heading.size(); ++c) {
                if (!row[c].isEmpty())
                    p.at(column, row[c]);
                column += widths[std::size_t(c)] + Gutter;
            }
            p.endLine();
            ++lines;
        };
        const auto top = [&] {
            line(table.title);
            cells(table.heading);
        };
        // A table starts on a new page unless its title, heading and a row fit.
        if (lines + 4 > room) {
            p.newPage();
            lines = 0;
            pageTop();
        } else {
            p.emptyLines(1);
            ++lines;
        }
        top();
        for (const QStringList& row : table.rows) {
            if (lines >= room) {
                p.newPage();
                lines = 0;
                pageTop();
                top();
            }
            cells(row);
        }
    }
    return p.finish();
}

QString honestCsv(const HonestReport& r)
{
    QString text = csvLine({QStringLiteral("Name"), QStringLiteral("Value")});
    for (const QStringList& row : nameValues(r))
        text += csvLine(row);
    for (const ReportTable& table : r.tables) {
        text += QLatin1Char('\n');
        text += csvLine(QStringList{table.title} + table.heading);
        for (const QStringList& row : table.rows)
            text += csvLine(QStringList{QString()} + row);
    }
    return text;
}

Status saveHonestCsv(const QString& path, const HonestReport& report)
{
    return saveFile(path, honestCsv(report).toUtf8());
}

Result<Strategy> fixedStrategy(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral(
        "^\\s*(\\d{1,2}(?:[\\s,]+\\d{1,2})*)\\s*(?:\\+\\s*(\\d{1,2}(?:[\\s,]+\\d{1,2})*))?\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return Failure::because(
            QStringLiteral("Type the set as numbers separated by spaces, with + before the "
                           "numbers of the second pool: 3 7 12 25 33 41 + 9."));
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    Strategy s;
    s.kind = StrategyKind::Fixed;
    for (const QString& word : m.captured(1).split(separators, Qt::SkipEmptyParts))
        s.main.append(word.toInt());
    for (const QString& word : m.captured(2).split(separators, Qt::SkipEmptyParts))
        s.second.append(word.toInt());
    return s;
}
