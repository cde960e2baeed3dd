#include "picking/wheel.h"

#include "picking/wheelbounds.h"
#include "shell/randomengine.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Above this many m-subsets the coverage table gets too big for a fast
// search; draws of many numbers are then split into two parts (see split()).
constexpr std::int64_t MaxTargets = 6'000'000;

// Error in Calculation. Check inputs
constexpr int ErrorInCalculation = 21;

class Binomials {
public:
    Binomials()
    {
        for (int n = 0; n <= 64; ++n) {
            m_c[n][0] = 1;
            for (int r = 1; r <= 64; ++r)
                m_c[n][r] = n == 0 ? 0 : sat(m_c[n - 1][r - 1] + m_c[n - 1][r]);
        }
    }
    std::int64_t operator()(int n, int r) const { return n < 0 || r < 0 || r > 64 ? 0 : m_c[n][r]; }

private:
    static std::int64_t sat(std::int64_t x) { return std::min<std::int64_t>(x, 1LL << 62); }
    std::int64_t m_c[65][65];
};

const Binomials& binom()
{
    static const Binomials table;
    return table;
}

int bitCount(WheelMask x)
{
    return std::popcount(x);
}

WheelMask lowMask(int v)
{
    return v >= 64 ? ~WheelMask(0) : (WheelMask(1) << v) - 1;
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

// Every r-subset of the set bits of `from`, as masks, into `out`.
void subsets(WheelMask from, int r, std::vector<WheelMask>& out)
{
    out.clear();
    int elems[64];
    int n = 0;
    for (WheelMask x = from; x; x &= x - 1)
        elems[n++] = std::countr_zero(x);
    if (r > n || r < 0)
        return;
    if (r == 0) {
        out.push_back(0);
        return;
    }
    int idx[64];
    for (int i = 0; i < r; ++i)
        idx[i] = i;
    for (;;) {
        WheelMask mask = 0;
        for (int i = 0; i < r; ++i)
            mask |= WheelMask(1) << elems[idx[i]];
        out.push_back(mask);
        int i = r - 1;
        while (i >= 0 && idx[i] == n - r + i)
            --i;
        if (i < 0)
            return;
        ++idx[i];
        for (int j = i + 1; j < r; ++j)
            idx[j] = idx[j - 1] + 1;
    }
}

struct Shared {
    std::atomic<int> bestSize{0};
    std::atomic<bool> stop{false};
    int lowerBound = 0;
    SteadyClock::time_point deadline;
};

// One search: the working sets, how often each m-subset is met in t or more
// (indexed by its colex rank), and the list of m-subsets met by none.
class Search {
public:
    Search(const WheelShape& shape, std::uint64_t seed)
        : m_s(shape), m_full(lowMask(shape.v)), m_rng(seed),
          m_counts(std::size_t(binom()(shape.v, shape.m)), 0), m_pos(m_counts.size(), -1)
    {
        m_uncovered.reserve(m_counts.size());
        for (std::uint32_t r = 0; r < m_counts.size(); ++r) {
            m_pos[r] = std::int32_t(r);
            m_uncovered.push_back(r);
        }
        for (int j = m_s.t; j <= std::min(m_s.k, m_s.m); ++j)
            m_perSet += binom()(m_s.k, j) * binom()(m_s.v - m_s.k, m_s.m - j);
    }

    const WheelSets& sets() const { return m_sets; }
    std::size_t uncovered() const { return m_uncovered.size(); }
    RandomEngine& rng() { return m_rng; }

    std::uint32_t rank(WheelMask d) const
    {
        std::int64_t r = 0;
        int i = 1;
        for (; d; d &= d - 1)
            r += binom()(std::countr_zero(d), i++);
        return std::uint32_t(r);
    }

    WheelMask unrank(std::uint32_t r) const
    {
        WheelMask d = 0;
        int p = m_s.v - 1;
        std::int64_t rest = r;
        for (int i = m_s.m; i >= 1; --i) {
            while (binom()(p, i) > rest)
                --p;
            d |= WheelMask(1) << p;
            rest -= binom()(p, i);
            --p;
        }
        return d;
    }

    // Calls f(rank) for every m-subset the set meets in t or more.
    template <typename F> void forEachMet(WheelMask set, F&& f)
    {
        const WheelMask outside = m_full & ~set;
        for (int j = m_s.t; j <= std::min(m_s.k, m_s.m); ++j) {
            subsets(set, j, m_inner);
            subsets(outside, m_s.m - j, m_outer);
            for (WheelMask a : m_inner)
                for (WheelMask b : m_outer)
                    f(rank(a | b));
        }
    }

    void add(WheelMask set)
    {
        forEachMet(set, [this](std::uint32_t r) {
            if (m_counts[r]++ == 0)
                dropUncovered(r);
        });
        m_sets.push_back(set);
    }

    void removeAt(std::size_t i)
    {
        forEachMet(m_sets[i], [this](std::uint32_t r) {
            if (--m_counts[r] == 0)
                pushUncovered(r);
        });
        m_sets[i] = m_sets.back();
        m_sets.pop_back();
    }

    int gain(WheelMask set)
    {
        int g = 0;
        forEachMet(set, [&](std::uint32_t r) { g += m_counts[r] == 0; });
        return g;
    }

    int loss(WheelMask set)
    {
        int l = 0;
        forEachMet(set, [&](std::uint32_t r) { l += m_counts[r] == 1; });
        return l;
    }

    // A set through t numbers of an uncovered m-subset, filled at random.
    WheelMask candidateFor(WheelMask target)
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

    // Each next set meets the most uncovered m-subsets among sampled
    // candidates through uncovered ones; when cancelled, the first candidate
    // is taken so the wheel is still finished quickly.
    void greedy(std::size_t limit, const std::atomic<bool>* cancel)
    {
        const std::int64_t budget = 300'000;
        const int samples =
            int(std::clamp<std::int64_t>(budget / std::max<std::int64_t>(m_perSet, 1), 8, 400));
        while (!m_uncovered.empty() && m_sets.size() < limit) {
            const bool hurry = cancel && cancel->load(std::memory_order_relaxed);
            WheelMask best = 0;
            int bestGain = -1;
            for (int i = 0; i < (hurry ? 1 : samples); ++i) {
                const WheelMask target =
                    unrank(m_uncovered[m_rng.below(std::uint32_t(m_uncovered.size()))]);
                const WheelMask c = candidateFor(target);
                const int g = hurry ? 1 : gain(c);
                if (g > bestGain) {
                    bestGain = g;
                    best = c;
                }
            }
            add(best);
        }
    }

    // The set whose removal leaves the fewest m-subsets uncovered.
    void dropWeakest()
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

    // Change in uncovered m-subsets if number x of set i is replaced by y;
    // keeps the affected ranks for apply().
    int evaluate(std::size_t i, WheelMask x, WheelMask y)
    {
        const WheelMask rest = m_sets[i] & ~x;
        subsets(rest, m_s.t - 1, m_inner);
        subsets(m_full & ~m_sets[i] & ~y, m_s.m - m_s.t, m_outer);
        m_lose.clear();
        m_gain.clear();
        int delta = 0;
        for (WheelMask a : m_inner) {
            for (WheelMask b : m_outer) {
                const std::uint32_t rx = rank(a | b | x);
                const std::uint32_t ry = rank(a | b | y);
                m_lose.push_back(rx);
                m_gain.push_back(ry);
                delta += (m_counts[rx] == 1) - (m_counts[ry] == 0);
            }
        }
        return delta;
    }

    void apply(std::size_t i, WheelMask x, WheelMask y)
    {
        for (std::uint32_t r : m_lose)
            if (--m_counts[r] == 0)
                pushUncovered(r);
        for (std::uint32_t r : m_gain)
            if (m_counts[r]++ == 0)
                dropUncovered(r);
        m_sets[i] = (m_sets[i] & ~x) | y;
    }

    // A move that newly meets a random uncovered m-subset: a set meeting it
    // in t - 1 trades one of its other numbers for one of the subset's.
    bool propose(std::size_t& i, WheelMask& x, WheelMask& y)
    {
        if (m_uncovered.empty() || m_sets.empty())
            return false;
        static const double randp = getenv("RANDP") ? atof(getenv("RANDP")) : 0.0;
        if (randp > 0 && m_rng.below(1u << 20) < randp * (1u << 20)) {
            i = m_rng.below(std::uint32_t(m_sets.size()));
            x = randomBit(m_sets[i], m_rng);
            y = randomBit(m_full & ~m_sets[i], m_rng);
            return true;
        }
        const WheelMask d = unrank(m_uncovered[m_rng.below(std::uint32_t(m_uncovered.size()))]);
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

    std::int64_t perSet() const { return m_perSet; }

    // Among all trades that newly meet one random uncovered m-subset, the
    // one that leaves the fewest uncovered (ties at random); returns its
    // change and leaves it ready for apply().
    int proposeBest(std::size_t& bi, WheelMask& bx, WheelMask& by)
    {
        const WheelMask d = unrank(m_uncovered[m_rng.below(std::uint32_t(m_uncovered.size()))]);
        int bestMeet = -1;
        for (WheelMask set : m_sets)
            bestMeet = std::max(bestMeet, std::min(bitCount(set & d), m_s.t - 1));
        int best = std::numeric_limits<int>::max();
        int ties = 0;
        for (std::size_t j = 0; j < m_sets.size(); ++j) {
            if (std::min(bitCount(m_sets[j] & d), m_s.t - 1) != bestMeet)
                continue;
            for (WheelMask xs = m_sets[j] & ~d; xs; xs &= xs - 1) {
                for (WheelMask ys = d & ~m_sets[j]; ys; ys &= ys - 1) {
                    const WheelMask x = xs & (~xs + 1), y = ys & (~ys + 1);
                    const int delta = evaluate(j, x, y);
                    if (delta < best) {
                        best = delta;
                        ties = 1;
                    } else if (delta > best || m_rng.below(std::uint32_t(++ties)) != 0) {
                        continue;
                    }
                    bi = j;
                    bx = x;
                    by = y;
                }
            }
        }
        evaluate(bi, bx, by);
        return best;
    }

    std::size_t recount()
    {
        std::vector<std::uint16_t> c(m_counts.size(), 0);
        for (WheelMask set : m_sets)
            forEachMet(set, [&](std::uint32_t r) { ++c[r]; });
        std::size_t u = 0;
        for (std::size_t r = 0; r < c.size(); ++r) {
            u += c[r] == 0;
            if (c[r] != m_counts[r]) {
                fprintf(stderr, "count mismatch %zu\n", r);
                break;
            }
        }
        return u;
    }

private:
    void dropUncovered(std::uint32_t r)
    {
        const std::int32_t p = m_pos[r];
        const std::uint32_t last = m_uncovered.back();
        m_uncovered[std::size_t(p)] = last;
        m_pos[last] = p;
        m_uncovered.pop_back();
        m_pos[r] = -1;
    }
    void pushUncovered(std::uint32_t r)
    {
        m_pos[r] = std::int32_t(m_uncovered.size());
        m_uncovered.push_back(r);
    }

    WheelShape m_s;
    WheelMask m_full;
    RandomEngine m_rng;
    std::vector<std::uint16_t> m_counts;
    std::vector<std::int32_t> m_pos;
    std::vector<std::uint32_t> m_uncovered;
    WheelSets m_sets;
    std::int64_t m_perSet = 0;
    std::vector<WheelMask> m_inner, m_outer;
    std::vector<std::uint32_t> m_lose, m_gain;
};

// A symmetry to search under: c rings of n numbers each (numbers
// ring * n .. ring * n + n - 1), all turned together by g places; the
// numbers after the rings stay where they are.
struct Rings {
    int n = 0;
    int c = 0;
};

WheelMask turn(WheelMask set, Rings rings, int g)
{
    if (g == 0)
        return set;
    const WheelMask ring = lowMask(rings.n);
    WheelMask out = set & ~lowMask(rings.n * rings.c);
    for (int i = 0; i < rings.c; ++i) {
        const int at = i * rings.n;
        const WheelMask low = (set >> at) & ring;
        out |= (((low << g) | (low >> (rings.n - g))) & ring) << at;
    }
    return out;
}

// The symmetries worth a try for v numbers: one ring of v or v - 1, or two
// or three equal rings with up to two numbers left over.
std::vector<Rings> ringChoices(int v)
{
    std::vector<Rings> out;
    for (int c = 1; c <= 3; ++c)
        for (int f = 0; f <= (c == 1 ? 1 : 2); ++f)
            if ((v - f) % c == 0 && (v - f) / c >= 5)
                out.push_back({(v - f) / c, c});
    return out;
}

// A wheel made of whole orbits under a turn of the rings: r base sets, each
// with its n turns. Moving only base sets, the search explores a far smaller
// space, and the best wheels (near-Steiner ones in particular) are often
// symmetric this way. Starts a quarter above the bound and climbs until
// some r works (short tries), then drops the weakest orbit and repairs (long
// tries) while it can. A move budget above 0 caps the moves, so a seeded
// run gives the same wheel. Returns the smallest complete wheel found.
WheelSets orbitStart(const WheelShape& shape, Rings rings, std::uint64_t seed, int lowerBound,
                     std::size_t better, SteadyClock::time_point until, const Shared& shared,
                     const std::atomic<bool>* cancel, std::int64_t moveBudget)
{
    const int n = rings.n;
    std::int64_t movesMade = 0;
    const double scale =
        double(n) *
        std::max(1.0, std::sqrt(double(binom()(shape.k - 1, shape.t - 1) *
                                       binom()(shape.v - shape.k - 1, shape.m - shape.t))) /
                          3.0);
    // Cooling cycles: hot enough to leave a dead end, then cold enough to
    // settle, again and again.
    const double hot = (getenv("OT0") ? atof(getenv("OT0")) : 0.3) * scale;
    const double cold = (getenv("OTC") ? atof(getenv("OTC")) : 0.05) * scale;
    const std::int64_t cycle = getenv("OCYC") ? atoll(getenv("OCYC")) : 100'000;
    const double cool = std::pow(cold / hot, 1.0 / double(cycle));
    double temp = hot;
    auto stopped = [&] {
        return SteadyClock::now() >= until || shared.stop.load(std::memory_order_relaxed) ||
               (cancel && cancel->load(std::memory_order_relaxed));
    };

    Search o(shape, seed + std::uint64_t(n) * 131 + std::uint64_t(rings.c));
    RandomEngine& rng = o.rng();
    std::vector<WheelMask> bases;
    auto addOrbit = [&](WheelMask base) {
        bases.push_back(base);
        for (int g = 0; g < n; ++g)
            o.add(turn(base, rings, g));
    };
    // Sets are kept orbit after orbit; dropping one rebuilds the rest.
    auto removeOrbit = [&](std::size_t j) {
        std::vector<WheelMask> keep = bases;
        keep.erase(keep.begin() + std::ptrdiff_t(j));
        while (!o.sets().empty())
            o.removeAt(o.sets().size() - 1);
        bases.clear();
        for (WheelMask b : keep)
            addOrbit(b);
    };
    auto randomBase = [&] {
        return o.candidateFor(o.unrank(
            rng.below(std::uint32_t(std::min<std::int64_t>(binom()(shape.v, shape.m), 1 << 30)))));
    };
    auto orbitMove = [&](std::size_t j, WheelMask x, WheelMask y) {
        const std::int64_t before = std::int64_t(o.uncovered());
        for (int g = 0; g < n; ++g) {
            const std::size_t i = j * std::size_t(n) + std::size_t(g);
            const WheelMask xg = turn(x, rings, g), yg = turn(y, rings, g);
            o.evaluate(i, xg, yg);
            o.apply(i, xg, yg);
        }
        bases[j] = (bases[j] & ~x) | y;
        return std::int64_t(o.uncovered()) - before;
    };
    // Anneals until nothing is uncovered or `patience` moves bring no gain.
    auto repair = [&](std::int64_t patience) {
        std::size_t best = o.uncovered();
        std::int64_t sinceBest = 0;
        std::size_t i = 0;
        WheelMask x = 0, y = 0;
        for (std::int64_t moves = 0; o.uncovered() > 0; ++moves) {
            if ((moves & 63) == 0 && stopped())
                return false;
            if (++sinceBest > patience || (moveBudget > 0 && ++movesMade > moveBudget) ||
                !o.propose(i, x, y))
                return false;
            const std::size_t j = i / std::size_t(n);
            const int g = int(i % std::size_t(n));
            const WheelMask bx = turn(x, rings, (n - g) % n), by = turn(y, rings, (n - g) % n);
            const std::int64_t delta = orbitMove(j, bx, by);
            if (delta > 0 &&
                !(rng.below(1u << 30) < std::exp(-double(delta) / temp) * double(1u << 30)))
                orbitMove(j, by, bx);
            if (o.uncovered() < best) {
                best = o.uncovered();
                sinceBest = 0;
            }
            temp *= cool;
            if (temp < cold)
                temp = hot;
        }
        return true;
    };

    // Start a quarter above the bound, where a wheel is quickly found, and
    // climb only when even that fails.
    WheelSets found;
    const double above = getenv("ABOVE") ? atof(getenv("ABOVE")) : 1.25;
    for (int r = std::max(1, int(std::ceil(above * double(lowerBound) / double(n))));
         std::size_t(r * n) < better; ++r) {
        while (!bases.empty())
            removeOrbit(bases.size() - 1);
        for (int j = 0; j < r; ++j)
            addOrbit(randomBase());
        if (repair(400'000)) {
            found = o.sets();
            break;
        }
        if (stopped())
            break;
    }
    while (!found.empty() && bases.size() > 1 &&
           std::size_t(bases.size() - 1) * std::size_t(n) >= std::size_t(lowerBound)) {
        std::size_t weakest = 0;
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        for (std::size_t j = 0; j < bases.size(); ++j) {
            std::int64_t l = 0;
            for (int g = 0; g < n; ++g)
                l += o.loss(o.sets()[j * std::size_t(n) + std::size_t(g)]);
            if (l < least) {
                least = l;
                weakest = j;
            }
        }
        removeOrbit(weakest);
        if (!repair(1'000'000))
            break;
        found = o.sets();
    }
    if (getenv("WHEELDEBUG"))
        fprintf(stderr, "orbit n=%d c=%d found %zu\n", n, rings.c, found.size());
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

struct Outcome {
    WheelSets best;        // smallest complete wheel
    WheelSets bestPartial; // fewest uncovered when no complete one fits maxSets
    std::size_t partialUncovered = std::numeric_limits<std::size_t>::max();
    bool complete = false;
};

// Greedy start, then annealing: at each size the search trades numbers
// until nothing is uncovered, keeps that wheel, drops the weakest set and
// goes on one size smaller.
Outcome runSearch(const WheelShape& shape, const WheelOptions& opt, std::uint64_t seed,
                  Shared& shared, const std::atomic<bool>* cancel, const WheelProgressFn* progress,
                  SteadyClock::time_point start, int orbitRing, int threadCount)
{
    WheelSets seedSets;
    if (orbitRing >= 0 && opt.maxSets == 0) {
        const auto until = start + (shared.deadline - start) / 2;
        std::vector<Rings> choices = ringChoices(shape.v);
        if (getenv("ONLYN")) {
            choices.clear();
            choices.push_back({atoi(getenv("ONLYN")), atoi(getenv("ONLYC"))});
        }
        for (std::size_t c = std::size_t(orbitRing); c < choices.size();
             c += std::size_t(threadCount)) {
            WheelSets found = orbitStart(shape, choices[c], seed, shared.lowerBound,
                                         seedSets.empty() ? std::numeric_limits<std::size_t>::max()
                                                          : seedSets.size(),
                                         until, shared, cancel, opt.maxMoves);
            if (!found.empty())
                seedSets = std::move(found);
        }
    }
    Search s(shape, seed);
    Outcome out;
    const std::size_t limit =
        opt.maxSets > 0 ? std::size_t(opt.maxSets) : std::numeric_limits<std::size_t>::max();
    for (WheelMask set : seedSets)
        s.add(set);
    s.greedy(limit, cancel);
    if (getenv("WHEELDEBUG"))
        fprintf(stderr, "greedy %zu unc %zu\n", s.sets().size(), s.uncovered());

    const double total = std::max(opt.seconds, 1e-3);
    auto report = [&] {
        if (progress && *progress) {
            const double used =
                std::chrono::duration<double>(SteadyClock::now() - start).count() / total;
            (*progress)(
                WheelProgress{int(s.sets().size()), shared.bestSize.load(), std::min(used, 1.0)});
        }
    };
    auto noteComplete = [&] {
        out.best = s.sets();
        out.complete = true;
        int size = int(out.best.size());
        int known = shared.bestSize.load();
        while ((known == 0 || size < known) &&
               !shared.bestSize.compare_exchange_weak(known, size)) {
        }
        if (size <= shared.lowerBound)
            shared.stop = true;
    };
    auto notePartial = [&] {
        if (s.uncovered() < out.partialUncovered) {
            out.partialUncovered = s.uncovered();
            out.bestPartial = s.sets();
        }
    };
    if (s.uncovered() == 0)
        noteComplete();
    else
        notePartial();
    report();

    // Temperature in units of m-subsets: one move touches
    // C(k-1,t-1) C(v-k-1,m-t) of them on each side.
    const double scale =
        std::max(1.0, std::sqrt(double(binom()(shape.k - 1, shape.t - 1) *
                                       binom()(shape.v - shape.k - 1, shape.m - shape.t))) /
                          3.0);
    const double hot = (getenv("HOT") ? atof(getenv("HOT")) : 0.6) * scale;
    const double cold = (getenv("COLD") ? atof(getenv("COLD")) : 0.05) * scale;
    const std::int64_t cycle = getenv("CYCLE") ? atoll(getenv("CYCLE")) : 400'000;
    const double cooling = std::pow(cold / hot, 1.0 / double(cycle));
    double temp = hot;
    std::int64_t moves = 0;
    auto last = SteadyClock::now();

    // Drops sets until some m-subset is uncovered again; false when the
    // wheel cannot get smaller.
    auto shrink = [&] {
        while (out.complete && s.sets().size() > std::size_t(std::max(shared.lowerBound, 1))) {
            s.dropWeakest();
            if (!getenv("NOREHEAT"))
                temp = hot;
            if (s.uncovered() > 0) {
                out.partialUncovered = std::numeric_limits<std::size_t>::max();
                notePartial();
                return true;
            }
            noteComplete();
        }
        return false;
    };
    if (out.complete && !shrink())
        return out;

    std::size_t i = 0;
    WheelMask x = 0, y = 0;
    while (true) {
        if ((moves & 255) == 0) {
            const auto now = SteadyClock::now();
            if (now >= shared.deadline || shared.stop.load(std::memory_order_relaxed) ||
                (cancel && cancel->load(std::memory_order_relaxed)))
                break;
            if (now - last > std::chrono::milliseconds(100)) {
                last = now;
                report();
            }
        }
        if (opt.maxMoves > 0 && moves >= opt.maxMoves)
            break;
        ++moves;
        int delta = 0;
        if (getenv("BEST")) {
            if (s.uncovered() == 0 || s.sets().empty())
                break;
            delta = s.proposeBest(i, x, y);
        } else {
            if (!s.propose(i, x, y))
                break;
            delta = s.evaluate(i, x, y);
        }
        if (getenv("WHEELDEBUG") && moves % 100000 == 0)
            fprintf(stderr, "%lld: size %zu unc %zu recount %zu T %.3f\n", (long long)moves,
                    s.sets().size(), s.uncovered(), s.recount(), temp);
        if (delta <= 0 || s.rng().below(1u << 30) < std::exp(-delta / temp) * double(1u << 30)) {
            const std::size_t before = s.uncovered();
            s.apply(i, x, y);
            if (getenv("WHEELDEBUG") && std::int64_t(s.uncovered()) - std::int64_t(before) != delta)
                fprintf(stderr, "delta mismatch %d vs %lld\n", delta,
                        (long long)(std::int64_t(s.uncovered()) - std::int64_t(before)));
            if (s.uncovered() == 0) {
                noteComplete();
                report();
                if (!shrink())
                    break;
                continue;
            }
            if (!out.complete)
                notePartial();
        }
        temp *= cooling;
        if (temp < cold)
            temp = hot;
    }
    report();
    if (getenv("WHEELDEBUG"))
        fprintf(stderr, "moves %lld size %zu uncovered %zu best %zu\n", (long long)moves,
                s.sets().size(), s.uncovered(), out.best.size());
    return out;
}

WheelBuild searchDirect(const WheelShape& shape, const WheelOptions& opt,
                        const std::atomic<bool>* cancel, const WheelProgressFn& progress,
                        SteadyClock::time_point start, SteadyClock::time_point deadline,
                        int lowerBound)
{
    Shared shared;
    shared.deadline = deadline;
    shared.lowerBound = lowerBound;
    const int threads = std::max(1, opt.threads);
    std::vector<Outcome> outcomes(static_cast<std::size_t>(threads));
    // Each search tries its share of the symmetric starts.
    auto ring = [](int w) {
        return w;
    };
    std::vector<std::thread> workers;
    for (int w = 1; w < threads; ++w)
        workers.emplace_back([&, w] {
            outcomes[std::size_t(w)] = runSearch(shape, opt, opt.seed + std::uint64_t(w) * 7919,
                                                 shared, cancel, nullptr, start, ring(w), threads);
        });
    outcomes[0] =
        runSearch(shape, opt, opt.seed, shared, cancel, &progress, start, ring(0), threads);
    for (std::thread& t : workers)
        t.join();

    WheelBuild build;
    build.cancelled = cancel && cancel->load();
    const Outcome* pick = nullptr;
    for (const Outcome& o : outcomes)
        if (o.complete && (!pick || o.best.size() < pick->best.size()))
            pick = &o;
    if (pick) {
        build.sets = pick->best;
        build.complete = true;
        return build;
    }
    for (const Outcome& o : outcomes)
        if (!pick || o.partialUncovered < pick->partialUncovered)
            pick = &o;
    build.sets = pick->bestPartial;
    return build;
}

std::int64_t targetCount(const WheelShape& s)
{
    return binom()(s.v, s.m);
}

bool directlySolvable(const WheelShape& s)
{
    return targetCount(s) <= MaxTargets;
}

// A draw of m split over two parts of v1 and v2 numbers puts at least m1 in
// the first or at least m2 = m + 1 - m1 in the second, so a "t if m1" wheel
// on the first part together with a "t if m2" wheel on the second is a
// "t if m" wheel on all v.
struct Split {
    WheelShape first;
    WheelShape second;
};

WheelBuild build(const WheelShape& shape, const WheelOptions& opt, const std::atomic<bool>* cancel,
                 const WheelProgressFn& progress, SteadyClock::time_point start,
                 SteadyClock::time_point deadline);

int greedySize(const WheelShape& s, std::uint64_t seed)
{
    if (s.k >= s.v)
        return 1;
    Search search(s, seed);
    search.greedy(std::numeric_limits<std::size_t>::max(), nullptr);
    return int(search.sets().size());
}

// The split whose greedy wheels are smallest together.
std::optional<Split> chooseSplit(const WheelShape& s, std::uint64_t seed)
{
    std::optional<Split> best;
    int bestSize = std::numeric_limits<int>::max();
    for (int m1 = s.t; m1 <= s.m + 1 - s.t; ++m1) {
        const int m2 = s.m + 1 - m1;
        auto estimate = [&](int v1) {
            const Split sp{{v1, s.k, s.t, m1}, {s.v - v1, s.k, s.t, m2}};
            auto direct = [](const WheelShape& part) {
                return part.k >= part.v || directlySolvable(part);
            };
            if (v1 < m1 || s.v - v1 < m2 || !direct(sp.first) || !direct(sp.second))
                return std::numeric_limits<int>::max();
            const int size = greedySize(sp.first, seed) + greedySize(sp.second, seed);
            if (size < bestSize) {
                bestSize = size;
                best = sp;
            }
            return size;
        };
        // Coarse steps, then the neighbours of the best coarse split.
        int coarseBest = -1, coarseSize = std::numeric_limits<int>::max();
        for (int v1 = m1; v1 <= s.v - m2; v1 += 4) {
            const int size = estimate(v1);
            if (size < coarseSize) {
                coarseSize = size;
                coarseBest = v1;
            }
        }
        if (coarseBest < 0)
            continue;
        for (int v1 = coarseBest - 3; v1 <= coarseBest + 3; ++v1)
            if (v1 != coarseBest && v1 >= m1 && v1 <= s.v - m2)
                estimate(v1);
    }
    return best;
}

// Sets of a part wheel placed at positions offset.., topped up to k numbers
// from outside the part when the part is smaller than a set.
void place(const WheelSets& part, int offset, int partSize, const WheelShape& whole, WheelSets& out)
{
    const WheelMask partMask = lowMask(partSize) << offset;
    for (WheelMask set : part) {
        WheelMask placed = set << offset;
        WheelMask pool = lowMask(whole.v) & ~partMask;
        while (bitCount(placed) < whole.k && pool) {
            const WheelMask b = pool & (~pool + 1);
            placed |= b;
            pool &= ~b;
        }
        out.push_back(placed);
    }
}

WheelBuild buildSplit(const Split& sp, const WheelShape& shape, const WheelOptions& opt,
                      const std::atomic<bool>* cancel, const WheelProgressFn& progress,
                      SteadyClock::time_point start, SteadyClock::time_point deadline)
{
    const auto now = SteadyClock::now();
    // The part with more m-subsets per set needs the longer search.
    const double w1 = double(targetCount(sp.first));
    const double w2 = double(targetCount(sp.second));
    const auto middle = now + std::chrono::duration_cast<SteadyClock::duration>((deadline - now) *
                                                                                (w1 / (w1 + w2)));
    WheelBuild first = build(sp.first, opt, cancel, progress, start, middle);
    WheelBuild second = build(
        sp.second, opt, cancel,
        [&](const WheelProgress& p) {
            if (progress)
                progress(WheelProgress{int(first.sets.size()) + p.setsSoFar,
                                       p.bestSize ? int(first.sets.size()) + p.bestSize : 0,
                                       p.fraction});
        },
        start, deadline);
    WheelBuild whole;
    place(first.sets, 0, sp.first.v, shape, whole.sets);
    place(second.sets, sp.first.v, sp.second.v, shape, whole.sets);
    whole.complete = first.complete && second.complete;
    whole.cancelled = first.cancelled || second.cancelled;
    return whole;
}

WheelBuild build(const WheelShape& shape, const WheelOptions& opt, const std::atomic<bool>* cancel,
                 const WheelProgressFn& progress, SteadyClock::time_point start,
                 SteadyClock::time_point deadline)
{
    if (shape.k >= shape.v) {
        WheelBuild one;
        one.sets.push_back(lowMask(shape.v));
        one.complete = true;
        return one;
    }
    if (directlySolvable(shape))
        return searchDirect(shape, opt, cancel, progress, start, deadline,
                            int(std::min<std::int64_t>(wheelbounds::lowerBound(shape),
                                                       std::numeric_limits<int>::max())));
    const std::optional<Split> sp = chooseSplit(shape, opt.seed);
    if (!sp)
        return {};
    WheelOptions partOptions = opt;
    partOptions.maxSets = 0;
    WheelBuild whole = buildSplit(*sp, shape, partOptions, cancel, progress, start, deadline);
    if (opt.maxSets > 0 && whole.sets.size() > std::size_t(opt.maxSets)) {
        whole.sets.resize(std::size_t(opt.maxSets));
        whole.complete = false;
    }
    return whole;
}

} // namespace

bool wheelShapeWorkable(const WheelShape& s)
{
    if (s.v < 1 || s.v > 64 || s.k < 1 || s.k > s.v || s.t < 1 || s.t > s.k || s.m < s.t ||
        s.m > s.v)
        return false;
    if (s.k >= s.v || directlySolvable(s))
        return true;
    auto direct = [](const WheelShape& part) {
        return part.k >= part.v || directlySolvable(part);
    };
    for (int m1 = s.t; m1 <= s.m + 1 - s.t; ++m1)
        for (int v1 = m1; v1 <= s.v - (s.m + 1 - m1); ++v1)
            if (direct({v1, s.k, s.t, m1}) && direct({s.v - v1, s.k, s.t, s.m + 1 - m1}))
                return true;
    return false;
}

Result<WheelBuild> buildWheel(const WheelShape& shape, const WheelOptions& options,
                              const std::atomic<bool>* cancel, const WheelProgressFn& progress)
{
    if (!wheelShapeWorkable(shape))
        return Failure{ErrorInCalculation, {}, {}};
    const auto start = SteadyClock::now();
    const auto deadline =
        start + std::chrono::duration_cast<SteadyClock::duration>(
                    std::chrono::duration<double>(std::max(options.seconds, 0.0)));
    WheelBuild b = build(shape, options, cancel, progress, start, deadline);
    b.cancelled = cancel && cancel->load();
    return b;
}

std::vector<std::vector<int>> wheelNumbers(const WheelSets& sets, const std::vector<int>& numbers)
{
    std::vector<std::vector<int>> out;
    out.reserve(sets.size());
    for (WheelMask set : sets) {
        std::vector<int> row;
        for (WheelMask x = set; x; x &= x - 1) {
            const std::size_t p = std::size_t(std::countr_zero(x));
            if (p < numbers.size())
                row.push_back(numbers[p]);
        }
        std::sort(row.begin(), row.end());
        out.push_back(std::move(row));
    }
    std::sort(out.begin(), out.end());
    return out;
}
