#pragma once

#include <QString>

#include <cstdint>

// The distribution functions the analyses test against, from Boost.Math so
// the tails are exact rather than approximated by hand.

// P(X >= x) for X chi-square with `df` degrees of freedom (df >= 1); 1 for
// x <= 0.
double chiSquareUpperTail(double x, int df);

// P(X <= x) and P(X >= x) for X binomial with `trials` draws of chance `p`.
double binomialAtMost(int x, int trials, double p);
double binomialAtLeast(int x, int trials, double p);

// Twice the smaller tail of `x` under binomial(trials, p), at most 1: the
// two-sided p-value of a count.
double binomialTwoSided(int x, int trials, double p);

// P(|X - trials p| > d) for X binomial(trials, p): how often a count lies
// beyond d from its mean by chance alone.
double binomialBeyond(double d, int trials, double p);

// P(Z > z) for a standard normal Z.
double normalUpperTail(double z);

// The z with P(|Z| <= z) = level for a standard normal Z: 1.96 for 0.95.
double normalTwoSidedQuantile(double level);

// C(n, k) exactly; 0 when k < 0 or k > n. Exact while the result fits 64
// bits (every set count of a game: C(99, 10) is about 1.6e13).
std::uint64_t choose(int n, int k);

// C(n, k) as a double, for probabilities.
double chooseReal(int n, int k);

// "p = 0.41", "p = 0.0021", "p < 0.0001": two significant figures.
QString pValueText(double p);
