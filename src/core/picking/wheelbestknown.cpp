#include "core/picking/wheelbestknown.h"

#include <algorithm>
#include <iterator>

namespace {

struct Known {
    WheelShape shape;
    int size;
};

// "t if t" wheels are covering designs C(v, k, t); the figures are the
// upper bounds of the La Jolla Covering Repository. The one "t if m" wheel
// is a Steiner system S(3,6,22) of 77 sets on 22 of the numbers with 86
// sets on the other 27 (a draw puts 3 in the first part or 4 in the
// second); that second part is in the table too, so that its build stops
// once it has 86 sets.
constexpr Known Table[] = {
    {{7, 6, 5, 5}, 6},    {{8, 6, 4, 4}, 7},    {{26, 6, 3, 3}, 130}, {{38, 6, 3, 3}, 510},
    {{49, 6, 3, 6}, 163}, {{27, 6, 3, 4}, 86},

    {{10, 6, 3, 3}, 10},  {{11, 6, 3, 3}, 11},  {{12, 6, 3, 3}, 15},  {{13, 6, 3, 3}, 21},
    {{14, 6, 3, 3}, 25},  {{15, 6, 3, 3}, 31},  {{16, 6, 3, 3}, 38},  {{17, 6, 3, 3}, 44},
    {{18, 6, 3, 3}, 48},  {{19, 6, 3, 3}, 60},  {{20, 6, 3, 3}, 71},  {{21, 6, 3, 3}, 77},
    {{22, 6, 3, 3}, 77},  {{23, 6, 3, 3}, 104}, {{24, 6, 3, 3}, 116}, {{25, 6, 3, 3}, 130},

    {{10, 6, 4, 4}, 20},  {{11, 6, 4, 4}, 32},  {{12, 6, 4, 4}, 41},  {{13, 6, 4, 4}, 66},
    {{14, 6, 4, 4}, 80},  {{15, 6, 4, 4}, 117}, {{16, 6, 4, 4}, 152}, {{17, 6, 4, 4}, 188},
    {{18, 6, 4, 4}, 236}, {{19, 6, 4, 4}, 325}, {{20, 6, 4, 4}, 382}, {{21, 6, 4, 4}, 484},
    {{22, 6, 4, 4}, 580}, {{23, 6, 4, 4}, 716}, {{24, 6, 4, 4}, 784}, {{25, 6, 4, 4}, 992},

    {{10, 5, 3, 3}, 17},  {{11, 5, 3, 3}, 20},  {{12, 5, 3, 3}, 29},  {{13, 5, 3, 3}, 34},
    {{14, 5, 3, 3}, 43},  {{15, 5, 3, 3}, 55},  {{16, 5, 3, 3}, 65},  {{17, 5, 3, 3}, 68},
    {{18, 5, 3, 3}, 94},  {{19, 5, 3, 3}, 108}, {{20, 5, 3, 3}, 133}, {{21, 5, 3, 3}, 151},
    {{22, 5, 3, 3}, 172}, {{23, 5, 3, 3}, 187}, {{24, 5, 3, 3}, 231}, {{25, 5, 3, 3}, 256},
};

} // namespace

std::optional<int> bestKnownWheelSize(const WheelShape& shape)
{
    const auto it = std::find_if(std::begin(Table), std::end(Table),
                                 [&](const Known& k) { return k.shape == shape; });
    if (it == std::end(Table))
        return std::nullopt;
    return it->size;
}
