#include "core/picking/wheel.h"

#include "core/common/randomengine.h"
#include "core/picking/wheelbestknown.h"
#include "core/picking/wheelbounds.h"
#include "core/picking/wheelfixedsize.h"
#include "core/picking/wheelgroups.h"
#include "core/picking/wheelorbitsearch.h"
#include "core/picking/wheelsubsets.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Above this many m-subsets the coverage table gets too big for a fast
// search; draws of many numbers are then split into two parts (see split()).
constexpr std::int64_t MaxTargets = 6'000'000;
// The orbit tables of the symmetric search are kept below this.
constexpr std::int64_t MaxOrbitTargets = 1'000'000;
// The fixed-size search looks at every move towards an unmet m-subset, so
// it is kept to shapes whose moves touch few m-subsets; annealing, which
// looks at one, takes the others.
constexpr std::int64_t MaxFixedSizeMove = 2000;
// Moves of the shortest fixed-size runs, work of the shortest retries of
// a group (see wheelorbitsearch.h), and the most starts they go round.
constexpr std::int64_t FixedSizeMoves = 25'000;
constexpr std::int64_t RetryWork = 20'000'000;
constexpr std::size_t MostStarts = 8;

// Luby's sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...: restart lengths that
// are never far from the best fixed length, whatever that is.
std::int64_t luby(std::size_t i)
{
    for (;;) {
        std::size_t k = 1;
        while ((std::size_t(1) << k) - 1 < i)
            ++k;
        if (i == (std::size_t(1) << k) - 1)
            return std::int64_t(1) << std::min<std::size_t>(k - 1, 40);
        i -= (std::size_t(1) << (k - 1)) - 1;
    }
}

std::int64_t targetCount(const WheelShape& s)
{
    return binomial(s.v, s.m);
}

// The m-subsets one move touches on each side: C(k-1,t-1) C(v-k-1,m-t).
std::int64_t moveSize(const WheelShape& shape)
{
    return binomial(shape.k - 1, shape.t - 1) * binomial(shape.v - shape.k - 1, shape.m - shape.t);
}

// The annealing temperature's unit, in m-subsets.
double moveScale(const WheelShape& shape)
{
    return std::max(1.0, std::sqrt(double(moveSize(shape))) / 3.0);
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

struct Shared {
    std::atomic<int> bestSize{0};
    std::atomic<bool> stop{false};
    int lowerBound = 0;
    int stopAt = 0; // the lower bound, or the best known size when larger
    SteadyClock::time_point deadline;
    OrbitBoard* board = nullptr; // when the searches try symmetric wheels

    // A complete wheel of this size exists.
    void noteSize(int size)
    {
        int known = bestSize.load();
        while ((known == 0 || size < known) && !bestSize.compare_exchange_weak(known, size)) {
        }
    }
};

// One search: the working sets, how often each m-subset is met in t or more
// (indexed by its colex rank), and the list of m-subsets met by none.
class Search {
public:
    Search(const WheelShape& shape, std::uint64_t seed)
        : m_s(shape), m_full(lowMask(shape.v)), m_rng(seed),
          m_counts(std::size_t(binomial(shape.v, shape.m)), 0), m_uncovered(m_counts.size())
    {
        for (std::uint32_t r = 0; r < m_counts.size(); ++r)
            m_uncovered.insert(r);
        for (int j = m_s.t; j <= std::min(m_s.k, m_s.m); ++j)
            m_perSet += binomial(m_s.k, j) * binomial(m_s.v - m_s.k, m_s.m - j);
    }

    const WheelSets& sets() const { return m_sets; }
    std::size_t uncovered() const { return m_uncovered.size(); }
    RandomEngine& rng() { return m_rng; }

    std::uint32_t rank(WheelMask d) const { return subsetRank(d); }

    WheelMask unrank(std::uint32_t r) const { return subsetUnrank(r, m_s.v, m_s.m); }

    // Calls f(rank) for every m-subset the set meets in t or more.
    template <typename F> void forEachMet(WheelMask set, F&& f)
    {
        const WheelMask outside = m_full & ~set;
        for (int j = m_s.t; j <= std::min(m_s.k, m_s.m); ++j) {
            listSubsets(set, j, m_inner);
            listSubsets(outside, m_s.m - j, m_outer);
            for (WheelMask a : m_inner)
                for (WheelMask b : m_outer)
                    f(rank(a | b));
        }
    }

    void add(WheelMask set)
    {
        forEachMet(set, [this](std::uint32_t r) {
            if (m_counts[r]++ == 0)
                m_uncovered.erase(r);
        });
        m_sets.push_back(set);
    }

    void removeAt(std::size_t i)
    {
        forEachMet(m_sets[i], [this](std::uint32_t r) {
            if (--m_counts[r] == 0)
                m_uncovered.insert(r);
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
    // candidates through uncovered ones. Sampling stops at a candidate that
    // meets only uncovered ones, since none can do better. When cancelled or
    // past the deadline, the first candidate is taken so the wheel is still
    // finished quickly.
    void greedy(std::size_t limit, const std::atomic<bool>* cancel,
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
                const WheelMask target =
                    unrank(m_uncovered[m_rng.below(std::uint32_t(m_uncovered.size()))]);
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

    // Every set whose removal leaves nothing uncovered, in one pass.
    void dropRedundant()
    {
        for (std::size_t i = m_sets.size(); i-- > 0;)
            if (loss(m_sets[i]) == 0)
                removeAt(i);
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
        listSubsets(rest, m_s.t - 1, m_inner);
        listSubsets(m_full & ~m_sets[i] & ~y, m_s.m - m_s.t, m_outer);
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
                m_uncovered.insert(r);
        for (std::uint32_t r : m_gain)
            if (m_counts[r]++ == 0)
                m_uncovered.erase(r);
        m_sets[i] = (m_sets[i] & ~x) | y;
    }

    // A move that newly meets a random uncovered m-subset: a set meeting it
    // in t - 1 trades one of its other numbers for one of the subset's.
    bool propose(std::size_t& i, WheelMask& x, WheelMask& y)
    {
        if (m_uncovered.empty() || m_sets.empty())
            return false;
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

private:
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

struct Outcome {
    WheelSets best;        // smallest complete wheel
    WheelSets bestPartial; // fewest uncovered when no complete one fits maxSets
    std::size_t partialUncovered = std::numeric_limits<std::size_t>::max();
    bool complete = false;
};

// The symmetric start (wheels of whole orbits, see wheelorbitsearch.h) when
// the searches try one, completed greedily, or the plain greedy start; then
// the smaller sizes: the fixed-size search of wheelfixedsize.h, or, where
// its moves would cost too much or the sets are capped, annealing: at each
// size the search trades numbers until nothing is uncovered, keeps that
// wheel, drops the weakest set and goes on one size smaller.
Outcome runSearch(const WheelShape& shape, const WheelOptions& opt, std::uint64_t seed, int worker,
                  int workers, Shared& shared, const std::atomic<bool>* cancel,
                  const WheelProgressFn* progress, SteadyClock::time_point start)
{
    std::vector<WheelSets> starts;
    std::vector<PermutationGroup> retried;
    auto lastTick = SteadyClock::now();
    const std::function<void(std::size_t)> tick = [&](std::size_t sets) {
        const auto now = SteadyClock::now();
        if (!progress || !*progress || now - lastTick < std::chrono::milliseconds(100))
            return;
        lastTick = now;
        const double used =
            std::chrono::duration<double>(now - start).count() / std::max(opt.seconds, 1e-3);
        (*progress)(WheelProgress{int(sets), shared.bestSize.load(), std::min(used, 1.0)});
    };
    const std::function<bool()> stopped = [&] {
        return SteadyClock::now() >= shared.deadline ||
               shared.stop.load(std::memory_order_relaxed) ||
               (cancel && cancel->load(std::memory_order_relaxed));
    };
    // A complete wheel of this size exists; at the bound or the best known
    // size every search ends.
    const auto noteSize = [&](int size) {
        shared.noteSize(size);
        if (size <= shared.stopAt)
            shared.stop = true;
    };
    if (shared.board) {
        OrbitSearchTask task;
        task.shape = shape;
        task.seed = opt.seed; // every search gives a group the same seed
        task.worker = worker;
        task.workers = workers;
        task.stopAt = shared.stopAt;
        // A move budget caps the orbit searches too, at about as long.
        task.maxWork = opt.maxMoves * 5000;
        task.stopped = stopped;
        task.found = [&](int size) {
            noteSize(size);
            tick(std::size_t(size));
        };
        // Short tries for at most a third of the time.
        task.triesEnd = start + (shared.deadline - start) / 3;
        OrbitSearchOutcome symmetric = searchOrbitWheels(task, *shared.board);
        starts = std::move(symmetric.starts);
        retried = std::move(symmetric.groups);
    }
    Search s(shape, seed);
    Outcome out;
    const std::size_t limit =
        opt.maxSets > 0 ? std::size_t(opt.maxSets) : std::numeric_limits<std::size_t>::max();
    if (!starts.empty())
        for (WheelMask set : starts.front())
            s.add(set);
    s.greedy(limit, cancel, shared.deadline);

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
        noteSize(int(out.best.size()));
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
    if (out.complete && opt.maxSets == 0 && moveSize(shape) <= MaxFixedSizeMove) {
        // Out of time at once, the sets nothing needs still go.
        s.dropRedundant();
        noteComplete();
        if (starts.empty())
            starts.push_back(out.best);
        // Runs of Luby's restart lengths (1 1 2 1 1 2 4 1 1 2 ...) times a
        // few thousand moves, going round the starts (and the smallest wheel
        // so far) and the lengths of bar:
        // a run mostly finds its smaller wheels soon or not at all, and
        // which start and bar find them varies from shape to shape. Every
        // third run instead tries one of the best groups again with a seed
        // of its own (their searches too succeed soon or not at all), and
        // a wheel it finds near the smallest becomes another start. The
        // runs count moves and work, so a seed gives the same wheel
        // wherever the time suffices.
        constexpr int Bars[][2] = {{3, 8}, {5, 15}, {8, 20}};
        constexpr std::size_t BarChoices = std::size(Bars);
        const auto better = [&](const WheelSets& wheel) {
            if (wheel.size() < out.best.size()) {
                out.best = wheel;
                noteSize(int(wheel.size()));
                tick(wheel.size());
            }
        };
        for (std::size_t run = std::size_t(worker); !stopped(); run += std::size_t(workers)) {
            if (!retried.empty() && opt.maxMoves == 0 && run % 3 == 2) {
                const std::size_t again = run / 3;
                WheelSets wheel = retryOrbitWheel(
                    shape, retried[again % retried.size()], opt.seed + 7919 * (run + 1),
                    RetryWork * luby(again / retried.size() + 1), shared.stopAt, stopped);
                if (wheel.empty())
                    continue;
                better(wheel);
                if (starts.size() < MostStarts && wheel.size() * 100 <= out.best.size() * 102)
                    starts.push_back(std::move(wheel));
                continue;
            }
            FixedSizeLimits limits;
            limits.stopAt = shared.stopAt;
            limits.stopped = stopped;
            limits.maxMoves = opt.maxMoves > 0 ? opt.maxMoves : FixedSizeMoves * luby(run + 1);
            // The smallest wheel so far is one more start.
            const std::size_t choices = starts.size() + 1;
            limits.tabuLeast = Bars[run / choices % BarChoices][0];
            limits.tabuMost = Bars[run / choices % BarChoices][1];
            limits.found = better;
            const WheelSets from = run % choices < starts.size() ? starts[run % choices] : out.best;
            shrinkAtFixedSize(shape, from, seed + run * 1'000'003, limits);
            // With a move budget every start and bar get one run.
            if (opt.maxMoves > 0 && run + std::size_t(workers) >= choices * BarChoices)
                break;
        }
        report();
        return out;
    }

    const double scale = moveScale(shape);
    const double hot = 0.6 * scale;
    const double cold = 0.05 * scale;
    const std::int64_t cycle = 400'000;
    const double cooling = std::pow(cold / hot, 1.0 / double(cycle));
    double temp = hot;
    std::int64_t moves = 0;
    auto last = SteadyClock::now();

    // Drops sets until some m-subset is uncovered again; false when the
    // wheel cannot get smaller or the time is up. Each drop scans every set,
    // so on a large wheel only the time limit ends it: the sets nothing
    // needs then all go in one pass.
    auto shrink = [&] {
        while (out.complete && s.sets().size() > std::size_t(std::max(shared.stopAt, 1))) {
            if (SteadyClock::now() >= shared.deadline || shared.stop.load() ||
                (cancel && cancel->load(std::memory_order_relaxed))) {
                s.dropRedundant();
                noteComplete();
                return false;
            }
            s.dropWeakest();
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

    // The clock is read about every 100,000 subsets a move looks at: a
    // move on a large shape looks at hundreds of thousands.
    const std::int64_t checkEvery =
        std::clamp<std::int64_t>(100'000 / std::max<std::int64_t>(moveSize(shape), 1), 1, 256);
    std::int64_t untilCheck = 0;
    std::size_t i = 0;
    WheelMask x = 0, y = 0;
    while (true) {
        if (--untilCheck <= 0) {
            untilCheck = checkEvery;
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
        if (!s.propose(i, x, y))
            break;
        const int delta = s.evaluate(i, x, y);
        if (delta <= 0 || s.rng().below(1u << 30) < std::exp(-delta / temp) * double(1u << 30)) {
            s.apply(i, x, y);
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
    shared.stopAt = std::max(lowerBound, bestKnownWheelSize(shape).value_or(0));
    const int threads = std::max(1, opt.threads);
    // Symmetric wheels are tried unless the sets are capped, the tables
    // would be too big, or a greedy wheel already meets the bound (every
    // set, when each set meets a single m-subset).
    std::optional<OrbitBoard> board;
    if (opt.maxSets == 0 && targetCount(shape) <= MaxOrbitTargets) {
        Search g(shape, opt.seed);
        g.greedy(std::numeric_limits<std::size_t>::max(), cancel, deadline);
        if (g.sets().size() <= std::size_t(lowerBound)) {
            WheelBuild build;
            build.sets = g.sets();
            build.complete = true;
            build.cancelled = cancel && cancel->load();
            return build;
        }
        board.emplace(threads);
        shared.board = &*board;
    }
    std::vector<Outcome> outcomes(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (int w = 1; w < threads; ++w)
        workers.emplace_back([&, w] {
            outcomes[std::size_t(w)] = runSearch(shape, opt, opt.seed + std::uint64_t(w) * 7919, w,
                                                 threads, shared, cancel, nullptr, start);
        });
    outcomes[0] = runSearch(shape, opt, opt.seed, 0, threads, shared, cancel, &progress, start);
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
    WheelBuild firstTrial;
    WheelBuild secondTrial;
};

WheelBuild build(const WheelShape& shape, const WheelOptions& opt, const std::atomic<bool>* cancel,
                 const WheelProgressFn& progress, SteadyClock::time_point start,
                 SteadyClock::time_point deadline);

// Whether S(t, k, v) passes the divisibility test: every
// C(v - i, t - i) / C(k - i, t - i) is whole. Only there can a t-if-t
// wheel meet C(v, t) / C(k, t), and the search often finds such wheels.
bool steinerAdmissible(int v, int k, int t)
{
    for (int i = 0; i < t; ++i)
        if (binomial(v - i, t - i) % binomial(k - i, t - i) != 0)
            return false;
    return true;
}

// With a t-if-t first part, the part sizes that may hold a Steiner system,
// judged by the two parts' lower bounds: the search usually meets the
// bound of such a part (and stops there), while short trial builds of a
// t-if-t part are far above what a full build gives, so judging those
// sizes by trials picks badly.
std::optional<Split> chooseSteinerSplit(const WheelShape& s)
{
    const int m2 = s.m + 1 - s.t;
    std::optional<Split> best;
    std::int64_t bestSize = std::numeric_limits<std::int64_t>::max();
    for (int v1 = s.k + 1; v1 <= s.v - m2; ++v1) {
        const Split sp{{v1, s.k, s.t, s.t}, {s.v - v1, s.k, s.t, m2}, {}, {}};
        if (!steinerAdmissible(v1, s.k, s.t) || !directlySolvable(sp.first) ||
            !directlySolvable(sp.second))
            continue;
        const std::int64_t size = wheelLowerBound(sp.first) + wheelLowerBound(sp.second);
        if (size < bestSize) {
            bestSize = size;
            best = sp;
        }
    }
    return best;
}

// The split whose quick trial wheels are smallest together: each candidate
// part gets a short build of its own, and the trial wheels are kept.
std::optional<Split> chooseSplit(const WheelShape& s, const WheelOptions& opt,
                                 const std::atomic<bool>* cancel, SteadyClock::time_point start,
                                 SteadyClock::time_point deadline)
{
    if (std::optional<Split> steiner = chooseSteinerSplit(s))
        return steiner;
    std::optional<Split> best;
    // Without any finished trial (a cancel, or no time) the first workable
    // split is built as it is: a wheel of some size beats none.
    std::optional<Split> fallback;
    std::size_t bestSize = std::numeric_limits<std::size_t>::max();
    const auto trial = (deadline - SteadyClock::now()) / 80;
    // Trials never take more than 40% of the time, however many splits.
    const auto trialsEnd = SteadyClock::now() + (deadline - SteadyClock::now()) * 2 / 5;
    auto direct = [](const WheelShape& part) {
        return part.k >= part.v || directlySolvable(part);
    };
    for (int m1 = s.t; m1 <= s.m + 1 - m1; ++m1) {
        const int m2 = s.m + 1 - m1;
        auto estimate = [&](int v1) {
            Split sp{{v1, s.k, s.t, m1}, {s.v - v1, s.k, s.t, m2}, {}, {}};
            if (v1 < m1 || s.v - v1 < m2 || !direct(sp.first) || !direct(sp.second))
                return std::numeric_limits<std::size_t>::max();
            if (!fallback)
                fallback = sp;
            if ((cancel && cancel->load()) || SteadyClock::now() >= trialsEnd)
                return std::numeric_limits<std::size_t>::max();
            sp.firstTrial = build(sp.first, opt, cancel, {}, start, SteadyClock::now() + trial);
            sp.secondTrial = build(sp.second, opt, cancel, {}, start, SteadyClock::now() + trial);
            if (!sp.firstTrial.complete || !sp.secondTrial.complete)
                return std::numeric_limits<std::size_t>::max();
            const std::size_t size = sp.firstTrial.sets.size() + sp.secondTrial.sets.size();
            if (size < bestSize) {
                bestSize = size;
                best = std::move(sp);
            }
            return size;
        };
        // Coarse steps, then the neighbours of the best coarse split.
        int coarseBest = -1;
        std::size_t coarseSize = std::numeric_limits<std::size_t>::max();
        for (int v1 = m1; v1 <= s.v - m2; v1 += 3) {
            const std::size_t size = estimate(v1);
            if (size < coarseSize) {
                coarseSize = size;
                coarseBest = v1;
            }
        }
        if (coarseBest < 0)
            continue;
        for (int v1 = coarseBest - 2; v1 <= coarseBest + 2; ++v1)
            if (v1 != coarseBest && v1 >= m1 && v1 <= s.v - m2)
                estimate(v1);
    }
    return best ? best : fallback;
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
    // A first part of Steiner size (one without a trial) stops once it
    // meets its bound, so it may have half the time; what it leaves goes to
    // the second part.
    const double share = sp.firstTrial.complete ? w1 / (w1 + w2) : std::max(0.5, w1 / (w1 + w2));
    const auto middle =
        now + std::chrono::duration_cast<SteadyClock::duration>((deadline - now) * share);
    WheelBuild first = build(sp.first, opt, cancel, progress, start, middle);
    if (sp.firstTrial.complete &&
        (!first.complete || first.sets.size() > sp.firstTrial.sets.size()))
        first = sp.firstTrial;
    WheelBuild second = build(
        sp.second, opt, cancel,
        [&](const WheelProgress& p) {
            if (progress)
                progress(WheelProgress{int(first.sets.size()) + p.setsSoFar,
                                       p.bestSize ? int(first.sets.size()) + p.bestSize : 0,
                                       p.fraction});
        },
        start, deadline);
    if (sp.secondTrial.complete &&
        (!second.complete || second.sets.size() > sp.secondTrial.sets.size()))
        second = sp.secondTrial;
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
        return searchDirect(
            shape, opt, cancel, progress, start, deadline,
            int(std::min<std::int64_t>(wheelLowerBound(shape), std::numeric_limits<int>::max())));
    WheelOptions partOptions = opt;
    partOptions.maxSets = 0;
    const std::optional<Split> sp = chooseSplit(shape, partOptions, cancel, start, deadline);
    if (!sp)
        return {};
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
        return Failure{Message::ErrorInCalculation, {}, {}};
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
