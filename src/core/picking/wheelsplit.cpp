#include "core/picking/wheelsplit.h"

#include "core/picking/wheelbounds.h"
#include "core/picking/wheelsubsets.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Above this many m-subsets the coverage table gets too big for a fast
// search.
constexpr std::int64_t MaxTargets = 6'000'000;

bool countablePart(const WheelShape& part)
{
    return part.k >= part.v || wheelCountable(part);
}

// The parts, and the trial wheels built while choosing them.
struct Split {
    WheelShape first;
    WheelShape second;
    WheelBuild firstTrial;
    WheelBuild secondTrial;
};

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
        if (!steinerAdmissible(v1, s.k, s.t) || !wheelCountable(sp.first) ||
            !wheelCountable(sp.second))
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
std::optional<Split> chooseSplit(const WheelShape& s, const std::atomic<bool>* cancel,
                                 SteadyClock::time_point deadline, const WheelPartBuild& buildPart)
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
    for (int m1 = s.t; m1 <= s.m + 1 - m1; ++m1) {
        const int m2 = s.m + 1 - m1;
        auto estimate = [&](int v1) {
            Split sp{{v1, s.k, s.t, m1}, {s.v - v1, s.k, s.t, m2}, {}, {}};
            if (v1 < m1 || s.v - v1 < m2 || !countablePart(sp.first) || !countablePart(sp.second))
                return std::numeric_limits<std::size_t>::max();
            if (!fallback)
                fallback = sp;
            if ((cancel && cancel->load()) || SteadyClock::now() >= trialsEnd)
                return std::numeric_limits<std::size_t>::max();
            sp.firstTrial = buildPart(sp.first, {}, SteadyClock::now() + trial);
            sp.secondTrial = buildPart(sp.second, {}, SteadyClock::now() + trial);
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
        while (std::popcount(placed) < whole.k && pool) {
            const WheelMask b = pool & (~pool + 1);
            placed |= b;
            pool &= ~b;
        }
        out.push_back(placed);
    }
}

WheelBuild buildSplit(const Split& sp, const WheelShape& shape, const WheelProgressFn& progress,
                      SteadyClock::time_point deadline, const WheelPartBuild& buildPart)
{
    const auto now = SteadyClock::now();
    // The part with more m-subsets per set needs the longer search.
    const double w1 = double(binomial(sp.first.v, sp.first.m));
    const double w2 = double(binomial(sp.second.v, sp.second.m));
    // A first part of Steiner size (one without a trial) stops once it
    // meets its bound, so it may have half the time; what it leaves goes to
    // the second part.
    const double share = sp.firstTrial.complete ? w1 / (w1 + w2) : std::max(0.5, w1 / (w1 + w2));
    const auto middle =
        now + std::chrono::duration_cast<SteadyClock::duration>((deadline - now) * share);
    WheelBuild first = buildPart(sp.first, progress, middle);
    if (sp.firstTrial.complete &&
        (!first.complete || first.sets.size() > sp.firstTrial.sets.size()))
        first = sp.firstTrial;
    WheelBuild second = buildPart(
        sp.second,
        [&](const WheelProgress& p) {
            if (progress)
                progress(WheelProgress{int(first.sets.size()) + p.setsSoFar,
                                       p.bestSize ? int(first.sets.size()) + p.bestSize : 0,
                                       p.fraction});
        },
        deadline);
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

} // namespace

bool wheelCountable(const WheelShape& shape)
{
    return binomial(shape.v, shape.m) <= MaxTargets;
}

bool wheelSplittable(const WheelShape& s)
{
    for (int m1 = s.t; m1 <= s.m + 1 - s.t; ++m1)
        for (int v1 = m1; v1 <= s.v - (s.m + 1 - m1); ++v1)
            if (countablePart({v1, s.k, s.t, m1}) &&
                countablePart({s.v - v1, s.k, s.t, s.m + 1 - m1}))
                return true;
    return false;
}

WheelBuild buildSplitWheel(const WheelShape& shape, const std::atomic<bool>* cancel,
                           const WheelProgressFn& progress, SteadyClock::time_point deadline,
                           const WheelPartBuild& buildPart)
{
    const std::optional<Split> sp = chooseSplit(shape, cancel, deadline, buildPart);
    if (!sp)
        return {};
    return buildSplit(*sp, shape, progress, deadline, buildPart);
}
