#include "core/picking/wheelgroupcover.h"

#include "core/common/randomengine.h"
#include "core/picking/wheelsubsets.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <span>

namespace {

// Table limits: sets scanned for orbits, m-subsets given an orbit number,
// and entries of the candidate-to-orbit lists (each list twice).
constexpr std::int64_t MaxScannedSets = 4'000'000;
constexpr std::int64_t MaxTargets = 2'000'000;
constexpr std::int64_t MaxCoverEntries = 4'000'000;
// Work counted for a round or step besides the list entries it looks at,
// so that on small tables a budget still means few enough rounds.
constexpr std::int64_t RoundWork = 5000;
constexpr std::int64_t StepWork = 2000;

WheelMask image(const PositionPermutation& p, WheelMask set)
{
    WheelMask out = 0;
    for (; set; set &= set - 1)
        out |= WheelMask(1) << p[std::size_t(std::countr_zero(set))];
    return out;
}

// The next larger mask with as many bits (Gosper), or 0 past v bits.
WheelMask nextSameCount(WheelMask d, int v)
{
    const WheelMask low = d & (~d + 1);
    const WheelMask up = d + low;
    if (up == 0)
        return 0;
    const WheelMask next = (((up ^ d) >> 2) / low) | up;
    return v < 64 && (next >> v) != 0 ? 0 : next;
}

} // namespace

struct WheelGroupCover::Tables {
    WheelShape shape;
    std::vector<PositionPermutation> group;
    std::vector<std::int32_t> targetOrbit; // by the rank of an m-subset
    std::vector<std::int32_t> targetSize;  // m-subsets in each target orbit
    std::vector<WheelMask> rep;            // one set of each candidate orbit
    std::vector<std::int32_t> weight;      // sets in each candidate orbit
    std::vector<std::uint32_t> coverStart, byStart;
    std::vector<std::int32_t> cover, by;
    bool ready = false;

    std::span<const std::int32_t> covers(int c) const
    {
        return {cover.data() + coverStart[std::size_t(c)],
                cover.data() + coverStart[std::size_t(c) + 1]};
    }
    std::span<const std::int32_t> coveredBy(int e) const
    {
        return {by.data() + byStart[std::size_t(e)], by.data() + byStart[std::size_t(e) + 1]};
    }
    int targets() const { return int(targetSize.size()); }
    int candidates() const { return int(rep.size()); }

    // Whether a set of k - 1 with an orbit of `members` sets is no better
    // than a set of k holding it: that one meets all it meets, and its
    // orbit is no larger. Only sets of k - 1 with short orbits can help.
    bool dominated(WheelMask d, std::int32_t members) const
    {
        if (std::size_t(members) == group.size())
            return true;
        for (WheelMask free = lowMask(shape.v) & ~d; free; free &= free - 1) {
            const WheelMask bigger = d | (free & (~free + 1));
            std::size_t fixedBy = 0;
            for (const PositionPermutation& p : group)
                fixedBy += image(p, bigger) == bigger;
            if (group.size() / fixedBy <= std::size_t(members))
                return true;
        }
        return false;
    }

    // The orbits of the sets of `size` numbers, with the target orbits
    // each meets. Sets come in increasing order, which is their rank order.
    bool scan(int size, std::vector<std::int32_t>& stamp, const std::function<bool()>& stopped)
    {
        const WheelShape& s = shape;
        std::vector<bool> seen(std::size_t(binomial(s.v, size)), false);
        std::vector<WheelMask> inner, outer;
        const WheelMask full = lowMask(s.v);
        std::uint32_t r = 0;
        for (WheelMask d = lowMask(size); d; d = nextSameCount(d, s.v), ++r) {
            if (seen[r])
                continue;
            if ((rep.size() & 255) == 0 && stopped && stopped())
                return false;
            std::int32_t members = 0;
            for (const PositionPermutation& p : group) {
                const std::uint32_t at = subsetRank(image(p, d));
                if (!seen[at]) {
                    seen[at] = true;
                    ++members;
                }
            }
            if (size < s.k && dominated(d, members))
                continue;
            const std::int32_t c = std::int32_t(rep.size());
            rep.push_back(d);
            weight.push_back(members);
            for (int j = s.t; j <= std::min(size, s.m); ++j) {
                listSubsets(d, j, inner);
                listSubsets(full & ~d, s.m - j, outer);
                for (WheelMask a : inner)
                    for (WheelMask b : outer) {
                        const std::int32_t e = targetOrbit[subsetRank(a | b)];
                        if (stamp[std::size_t(e)] != c) {
                            stamp[std::size_t(e)] = c;
                            cover.push_back(e);
                        }
                    }
            }
            if (std::int64_t(cover.size()) > MaxCoverEntries)
                return false;
            coverStart.push_back(std::uint32_t(cover.size()));
        }
        return true;
    }

    bool build(const std::function<bool()>& stopped)
    {
        const WheelShape& s = shape;
        if (binomial(s.v, s.k) > MaxScannedSets || binomial(s.v, s.m) > MaxTargets)
            return false;
        const std::size_t total = std::size_t(binomial(s.v, s.m));
        targetOrbit.assign(total, -1);
        for (std::uint32_t r = 0; r < total; ++r) {
            if (targetOrbit[r] >= 0)
                continue;
            if ((r & 1023) == 0 && stopped && stopped())
                return false;
            const WheelMask d = subsetUnrank(r, s.v, s.m);
            const std::int32_t id = std::int32_t(targetSize.size());
            std::int32_t members = 0;
            for (const PositionPermutation& p : group) {
                std::int32_t& at = targetOrbit[subsetRank(image(p, d))];
                if (at < 0) {
                    at = id;
                    ++members;
                }
            }
            targetSize.push_back(members);
        }

        // Sets of k - 1 are candidates too, topped up to k numbers at the
        // end: a Steiner system on one number more, that number dropped,
        // is often the smallest wheel known.
        std::vector<std::int32_t> stamp(targetSize.size(), -1);
        coverStart.push_back(0);
        for (int size = s.k; size >= std::max(s.t, s.k - 1) && size >= 1; --size)
            if (binomial(s.v, size) > MaxScannedSets || !scan(size, stamp, stopped))
                return false;
        byStart.assign(targetSize.size() + 1, 0);
        for (std::int32_t e : cover)
            ++byStart[std::size_t(e) + 1];
        std::partial_sum(byStart.begin(), byStart.end(), byStart.begin());
        by.resize(cover.size());
        std::vector<std::uint32_t> fill(byStart.begin(), byStart.end() - 1);
        for (int c = 0; c < candidates(); ++c)
            for (std::int32_t e : covers(c))
                by[fill[std::size_t(e)]++] = c;
        return true;
    }
};

struct WheelGroupCover::Search {
    using Orbits = IndexedSet<std::int32_t>;

    const Tables& tables;
    RandomEngine rng;
    std::vector<std::int32_t> count;
    std::vector<std::int64_t> gain; // m-subsets in unmet orbits each candidate would meet
    Orbits chosen, uncovered;
    std::int64_t total = 0;
    std::vector<std::int32_t> log;
    std::vector<std::int32_t> best;
    std::int64_t bestTotal = 0;
    bool started = false;
    std::int64_t work = 0; // list entries looked at, a measure of time that repeats

    Search(const Tables& t, std::uint64_t seed)
        : tables(t), rng(seed), count(std::size_t(t.targets()), 0),
          gain(std::size_t(t.candidates()), 0), chosen(std::size_t(t.candidates())),
          uncovered(std::size_t(t.targets()))
    {
        for (int e = 0; e < t.targets(); ++e)
            uncover(e);
    }

    void uncover(int e)
    {
        work += std::int64_t(tables.coveredBy(e).size());
        uncovered.insert(e);
        for (std::int32_t c : tables.coveredBy(e))
            gain[std::size_t(c)] += tables.targetSize[std::size_t(e)];
    }
    void cover(int e)
    {
        work += std::int64_t(tables.coveredBy(e).size());
        uncovered.erase(e);
        for (std::int32_t c : tables.coveredBy(e))
            gain[std::size_t(c)] -= tables.targetSize[std::size_t(e)];
    }
    void choose(int c)
    {
        work += std::int64_t(tables.covers(c).size());
        chosen.insert(c);
        total += tables.weight[std::size_t(c)];
        for (std::int32_t e : tables.covers(c))
            if (count[std::size_t(e)]++ == 0)
                cover(e);
        log.push_back(c + 1);
    }
    void drop(int c)
    {
        work += std::int64_t(tables.covers(c).size());
        chosen.erase(c);
        total -= tables.weight[std::size_t(c)];
        for (std::int32_t e : tables.covers(c))
            if (--count[std::size_t(e)] == 0)
                uncover(e);
        log.push_back(-(c + 1));
    }
    void undo()
    {
        std::vector<std::int32_t> steps;
        steps.swap(log);
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (*it > 0)
                drop(*it - 1);
            else
                choose(-*it - 1);
        log.clear();
    }

    // Until every orbit is met: a random unmet one gets the candidate
    // through it that meets the most unmet m-subsets per set, give or take
    // a little noise so that rounds differ.
    void repair()
    {
        while (!uncovered.empty()) {
            const int e = uncovered[rng.below(std::uint32_t(uncovered.size()))];
            work += std::int64_t(tables.coveredBy(e).size());
            int pick = -1;
            double bestScore = -1;
            for (std::int32_t c : tables.coveredBy(e)) {
                const double noise = 1.0 + 0.3 * double(rng.below(1024)) / 1024.0;
                const double score =
                    double(gain[std::size_t(c)]) / double(tables.weight[std::size_t(c)]) * noise;
                if (score > bestScore) {
                    bestScore = score;
                    pick = c;
                }
            }
            choose(pick);
        }
    }

    // Drops chosen orbits that nothing needs, the largest first.
    void prune()
    {
        std::vector<std::int32_t> order = chosen.items();
        rng.shuffle(std::span<std::int32_t>(order));
        std::stable_sort(order.begin(), order.end(), [this](std::int32_t a, std::int32_t b) {
            return tables.weight[std::size_t(a)] > tables.weight[std::size_t(b)];
        });
        for (std::int32_t c : order) {
            const auto met = tables.covers(c);
            if (std::all_of(met.begin(), met.end(),
                            [this](std::int32_t e) { return count[std::size_t(e)] > 1; }))
                drop(c);
        }
    }

    void keepIfBest()
    {
        if (bestTotal == 0 || total < bestTotal) {
            bestTotal = total;
            best = chosen.items();
        }
    }

    void run(std::int64_t budget, int stopAt, const std::function<bool()>& stopped)
    {
        const std::int64_t end = work + budget;
        if (!started) {
            started = true;
            repair();
            prune();
            log.clear();
            keepIfBest();
        }
        const std::int64_t uphill = std::int64_t(tables.group.size());
        for (std::int64_t round = 0; work < end && bestTotal > stopAt; ++round) {
            if ((round & 63) == 0 && stopped && stopped())
                return;
            work += RoundWork;
            const std::int64_t before = total;
            log.clear();
            const int drops = 1 + int(rng.below(4));
            for (int i = 0; i < drops && !chosen.empty(); ++i)
                drop(chosen[rng.below(std::uint32_t(chosen.size()))]);
            repair();
            prune();
            if (total > before + (rng.below(100) < 3 ? uphill : 0)) {
                undo();
                continue;
            }
            keepIfBest();
        }
    }
};

// The other search: a fixed number of chosen orbits, one swapped out and
// one in at every step, steered by weights on the target orbits that grow
// while they stay unmet (after Gao, Weise and Li's row weighting search
// for unicost set cover). Orbits are judged by score per set, so that the
// short ones, which many of the smallest wheels need, come first.
struct WheelGroupCover::RowWeighting {
    using Orbits = IndexedSet<std::int32_t>;

    const Tables& tables;
    RandomEngine rng;
    std::vector<std::int32_t> count, alone; // coverers of each target, the one when alone
    std::vector<std::int64_t> weight, score, stamp;
    std::vector<char> chosenFlag;
    Orbits chosen, uncovered;
    std::int64_t total = 0, step = 0, work = 0;
    std::vector<std::int32_t> best;
    std::int64_t bestTotal = 0;
    bool started = false;

    RowWeighting(const Tables& t, std::uint64_t seed)
        : tables(t), rng(seed), count(std::size_t(t.targets()), 0),
          alone(std::size_t(t.targets()), -1), weight(std::size_t(t.targets()), 1),
          score(std::size_t(t.candidates()), 0), stamp(std::size_t(t.candidates()), 0),
          chosenFlag(std::size_t(t.candidates()), 0), chosen(std::size_t(t.candidates())),
          uncovered(std::size_t(t.targets()))
    {
        for (int e = 0; e < t.targets(); ++e) {
            uncovered.insert(e);
            for (std::int32_t c : t.coveredBy(e))
                ++score[std::size_t(c)];
        }
    }

    void add(int c)
    {
        chosen.insert(c);
        chosenFlag[std::size_t(c)] = 1;
        total += tables.weight[std::size_t(c)];
        score[std::size_t(c)] = -score[std::size_t(c)];
        stamp[std::size_t(c)] = step;
        for (std::int32_t e : tables.covers(c)) {
            const std::int32_t n = ++count[std::size_t(e)];
            if (n == 1) {
                uncovered.erase(e);
                alone[std::size_t(e)] = c;
                work += std::int64_t(tables.coveredBy(e).size());
                for (std::int32_t d : tables.coveredBy(e))
                    if (d != c)
                        score[std::size_t(d)] -= weight[std::size_t(e)];
            } else if (n == 2) {
                score[std::size_t(alone[std::size_t(e)])] += weight[std::size_t(e)];
            }
        }
    }
    void remove(int c)
    {
        chosen.erase(c);
        chosenFlag[std::size_t(c)] = 0;
        total -= tables.weight[std::size_t(c)];
        score[std::size_t(c)] = -score[std::size_t(c)];
        stamp[std::size_t(c)] = step;
        for (std::int32_t e : tables.covers(c)) {
            const std::int32_t n = --count[std::size_t(e)];
            work += std::int64_t(tables.coveredBy(e).size());
            if (n == 0) {
                uncovered.insert(e);
                for (std::int32_t d : tables.coveredBy(e))
                    if (d != c)
                        score[std::size_t(d)] += weight[std::size_t(e)];
            } else if (n == 1) {
                for (std::int32_t d : tables.coveredBy(e))
                    if (chosenFlag[std::size_t(d)]) {
                        alone[std::size_t(e)] = d;
                        score[std::size_t(d)] -= weight[std::size_t(e)];
                        break;
                    }
            }
        }
    }
    // Whether candidate a beats b: more score per set, then the longer
    // unchanged.
    bool better(int a, int b) const
    {
        if (b < 0)
            return true;
        const double x = double(score[std::size_t(a)]) / double(tables.weight[std::size_t(a)]);
        const double y = double(score[std::size_t(b)]) / double(tables.weight[std::size_t(b)]);
        return x > y || (x == y && stamp[std::size_t(a)] < stamp[std::size_t(b)]);
    }
    int bestChosen(int skip) const
    {
        int pick = -1;
        for (std::int32_t c : chosen.items())
            if (c != skip && better(c, pick))
                pick = c;
        return pick;
    }
    void keepIfBest()
    {
        if (bestTotal == 0 || total < bestTotal) {
            bestTotal = total;
            best = chosen.items();
        }
    }

    void run(std::int64_t budget, int stopAt, const std::function<bool()>& stopped)
    {
        const std::int64_t end = work + budget;
        if (!started) {
            started = true;
            while (!uncovered.empty()) {
                const int e = uncovered[rng.below(std::uint32_t(uncovered.size()))];
                int pick = -1;
                for (std::int32_t c : tables.coveredBy(e))
                    if (better(c, pick))
                        pick = c;
                add(pick);
            }
            for (std::int32_t c : std::vector<std::int32_t>(chosen.items()))
                if (score[std::size_t(c)] == 0)
                    remove(c);
            keepIfBest();
        }
        int lastAdded = -1;
        while (work < end && bestTotal > stopAt) {
            if ((++step & 63) == 0 && stopped && stopped())
                return;
            work += StepWork;
            while (uncovered.empty() && chosen.size() > 1) {
                keepIfBest();
                remove(bestChosen(-1));
            }
            if (uncovered.empty())
                break;
            const int out = bestChosen(lastAdded);
            if (out >= 0)
                remove(out);
            const int e = uncovered[rng.below(std::uint32_t(uncovered.size()))];
            int in = -1;
            for (std::int32_t c : tables.coveredBy(e))
                if (c != out && better(c, in))
                    in = c;
            if (in < 0)
                in = out;
            add(in);
            lastAdded = in;
            for (std::int32_t u : uncovered.items()) {
                ++weight[std::size_t(u)];
                work += std::int64_t(tables.coveredBy(u).size());
                for (std::int32_t d : tables.coveredBy(u))
                    ++score[std::size_t(d)];
            }
        }
        if (uncovered.empty())
            keepIfBest();
    }
};

WheelGroupCover::WheelGroupCover(const WheelShape& shape, const PermutationGroup& group,
                                 std::uint64_t seed, const std::function<bool()>& stopped)
    : m_tables(std::make_unique<Tables>())
{
    m_tables->shape = shape;
    m_tables->group = group.elements;
    m_tables->ready = shape.v <= 64 && !group.elements.empty() && m_tables->build(stopped);
    if (m_tables->ready) {
        m_search = std::make_unique<Search>(*m_tables, seed);
        m_weighting = std::make_unique<RowWeighting>(*m_tables, seed + 1);
    }
}

WheelGroupCover::~WheelGroupCover() = default;

bool WheelGroupCover::ready() const
{
    return m_tables->ready;
}

void WheelGroupCover::run(std::int64_t work, int stopAt, const std::function<bool()>& stopped)
{
    if (m_search)
        m_search->run(work, stopAt, stopped);
}

int WheelGroupCover::targetOrbits() const
{
    return m_tables->targets();
}

int WheelGroupCover::setOrbits() const
{
    return m_tables->candidates();
}

void WheelGroupCover::runWeighted(std::int64_t work, int stopAt,
                                  const std::function<bool()>& stopped)
{
    if (m_weighting)
        m_weighting->run(work, stopAt, stopped);
}

// The lighter of the two searches' best covers, and its orbits.
const std::vector<std::int32_t>* WheelGroupCover::bestOrbits() const
{
    if (!m_search)
        return nullptr;
    const std::int64_t a = m_search->bestTotal, b = m_weighting->bestTotal;
    if (b > 0 && (a == 0 || b < a))
        return &m_weighting->best;
    return a > 0 ? &m_search->best : nullptr;
}

int WheelGroupCover::bestSize() const
{
    if (!m_search)
        return 0;
    const std::int64_t a = m_search->bestTotal, b = m_weighting->bestTotal;
    return int(b > 0 && (a == 0 || b < a) ? b : a);
}

WheelSets WheelGroupCover::bestWheel() const
{
    WheelSets out;
    const std::vector<std::int32_t>* orbits = bestOrbits();
    if (!orbits)
        return out;
    const WheelShape& s = m_tables->shape;
    for (std::int32_t c : *orbits)
        for (const PositionPermutation& p : m_tables->group) {
            WheelMask set = image(p, m_tables->rep[std::size_t(c)]);
            // A set of k - 1 takes the lowest number it lacks.
            for (WheelMask free = lowMask(s.v) & ~set; std::popcount(set) < s.k; free &= free - 1)
                set |= free & (~free + 1);
            out.push_back(set);
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
