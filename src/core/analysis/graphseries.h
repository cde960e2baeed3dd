#pragma once

#include "core/analysis/barseries.h"
#include "core/database/numbercounts.h"
#include "core/game/gamerules.h"

#include <QString>

#include <vector>

// The chart title of the graph window: which statistic, over how many draws,
// of which lottery.
QString graphTitle(CountMode mode, int recordCount, const QString& dbTitle);
// The same naming the pool (when the game has two; empty leaves it out) and
// the period counted: "Powerball: No. times drawn in 120 draws, all
// draws. Powerball".
QString graphTitle(CountMode mode, int recordCount, const QString& dbTitle, const QString& poolName,
                   const QString& period);

// The name headings give `pool`: empty for a game of one pool (nothing to
// tell apart), "Main numbers" or the second pool's name otherwise.
QString poolHeading(const GameRules& rules, Pool pool);

// One bar for each number of `sorted` (sortPool's list), in its order: each
// labelled with its number and as high as its figure.
BarSeries graphSeries(const std::vector<NumberFigure>& sorted, const QString& title);
