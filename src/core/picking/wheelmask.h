#pragma once

#include <cstdint>
#include <vector>

// One set of a wheel over the positions 1..v of the chosen numbers: bit i
// stands for position i + 1, so v is at most 64.
using WheelMask = std::uint64_t;
using WheelSets = std::vector<WheelMask>;

// A wheel's shape: sets of k drawn from v numbers, guaranteeing "t if m":
// every m of the v numbers meet some set in at least t.
struct WheelShape {
    int v = 0;
    int k = 0;
    int t = 0;
    int m = 0;

    friend bool operator==(const WheelShape&, const WheelShape&) = default;
};
