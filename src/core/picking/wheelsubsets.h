#pragma once

#include "core/picking/wheelmask.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Subsets of the positions 0..v-1 as the wheel searches use them (the
// verifier has its own walk, so that a slip here cannot pass a check).

// C(n, r) for n, r up to 64, saturated far above any table size; 0 when
// r < 0 or r > n.
std::int64_t binomial(int n, int r);

// The combinatorial number system: the subsetRank of a subset among all listSubsets
// of its size of 0..v-1, and back.
std::uint32_t subsetRank(WheelMask d);
WheelMask subsetUnrank(std::uint32_t r, int v, int m);

WheelMask lowMask(int v);

// Every r-subset of the set bits of `from`, as masks, into `out`.
void listSubsets(WheelMask from, int r, std::vector<WheelMask>& out);

// Calls f(subset) for every m-subset of `full` that meets `set` (a k-subset
// of it) in t numbers or more: the draws a set of a wheel covers. `inner`
// and `outer` are the caller's scratch, kept so that no call allocates.
template <typename F>
void forEachCoveredSubset(WheelMask set, WheelMask full, int t, int k, int m,
                          std::vector<WheelMask>& inner, std::vector<WheelMask>& outer, F&& f)
{
    const WheelMask outside = full & ~set;
    for (int j = t; j <= (k < m ? k : m); ++j) {
        listSubsets(set, j, inner);
        listSubsets(outside, m - j, outer);
        for (WheelMask a : inner)
            for (WheelMask b : outer)
                f(a | b);
    }
}

// Some of the numbers 0..n-1 (ranks, orbit numbers), each with its place in
// the list, so that adding, removing and a random pick take constant time.
template <typename T> class IndexedSet {
public:
    explicit IndexedSet(std::size_t n = 0) : m_at(n, -1) {}

    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    T operator[](std::size_t i) const { return m_items[i]; }
    const std::vector<T>& items() const { return m_items; }

    void insert(T x)
    {
        m_at[std::size_t(x)] = std::int32_t(m_items.size());
        m_items.push_back(x);
    }
    void erase(T x)
    {
        const std::int32_t at = m_at[std::size_t(x)];
        const T last = m_items.back();
        m_items[std::size_t(at)] = last;
        m_at[std::size_t(last)] = at;
        m_items.pop_back();
        m_at[std::size_t(x)] = -1;
    }

private:
    std::vector<T> m_items;
    std::vector<std::int32_t> m_at;
};
