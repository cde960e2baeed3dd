#pragma once

#include "core/common/randomengine.h"
#include "core/picking/wheelmask.h"
#include "core/picking/wheelprogress.h"
#include "core/picking/wheelsubsets.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// The builder's plain search: a greedy wheel, then simulated annealing at
// ever smaller sizes. It works on any shape whose m-subsets can be
// counted, and with a cap on the sets, where the others do not.

// The m-subsets one move touches on each side: C(k-1,t-1) C(v-k-1,m-t).
std::int64_t wheelMoveSize(const WheelShape& shape);

// A working wheel: its sets, how often each m-subset is met in t or more
// (indexed by its colex rank), and the list of m-subsets met by none.
class WheelSearch {
public:
    WheelSearch(const WheelShape& shape, std::uint64_t seed);

    const WheelSets& sets() const { return m_sets; }
    std::size_t uncovered() const { return m_uncovered.size(); }
    RandomEngine& rng() { return m_rng; }

    void add(WheelMask set);
    // Each next set meets the most uncovered m-subsets among sampled
    // candidates through uncovered ones, until none is left or there are
    // `limit` sets. When cancelled or past the deadline, the first
    // candidate is taken so the wheel is still finished quickly.
    void greedy(std::size_t limit, const std::atomic<bool>* cancel,
                std::chrono::steady_clock::time_point deadline);
    // Every set whose removal leaves nothing uncovered, in one pass.
    void dropRedundant();
    // The set whose removal leaves the fewest m-subsets uncovered.
    void dropWeakest();

    // A move that newly meets a random uncovered m-subset: a set meeting it
    // in t - 1 trades one of its other numbers (x) for one of the subset's
    // (y). False when nothing is uncovered.
    bool propose(std::size_t& i, WheelMask& x, WheelMask& y);
    // Change in uncovered m-subsets if number x of set i is replaced by y;
    // keeps the affected ranks for apply().
    int evaluate(std::size_t i, WheelMask x, WheelMask y);
    void apply(std::size_t i, WheelMask x, WheelMask y);

private:
    template <typename F> void forEachMet(WheelMask set, F&& f);
    void removeAt(std::size_t i);
    int gain(WheelMask set);
    int loss(WheelMask set);
    WheelMask candidateFor(WheelMask target);

    WheelShape m_s;
    WheelMask m_full;
    RandomEngine m_rng;
    std::vector<std::uint16_t> m_counts;
    IndexedSet<std::uint32_t> m_uncovered;
    WheelSets m_sets;
    std::int64_t m_perSet = 0;
    std::vector<WheelMask> m_inner, m_outer;
    std::vector<std::uint32_t> m_lose, m_gain;
};

// The best wheels a search has held: the smallest complete one, and while
// there is none, the one that left the fewest m-subsets uncovered.
struct WheelSearchOutcome {
    WheelSets best;
    WheelSets bestPartial;
    std::size_t partialUncovered = std::numeric_limits<std::size_t>::max();
    bool complete = false;

    // Keeps the working wheel when complete, else when it leaves fewer
    // m-subsets uncovered than the partial one kept.
    void note(const WheelSearch& search);
};

struct AnnealingLimits {
    std::function<bool()> stopped;     // asked every few moves; true ends the search
    std::function<void(int)> complete; // the size of each complete wheel
    std::int64_t maxMoves = 0;         // 0: no limit
    int stopAt = 0;                    // no wheel smaller than this is looked for
};

// From the working wheel: at each size the search trades numbers until
// nothing is uncovered, keeps that wheel, drops the weakest set and goes on
// one size smaller. `out` keeps the best wheels held.
void annealWheel(WheelSearch& search, const WheelShape& shape, const AnnealingLimits& limits,
                 WheelSearchOutcome& out, WheelProgressReporter& progress);
