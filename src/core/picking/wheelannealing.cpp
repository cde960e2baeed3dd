#include "core/picking/wheelannealing.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The annealing temperature's unit, in m-subsets.
double moveScale(const WheelShape& shape)
{
    return std::max(1.0, std::sqrt(double(wheelMoveSize(shape))) / 3.0);
}

int bitCount(WheelMask x)
{
    return std::popcount(x);
}

// The r-th set bit of x (0-based).
WheelMask nthBit(WheelMask x, int r)
{
    while (r-- > 0)
        x &= x - 1;
    return x & (~x + 1);
}

WheelMask randomBit(WheelMask x, RandomEngine& rng)
{
    return nthBit(x, int(rng.below(std::uint32_t(bitCount(x)))));
}

} // namespace

std::int64_t wheelMoveSize(const WheelShape& shape)
{
    return binomial(shape.k - 1, shape.t - 1) * binomial(shape.v - shape.k - 1, shape.m - shape.t);
}

WheelSearch::WheelSearch(const WheelShape& shape, std::uint64_t seed)
    : m_s(shape), m_full(lowMask(shape.v)), m_rng(seed),
      m_counts(std::size_t(binomial(shape.v, shape.m)), 0), m_uncovered(m_counts.size())
{
    for (std::uint32_t r = 0; r < m_counts.size(); ++r)
        m_uncovered.insert(r);
    for (int j = m_s.t; j <= std::min(m_s.k, m_s.m); ++j)
        m_perSet += binomial(m_s.k, j) * binomial(m_s.v - m_s.k, m_s.m - j);
}

// Calls f(rank) for every m-subset the set meets in t or more.
template <typename F> void WheelSearch::forEachMet(WheelMask set, F&& f)
{
    forEachCoveredSubset(set, m_full, m_s.t, m_s.k, m_s.m, m_inner, m_outer,
                         [&f](WheelMask d) { f(subsetRank(d)); });
}

void WheelSearch::add(WheelMask set)
{
    forEachMet(set, [this](std::uint32_t r) {
        if (m_counts[r]++ == 0)
            m_uncovered.erase(r);
    });
    m_sets.push_back(set);
}

void WheelSearch::removeAt(std::size_t i)
{
    forEachMet(m_sets[i], [this](std::uint32_t r) {
        if (--m_counts[r] == 0)
            m_uncovered.insert(r);
    });
    m_sets[i] = m_sets.back();
    m_sets.pop_back();
}

int WheelSearch::gain(WheelMask set)
{
    int g = 0;
    forEachMet(set, [&](std::uint32_t r) { g += m_counts[r] == 0; });
    return g;
}

int WheelSearch::loss(WheelMask set)
{
    int l = 0;
    forEachMet(set, [&](std::uint32_t r) { l += m_counts[r] == 1; });
    return l;
}

// A set through t numbers of an uncovered m-subset, filled at random.
WheelMask WheelSearch::candidateFor(WheelMask target)
{
    WheelMask set = 0;
    WheelMask pool = target;
    for (int i = 0; i < m_s.t; ++i) {
        const WheelMask b = randomBit(pool, m_rng);
        set |= b;
        pool &= ~b;
    }
    pool = m_full & ~set;
    while (bitCount(set) < m_s.k) {
        const WheelMask b = randomBit(pool, m_rng);
        set |= b;
        pool &= ~b;
    }
    return set;
}

// Sampling stops at a candidate that meets only uncovered m-subsets, since
// none can do better.
void WheelSearch::greedy(std::size_t limit, const std::atomic<bool>* cancel,
                         SteadyClock::time_point deadline)
{
    const std::int64_t budget = 300'000;
    const int samples =
        int(std::clamp<std::int64_t>(budget / std::max<std::int64_t>(m_perSet, 1), 8, 400));
    bool hurry = false;
    while (!m_uncovered.empty() && m_sets.size() < limit) {
        // A clock read is nothing beside the sampling of one set.
        if (!hurry)
            hurry = (cancel && cancel->load(std::memory_order_relaxed)) ||
                    SteadyClock::now() >= deadline;
        WheelMask best = 0;
        int bestGain = -1;
        for (int i = 0; i < (hurry ? 1 : samples); ++i) {
            const WheelMask target = subsetUnrank(
                m_uncovered[m_rng.below(std::uint32_t(m_uncovered.size()))], m_s.v, m_s.m);
            const WheelMask c = candidateFor(target);
            const int g = hurry ? 1 : gain(c);
            if (g > bestGain) {
                bestGain = g;
                best = c;
            }
            if (g >= m_perSet)
                break;
        }
        add(best);
    }
}

void WheelSearch::dropRedundant()
{
    for (std::size_t i = m_sets.size(); i-- > 0;)
        if (loss(m_sets[i]) == 0)
            removeAt(i);
}

void WheelSearch::dropWeakest()
{
    std::size_t pick = 0;
    int least = std::numeric_limits<int>::max();
    int ties = 0;
    for (std::size_t i = 0; i < m_sets.size(); ++i) {
        const int l = loss(m_sets[i]);
        if (l < least) {
            least = l;
            pick = i;
            ties = 1;
        } else if (l == least && m_rng.below(std::uint32_t(++ties)) == 0) {
            pick = i;
        }
    }
    removeAt(pick);
}

int WheelSearch::evaluate(std::size_t i, WheelMask x, WheelMask y)
{
    const WheelMask rest = m_sets[i] & ~x;
    listSubsets(rest, m_s.t - 1, m_inner);
    listSubsets(m_full & ~m_sets[i] & ~y, m_s.m - m_s.t, m_outer);
    m_lose.clear();
    m_gain.clear();
    int delta = 0;
    for (WheelMask a : m_inner) {
        for (WheelMask b : m_outer) {
            const std::uint32_t rx = subsetRank(a | b | x);
            const std::uint32_t ry = subsetRank(a | b | y);
            m_lose.push_back(rx);
            m_gain.push_back(ry);
            delta += (m_counts[rx] == 1) - (m_counts[ry] == 0);
        }
    }
    return delta;
}

void WheelSearch::apply(std::size_t i, WheelMask x, WheelMask y)
{
    for (std::uint32_t r : m_lose)
        if (--m_counts[r] == 0)
            m_uncovered.insert(r);
    for (std::uint32_t r : m_gain)
        if (m_counts[r]++ == 0)
            m_uncovered.erase(r);
    m_sets[i] = (m_sets[i] & ~x) | y;
}

bool WheelSearch::propose(std::size_t& i, WheelMask& x, WheelMask& y)
{
    if (m_uncovered.empty() || m_sets.empty())
        return false;
    const WheelMask d =
        subsetUnrank(m_uncovered[m_rng.below(std::uint32_t(m_uncovered.size()))], m_s.v, m_s.m);
    int best = -1;
    int ties = 0;
    for (std::size_t j = 0; j < m_sets.size(); ++j) {
        const int meet = std::min(bitCount(m_sets[j] & d), m_s.t - 1);
        if (meet > best) {
            best = meet;
            i = j;
            ties = 1;
        } else if (meet == best && m_rng.below(std::uint32_t(++ties)) == 0) {
            i = j;
        }
    }
    x = randomBit(m_sets[i] & ~d, m_rng);
    y = randomBit(d & ~m_sets[i], m_rng);
    return true;
}

void WheelSearchOutcome::note(const WheelSearch& search)
{
    if (search.uncovered() == 0) {
        best = search.sets();
        complete = true;
    } else if (search.uncovered() < partialUncovered) {
        partialUncovered = search.uncovered();
        bestPartial = search.sets();
    }
}

void annealWheel(WheelSearch& s, const WheelShape& shape, const AnnealingLimits& limits,
                 WheelSearchOutcome& out, WheelProgressReporter& progress)
{
    const double scale = moveScale(shape);
    const double hot = 0.6 * scale;
    const double cold = 0.05 * scale;
    const std::int64_t cycle = 400'000;
    const double cooling = std::pow(cold / hot, 1.0 / double(cycle));
    double temp = hot;
    std::int64_t moves = 0;
    const auto stopped = [&] {
        return limits.stopped && limits.stopped();
    };
    const auto noteComplete = [&] {
        out.note(s);
        if (limits.complete)
            limits.complete(int(out.best.size()));
    };

    // Drops sets until some m-subset is uncovered again; false when the
    // wheel cannot get smaller or the time is up. Each drop scans every set,
    // so on a large wheel only the time limit ends it: the sets nothing
    // needs then all go in one pass.
    auto shrink = [&] {
        while (out.complete && s.sets().size() > std::size_t(std::max(limits.stopAt, 1))) {
            if (stopped()) {
                s.dropRedundant();
                noteComplete();
                return false;
            }
            s.dropWeakest();
            temp = hot;
            if (s.uncovered() > 0) {
                out.partialUncovered = std::numeric_limits<std::size_t>::max();
                out.note(s);
                return true;
            }
            noteComplete();
        }
        return false;
    };
    if (out.complete && !shrink())
        return;

    // The clock is read about every 100,000 subsets a move looks at: a
    // move on a large shape looks at hundreds of thousands.
    const std::int64_t checkEvery =
        std::clamp<std::int64_t>(100'000 / std::max<std::int64_t>(wheelMoveSize(shape), 1), 1, 256);
    std::int64_t untilCheck = 0;
    std::size_t i = 0;
    WheelMask x = 0, y = 0;
    while (true) {
        if (--untilCheck <= 0) {
            untilCheck = checkEvery;
            if (stopped())
                break;
            progress.report(int(s.sets().size()));
        }
        if (limits.maxMoves > 0 && moves >= limits.maxMoves)
            break;
        ++moves;
        if (!s.propose(i, x, y))
            break;
        const int delta = s.evaluate(i, x, y);
        if (delta <= 0 || s.rng().below(1u << 30) < std::exp(-delta / temp) * double(1u << 30)) {
            s.apply(i, x, y);
            if (s.uncovered() == 0) {
                noteComplete();
                progress.report(int(s.sets().size()));
                if (!shrink())
                    break;
                continue;
            }
            if (!out.complete)
                out.note(s);
        }
        temp *= cooling;
        if (temp < cold)
            temp = hot;
    }
}
