#include "core/picking/wheelorbitsearch.h"

#include "core/picking/wheelgroupcover.h"
#include "core/picking/wheelgroups.h"
#include "core/picking/wheelsubsets.h"

#include <algorithm>
#include <tuple>

namespace {

using Entry = OrbitBoard::Entry;
using SteadyClock = std::chrono::steady_clock;

// Work of a short try (list entries looked at, about a nanosecond each):
// the good groups mostly reach their best within a few thousand rounds,
// some tens of milliseconds.
constexpr std::int64_t ShortWork = 30'000'000;
// The work of a short try once per this many orbits of sets, at most
// this many times.
constexpr std::int64_t OrbitsPerShortWork = 100;
constexpr std::int64_t MostShortWorks = 16;
// The extra work a search gives out so, in short tries.
constexpr std::int64_t ExtraShortTries = 48;
// The groups whose short tries came out smallest, for the builder to try
// again with other seeds.
constexpr std::size_t RetriedGroups = 12;
// Each search keeps this many of its smallest wheels, so that the
// smallest few of all are at hand for the searches to go on from.
constexpr std::size_t KeptWheels = 2;
constexpr std::size_t MostStarts = 6;
// The most symmetric group's wheel is a start up to this many sets in a
// hundred of the smallest.
constexpr int SymmetricStartPercent = 125;
// Coming down from so coarse a start takes a run or more per set; past
// this many sets that is the time the nearer starts want.
constexpr int SymmetricStartMostSets = 100;
// The largest group whose wheel is up to this many sets in a hundred of
// the smallest gets fixed-size runs of its own (see wheel.cpp), when
// above the least: a nearer one does no better than the starts.
constexpr int DenseGroupPercent = 105;
constexpr int DenseGroupLeastPercent = 103;

} // namespace

std::vector<Entry> OrbitBoard::exchange(std::vector<Entry> mine)
{
    {
        const std::lock_guard lock(m_mutex);
        for (Entry& e : mine)
            m_entries.push_back(std::move(e));
    }
    m_sync.arrive_and_wait();
    std::vector<Entry> all;
    {
        const std::lock_guard lock(m_mutex);
        all = m_entries;
    }
    // Nobody adds before everybody has read.
    m_sync.arrive_and_wait();
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.size, a.group) < std::tie(b.size, b.group);
    });
    return all;
}

OrbitSearchOutcome searchOrbitWheels(const OrbitSearchTask& task, OrbitBoard& board)
{
    const std::vector<PermutationGroup> groups = candidateGroups(task.shape.v);
    const int workers = std::max(1, task.workers);
    const std::int64_t shortWork =
        task.maxWork > 0 ? std::min(ShortWork, task.maxWork / 10) : ShortWork;
    auto stopped = [&] {
        return task.stopped && task.stopped();
    };
    // Groups that move every position to every other.
    auto transitive = [&](std::size_t g) {
        std::vector<bool> reached(std::size_t(task.shape.v), false);
        for (const PositionPermutation& p : groups[g].elements)
            reached[p[0]] = true;
        return std::all_of(reached.begin(), reached.end(), [](bool r) { return r; });
    };
    std::vector<Entry> mine;
    // The smallest few wheels of a search are kept, and those of the
    // transitive groups (for the symmetric start below).
    auto keep = [&](Entry e) {
        if (e.size == 0)
            return;
        e.transitive = transitive(e.group);
        mine.push_back(std::move(e));
        std::stable_sort(mine.begin(), mine.end(), [](const Entry& a, const Entry& b) {
            return std::tie(a.size, a.group) < std::tie(b.size, b.group);
        });
        for (std::size_t i = 0; i < mine.size(); ++i) {
            mine[i].leading = i < KeptWheels;
            if (!mine[i].leading && !mine[i].transitive)
                mine[i].wheel.clear();
        }
    };
    // A try ends at its work, or at the end of its phase on a slow run.
    auto tryGroup = [&](std::size_t g, std::int64_t work, SteadyClock::time_point end) {
        // Both searches, half the work each.
        Entry e;
        e.group = g;
        const std::function<bool()> over = [&] {
            return stopped() || SteadyClock::now() >= end;
        };
        WheelGroupCover cover(task.shape, groups[g], task.seed + g, over);
        if (!cover.ready())
            return e;
        cover.run(work / 2, task.stopAt, over);
        cover.runWeighted(work / 2, task.stopAt, over);
        e.size = cover.bestSize();
        e.shape = {int(groups[g].elements.size()), cover.targetOrbits(), cover.setOrbits()};
        if (e.size > 0) {
            e.wheel = cover.bestWheel();
            if (task.found)
                task.found(e.size);
        }
        return e;
    };

    // A small group's many orbits take longer to settle than a short try,
    // so the groups with the most (about as many as sets over the order)
    // get more work, up to a short try per hundred orbits, while this
    // search's extra lasts. Not where the m-subsets are larger than t
    // (there the fixed-size runs want the time), nor under a move budget.
    std::vector<std::int64_t> times(groups.size(), 1);
    if (task.maxWork == 0 && task.shape.m == task.shape.t) {
        std::vector<std::pair<std::int64_t, std::size_t>> orbits;
        for (std::size_t g = std::size_t(task.worker); g < groups.size(); g += std::size_t(workers))
            orbits.emplace_back(roughSetOrbits(task.shape, groups[g]), g);
        std::stable_sort(orbits.begin(), orbits.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::int64_t extra = ExtraShortTries;
        for (const auto& [count, g] : orbits) {
            const std::int64_t more = std::min(
                extra, std::clamp<std::int64_t>(count / OrbitsPerShortWork, 1, MostShortWorks) - 1);
            times[g] += more;
            extra -= more;
        }
    }
    for (std::size_t g = std::size_t(task.worker); g < groups.size(); g += std::size_t(workers)) {
        if (stopped() || SteadyClock::now() >= task.triesEnd)
            break;
        Entry e = tryGroup(g, shortWork * times[g], task.triesEnd);
        const bool done = e.size > 0 && e.size <= task.stopAt;
        keep(std::move(e));
        if (done)
            break;
    }
    const std::vector<Entry> all = board.exchange(std::move(mine));

    // Groups alike in order, orbit counts and short try are most likely
    // the same group in other numbers: one of them is enough.
    auto alike = [](const Entry& a, const Entry& b) {
        return a.shape == b.shape && a.size == b.size;
    };
    OrbitSearchOutcome out;
    std::vector<const Entry*> picked;
    for (const Entry& e : all) {
        if (out.groups.size() >= RetriedGroups ||
            std::any_of(picked.begin(), picked.end(),
                        [&](const Entry* p) { return p->group == e.group || alike(*p, e); }))
            continue;
        picked.push_back(&e);
        out.groups.push_back(groups[e.group]);
        // The smallest wheels of these, when no more than two sets in a
        // hundred above the smallest.
        if (e.leading && !e.wheel.empty() && out.starts.size() < MostStarts &&
            e.size * 100 <= all.front().size * 102)
            out.starts.push_back(e.wheel);
    }
    // A wheel of the most symmetric group not far above the smallest is one
    // more start, however it ranks: its orbit cover may be coarse, yet the
    // fixed-size runs often find the smallest wheels near such a wheel.
    // Only transitive groups count: the others' fixed positions make their
    // wheels lopsided. Past t-if-t the fixed-size runs want their time for
    // the near starts.
    const Entry* symmetric = nullptr;
    for (const Entry& e : all)
        if (!e.wheel.empty() && e.size * 100 <= all.front().size * SymmetricStartPercent &&
            (!symmetric || e.shape[0] > symmetric->shape[0]) && e.transitive)
            symmetric = &e;
    if (symmetric && task.shape.m == task.shape.t && symmetric->size <= SymmetricStartMostSets &&
        symmetric->size * 100 > all.front().size * 102)
        out.starts.push_back(symmetric->wheel);
    // A large group whose covers come a few sets in a hundred above the
    // smallest may still hold wheels below every start, just off its
    // orbits: wheels of 24 numbers, sets of 5, "3 if 3", as small as the
    // best known are a short descent away from some covers of the
    // translations and the Frobenius map of the affine plane over the
    // field of 4, with its directions and three more fixed. Too near
    // the smallest, it is no better than the starts; a transitive one is
    // a start of its own.
    const Entry* dense = nullptr;
    for (const Entry& e : all)
        if (e.size > 0 && e.size * 100 <= all.front().size * DenseGroupPercent &&
            (!dense || e.shape[0] > dense->shape[0]))
            dense = &e;
    if (dense && task.shape.m == task.shape.t &&
        dense->size * 100 > all.front().size * DenseGroupLeastPercent && !dense->transitive)
        out.dense = groups[dense->group];
    return out;
}

std::int64_t roughSetOrbits(const WheelShape& shape, const PermutationGroup& group)
{
    return binomial(shape.v, shape.k) / std::int64_t(group.elements.size());
}

WheelSets retryOrbitWheel(const WheelShape& shape, const PermutationGroup& group,
                          std::uint64_t seed, std::int64_t work, int stopAt,
                          const std::function<bool()>& stopped)
{
    WheelGroupCover cover(shape, group, seed, stopped);
    if (!cover.ready())
        return {};
    cover.run(work / 2, stopAt, stopped);
    cover.runWeighted(work / 2, stopAt, stopped);
    return cover.bestWheel();
}
