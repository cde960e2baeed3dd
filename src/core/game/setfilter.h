#pragma once

#include "core/common/result.h"
#include "core/game/game.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class RandomEngine;

// Filters on the main numbers of a set to play, the exact count of the sets
// they keep, and sets picked uniformly among those kept. A filter changes
// which sets are played, never the odds of any one of them; the count shows
// how much of the game the filters leave.

// Sets of `count` numbers from 1 to `top`.
struct SetShape {
    int count = 6;
    int top = 49;

    friend bool operator==(const SetShape&, const SetShape&) = default;
};

// The main pool of the current era of `rules`.
SetShape currentSetShape(const GameRules& rules);

// Every set of the shape: C(top, count).
std::uint64_t setCount(SetShape shape);

// The highest number that counts as low: half the top, rounded down (24 of
// 49).
constexpr int lowLimit(int top)
{
    return top / 2;
}

// The decade of a number: 1-9 is 0, 10-19 is 1, and so on.
constexpr int decadeOf(int number)
{
    return number / 10;
}

// What a set must be; a filter left unset asks nothing. Ranges are
// inclusive (NumberRange low..high).
struct SetFilters {
    std::optional<NumberRange> sum;
    // How many of the numbers are odd, and how many are low (lowLimit).
    std::optional<NumberRange> odd;
    std::optional<NumberRange> low;
    // The longest run of consecutive numbers (4 5 6 is a run of 3) is at
    // most this.
    std::optional<int> longestRun;
    // No decade holds more of the numbers than this.
    std::optional<int> mostInDecade;
    // Numbers every set holds, and numbers none holds.
    QList<int> in;
    QList<int> out;
    // Not the main numbers of any past draw (PastSets).
    bool notPast = false;

    bool any() const;

    friend bool operator==(const SetFilters&, const SetFilters&) = default;
};

// The filters as the command line writes them, one to a word:
// "sum=100-200 odd=3 run<=2 in=7,14 notpast"; the empty text for none.
QString filtersText(const SetFilters& filters);

// A set as a bit per number (bit n for number n, 0..127), for looking sets
// up among the past ones.
using SetMask = std::array<quint64, 2>;
SetMask setMask(std::span<const int> numbers);

// The distinct main-number combinations of every draw of `game` that are
// sets of `shape` (as many numbers, none above its top), sorted.
using PastSets = std::vector<SetMask>;
PastSets pastSets(const Game& game, SetShape shape);

// Refuses a shape no game has and filters no set of it can be asked: a
// range reversed or below 0, odd or low beyond the set's size, a run or a
// decade limit below 1, a number in or out that is not of the shape, a
// number both in and out, more numbers in than a set holds.
Status checkFilters(const SetFilters& filters, SetShape shape);

// Whether `set` (ascending, `shape.count` numbers of 1..top) meets every
// filter; notPast looks it up in `past`.
bool meetsFilters(std::span<const int> set, const SetFilters& filters, SetShape shape,
                  const PastSets& past);

// How many sets of a shape the filters keep, counted exactly.
struct FilterShare {
    SetShape shape;
    SetFilters filters;
    std::uint64_t kept = 0;
    std::uint64_t total = 0;

    double share() const { return total == 0 ? 0.0 : double(kept) / double(total); }
};

// The exact count, by a pass over the numbers in order that keeps, for
// each way of choosing among the numbers so far, only the figures the set
// filters look at (how many chosen, their sum, odd ones, the current run,
// the count in the current decade), then takes away the past sets that
// meet the other filters. 6 of 49 with every filter takes under a
// millisecond; 10 of 99 with every filter at its loosest, the most figures
// any game needs, about a quarter of a second and 25 MB. The reason
// checkFilters gives, if any.
Result<FilterShare> countKeptSets(const SetFilters& filters, SetShape shape,
                                  const PastSets& past = {});

// Picks sets uniformly among the sets of `shape` that meet the filters and
// hold only numbers of `candidates` (all numbers of the shape when empty).
// While kept sets are common it draws uniform sets and keeps the first
// that passes (exactly uniform over the kept ones); when they are rare it
// walks the exact count back from a kept set chosen at random, so every
// pick ends and each kept set is as likely as any other.
class FilteredPicker {
public:
    // How to pick: by the kept share, or always one way (both give every
    // kept set the same chance; a window has no reason to choose).
    enum class Way { ByShare, Draw, WalkBack };

    // Refuses what checkFilters refuses, a number in that is not a
    // candidate, filters that keep no set, and (with a reason that says
    // so) filters keeping sets too rare to find within the memory a walk
    // back needs: never for games up to 6 of 99 or 7 of 50, whatever the
    // filters; for larger ones only when fewer than 1 set in 10 million
    // is kept while the other filters stay loose.
    static Result<FilteredPicker> create(const SetFilters& filters, SetShape shape,
                                         PastSets past = {}, std::span<const int> candidates = {},
                                         Way way = Way::ByShare);
    ~FilteredPicker();
    FilteredPicker(FilteredPicker&&) noexcept;
    FilteredPicker& operator=(FilteredPicker&&) noexcept;

    // The sets it picks among.
    std::uint64_t kept() const;
    // Whether it walks the count back rather than drawing and testing.
    bool walksBack() const;
    // One set, ascending. Fails only when the past sets crowd out nearly
    // every kept one and a million tries find none.
    Result<QList<int>> pick(RandomEngine& random) const;

private:
    struct Data;
    explicit FilteredPicker(std::unique_ptr<Data> data);
    std::unique_ptr<Data> m_data;
};

// Up to this many tries per set, drawing uniform sets and testing them, is
// cheaper than building the table a walk back needs.
constexpr std::uint64_t RejectionTriesLimit = 100000;
// The most memory the tables of a walk back may take.
constexpr std::size_t WalkBackMemoryLimit = std::size_t(256) << 20;

// What the count means for the player: "Keeps 8,123,456 of 13,983,816 sets
// (58.1%); every set kept has the same odds as any other." A filter
// changes which sets are played, never the odds of one; the text says so.
QString filterShareText(const FilterShare& share);
