#include "core/analysis/chance.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/binomial.hpp>

#include <algorithm>
#include <cmath>

double chiSquareUpperTail(double x, int df)
{
    if (df < 1 || !(x > 0))
        return 1.0;
    if (std::isinf(x))
        return 0.0;
    const boost::math::chi_squared_distribution<double> chi(df);
    return boost::math::cdf(boost::math::complement(chi, x));
}

double binomialAtMost(int x, int trials, double p)
{
    if (x < 0)
        return 0.0;
    if (x >= trials)
        return 1.0;
    const boost::math::binomial_distribution<double> bin(trials, p);
    return boost::math::cdf(bin, x);
}

double binomialAtLeast(int x, int trials, double p)
{
    if (x <= 0)
        return 1.0;
    if (x > trials)
        return 0.0;
    const boost::math::binomial_distribution<double> bin(trials, p);
    return boost::math::cdf(boost::math::complement(bin, x - 1));
}

double binomialTwoSided(int x, int trials, double p)
{
    return std::min(1.0,
                    2.0 * std::min(binomialAtMost(x, trials, p), binomialAtLeast(x, trials, p)));
}

double binomialBeyond(double d, int trials, double p)
{
    const double mean = trials * p;
    // Strictly beyond: below mean - d, or above mean + d.
    const int below = int(std::ceil(mean - d)) - 1;
    const int above = int(std::floor(mean + d)) + 1;
    return binomialAtMost(below, trials, p) + binomialAtLeast(above, trials, p);
}

double normalUpperTail(double z)
{
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

double normalTwoSidedQuantile(double level)
{
    const boost::math::normal_distribution<double> normal;
    return boost::math::quantile(normal, 0.5 + level / 2);
}

std::uint64_t choose(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    std::uint64_t c = 1;
    // Each partial product is itself a binomial coefficient, so the
    // division is exact.
    for (int i = 1; i <= k; ++i)
        c = c * std::uint64_t(n - k + i) / std::uint64_t(i);
    return c;
}

double chooseReal(int n, int k)
{
    if (k < 0 || k > n)
        return 0.0;
    return boost::math::binomial_coefficient<double>(unsigned(n), unsigned(k));
}

QString pValueText(double p)
{
    if (p < 0.0001)
        return QStringLiteral("p < 0.0001");
    return QStringLiteral("p = ") + QString::number(p, 'g', 2);
}
