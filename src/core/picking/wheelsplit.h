#pragma once

#include "core/picking/wheel.h"

#include <atomic>
#include <chrono>
#include <functional>

// Draws of too many numbers for the search to count their m-subsets are
// split into two parts, each with a wheel of its own.

// Whether the shape's m-subsets are few enough for the search to count.
bool wheelCountable(const WheelShape& shape);

// Whether some split of the shape has two parts that are countable or fit
// in one set.
bool wheelSplittable(const WheelShape& shape);

// Builds the wheel of one part until the deadline, reporting through
// `progress` (which may be empty).
using WheelPartBuild =
    std::function<WheelBuild(const WheelShape& part, const WheelProgressFn& progress,
                             std::chrono::steady_clock::time_point)>;

// A draw of m split over two parts of v1 and v2 numbers puts at least m1 in
// the first or at least m2 = m + 1 - m1 in the second, so a "t if m1" wheel
// on the first part together with a "t if m2" wheel on the second is a
// "t if m" wheel on all v. The split is one whose first part may hold a
// Steiner system, else the one whose short trial wheels come out smallest;
// the parts' sets are topped up to k numbers from outside the part when
// the part is smaller than a set. Empty when no split fits.
WheelBuild buildSplitWheel(const WheelShape& shape, const std::atomic<bool>* cancel,
                           const WheelProgressFn& progress,
                           std::chrono::steady_clock::time_point deadline,
                           const WheelPartBuild& buildPart);
