#pragma once

#include "core/picking/wheelgroups.h"
#include "core/picking/wheelmask.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A wheel of whole orbits under a permutation group, searched as a
// weighted set cover: every orbit of sets is a candidate weighing its
// size, and every orbit of m-subsets must be met by a chosen one.
class WheelGroupCover {
public:
    // Builds the orbit tables; `stopped` is asked now and then. Not ready()
    // when the tables would be too big, or when stopped first.
    WheelGroupCover(const WheelShape& shape, const PermutationGroup& group, std::uint64_t seed,
                    const std::function<bool()>& stopped = {});
    ~WheelGroupCover();
    WheelGroupCover(const WheelGroupCover&) = delete;
    WheelGroupCover& operator=(const WheelGroupCover&) = delete;

    bool ready() const;

    // A greedy cover the first time, then rounds that drop a few chosen
    // orbits at random and repair greedily, kept unless heavier (now and
    // then by one orbit more, to leave a dead end), until `work` more list
    // entries have been looked at. Ends early at a cover of stopAt sets or
    // fewer, or when stopped. The work counted, not time, decides the
    // path, so a seed gives the same covers on any machine.
    void run(std::int64_t work, int stopAt, const std::function<bool()>& stopped = {});
    // The same for the other search: as many orbits at every step, one
    // traded for another, steered by weights that grow on the target
    // orbits left unmet (row weighting); best where orbits are all full.
    void runWeighted(std::int64_t work, int stopAt, const std::function<bool()>& stopped = {});

    // Orbits of m-subsets and of sets: groups that give the same counts
    // (and covers of the same size) are most likely conjugate.
    int targetOrbits() const;
    int setOrbits() const;

    // Sets in the lightest cover either search found so far; 0 before
    // the first.
    int bestSize() const;
    // That cover as sets, ascending.
    WheelSets bestWheel() const;

private:
    struct Tables;
    struct Search;
    struct RowWeighting;
    const std::vector<std::int32_t>* bestOrbits() const;
    std::unique_ptr<Tables> m_tables;
    std::unique_ptr<Search> m_search;
    std::unique_ptr<RowWeighting> m_weighting;
};
