#include "core/picking/wheel.h"

#include "core/picking/wheelannealing.h"
#include "core/picking/wheelbestknown.h"
#include "core/picking/wheelbounds.h"
#include "core/picking/wheelfixedsize.h"
#include "core/picking/wheelgroups.h"
#include "core/picking/wheelorbitsearch.h"
#include "core/picking/wheelsplit.h"
#include "core/picking/wheelsubsets.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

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
// A retry gets the work of one shortest retry per this many orbits of
// sets of its group, at most this many times over.
constexpr std::int64_t OrbitsPerRetryWork = 300;
constexpr std::int64_t MostRetryWorks = 16;
// So many shortest retries' work for a group of so many set orbits.
std::int64_t retryWorks(std::int64_t setOrbits)
{
    return std::clamp<std::int64_t>(setOrbits / OrbitsPerRetryWork, 1, MostRetryWorks);
}
// Moves of the fixed-size runs from a dense group's covers (see
// wheelorbitsearch.h).
constexpr std::int64_t DenseMoves = 200'000;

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

// What the searches of one build share.
struct Shared {
    std::atomic<int> bestSize{0};
    std::atomic<bool> stop{false};
    int lowerBound = 0;
    int stopAt = 0; // the lower bound, or the best known size when larger
    SteadyClock::time_point deadline;
    OrbitBoard* board = nullptr; // when the searches try symmetric wheels
    // Wheels the retries of orbit wheels found near the smallest (and,
    // past t-if-t, each smaller wheel of a fixed-size run), for the
    // fixed-size runs of the other searches to go on from.
    std::mutex retriedMutex;
    std::vector<std::pair<int, WheelSets>> retriedWheels; // by search

    // A complete wheel of this size exists; at the bound or the best known
    // size every search ends.
    void noteSize(int size)
    {
        int known = bestSize.load();
        while ((known == 0 || size < known) && !bestSize.compare_exchange_weak(known, size)) {
        }
        if (size <= stopAt)
            stop = true;
    }

    // A wheel search `from` found, for the other searches to go on from.
    void offer(int from, const WheelSets& wheel)
    {
        const std::lock_guard lock(retriedMutex);
        retriedWheels.emplace_back(from, wheel);
    }
};

// One search's part of a build, and what it needs to know of the others.
struct Worker {
    const WheelShape& shape;
    const WheelOptions& opt;
    std::uint64_t seed;
    int index;
    int count;
    Shared& shared;
    std::function<bool()> stopped;
    WheelProgressReporter& progress;
};

// Short fixed-size runs from the starts (and the smallest wheel so far)
// until the search is stopped, every fourth one instead a retry of one of
// the best groups, or every second, given a dense group, a fresh cover of
// it and a descent from there; `out` keeps the smallest wheel.
void shrinkFromStarts(const Worker& w, std::vector<WheelSets> starts,
                      const std::vector<PermutationGroup>& retried,
                      const std::optional<PermutationGroup>& dense, WheelSearchOutcome& out)
{
    if (starts.empty())
        starts.push_back(out.best);
    // Runs of Luby's restart lengths (1 1 2 1 1 2 4 1 1 2 ...) times a
    // few thousand moves, going round the starts (and the smallest wheel
    // so far) and the lengths of bar: a run mostly finds its smaller wheels
    // soon or not at all, and which start and bar find them varies from
    // shape to shape. Every fourth run of the build instead tries one of
    // the best groups again with a seed of its own (their searches too
    // succeed soon or not at all; with two searches one does these every
    // other run: since the fixed-size runs got quicker, they find more
    // of the smallest wheels than the retries do), and a
    // wheel it finds near the smallest becomes another start, in place of
    // the largest once there are enough: which start leads below the
    // others is the luck of the draw, so the later ones get their turn.
    // The runs count moves and work, so a seed gives the same wheel
    // wherever the time suffices.
    // Long bars help where a draw of m > t numbers is met by many sets,
    // short ones where each t-subset is met by few.
    constexpr int PlainBars[][2] = {{3, 8}, {5, 15}, {8, 20}, {10, 30}};
    constexpr int WideBars[][2] = {{3, 8}, {8, 20}, {10, 30}, {30, 80}};
    const auto& Bars = w.shape.m == w.shape.t ? PlainBars : WideBars;
    constexpr int NearBar[2] = {1, 3};
    constexpr std::size_t BarChoices = std::size(PlainBars);
    static_assert(std::size(WideBars) == BarChoices);
    // Past t-if-t the last sets come off only after long searches near
    // the smallest wheel, and which search gets there first is luck: each
    // smaller wheel becomes a start of the others too, so that both go on
    // from it (see below).
    const bool wide = w.shape.m > w.shape.t;
    const auto better = [&](const WheelSets& wheel) {
        if (wheel.size() < out.best.size()) {
            out.best = wheel;
            w.shared.noteSize(int(wheel.size()));
            w.progress.report(int(wheel.size()));
            if (wide && w.count > 1)
                w.shared.offer(w.index, wheel);
        }
    };
    // A start well above the first (the wheel of a symmetric group whose
    // orbit cover is coarse, see wheelorbitsearch.h) may need several runs
    // to come down to where it leads, so each run goes on from the last.
    constexpr std::size_t NoStart = std::numeric_limits<std::size_t>::max();
    std::size_t coarse = NoStart;
    for (std::size_t i = 1; i < starts.size(); ++i)
        if (starts[i].size() * 100 > starts.front().size() * 102)
            coarse = i;
    // A new start, in place of the largest once there are enough.
    const auto addStart = [&](WheelSets wheel) {
        if (starts.size() < MostStarts) {
            starts.push_back(std::move(wheel));
            return;
        }
        const auto largest = std::max_element(
            starts.begin(), starts.end(),
            [](const WheelSets& a, const WheelSets& b) { return a.size() < b.size(); });
        if (wheel.size() <= largest->size()) {
            if (std::size_t(largest - starts.begin()) == coarse)
                coarse = NoStart;
            *largest = std::move(wheel);
        }
    };
    std::size_t fixedRuns = 0;
    // The retries go to the groups in turn weighted by the square of their
    // number of set orbits, each retry with work in proportion to it: a
    // small group's many orbits give sizes spread widely from seed to
    // seed, and the smallest wheels of a shape come from a lucky seed of
    // such a group far more often than from the big groups, which give
    // nearly the same size every time. The turns are a smooth weighted
    // round (each group gains its weight, the one furthest ahead goes and
    // gives back the sum), so a seed still gives the same wheel wherever
    // the time suffices.
    std::vector<std::int64_t> orbits(retried.size());
    std::vector<std::int64_t> ahead(retried.size(), 0);
    std::vector<std::size_t> retries(retried.size(), 0);
    std::int64_t weights = 0;
    for (std::size_t g = 0; g < retried.size(); ++g) {
        orbits[g] = roughSetOrbits(w.shape, retried[g]);
        weights += orbits[g] * orbits[g];
    }
    const auto nextRetried = [&] {
        std::size_t pick = 0;
        for (std::size_t g = 0; g < retried.size(); ++g) {
            ahead[g] += orbits[g] * orbits[g];
            if (ahead[g] > ahead[pick])
                pick = g;
        }
        ahead[pick] -= weights;
        return pick;
    };
    // A wheel of a retry or a dense run near the smallest is a start here
    // and, with two searches, for the other too.
    const auto share = [&](WheelSets wheel) {
        if (wheel.size() * 100 > out.best.size() * 102)
            return;
        if (w.count > 1)
            w.shared.offer(w.index, wheel);
        addStart(std::move(wheel));
    };
    for (std::size_t run = std::size_t(w.index); !w.stopped(); run += std::size_t(w.count)) {
        // Past t-if-t the fixed-size runs do better with both searches.
        // A dense group's covers want their turns more often than the
        // retries, which the quicker fixed-size runs mostly outdo.
        const std::size_t every = dense ? 2 : 4;
        if (!retried.empty() && w.opt.maxMoves == 0 && run % every == 1 && w.shape.m == w.shape.t) {
            // With a dense group, a fresh cover of it and a descent from it
            // in place of a retry: which of its covers leads below the
            // starts is the luck of the seed, and the descent finds that
            // one soon.
            if (dense) {
                const std::uint64_t seed = w.opt.seed + 7919 * (run + 1);
                WheelSets cover = retryOrbitWheel(
                    w.shape, *dense, seed, RetryWork * retryWorks(roughSetOrbits(w.shape, *dense)),
                    w.shared.stopAt, w.stopped);
                if (cover.empty())
                    continue;
                better(cover);
                FixedSizeLimits limits;
                limits.stopAt = w.shared.stopAt;
                limits.stopped = w.stopped;
                limits.maxMoves = DenseMoves;
                limits.found = better;
                share(shrinkAtFixedSize(w.shape, cover, seed, limits));
                continue;
            }
            const std::size_t g = nextRetried();
            WheelSets wheel = retryOrbitWheel(
                w.shape, retried[g], w.opt.seed + 7919 * (run + 1),
                RetryWork * retryWorks(orbits[g]) * luby(++retries[g]), w.shared.stopAt, w.stopped);
            if (wheel.empty())
                continue;
            better(wheel);
            share(std::move(wheel));
            continue;
        }
        // The wheels the other searches' retries found smaller than this
        // search's smallest become starts here too: where the retries take
        // one search, they would otherwise be no start for any fixed-size
        // run (and the larger ones would only crowd the starts out). When
        // they arrive depends on the time, but the retries themselves do
        // not, so the smallest wheel is never larger than theirs. (Past
        // t-if-t the fixed-size runs' wheels come this way too, and there
        // the wheel depends on the time.)
        {
            const std::lock_guard lock(w.shared.retriedMutex);
            auto& all = w.shared.retriedWheels;
            for (auto& [from, wheel] : all)
                if (from != w.index && wheel.size() < out.best.size())
                    addStart(std::move(wheel));
            std::erase_if(all, [&](const auto& e) { return e.first != w.index; });
        }
        // This search's own count, so that it goes round every start and
        // bar whatever the other searches do.
        const std::size_t k = fixedRuns++ + std::size_t(w.index);
        FixedSizeLimits limits;
        limits.stopAt = w.shared.stopAt;
        limits.stopped = w.stopped;
        limits.maxMoves = w.opt.maxMoves > 0 ? w.opt.maxMoves : FixedSizeMoves * luby(k + 1);
        // The smallest wheel so far is one more start.
        const std::size_t choices = starts.size() + 1;
        limits.tabuLeast = Bars[k / choices % BarChoices][0];
        limits.tabuMost = Bars[k / choices % BarChoices][1];
        // The long bars bring a coarse start down, but near the smallest
        // wheel shorter ones find the next size far sooner. Past t-if-t
        // every run from it takes the round's shortest bar. Within t-if-t
        // every other one bars a trade back for a move or three only: near
        // the smallest wheel of a shape of many sets (38 numbers, sets of
        // 6, "3 if 3") that finds the next sizes many times sooner than
        // the round's shortest bar, while the other runs keep the round,
        // which the smaller shapes want.
        if (k % choices == starts.size() && (wide || k / choices % 2 == 0)) {
            const int* bar = wide ? Bars[0] : NearBar;
            limits.tabuLeast = bar[0];
            limits.tabuMost = bar[1];
        }
        limits.found = better;
        const WheelSets from = k % choices < starts.size() ? starts[k % choices] : out.best;
        const WheelSets got = shrinkAtFixedSize(w.shape, from, w.seed + run * 1'000'003, limits);
        // The coarse start goes on from the smallest wheel found from it.
        if (k % choices == coarse && got.size() < from.size())
            starts[coarse] = got;
        // With a move budget every start and bar get one run.
        if (w.opt.maxMoves > 0 && fixedRuns >= choices * BarChoices)
            break;
    }
}

// The symmetric start (wheels of whole orbits, see wheelorbitsearch.h) when
// the searches try one, completed greedily, or the plain greedy start; then
// the smaller sizes: short fixed-size runs (see wheelfixedsize.h), or, where
// their moves would cost too much or the sets are capped, annealing (see
// wheelannealing.h).
WheelSearchOutcome runSearch(const WheelShape& shape, const WheelOptions& opt, std::uint64_t seed,
                             int worker, int workers, Shared& shared,
                             const std::atomic<bool>* cancel, const WheelProgressFn* progressFn,
                             SteadyClock::time_point start)
{
    WheelProgressReporter progress(progressFn, start, opt.seconds, shared.bestSize);
    const std::function<bool()> stopped = [&] {
        return SteadyClock::now() >= shared.deadline ||
               shared.stop.load(std::memory_order_relaxed) ||
               (cancel && cancel->load(std::memory_order_relaxed));
    };
    std::vector<WheelSets> starts;
    std::vector<PermutationGroup> retried;
    std::optional<PermutationGroup> dense;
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
            shared.noteSize(size);
            progress.report(size);
        };
        // Short tries for at most a third of the time.
        task.triesEnd = start + (shared.deadline - start) / 3;
        OrbitSearchOutcome symmetric = searchOrbitWheels(task, *shared.board);
        starts = std::move(symmetric.starts);
        retried = std::move(symmetric.groups);
        dense = std::move(symmetric.dense);
    }
    WheelSearch s(shape, seed);
    WheelSearchOutcome out;
    const std::size_t limit =
        opt.maxSets > 0 ? std::size_t(opt.maxSets) : std::numeric_limits<std::size_t>::max();
    if (!starts.empty())
        for (WheelMask set : starts.front())
            s.add(set);
    s.greedy(limit, cancel, shared.deadline);
    out.note(s);
    if (out.complete)
        shared.noteSize(int(out.best.size()));
    progress.reportNow(int(s.sets().size()));

    if (out.complete && opt.maxSets == 0 && wheelMoveSize(shape) <= MaxFixedSizeMove) {
        // Out of time at once, the sets nothing needs still go.
        s.dropRedundant();
        out.note(s);
        shared.noteSize(int(out.best.size()));
        shrinkFromStarts({shape, opt, seed, worker, workers, shared, stopped, progress},
                         std::move(starts), retried, dense, out);
    } else {
        AnnealingLimits limits;
        limits.stopped = stopped;
        limits.complete = [&](int size) {
            shared.noteSize(size);
        };
        limits.maxMoves = opt.maxMoves;
        limits.stopAt = shared.stopAt;
        annealWheel(s, shape, limits, out, progress);
    }
    progress.reportNow(int(out.complete ? out.best.size() : s.sets().size()));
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
    if (opt.maxSets == 0 && binomial(shape.v, shape.m) <= MaxOrbitTargets) {
        WheelSearch g(shape, opt.seed);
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
    std::vector<WheelSearchOutcome> outcomes(static_cast<std::size_t>(threads));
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
    const WheelSearchOutcome* pick = nullptr;
    for (const WheelSearchOutcome& o : outcomes)
        if (o.complete && (!pick || o.best.size() < pick->best.size()))
            pick = &o;
    if (pick) {
        build.sets = pick->best;
        build.complete = true;
        return build;
    }
    for (const WheelSearchOutcome& o : outcomes)
        if (!pick || o.partialUncovered < pick->partialUncovered)
            pick = &o;
    build.sets = pick->bestPartial;
    return build;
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
    if (wheelCountable(shape))
        return searchDirect(
            shape, opt, cancel, progress, start, deadline,
            int(std::min<std::int64_t>(wheelLowerBound(shape), std::numeric_limits<int>::max())));
    WheelOptions partOptions = opt;
    partOptions.maxSets = 0;
    WheelBuild whole =
        buildSplitWheel(shape, cancel, progress, deadline,
                        [&](const WheelShape& part, const WheelProgressFn& partProgress,
                            SteadyClock::time_point until) {
                            return build(part, partOptions, cancel, partProgress, start, until);
                        });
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
    return s.k >= s.v || wheelCountable(s) || wheelSplittable(s);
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
