#pragma once

#include "core/game/gamerules.h"

#include <vector>

// Eras read from the draws: where the highest number of a pool changes in a
// way chance cannot explain. A draw of k numbers from a drum of n shows
// nothing above m < n with the chance C(m,k)/C(n,k); a run of N such draws
// with that chance to the power N. A split of the history into two ranges
// is kept when that chance, for the side that stays lower, is below
// EraChance: for a fall the draws after it, for a rise the draws before
// (the numbers above the old top then appear: a rise is plain to see).

constexpr double EraChance = 1e-6;
// Changes of the two pools this many days apart or closer are one change of
// the game's rules.
constexpr int EraMergeDays = 60;
// Draws a stray number is weighed against on either side.
constexpr int StrayWindow = 200;

// One pool of the draws as the search sees it.
struct EraPool {
    // Numbers a draw holds: the main numbers and a bonus from their drum
    // together.
    int count = 0;
    // The drum's lowest number, 0 or 1.
    int low = 1;
    // By draw, oldest first: the highest number the draw holds of this
    // pool; -1 where it holds none.
    std::vector<int> top;
};

// ln(C(big - low + 1, k) / C(small - low + 1, k)) for big >= small: how much
// likelier a draw of k numbers is to stay within small under a drum up to
// small than under one up to big.
double rangeLogRatio(int big, int small, int k, int low);

// log10 of the chance that `draws` draws of k numbers from low..big all stay
// within low..small.
double log10StayBelow(int big, int small, int k, int low, int draws);

// Draws (by index) whose highest number lies above that of every other
// draw within StrayWindow on both sides, where the draws on each side make
// it beyond chance that the drum held it: misprints, not a change of range.
std::vector<int> findStrayDraws(const EraPool& pool);

// The draws (by index) at which the pool's range changes, strongest first
// found, at most `limit` of them, in draw order.
std::vector<int> findRangeChanges(const EraPool& pool, int limit);

// The first draws of the eras after the first, rising: the range changes of
// both pools, each change of one pool merged with a change of the other
// within EraMergeDays (placed where the draws of both are likeliest), and
// the `fixed` starts (the second pool begins or ends) kept as they are,
// taking in changes that close to them. `days` are the draws' Julian days,
// rising.
std::vector<int> planEras(const std::vector<qint64>& days, const EraPool& main,
                          const EraPool& second, const std::vector<int>& mainChanges,
                          const std::vector<int>& secondChanges, const std::vector<int>& fixed);
