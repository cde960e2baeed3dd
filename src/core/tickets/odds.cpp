#include "core/tickets/odds.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>

namespace {

using boost::multiprecision::cpp_int;

cpp_int choose(int n, int r)
{
    if (r < 0 || n < 0 || r > n)
        return 0;
    r = std::min(r, n - r);
    cpp_int c = 1;
    for (int i = 1; i <= r; ++i)
        c = c * (n - r + i) / i; // exact: c * (n-r+i) is i times a binomial
    return c;
}

QString text(const cpp_int& n)
{
    return QString::fromStdString(n.str());
}

// Exact numerator / denominator (both not negative) to `decimals`
// decimals, rounded half up; empty for a denominator of 0.
QString ratioText(const cpp_int& numerator, const cpp_int& denominator, int decimals)
{
    if (denominator == 0)
        return {};
    cpp_int scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const cpp_int scaled = (numerator * scale * 2 + denominator) / (denominator * 2);
    const cpp_int whole = scaled / scale;
    const cpp_int part = scaled % scale;
    QString fraction = text(part);
    fraction = QString(decimals - fraction.size(), QLatin1Char('0')) + fraction;
    return text(whole) + QLatin1Char('.') + fraction;
}

double ratio(const cpp_int& ways, const cpp_int& total)
{
    return total == 0 ? 0 : ways.convert_to<double>() / total.convert_to<double>();
}

struct Outcome {
    int main = 0;
    int second = 0;
    cpp_int ways;
};

// Every result of one set against one draw of `era`, with its ways over
// one common total, both divided by what they share.
std::vector<Outcome> outcomes(const GameRules& rules, const Era& era, int secondPicked,
                              cpp_int& total)
{
    const int k = era.mainCount;
    const int n = era.mainTop;
    const int k2 = poolCount(rules, era, Pool::Second);
    const int n2 = poolRange(rules, era, Pool::Second).size();
    const bool bonus = rules.second == SecondPool::SameDrumBonus && k2 > 0;
    const bool separate = rules.second == SecondPool::SeparateDrum && k2 > 0;
    const int picked = secondPicked < 0 ? k2 : std::min(secondPicked, k2);
    std::vector<Outcome> out;
    for (int m = k; m >= 0; --m) {
        const cpp_int mainWays = choose(k, m) * choose(n - k, k - m);
        const int most = bonus ? std::min(k2, k - m) : (separate ? picked : 0);
        for (int s = most; s >= 0; --s) {
            cpp_int ways = mainWays;
            if (separate)
                ways *= choose(picked, s) * choose(n2 - picked, k2 - s);
            else if (bonus)
                // The bonus numbers come from the n - k numbers left, k - m
                // of them the set's.
                ways *= choose(k - m, s) * choose(n - k - (k - m), k2 - s);
            if (ways != 0)
                out.push_back({m, s, ways});
        }
    }
    total = choose(n, k);
    if (separate)
        total *= choose(n2, k2);
    else if (bonus)
        total *= choose(n - k, k2);
    cpp_int common = total;
    for (const Outcome& o : out)
        common = boost::multiprecision::gcd(common, o.ways);
    if (common > 1) {
        total /= common;
        for (Outcome& o : out)
            o.ways /= common;
    }
    return out;
}

TierOdds oddsOf(int main, int second, const QString& name, int tier, const cpp_int& ways,
                const cpp_int& total)
{
    TierOdds odds;
    odds.main = main;
    odds.second = second;
    odds.name = name;
    odds.tier = tier;
    odds.ways = text(ways);
    odds.total = text(total);
    odds.probability = ratio(ways, total);
    odds.oneIn = ratioText(total, ways, 2);
    return odds;
}

struct ExactTiers {
    cpp_int total;
    // By the table's tier, or by result without tiers, best first.
    std::vector<std::pair<Outcome, int>> tiers;
    cpp_int any;
};

ExactTiers exactTiers(const GameRules& rules, const Era& era, const PrizeTable& table,
                      int secondPicked)
{
    ExactTiers exact;
    const std::vector<Outcome> all = outcomes(rules, era, secondPicked, exact.total);
    if (table.isEmpty()) {
        for (const Outcome& o : all) {
            exact.tiers.push_back({o, -1});
            if (winsWithoutTiers(rules.second, o.main, o.second))
                exact.any += o.ways;
        }
        return exact;
    }
    std::vector<cpp_int> ways(table.tiers.size());
    for (const Outcome& o : all) {
        const int tier = matchTier(table, rules.second, o.main, o.second);
        if (tier >= 0) {
            ways[std::size_t(tier)] += o.ways;
            exact.any += o.ways;
        }
    }
    for (std::size_t t = 0; t < table.tiers.size(); ++t)
        exact.tiers.push_back({{table.tiers[t].main, table.tiers[t].second, ways[t]}, int(t)});
    std::stable_sort(exact.tiers.begin(), exact.tiers.end(), [](const auto& a, const auto& b) {
        return a.first.main != b.first.main ? a.first.main > b.first.main
                                            : a.first.second > b.first.second;
    });
    return exact;
}

QString grouped(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

} // namespace

GameOdds gameOdds(const GameRules& rules, const Era& era, const PrizeTable& tiers, int secondPicked)
{
    const ExactTiers exact = exactTiers(rules, era, tiers, secondPicked);
    GameOdds odds;
    for (const auto& [o, tier] : exact.tiers)
        odds.tiers.push_back(
            oddsOf(o.main, o.second,
                   tier < 0 ? matchesKey(o.main, o.second) : tiers.tiers[std::size_t(tier)].name,
                   tier, o.ways, exact.total));
    odds.anyPrize = oddsOf(0, 0, QStringLiteral("any prize"), -1, exact.any, exact.total);
    return odds;
}

QString oneInText(const TierOdds& odds)
{
    if (odds.oneIn.isEmpty())
        return QStringLiteral("never");
    const qsizetype point = odds.oneIn.indexOf(QLatin1Char('.'));
    const QString whole = grouped(odds.oneIn.left(point));
    const QString part = odds.oneIn.mid(point);
    return QStringLiteral("1 in ") + whole + (part == QLatin1String(".00") ? QString() : part);
}

std::optional<double> expectedPrizeCents(const PrizeTier& tier)
{
    if (tier.cents)
        return double(*tier.cents);
    if (tier.payouts.empty())
        return std::nullopt;
    double sum = 0;
    for (const TierPayout& p : tier.payouts)
        sum += double(p.cents);
    return sum / double(tier.payouts.size());
}

Result<SetValue> expectedReturn(const GameRules& rules, const Era& era, const PrizeTable& tiers,
                                const ValueOptions& options)
{
    if (tiers.isEmpty())
        return Failure::because(QStringLiteral("The expected return needs the game's prize "
                                               "tiers and their amounts."));
    if (!(options.coWinners >= 0) || !std::isfinite(options.coWinners))
        return Failure::because(QStringLiteral("The co-winners are a number of 0 or more."));
    if (options.jackpotCents &&
        (*options.jackpotCents < 0 || *options.jackpotCents > MaxPrizeCents))
        return Failure::because(
            QStringLiteral("The jackpot is an amount from 0 to %1.").arg(MaxPrizeCents / 100));
    const ExactTiers exact = exactTiers(rules, era, tiers, -1);
    SetValue value;
    // Exact while every amount is whole cents: Σ ways × cents over total.
    cpp_int exactCents;
    bool exactSum = true;
    double sum = 0;
    for (std::size_t i = 0; i < exact.tiers.size(); ++i) {
        const auto& [o, t] = exact.tiers[i];
        const PrizeTier& tier = tiers.tiers[std::size_t(t)];
        std::optional<double> cents = expectedPrizeCents(tier);
        bool whole = tier.cents.has_value() || tier.payouts.empty();
        if (i == 0 && options.jackpotCents) {
            cents = double(*options.jackpotCents);
            whole = true;
        }
        if (!cents) {
            value.unpriced.append(tier.name);
            value.tierCents.push_back(0);
            continue;
        }
        double share = 1;
        if (i == 0 && options.coWinners > 0) {
            share = -std::expm1(-options.coWinners) / options.coWinners;
            whole = false;
        }
        const double part = ratio(o.ways, exact.total) * *cents * share;
        value.tierCents.push_back(part);
        sum += part;
        if (whole)
            exactCents += o.ways * cpp_int(qint64(std::llround(*cents)));
        else
            exactSum = false;
    }
    value.expectedCents = sum;
    if (exactSum) {
        // Cents over total, as currency units to 4 decimals.
        value.expected = ratioText(exactCents, exact.total * 100, 4);
    } else {
        value.expected = QString::number(sum / 100, 'f', 4);
    }
    return value;
}
