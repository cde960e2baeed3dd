#pragma once

#include "core/common/printout.h"
#include "core/game/poolstats.h"

#include <QStringList>

class Game;
struct AppState;

// The counts of one more pool, printed after the main pool's under its
// heading ("Powerball"); `summary` as statsSummary() builds it.
struct PoolCounts {
    QString heading;
    PoolFigures figures;
    QStringList summary;
};

// The database printout: every draw (date, main numbers and, after a "+",
// the second pool's) under a repeated heading, a page number at the foot of
// every full page, then the period counted (when named) and the figure of
// every number of the main pool's range with the top-numbers summary, then
// the same for each of `others`. `summary` as statsSummary() builds it.
Printout databasePrintout(const Game& game, const PoolFigures& figures, const QStringList& summary,
                          int linesPerPage, const QString& period = {},
                          const std::vector<PoolCounts>& others = {});

// Counts the statistics of state.game over the analysis period under
// state.countMode afresh, for each pool, and lays out the printout with
// their summaries and the period, so the caption always names the figures
// printed beside it. The shared statistics stay as they were.
Printout printDatabase(const AppState& state);
