#pragma once

#include <array>
#include <span>

class DrawDatabase;

// Which figure the statistics hold for each number.
enum class CountMode { DrawsSince = 0, TimesDrawn = 1 };

// Figure of number n at index n (1..TopNumber); index 0 and numbers above
// TopNumber hold 0.
using NumberCounts = std::array<int, 61>;

struct NumberFigure {
    int number = 0;
    int figure = 0;
    friend bool operator==(const NumberFigure&, const NumberFigure&) = default;
};

// Row k (1..TopNumber) is the k-th entry of the list; row 0 and rows above
// TopNumber are (0, 0).
using SortedCounts = std::array<NumberFigure, 61>;

// The figure of every number over the records of `db`.
NumberCounts countNumbers(const DrawDatabase& db, CountMode mode);

// The figures as a list, sorted highest first with the program's tie order,
// or left in number order when `numberOrder` is set.
SortedCounts sortCounts(const NumberCounts& counts, int topNumber, bool numberOrder);

// Sorts rows 1..size-1 of `rows` by figure, highest first: a shell sort and
// then exactly five passes that put equal figures' numbers in ascending order.
// Every ranking in the program (statistics, hot, cold and due) uses it, so
// they agree on ties.
void rankByFigure(std::span<NumberFigure> rows);
