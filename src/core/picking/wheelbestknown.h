#pragma once

#include "core/picking/wheelmask.h"

#include <optional>

// The smallest wheels known for some shapes, as numbers only: the builder
// stops once it reaches one, and the user sees how far from it a wheel is.
// The size of the smallest known wheel of the shape, when the table has
// the shape.
std::optional<int> bestKnownWheelSize(const WheelShape& shape);
