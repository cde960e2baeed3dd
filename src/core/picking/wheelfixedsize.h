#pragma once

#include "core/picking/wheelmask.h"

#include <cstdint>
#include <functional>

// Shrinking a complete wheel one set at a time, each size searched with
// the number of sets fixed.
struct FixedSizeLimits {
    std::function<bool()> stopped;               // asked every few hundred moves
    std::function<void(const WheelSets&)> found; // each smaller complete wheel
    int stopAt = 0;                              // a wheel this small ends the search
    std::int64_t maxMoves = 0;                   // 0: no limit
    int tabuLeast = 3;                           // moves a trade back stays barred,
    int tabuMost = 8;                            // drawn afresh each time
};

// From a complete wheel: drops the set whose loss leaves the fewest
// m-subsets unmet, then searches at that size until every m-subset is
// met again, and so on. The search (tabu) takes an unmet m-subset at
// random and the best move among those that meet it, one number of a set
// traded for one of the subset's; trading a number back into the set it
// left is barred for a few moves, unless that gives the fewest unmet
// m-subsets yet at this size. Returns the smallest complete wheel, the
// start itself when nothing smaller was found.
WheelSets shrinkAtFixedSize(const WheelShape& shape, const WheelSets& start, std::uint64_t seed,
                            const FixedSizeLimits& limits);
