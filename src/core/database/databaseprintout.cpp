#include "core/database/databaseprintout.h"

#include "core/analysis/graphseries.h"
#include "core/common/appstate.h"
#include "core/common/textformat.h"
#include "core/database/countsummary.h"
#include "core/game/game.h"

#include <algorithm>
#include <array>

namespace {

constexpr int BlockSize = 18;

// A record's number as the "####" picture right-aligned to four columns
// prints it, made in one allocation: the printout has ten per record.
QString numberColumn(int n)
{
    if (n < 0 || n > 9999)
        return rightAlign(formatPicture(n, u"####"), 4);
    QString out(4, QLatin1Char(' '));
    QChar* p = out.data() + 4;
    while (n > 0) {
        *--p = QLatin1Char(char('0' + n % 10));
        n /= 10;
    }
    return out;
}

void pageHeading(PrintoutBuilder& out, const QString& heading, const QString& rule)
{
    out.at(5, heading).endLine();
    out.at(5, rule).endLine();
}

// Blocks of 18 numbers: four for the ranges of a .LTO database, more for a
// range to 99; the figures under their numbers, after the summary.
void printCounts(PrintoutBuilder& out, const PoolFigures& figures, const QStringList& summary)
{
    const NumberRange range = figures.range;
    const int top = range.isEmpty() ? 0 : range.high;
    const int blocks = std::max(4, (top + BlockSize - 1) / BlockSize);
    std::vector<QString> countLines(std::size_t(2 * blocks));
    // A range from 0 (a Superzahl) keeps its 0 in the first block.
    for (int n = range.low; n <= top; ++n) {
        const int block = std::max(n - 1, 0) / BlockSize;
        countLines[std::size_t(2 * block)] += rightAlign(QString::number(n), 4);
        countLines[std::size_t(2 * block + 1)] +=
            rightAlign(formatPicture(figures.figures[std::size_t(n)], u"###"), 4);
    }

    out.append(QStringLiteral("  ") + summary.value(1)).endLine();
    out.emptyLines(1);
    out.append(QStringLiteral("  ") + summary.value(2)).endLine();
    out.append(QStringLiteral("  ") + QString(70, QLatin1Char('_'))).endLine();
    out.emptyLines(1);
    for (int b = 0; b < blocks; ++b) {
        if (b > 0)
            out.emptyLines(1);
        out.append(countLines[std::size_t(2 * b)]).endLine();
        out.append(countLines[std::size_t(2 * b + 1)]).endLine();
    }
}

} // namespace

Printout databasePrintout(const Game& game, const PoolFigures& figures, const QStringList& summary,
                          int linesPerPage, const QString& period,
                          const std::vector<PoolCounts>& others)
{
    const int perPage = std::max(linesPerPage, 5);
    const QString title = game.rules().title;
    const QString heading = QStringLiteral("Winning numbers in ") + title + QStringLiteral(" Draw");
    // The widest draw sets the rule: a record number, a date and the picks.
    int picks = 0;
    int secondPicks = 0;
    for (const Era& era : game.rules().eras) {
        picks = std::max(picks, era.mainCount);
        secondPicks = std::max(secondPicks, era.secondCount);
    }
    const bool second = game.rules().hasSecondPool() && secondPicks > 0;
    const QString rule(5 * (picks + 3 + (second ? secondPicks + 1 : 0)), QLatin1Char('_'));
    const QString plus = QStringLiteral("   +");

    PrintoutBuilder out;
    out.emptyLines(2);
    pageHeading(out, heading, rule);
    out.emptyLines(1);

    const ShortDates shortDate;
    // The few numbers a lottery has, made once: each piece then shares its
    // text instead of allocating its own, ten times a draw.
    std::array<QString, MaxGameNumber + 1> numberTexts;
    for (int n = 0; n <= MaxGameNumber; ++n)
        numberTexts[std::size_t(n)] = numberColumn(n);
    int line = 6;
    const int draws = game.drawCount();
    for (int d = 0; d < draws; ++d) {
        ++line;
        out.at(5, shortDate(game.date(d)));
        int k = 4;
        for (const quint8 n : game.mainNumbers(d))
            out.at(5 * k++, numberTexts[std::size_t(std::min<int>(n, MaxGameNumber))]);
        if (second) {
            // Past the widest draw, so the second pool lines up.
            k = 4 + picks;
            const std::span<const quint8> extra = game.secondNumbers(d);
            if (!extra.empty())
                out.at(5 * k++, plus);
            for (const quint8 n : extra)
                out.at(5 * k++, n == 0 ? QStringLiteral("   0")
                                       : numberTexts[std::size_t(std::min<int>(n, MaxGameNumber))]);
        }
        // A page that ends with the last draw is the last page of draws:
        // it gets no number and the counts follow on it.
        if (line % perPage == 0 && d + 1 < draws) {
            out.endLine();
            out.emptyLines(1);
            out.at(40, QStringLiteral("Page") + numStr(out.pageNumber()) + QLatin1Char(' '));
            out.newPage();
            out.emptyLines(1);
            pageHeading(out, heading, rule);
            line = 4;
        }
        out.endLine();
    }
    out.emptyLines(2);

    if (!period.isEmpty()) {
        out.append(QStringLiteral("  Counted over ") + period).endLine();
        out.emptyLines(1);
    }
    if (!others.empty())
        out.append(QStringLiteral("  ") + poolHeading(game.rules(), Pool::Main)).endLine();
    printCounts(out, figures, summary);
    for (const PoolCounts& pool : others) {
        out.emptyLines(2);
        out.append(QStringLiteral("  ") + pool.heading).endLine();
        printCounts(out, pool.figures, pool.summary);
    }
    return out.finish();
}

Printout printDatabase(const AppState& state)
{
    const GameRules& rules = state.game.rules();
    const Period period = analysisPeriod(state);
    const PoolFigures figures = countPool(state.game, Pool::Main, period, state.countMode);
    // The top numbers are the highest figures whatever order a graph shows.
    const QStringList summary =
        statsSummary(sortPool(figures, false), state.countMode, rules.currentEra().mainCount);
    std::vector<PoolCounts> others;
    if (rules.hasSecondPool()) {
        PoolCounts& pool = others.emplace_back();
        pool.heading = poolHeading(rules, Pool::Second);
        pool.figures = countPool(state.game, Pool::Second, period, state.countMode);
        pool.summary =
            statsSummary(sortPool(pool.figures, false), state.countMode,
                         std::max(poolCount(rules, rules.currentEra(), Pool::Second), 1));
    }
    return databasePrintout(state.game, figures, summary, state.linesPerPage,
                            periodText(period, rules), others);
}
