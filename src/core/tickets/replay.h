#pragma once

#include "core/common/result.h"
#include "core/game/game.h"
#include "core/game/period.h"

#include <QString>

#include <vector>

// What-if: sets replayed over a period of the history, as if played on
// every draw of it, beside what the odds expect of the same draws.

struct ReplayTier {
    int main = 0;
    int second = 0;
    // The tier's name, or "4+1" for a game without tiers.
    QString name;
    // Index into the prize table; -1 without tiers.
    int tier = -1;
    int hits = 0;
    // Σ over the draws of the sets × the tier's probability under the
    // draw's era.
    double expectedHits = 0;
    // What the hits paid where the amounts are known, and how many are not.
    qint64 wonCents = 0;
    int unknownPrizes = 0;
    // How unusual the run is: the chance of at least and of at most this
    // many hits, taking the hits as a Poisson count of the expected mean.
    double chanceOfAtLeast = 1;
    double chanceOfAtMost = 1;
};

struct Replay {
    int draws = 0;
    int sets = 0;
    // Best first. With tiers: every tier of the table. Without: every
    // result that winsWithoutTiers counts.
    std::vector<ReplayTier> tiers;
    qint64 costCents = 0; // draws × sets × cost per set
    qint64 wonCents = 0;
    int unknownPrizes = 0;
    // What the odds expect the sets to win over the same draws, with the
    // tiers' amounts (or averages) where known.
    double expectedWonCents = 0;
};

// `sets` played on every draw of `period` (repeated draws skipped) at
// `costPerSetCents` a set a draw. Each set must be what every era of the
// period with draws draws: that many main numbers in range and, for a
// separate drum, its numbers or none (main matches alone); the reason
// otherwise.
Result<Replay> replaySets(const Game& game, const std::vector<TicketSet>& sets,
                          qint64 costPerSetCents, const PrizeTable& tiers,
                          const Period& period = Period::allDraws());
// A ticket's sets and cost over `period`, whatever its own period.
Result<Replay> replayTicket(const Game& game, const Ticket& ticket, const PrizeTable& tiers,
                            const Period& period = Period::allDraws());
