#include "core/history/eraproposal.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <queue>

namespace {

// ln C(n, k), exactly as a sum of logs.
double logChoose(int n, int k)
{
    double s = 0;
    for (int j = 0; j < k; ++j)
        s += std::log(double(n - j)) - std::log(double(j + 1));
    return s;
}

// The draws of one pool that hold it: their indexes and highest numbers.
struct Series {
    std::vector<int> draw;
    std::vector<int> top;
};

Series seriesOf(const EraPool& pool)
{
    Series s;
    for (int i = 0; i < int(pool.top.size()); ++i)
        if (pool.top[std::size_t(i)] >= 0) {
            s.draw.push_back(i);
            s.top.push_back(pool.top[std::size_t(i)]);
        }
    return s;
}

// The best split of [s, e): where it falls and how much likelier the two
// ranges make the draws (ln).
struct Split {
    int s = 0;
    int e = 0;
    int at = -1;
    double gain = 0;

    bool operator<(const Split& other) const { return gain < other.gain; }
};

Split bestSplit(const Series& series, const EraPool& pool, int s, int e)
{
    Split best{s, e, -1, 0};
    if (e - s < 2)
        return best;
    std::vector<int> suffix(std::size_t(e - s));
    int m = -1;
    for (int i = e - 1; i >= s; --i) {
        m = std::max(m, series.top[std::size_t(i)]);
        suffix[std::size_t(i - s)] = m;
    }
    int prefix = -1;
    for (int i = s + 1; i < e; ++i) {
        prefix = std::max(prefix, series.top[std::size_t(i - 1)]);
        const int after = suffix[std::size_t(i - s)];
        if (prefix == after)
            continue;
        // The lower side carries the whole evidence: under the higher top
        // it would have reached above its own.
        const double gain = prefix < after
                                ? (i - s) * rangeLogRatio(after, prefix, pool.count, pool.low)
                                : (e - i) * rangeLogRatio(prefix, after, pool.count, pool.low);
        if (gain > best.gain) {
            best.at = i;
            best.gain = gain;
        }
    }
    return best;
}

// The highest of `top` over the `window` entries before each index (-1
// where there are none), by a running deque.
std::vector<int> maxBefore(const std::vector<int>& top, int window)
{
    std::vector<int> out(top.size(), -1);
    std::deque<int> d; // indexes of falling values
    for (int i = 0; i < int(top.size()); ++i) {
        while (!d.empty() && d.front() < i - window)
            d.pop_front();
        if (!d.empty())
            out[std::size_t(i)] = top[std::size_t(d.front())];
        while (!d.empty() && top[std::size_t(d.back())] <= top[std::size_t(i)])
            d.pop_back();
        d.push_back(i);
    }
    return out;
}

// ln-likelihood of the draws [from, to) of a pool under the range their own
// highest number gives; 0 when none of them holds the pool.
double segmentLikelihood(const EraPool& pool, int from, int to)
{
    int top = -1;
    int draws = 0;
    for (int i = from; i < to; ++i) {
        const int t = pool.top[std::size_t(i)];
        if (t < 0)
            continue;
        top = std::max(top, t);
        ++draws;
    }
    if (draws == 0 || pool.count == 0)
        return 0;
    return -draws * logChoose(top - pool.low + 1, pool.count);
}

struct Change {
    qint64 day;
    int at;
    int pool; // 0 main, 1 second
};

} // namespace

double rangeLogRatio(int big, int small, int k, int low)
{
    double s = 0;
    for (int j = 0; j < k; ++j) {
        // A range too small for k numbers cannot hold a draw at all.
        if (small - low + 1 - j <= 0)
            return std::numeric_limits<double>::max() / 4;
        s += std::log(double(big - low + 1 - j) / double(small - low + 1 - j));
    }
    return s;
}

double log10StayBelow(int big, int small, int k, int low, int draws)
{
    return -draws * rangeLogRatio(big, small, k, low) / std::log(10.0);
}

std::vector<int> findStrayDraws(const EraPool& pool)
{
    const Series s = seriesOf(pool);
    const std::vector<int> before = maxBefore(s.top, StrayWindow);
    std::vector<int> reversed(s.top.rbegin(), s.top.rend());
    std::vector<int> after = maxBefore(reversed, StrayWindow);
    std::reverse(after.begin(), after.end());
    const double limit = -std::log(EraChance);
    const int n = int(s.top.size());
    std::vector<int> strays;
    for (int i = 0; i < n; ++i) {
        const int v = s.top[std::size_t(i)];
        const int b = before[std::size_t(i)];
        const int a = after[std::size_t(i)];
        if (b < 0 || a < 0 || v <= b || v <= a)
            continue;
        // Each side's draws would have shown it under a drum that holds it.
        const int nb = std::min(i, StrayWindow);
        const int na = std::min(n - 1 - i, StrayWindow);
        if (nb * rangeLogRatio(v, b, pool.count, pool.low) > limit &&
            na * rangeLogRatio(v, a, pool.count, pool.low) > limit)
            strays.push_back(s.draw[std::size_t(i)]);
    }
    return strays;
}

std::vector<int> findRangeChanges(const EraPool& pool, int limit)
{
    const Series s = seriesOf(pool);
    const double threshold = -std::log(EraChance);
    std::priority_queue<Split> open;
    open.push(bestSplit(s, pool, 0, int(s.top.size())));
    std::vector<int> changes;
    while (!open.empty() && int(changes.size()) < limit) {
        const Split split = open.top();
        open.pop();
        if (split.at < 0 || split.gain <= threshold)
            continue;
        changes.push_back(s.draw[std::size_t(split.at)]);
        open.push(bestSplit(s, pool, split.s, split.at));
        open.push(bestSplit(s, pool, split.at, split.e));
    }
    std::sort(changes.begin(), changes.end());
    return changes;
}

std::vector<int> planEras(const std::vector<qint64>& days, const EraPool& main,
                          const EraPool& second, const std::vector<int>& mainChanges,
                          const std::vector<int>& secondChanges, const std::vector<int>& fixed)
{
    const int n = int(days.size());
    std::vector<Change> changes;
    for (int at : mainChanges)
        changes.push_back({days[std::size_t(at)], at, 0});
    for (int at : secondChanges)
        changes.push_back({days[std::size_t(at)], at, 1});
    std::sort(changes.begin(), changes.end(),
              [](const Change& a, const Change& b) { return a.at < b.at; });

    std::vector<int> starts(fixed.begin(), fixed.end());
    const auto nearFixed = [&](qint64 day) {
        for (int f : fixed)
            if (std::abs(days[std::size_t(f)] - day) <= EraMergeDays)
                return true;
        return false;
    };
    // Changes in date order, grouped: one of each pool within the days.
    std::vector<std::vector<Change>> groups;
    for (const Change& c : changes) {
        if (nearFixed(c.day))
            continue;
        if (!groups.empty()) {
            std::vector<Change>& g = groups.back();
            const bool samePool =
                std::any_of(g.begin(), g.end(), [&](const Change& o) { return o.pool == c.pool; });
            if (!samePool && c.day - g.front().day <= EraMergeDays) {
                g.push_back(c);
                continue;
            }
        }
        groups.push_back({c});
    }
    // Where a group lies between its neighbours; a group of one keeps the
    // draw its pool's search found.
    std::vector<int> placed;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<Change>& group = groups[g];
        if (group.size() == 1) {
            placed.push_back(group.front().at);
            continue;
        }
        int first = n;
        int last = 0;
        for (const Change& c : group) {
            first = std::min(first, c.at);
            last = std::max(last, c.at);
        }
        int left = 0;
        int right = n;
        for (int f : fixed) {
            if (f <= first)
                left = std::max(left, f);
            if (f > last)
                right = std::min(right, f);
        }
        if (g > 0)
            for (const Change& c : groups[g - 1])
                left = std::max(left, c.at);
        if (g + 1 < groups.size())
            for (const Change& c : groups[g + 1])
                right = std::min(right, c.at);
        int bestAt = first;
        double best = -std::numeric_limits<double>::infinity();
        for (int at = first; at <= last; ++at) {
            const double likelihood =
                segmentLikelihood(main, left, at) + segmentLikelihood(main, at, right) +
                segmentLikelihood(second, left, at) + segmentLikelihood(second, at, right);
            if (likelihood > best) {
                best = likelihood;
                bestAt = at;
            }
        }
        placed.push_back(bestAt);
    }
    starts.insert(starts.end(), placed.begin(), placed.end());
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    starts.erase(
        std::remove_if(starts.begin(), starts.end(), [n](int at) { return at <= 0 || at >= n; }),
        starts.end());
    return starts;
}
