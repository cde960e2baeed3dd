#pragma once

#include "core/common/result.h"
#include "core/game/gamerules.h"

#include <QString>

#include <optional>
#include <vector>

// The prize tiers of a game: what a result of (main matches, second-pool
// matches) wins. Kept with the game in its file.

constexpr int MaxPrizeTiers = (MaxMainCount + 1) * (MaxSecondCount + 1);
constexpr qsizetype MaxTierNameLength = 100;
// Ten thousand million in whole cents: beyond any jackpot paid so far.
constexpr qint64 MaxPrizeCents = 1'000'000'000'000;
// Shared amounts entered draw by draw; a draw a day for 200 years.
constexpr int MaxTierPayouts = 80000;

enum class PrizeKind : quint8 {
    // The same amount every draw.
    Fixed,
    // A share of a pool: the amount differs from draw to draw.
    Shared,
};

// What a shared tier paid on one draw day.
struct TierPayout {
    qint32 day = 0; // Julian day, as the draws keep it
    qint64 cents = 0;

    friend bool operator==(const TierPayout&, const TierPayout&) = default;
};

struct PrizeTier {
    int main = 0;
    // For a same-drum bonus: the bonus numbers the tier names ("5 + Bonus").
    int second = 0;
    QString name;
    PrizeKind kind = PrizeKind::Fixed;
    // The fixed prize, or a shared tier's average; empty while not known.
    std::optional<qint64> cents;
    // A shared tier's amounts entered per draw, in day order.
    std::vector<TierPayout> payouts;

    friend bool operator==(const PrizeTier&, const PrizeTier&) = default;
};

struct PrizeTable {
    // Best first (see sortTiers); no two with the same matches.
    std::vector<PrizeTier> tiers;

    bool isEmpty() const { return tiers.empty(); }
    // The tier of exactly these matches, or -1.
    int find(int main, int second) const;

    friend bool operator==(const PrizeTable&, const PrizeTable&) = default;
};

// "Best" is the most main matches, then the most second-pool matches: the
// jackpot comes first.
void sortTiers(PrizeTable& table);

// Refuses tiers no game can have, naming the fault: matches out of bounds,
// two tiers of the same matches, a name empty or too long, an amount
// outside 0..MaxPrizeCents, per-draw amounts on a fixed tier or out of day
// order.
Status checkPrizeTable(const PrizeTable& table);

// The tier a result wins, or -1. Against a separate drum the matches must
// be the tier's exactly. A same-drum bonus counts only for a tier that
// names it: 5 main matches and the bonus win "5 + Bonus" where the game
// has that tier, else the tier of 5 alone.
int matchTier(const PrizeTable& table, SecondPool second, int mainMatches, int secondMatches);

// Without tiers: a win is at least 3 main matches or, against a separate
// drum, any second-pool match.
bool winsWithoutTiers(SecondPool second, int mainMatches, int secondMatches);

// "4+1": how results and tiers are keyed on the command line.
QString matchesKey(int mainMatches, int secondMatches);

// What a win of `tier` on `day` pays: the amount entered for that draw, else
// the fixed prize or the average; empty while not known.
std::optional<qint64> tierPrize(const PrizeTier& tier, qint32 day);
