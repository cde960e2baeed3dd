#pragma once

#include "picking/wheelmask.h"

#include <cstdint>
#include <vector>

// Subsets of the positions 0..v-1 as the wheel searches use them (the
// verifier has its own walk, so that a slip here cannot pass a check).
namespace wheelsubsets {

// C(n, r) for n, r up to 64, saturated far above any table size; 0 when
// r < 0 or r > n.
std::int64_t binomial(int n, int r);

// The combinatorial number system: the rank of a subset among all subsets
// of its size of 0..v-1, and back.
std::uint32_t rank(WheelMask d);
WheelMask unrank(std::uint32_t r, int v, int m);

WheelMask lowMask(int v);

// Every r-subset of the set bits of `from`, as masks, into `out`.
void subsets(WheelMask from, int r, std::vector<WheelMask>& out);

} // namespace wheelsubsets
