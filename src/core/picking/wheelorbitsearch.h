#pragma once

#include "core/picking/wheelgroups.h"
#include "core/picking/wheelmask.h"

#include <array>
#include <barrier>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// The builder's search for wheels of whole orbits under the candidate
// groups (see wheelgroups.h), shared out among its searches.
// What the searches of one build pass each other: every search calls
// searchOrbitWheels() once, and they wait there for each other.
class OrbitBoard {
public:
    struct Entry {
        int size = 0;
        std::size_t group = 0;
        std::array<int, 3> shape{}; // group order, target and set orbits
        WheelSets wheel;            // kept for a search's smallest few and transitive groups
        bool leading = false;       // among its search's smallest few
        bool transitive = false;    // the group moves every position to every other
    };

    explicit OrbitBoard(int workers) : m_sync(workers) {}

    // Adds a search's entries, waits for every search to do so, and
    // returns them all, smallest first (ties by group).
    std::vector<Entry> exchange(std::vector<Entry> mine);

private:
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    std::barrier<> m_sync;
};

struct OrbitSearchTask {
    WheelShape shape;
    std::uint64_t seed = 1;
    int worker = 0;
    int workers = 1;
    int stopAt = 0;                 // a wheel this small ends the work
    std::int64_t maxWork = 0;       // 0: the usual; else at most ten times this a try
    std::function<bool()> stopped;  // asked often
    std::function<void(int)> found; // the size of each better wheel
    std::chrono::steady_clock::time_point triesEnd; // no new try after this
};

struct OrbitSearchOutcome {
    std::vector<WheelSets> starts;        // smallest first, the coarse one last
    std::vector<PermutationGroup> groups; // the best few, worth more tries
    // The largest group whose wheel came more than 3% and at most 5% above
    // the smallest, when it is not transitive: descents from fresh covers
    // of it may lead below every start.
    std::optional<PermutationGroup> dense;
};

// Every candidate group gets a short try (each search takes every
// workers-th), then the searches wait for each other. All return the same:
// the smallest wheel of each of the best few groups while within 2% of the
// smallest, then that of the largest transitive group when small and
// within 25% (a coarse start, which the fixed-size runs may yet bring
// lower than the others), those groups (alike ones once), and the dense
// group when there is one. Tries count their work, not time, so a seed
// gives the same wheels wherever the time suffices.
OrbitSearchOutcome searchOrbitWheels(const OrbitSearchTask& task, OrbitBoard& board);

// About how many orbits of sets the group has, C(v, k) over its order: a
// small group's many orbits take the searches more work to settle.
std::int64_t roughSetOrbits(const WheelShape& shape, const PermutationGroup& group);

// Another try of a group with its own seed and `work`: both of the orbit
// cover's searches (see wheelgroupcover.h), half the work each. Empty when
// the tables would be too big or when stopped first.
WheelSets retryOrbitWheel(const WheelShape& shape, const PermutationGroup& group,
                          std::uint64_t seed, std::int64_t work, int stopAt,
                          const std::function<bool()>& stopped);
