#include "core/picking/wheelfixedsize.h"

#include "core/common/randomengine.h"
#include "core/picking/wheelsubsets.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

// m-subsets are ranked with binomials C(n, r), r up to m.
constexpr int MaxPick = 65;

// The bits of a mask of a few bits, without the library call that
// std::popcount becomes on plain x86-64.
int fewBits(WheelMask x)
{
    int n = 0;
    for (; x; x &= x - 1)
        ++n;
    return n;
}

// The same for any mask, without branches: the sets of a wheel are
// counted against a subset many times a move.
int bitsIn(WheelMask x)
{
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return int((x * 0x0101010101010101ULL) >> 56);
}

// m-subsets by rank and mask, each with its place kept, so that adding,
// removing and a random pick take constant time.
class SubsetList {
public:
    explicit SubsetList(std::size_t ranks) : m_at(ranks, -1) {}

    std::size_t size() const { return m_masks.size(); }
    WheelMask mask(std::size_t i) const { return m_masks[i]; }
    const std::vector<WheelMask>& masks() const { return m_masks; }

    void insert(std::uint32_t r, WheelMask d)
    {
        m_at[r] = std::int32_t(m_masks.size());
        m_ranks.push_back(r);
        m_masks.push_back(d);
    }
    void erase(std::uint32_t r)
    {
        const auto i = std::size_t(m_at[r]);
        m_at[m_ranks.back()] = std::int32_t(i);
        m_ranks[i] = m_ranks.back();
        m_masks[i] = m_masks.back();
        m_ranks.pop_back();
        m_masks.pop_back();
        m_at[r] = -1;
    }

private:
    std::vector<std::uint32_t> m_ranks;
    std::vector<WheelMask> m_masks;
    std::vector<std::int32_t> m_at;
};

class Shrinker {
public:
    Shrinker(const WheelShape& shape, const WheelSets& start, std::uint64_t seed, int tabuLeast,
             int tabuMost)
        : m_s(shape), m_full(lowMask(shape.v)), m_rng(seed), m_tabuLeast(tabuLeast),
          m_tabuSpread(std::max(tabuMost - tabuLeast, 0) + 1),
          m_counts(std::size_t(binomial(shape.v, shape.m)), 0), m_sum(m_counts.size(), 0),
          m_uncovered(m_counts.size())
    {
        // Ranks stay below the count of m-subsets, so larger binomials
        // are never summed.
        m_binomial.resize(64 * MaxPick);
        for (int n = 0; n < 64; ++n)
            for (int r = 0; r < MaxPick; ++r)
                m_binomial[std::size_t(n * MaxPick + r)] = std::uint32_t(std::min<std::int64_t>(
                    binomial(n, r), std::numeric_limits<std::uint32_t>::max()));
        // The unmet m-subsets are listed once the start is in, so that a
        // large start does not first list every m-subset.
        m_row = std::size_t(shape.v);
        m_holderWords = (start.size() + 63) / 64;
        m_holders.assign(64 * m_holderWords, 0);
        m_loading = true;
        for (WheelMask set : start)
            append(set);
        m_loading = false;
        for (std::uint32_t r = 0; r < m_counts.size(); ++r)
            if (m_counts[r] == 0)
                m_uncovered.insert(r, subsetUnrank(r, m_s.v, m_s.m));
    }

    const WheelSets& sets() const { return m_sets; }
    std::size_t uncovered() const { return m_uncovered.size(); }

    // One tabu move; false when there is nothing to move.
    bool step()
    {
        ++m_moves;
        const WheelMask target = m_uncovered.mask(m_rng.below(std::uint32_t(m_uncovered.size())));
        std::int64_t bestDelta = std::numeric_limits<std::int64_t>::max();
        std::size_t pick = 0;
        WheelMask pickX = 0, pickY = 0;
        int ties = 0;
        // With t = m and few unmet, the unmet ones through the target are
        // fewer to look at than each set's (t-1)-subsets.
        const bool fromList =
            plain() && m_uncovered.size() <= std::size_t(4 * binomial(m_s.k, m_s.t - 1));
        if (fromList || !plain())
            listNearTarget(target);
        listMeetingTarget(target);
        for (const std::size_t i : m_meeting) {
            const WheelMask set = m_sets[i];
            if (!plain())
                sieveFor(i, target);
            for (WheelMask ys = target & ~set; ys; ys &= ys - 1) {
                const WheelMask y = ys & (~ys + 1);
                const bool barred = m_tabu[i * m_row + std::size_t(std::countr_zero(y))] > m_moves;
                if (plain())
                    unmetThrough(set, y, fromList);
                else
                    tradesFor(i, y);
                for (WheelMask xs = set & ~target; xs; xs &= xs - 1) {
                    const WheelMask x = xs & (~xs + 1);
                    const std::int64_t delta = plain() ? plainDelta(i, x) : tradeDelta(x);
                    if (barred && std::int64_t(m_uncovered.size()) + delta >= m_bestHere)
                        continue;
                    if (delta < bestDelta) {
                        bestDelta = delta;
                        pick = i;
                        pickX = x;
                        pickY = y;
                        ties = 1;
                    } else if (delta == bestDelta && m_rng.below(std::uint32_t(++ties)) == 0) {
                        pick = i;
                        pickX = x;
                        pickY = y;
                    }
                }
            }
        }
        if (ties == 0) {
            // No set is one trade away: one that meets the subset most
            // moves a step towards it.
            if (m_sets.empty())
                return false;
            int most = -1;
            for (std::size_t i = 0; i < m_sets.size(); ++i) {
                const int meet = bitsIn(m_sets[i] & target);
                if (meet > most) {
                    most = meet;
                    pick = i;
                    ties = 1;
                } else if (meet == most && m_rng.below(std::uint32_t(++ties)) == 0) {
                    pick = i;
                }
            }
            pickX = randomBit(m_sets[pick] & ~target);
            pickY = randomBit(target & ~m_sets[pick]);
        }
        move(pick, pickX, pickY);
        m_tabu[pick * m_row + std::size_t(std::countr_zero(pickX))] =
            m_moves + m_tabuLeast + m_rng.below(std::uint32_t(m_tabuSpread));
        m_bestHere = std::min<std::int64_t>(m_bestHere, std::int64_t(m_uncovered.size()));
        return true;
    }

    // Drops the set whose loss leaves the fewest m-subsets unmet.
    void dropWeakest()
    {
        std::size_t pick = 0;
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        int ties = 0;
        for (std::size_t i = 0; i < m_sets.size(); ++i) {
            std::int64_t l = 0;
            forEachMet(m_sets[i], [&](std::uint32_t r) { l += m_counts[r] == 1; });
            if (l < least) {
                least = l;
                pick = i;
                ties = 1;
            } else if (l == least && m_rng.below(std::uint32_t(++ties)) == 0) {
                pick = i;
            }
        }
        // The last set takes the dropped one's place.
        const WheelSets rest = [&] {
            WheelSets s = m_sets;
            s[pick] = s.back();
            s.pop_back();
            return s;
        }();
        while (!m_sets.empty())
            removeLast();
        for (WheelMask set : rest)
            append(set);
        m_bestHere = std::numeric_limits<std::int64_t>::max();
    }

    std::int64_t moves() const { return m_moves; }

private:
    bool plain() const { return m_s.m == m_s.t; }

    WheelMask randomBit(WheelMask x)
    {
        for (int r = int(m_rng.below(std::uint32_t(std::popcount(x)))); r > 0; --r)
            x &= x - 1;
        return x & (~x + 1);
    }

    template <typename F> void forEachMet(WheelMask set, F&& f)
    {
        forEachCoveredSubset(set, m_full, m_s.t, m_s.k, m_s.m, m_inner, m_outer,
                             [this, &f](WheelMask d) { f(rank(d)); });
    }

    // With t = m each set meets only its own t-subsets, and the loss of a
    // number is kept per set: the t-subsets met by that set alone that
    // hold the number. m_sum holds the sum of the indices of the sets
    // meeting each subset, which names the one set when it is alone.
    void lossAdd(std::size_t i, WheelMask subset, int d)
    {
        for (; subset; subset &= subset - 1)
            m_loss[i * m_row + std::size_t(std::countr_zero(subset))] += d;
    }
    // Otherwise each set counts the m-subsets only it meets in exactly t
    // numbers (the only ones a trade can lose), by each number x of the
    // set they hold and by x with each number y outside it, so that a
    // trade's loss is two look-ups; gains are judged against the list of
    // unmet m-subsets.
    void aloneAdd(std::size_t i, WheelMask subset, int d)
    {
        if (i == m_moving)
            return;
        const WheelMask set = m_sets[i];
        if (fewBits(subset & set) != m_s.t)
            return;
        const auto v = std::size_t(m_s.v);
        for (WheelMask xs = subset & set; xs; xs &= xs - 1) {
            const std::size_t at = i * v + std::size_t(std::countr_zero(xs));
            m_loseAny[at] += d;
            for (WheelMask ys = subset & ~set; ys; ys &= ys - 1)
                m_loseWith[at * v + std::size_t(std::countr_zero(ys))] += d;
        }
    }
    void meet(std::uint32_t r, WheelMask subset, std::size_t i)
    {
        const std::uint16_t before = m_counts[r]++;
        if (before == 0 && !m_loading)
            m_uncovered.erase(r);
        if (plain()) {
            // Only the set's own numbers name the loss.
            if (before == 0)
                lossAdd(i, subset, 1);
            else if (before == 1)
                lossAdd(std::size_t(m_sum[r]), subset, -1);
        } else if (before == 0) {
            aloneAdd(i, subset, 1);
        } else if (before == 1) {
            aloneAdd(std::size_t(m_sum[r]), subset, -1);
        }
        m_sum[r] += std::uint32_t(i);
    }
    void unmeet(std::uint32_t r, WheelMask subset, std::size_t i)
    {
        const std::uint16_t after = --m_counts[r];
        if (after == 0)
            m_uncovered.insert(r, subset);
        m_sum[r] -= std::uint32_t(i);
        if (plain()) {
            if (after == 0)
                lossAdd(i, subset, -1);
            else if (after == 1)
                lossAdd(std::size_t(m_sum[r]), subset, 1);
        } else if (after == 0) {
            aloneAdd(i, subset, -1);
        } else if (after == 1) {
            aloneAdd(std::size_t(m_sum[r]), subset, 1);
        }
    }

    void append(WheelMask set)
    {
        const std::size_t i = m_sets.size();
        m_sets.push_back(set);
        hold(i, set, true);
        m_loss.resize(m_sets.size() * m_row, 0);
        m_tabu.resize(m_sets.size() * m_row, 0);
        if (!plain()) {
            m_loseAny.resize(m_sets.size() * std::size_t(m_s.v), 0);
            m_loseWith.resize(m_sets.size() * std::size_t(m_s.v * m_s.v), 0);
        }
        forEachCoveredSubset(set, m_full, m_s.t, m_s.k, m_s.m, m_inner, m_outer,
                             [this, i](WheelMask d) { meet(rank(d), d, i); });
    }
    void removeLast()
    {
        const std::size_t i = m_sets.size() - 1;
        const WheelMask set = m_sets[i];
        forEachCoveredSubset(set, m_full, m_s.t, m_s.k, m_s.m, m_inner, m_outer,
                             [this, i](WheelMask d) { unmeet(rank(d), d, i); });
        hold(i, set, false);
        m_sets.pop_back();
        if (!plain()) {
            m_loseAny.resize(m_sets.size() * std::size_t(m_s.v));
            m_loseWith.resize(m_sets.size() * std::size_t(m_s.v * m_s.v));
        }
        m_loss.resize(m_sets.size() * m_row);
        m_tabu.resize(m_sets.size() * m_row);
        std::fill(m_tabu.begin(), m_tabu.end(), 0);
    }

    // With t = m: the (t-1)-subsets A of the set such that A and y make
    // an unmet t-subset, so that each x the set might give up for y is
    // judged by bit tests alone.
    void unmetThrough(WheelMask set, WheelMask y, bool fromList)
    {
        m_unmet.clear();
        if (fromList) {
            for (WheelMask d : m_nearBy[std::size_t(std::countr_zero(y))])
                if ((d & ~(set | y)) == 0)
                    m_unmet.push_back(d & ~y);
            return;
        }
        listSubsets(set, m_s.t - 1, m_inner);
        for (WheelMask a : m_inner)
            if (m_counts[rank(a | y)] == 0)
                m_unmet.push_back(a);
    }
    std::int64_t plainDelta(std::size_t i, WheelMask x) const
    {
        std::int64_t delta = m_loss[i * m_row + std::size_t(std::countr_zero(x))];
        for (WheelMask a : m_unmet)
            delta -= (a & x) == 0;
        return delta;
    }

    std::uint32_t rank(WheelMask d) const
    {
        std::uint32_t r = 0;
        for (int i = 1; d; d &= d - 1, ++i)
            r += m_binomial[std::size_t(std::countr_zero(d)) * MaxPick + std::size_t(i)];
        return r;
    }

    void recountAlone(std::size_t i)
    {
        m_moving = NotMoving;
        const auto v = std::size_t(m_s.v);
        std::fill_n(m_loseAny.begin() + std::ptrdiff_t(i * v), v, 0);
        std::fill_n(m_loseWith.begin() + std::ptrdiff_t(i * v * v), v * v, 0);
        forEachCoveredSubset(m_sets[i], m_full, m_s.t, m_s.k, m_s.m, m_inner, m_outer,
                             [this, i](WheelMask d) {
                                 if (m_counts[rank(d)] == 1)
                                     aloneAdd(i, d, 1);
                             });
    }

    // The sets meeting the target in t - 1 numbers, in order: the counts
    // of the target's numbers each set holds are summed bit-sliced over
    // the sets holding each number, 64 sets a word.
    void listMeetingTarget(WheelMask target)
    {
        m_meeting.clear();
        const std::size_t words = (m_sets.size() + 63) / 64;
        const int want = m_s.t - 1;
        if (fewBits(target) > 7) {
            for (std::size_t i = 0; i < m_sets.size(); ++i)
                if (bitsIn(m_sets[i] & target) == want)
                    m_meeting.push_back(i);
            return;
        }
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t p0 = 0, p1 = 0, p2 = 0;
            for (WheelMask ys = target; ys; ys &= ys - 1) {
                const std::uint64_t x =
                    m_holders[std::size_t(std::countr_zero(ys)) * m_holderWords + w];
                const std::uint64_t c0 = p0 & x;
                p0 ^= x;
                p2 |= p1 & c0;
                p1 ^= c0;
            }
            std::uint64_t hit =
                ((want & 1) ? p0 : ~p0) & ((want & 2) ? p1 : ~p1) & ((want & 4) ? p2 : ~p2);
            if (w + 1 == words && m_sets.size() % 64 != 0)
                hit &= (std::uint64_t(1) << (m_sets.size() % 64)) - 1;
            for (; hit; hit &= hit - 1)
                m_meeting.push_back(w * 64 + std::size_t(std::countr_zero(hit)));
        }
    }
    void hold(std::size_t i, WheelMask numbers, bool on)
    {
        const std::uint64_t bit = std::uint64_t(1) << (i % 64);
        for (; numbers; numbers &= numbers - 1) {
            std::uint64_t& word =
                m_holders[std::size_t(std::countr_zero(numbers)) * m_holderWords + i / 64];
            word = on ? word | bit : word & ~bit;
        }
    }

    // Only unmet m-subsets that share a number with the target can be
    // gained by a move towards it; they are listed by each number of the
    // target they hold, so that a set looks only at those holding a number
    // it lacks (with t = m, those through the number it would take).
    void listNearTarget(WheelMask target)
    {
        for (WheelMask ys = target; ys; ys &= ys - 1)
            m_nearBy[std::size_t(std::countr_zero(ys))].clear();
        for (WheelMask d : m_uncovered.masks())
            for (WheelMask ys = d & target; ys; ys &= ys - 1)
                m_nearBy[std::size_t(std::countr_zero(ys))].push_back(d);
    }

    // With t < m: the unmet m-subsets set i might gain by a trade towards
    // `target`, those that meet the set in t - 1 and hold a number the set
    // lacks of the target, each once. (What it might lose is counted as it
    // changes.)
    void sieveFor(std::size_t i, WheelMask target)
    {
        const WheelMask set = m_sets[i];
        m_mayGain.clear();
        WheelMask earlier = 0;
        for (WheelMask ys = target & ~set; ys; ys &= ys - 1) {
            const WheelMask y = ys & (~ys + 1);
            for (WheelMask d : m_nearBy[std::size_t(std::countr_zero(y))])
                if ((d & earlier) == 0 && fewBits(d & set) == m_s.t - 1)
                    m_mayGain.push_back(d);
            earlier |= y;
        }
    }
    // For set i taking y, what each number x it might give up would gain:
    // the unmet ones that hold y and not x.
    void tradesFor(std::size_t i, WheelMask y)
    {
        const WheelMask set = m_sets[i];
        std::fill(std::begin(m_gainBut), std::end(m_gainBut), 0);
        m_gain = 0;
        m_trade = i;
        m_tradeY = std::countr_zero(y);
        for (WheelMask d : m_mayGain)
            if ((d & y) != 0) {
                ++m_gain;
                for (WheelMask xs = d & set; xs; xs &= xs - 1)
                    ++m_gainBut[std::countr_zero(xs)];
            }
    }
    // Those met by the set alone in exactly t numbers are lost with x
    // unless they hold y.
    std::int64_t tradeDelta(WheelMask x) const
    {
        const int b = std::countr_zero(x);
        const std::size_t at = m_trade * std::size_t(m_s.v) + std::size_t(b);
        const int lose =
            m_loseAny[at] - m_loseWith[at * std::size_t(m_s.v) + std::size_t(m_tradeY)];
        return lose - (m_gain - m_gainBut[b]);
    }

    void move(std::size_t i, WheelMask x, WheelMask y)
    {
        // Which m-subsets the moving set meets alone in exactly t numbers
        // changes with more than those it gains or loses: they are counted
        // afresh.
        if (!plain())
            m_moving = i;
        const WheelMask rest = m_sets[i] & ~x;
        listSubsets(rest, m_s.t - 1, m_inner);
        listSubsets(m_full & ~m_sets[i] & ~y, m_s.m - m_s.t, m_outer);
        for (WheelMask a : m_inner)
            for (WheelMask b : m_outer)
                unmeet(rank(a | b | x), plain() ? a | x : a | b | x, i);
        for (WheelMask a : m_inner)
            for (WheelMask b : m_outer)
                meet(rank(a | b | y), plain() ? a | y : a | b | y, i);
        m_sets[i] = rest | y;
        hold(i, x, false);
        hold(i, y, true);
        if (!plain())
            recountAlone(i);
    }

    WheelShape m_s;
    WheelMask m_full;
    RandomEngine m_rng;
    int m_tabuLeast, m_tabuSpread;
    std::vector<std::uint16_t> m_counts;
    std::vector<std::uint32_t> m_sum; // the sum of the indices of the sets meeting each m-subset
    SubsetList m_uncovered;
    // By set and number x, and by set, x and y (see aloneAdd).
    std::vector<std::int32_t> m_loseAny, m_loseWith;
    std::size_t m_trade = 0;
    static constexpr std::size_t NotMoving = std::numeric_limits<std::size_t>::max();
    std::size_t m_moving = NotMoving; // the set whose counts are redone after its move
    int m_tradeY = 0;
    bool m_loading = false;
    int m_gainBut[64] = {};
    int m_gain = 0;
    WheelSets m_sets;
    // By set and number, v numbers a set: kept short, as each candidate
    // set of a move reads them.
    std::size_t m_row = 0;
    std::vector<std::int32_t> m_loss;
    std::vector<std::int64_t> m_tabu;
    std::int64_t m_moves = 0;
    std::int64_t m_bestHere = std::numeric_limits<std::int64_t>::max();
    std::vector<WheelMask> m_inner, m_outer, m_unmet, m_mayGain;
    std::vector<WheelMask> m_nearBy[64]; // by a number of the target (see listNearTarget)
    // Bit i of word w of number x's row: set 64 w + i holds x. A wheel
    // never grows past its start.
    std::size_t m_holderWords = 0;
    std::vector<std::uint64_t> m_holders;
    std::vector<std::size_t> m_meeting;
    std::vector<std::uint32_t> m_binomial; // C(n, r) by n * MaxPick + r
};

} // namespace

WheelSets shrinkAtFixedSize(const WheelShape& shape, const WheelSets& start, std::uint64_t seed,
                            const FixedSizeLimits& limits)
{
    WheelSets best = start;
    if (start.size() <= 1 || int(start.size()) <= limits.stopAt || shape.t > shape.k)
        return best;
    Shrinker s(shape, start, seed, limits.tabuLeast, limits.tabuMost);
    if (s.uncovered() > 0)
        return best;
    s.dropWeakest();
    while (true) {
        if (s.uncovered() == 0) {
            best = s.sets();
            if (limits.found)
                limits.found(best);
            if (int(best.size()) <= std::max(limits.stopAt, 1))
                return best;
            s.dropWeakest();
            continue;
        }
        if ((s.moves() & 255) == 0 && limits.stopped && limits.stopped())
            return best;
        if (limits.maxMoves > 0 && s.moves() >= limits.maxMoves)
            return best;
        if (!s.step())
            return best;
    }
}
