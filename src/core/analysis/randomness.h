#pragma once

#include "core/common/result.h"
#include "core/game/period.h"

#include <QDate>
#include <QString>

#include <vector>

// Whether one pool's history departs from chance over a period: the number
// counts, each number's distance from its expected count, the gaps between
// a number's appearances, and the pairs drawn together, each against what a
// fair draw gives.

// A p-value below this is a departure. The pairs take it over all pairs at
// once (Bonferroni: each pair must reach DepartureLevel / pairs).
constexpr double DepartureLevel = 0.05;
// The most and least frequent pairs listed.
constexpr int ListedPairs = 10;
// Below this many expected appearances a number, the counts test says
// little and the summary says so.
constexpr double FewestExpected = 5.0;

// The draws tested. A period may hold eras that draw the pool from other
// ranges or in other numbers; their draws give each number another chance,
// so only the draws under the shape of the period's last draw of the pool
// (its range and how many a draw holds) are tested, and the others are
// counted as left out.
struct TestedDraws {
    NumberRange range;
    int perDraw = 0;
    int draws = 0;
    // Draws of the period under another shape of the pool.
    int leftOut = 0;
    // Draws of the period whose era did not draw the pool at all.
    int withoutPool = 0;
    QDate first;
    QDate last;
};

// The chi-square test of the number counts. Within a draw the numbers are
// drawn without replacement, so the counts are not independent: Pearson's
// statistic then has mean n - k rather than n - 1, and is scaled by
// (n - 1) / (n - k) before it meets the chi-square distribution with n - 1
// degrees of freedom (n numbers in the range, k drawn each time).
struct CountTest {
    // By number from range.low.
    std::vector<int> counts;
    // Every number's expected count, N k / n, and its standard deviation,
    // sqrt(N p (1 - p)) with p = k / n: a count is binomial(N, p).
    double expected = 0;
    double sd = 0;
    double pearson = 0;
    double corrected = 0;
    int df = 0;
    double p = 1;
    // False when every draw holds every number (n = k): nothing varies.
    bool testable = false;
};

struct NumberDeviation {
    int number = 0;
    int count = 0;
    // (count - expected) / sd.
    double z = 0;
};

// The numbers further than 2 and 3 standard deviations from their expected
// count (strictly), farthest first, and how many numbers chance alone puts
// there: n times the exact binomial probability of such a count.
struct Deviations {
    std::vector<NumberDeviation> beyond2;
    std::vector<NumberDeviation> beyond3;
    double expected2 = 0;
    double expected3 = 0;
};

// Gap lengths from..to in draws (to 0: from on).
struct GapBin {
    int from = 1;
    int to = 1;
    int observed = 0;
    double expected = 0;
};

// The gaps between a number's appearances: the draws from one appearance
// to the next, over every number, against the geometric lengths chance
// gives. In a window of N draws a gap of j draws fits N - j times, so the
// expected share of gaps of length j is proportional to (N - j) q^(j-1),
// q = 1 - k / n. Lengths are binned one to a bin while each bin expects 5
// gaps or more, the rest in one open bin, and Pearson's chi-square over the
// bins meets the chi-square distribution with bins - 1 degrees of freedom.
// Gaps of different numbers are treated as independent, which they nearly
// are; the p-value is therefore close to exact rather than exact.
struct GapTest {
    std::vector<GapBin> bins;
    int gaps = 0;
    int longest = 0;
    double meanGap = 0;
    double expectedMeanGap = 0;
    double chiSquare = 0;
    int df = 0;
    double p = 1;
    // False with fewer than two bins (too few gaps), or when every draw
    // holds every number.
    bool testable = false;
};

struct PairFigure {
    int first = 0;
    int second = 0;
    int count = 0;
    double z = 0;
    // Two-sided exact binomial p-value of the count (twice the smaller
    // tail): a pair is drawn together with chance k(k-1) / (n(n-1)) each
    // draw.
    double p = 1;

    friend bool operator==(const PairFigure&, const PairFigure&) = default;
};

// How often each pair of numbers was drawn together.
struct PairTest {
    NumberRange range;
    // range.size() rows and columns, by number from range.low; symmetric,
    // with 0 on the diagonal: what a heat map paints.
    std::vector<int> matrix;
    int pairs = 0;
    double expected = 0;
    double sd = 0;
    // The most frequent first, and the least frequent first; ties in
    // number order.
    std::vector<PairFigure> most;
    std::vector<PairFigure> least;
    // The pairs beyond chance after Bonferroni's correction over all
    // pairs, most extreme first.
    std::vector<PairFigure> beyondChance;
    // What each pair's p-value must fall below: DepartureLevel / pairs.
    double pairLevel = 0;
    // False with one number a draw.
    bool testable = false;

    int count(int a, int b) const;
};

struct RandomnessReport {
    Pool pool = Pool::Main;
    // As asked; `tested` says which draws it held.
    Period period;
    TestedDraws tested;
    CountTest counts;
    Deviations deviations;
    GapTest gaps;
    PairTest pairs;
    // Whether any test departs from chance at DepartureLevel.
    bool departs = false;
    // "Nothing here departs from chance (p = 0.41)."
    QString summary;
    // "6 numbers from 1 to 49 in 1234 draws, 2001-01-03 to 2020-06-10; 300
    // draws under other rules left out."
    QString coverage;
};

// The tests over the draws of `period`. Refuses a second pool the game
// does not have, and a period without draws of the pool.
Result<RandomnessReport> analyseRandomness(const Game& game, Pool pool, const Period& period);
