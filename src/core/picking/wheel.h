#pragma once

#include "core/common/result.h"
#include "core/picking/wheelmask.h"
#include "core/picking/wheelprogress.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// How long and how hard the builder works.
struct WheelOptions {
    int maxSets = 0;           // 0: no limit; else stop at this many sets
    double seconds = 20.0;     // wall-clock limit of the whole build
    std::uint64_t seed = 1;    // the same seed and move budget give the same wheel
    int threads = 1;           // independent searches run side by side
    std::int64_t maxMoves = 0; // 0: no limit; else local-search moves per search
};

struct WheelBuild {
    WheelSets sets;        // over positions 1..v, each set of k positions
    bool complete = false; // the builder believes every m-subset is met
    bool cancelled = false;
};

// True when the builder can work with the shape: 1 <= t <= k <= v <= 64,
// t <= m <= v, and the m-subsets are few enough to count (or the draw can be
// split into two parts that are).
bool wheelShapeWorkable(const WheelShape& shape);

// Builds a "t if m" wheel. Searches run side by side (options.threads):
// first wheels of whole orbits under a list of permutation groups
// (wheelorbitsearch.h), completed greedily, or a plain greedy start; then
// ever smaller wheels by short tabu runs at fixed sizes (wheelfixedsize.h)
// and further tries of the best groups, or by simulated annealing
// (wheelannealing.h) where those moves would cost too much or the sets are
// capped. Every search ends once a wheel meets the lower bound or the best
// known size (wheelbestknown.h). Draws too large to count are split into
// two parts with their own wheels (wheelsplit.h). With maxSets below what
// the guarantee needs, the sets cover as many m-subsets as the search
// managed. Cancelling keeps the best wheel. Fails with message 21 on a
// shape it cannot work with.
Result<WheelBuild> buildWheel(const WheelShape& shape, const WheelOptions& options,
                              const std::atomic<bool>* cancel = nullptr,
                              const WheelProgressFn& progress = {});

// The sets as the user's numbers: position p becomes numbers[p - 1]; each
// set ascending, the sets in ascending order.
std::vector<std::vector<int>> wheelNumbers(const WheelSets& sets, const std::vector<int>& numbers);
