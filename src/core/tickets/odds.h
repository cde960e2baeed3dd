#pragma once

#include "core/common/result.h"
#include "core/game/prizetiers.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The exact odds of a game's results and what one set returns on average.
// Counts are exact integers (they pass 64 bits for the big games) and
// travel as decimal text; each probability is ways / total.
//
// A set holds the era's count of main numbers and, for a separate drum,
// of its numbers. Main matches follow the hypergeometric law; a separate
// drum multiplies by its own hypergeometric term; a same-drum bonus is
// drawn from the numbers left in the drum after the main numbers, so its
// matches come from the set's numbers the main draw missed.

struct TierOdds {
    int main = 0;
    int second = 0;
    // The tier's name, or "5+1" for a result of a game without tiers.
    QString name;
    // Index into the prize table; -1 for a result of a game without tiers.
    int tier = -1;
    // Exact integers; `total` is the same for every tier of one game.
    QString ways;
    QString total;
    double probability = 0;
    // total / ways rounded to 2 decimals ("56.66"); empty when ways is 0.
    QString oneIn;
};

struct GameOdds {
    // With tiers: each tier of the table, a bonus result counted where
    // matchTier puts it. Without: every possible result. Best first.
    std::vector<TierOdds> tiers;
    // Every tier of the table, or without tiers every result
    // winsWithoutTiers counts.
    TierOdds anyPrize;
};

// The odds of `era` of `rules`. `secondPicked` is how many numbers of a
// separate drum a set holds (-1: as many as the era draws; 0 for a set of
// main numbers only).
GameOdds gameOdds(const GameRules& rules, const Era& era, const PrizeTable& tiers,
                  int secondPicked = -1);

// "1 in 13,983,816", "1 in 56.66": an oneIn with thousands grouped and no
// ".00" on a whole number; "never" for a tier no set can win.
QString oneInText(const TierOdds& odds);

struct ValueOptions {
    // Stands for the prize of the best tier (the jackpot) when given.
    std::optional<qint64> jackpotCents;
    // Other winners the jackpot is expected to be shared with. Taken as a
    // Poisson count of that mean, whose share is (1 - e^-c) / c of it.
    double coWinners = 0;
};

struct SetValue {
    // Per set, in currency units rounded to 4 decimals ("0.8123"): exact
    // unless the jackpot is shared.
    QString expected;
    double expectedCents = 0;
    // What each tier adds, in cents, in the order of gameOdds' tiers.
    std::vector<double> tierCents;
    // Tiers whose amount is not set (counted as 0).
    QStringList unpriced;
};

// The prize a tier is expected to pay: its amount, else the mean of the
// amounts entered per draw; empty when neither is set.
std::optional<double> expectedPrizeCents(const PrizeTier& tier);

// Σ probability × prize over the tiers of `tiers`; refused without tiers.
Result<SetValue> expectedReturn(const GameRules& rules, const Era& era, const PrizeTable& tiers,
                                const ValueOptions& options = {});
