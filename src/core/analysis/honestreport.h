#pragma once

#include "core/analysis/backtest.h"
#include "core/analysis/randomness.h"
#include "core/common/printout.h"
#include "core/common/result.h"

#include <QList>
#include <QString>
#include <QStringList>

// The randomness and backtest results as the windows show them, print them
// and export them: the same tables in all three, so what is printed is what
// was seen.

// A table of text cells with its column headings.
struct ReportTable {
    QString title;
    QStringList heading;
    QList<QStringList> rows;
};

// What every result names, so a figure can be found again: the game, the
// pool and the period as the period chooser words it.
struct ReportContext {
    QString game;
    QString pool;
    QString period;
};

// The whole of a result: its name, what it names, the plain sentence, and
// its tables.
struct HonestReport {
    QString title;
    ReportContext context;
    QStringList notes;
    QString summary;
    QList<ReportTable> tables;
};

// "main" or the second pool's own name ("Powerball").
QString poolWord(const GameRules& rules, Pool pool);

// The figures (each test's statistic, against what chance gives), the gap
// lengths, and the most and least frequent pairs.
ReportTable randomnessFigures(const RandomnessReport& report);
ReportTable randomnessGaps(const RandomnessReport& report);
ReportTable randomnessPairs(const RandomnessReport& report);
HonestReport randomnessReport(const RandomnessReport& report, const ReportContext& context);

// The strategy, seed and replay figures, and the sets of each prize tier
// against chance (tiers of the second pool only when the game has one).
ReportTable backtestFigures(const BacktestResult& result);
ReportTable backtestLevels(const BacktestResult& result, bool secondPool);
HonestReport backtestReport(const BacktestResult& result, const ReportContext& context,
                            bool secondPool);

// Pages of `linesPerPage` lines at most: the title, context and summary on
// the first page, each table's columns as wide as their widest cell, the
// title and heading again on every new page.
Printout honestPrintout(const HonestReport& report, int linesPerPage);

// The CSV text: a "Name,Value" block (title, game, pool, period, notes,
// summary), then each table after a blank line under its heading row.
// Cells with commas, quotes or line ends are quoted.
QString honestCsv(const HonestReport& report);
Status saveHonestCsv(const QString& path, const HonestReport& report);

// The user's fixed set as typed: numbers separated by spaces or commas, a
// '+' before the second pool's numbers ("3 7 12 25 33 41 + 9"). Refuses
// anything else and an empty set; range and size are the backtest's to
// check against each draw.
Result<Strategy> fixedStrategy(const QString& text);
