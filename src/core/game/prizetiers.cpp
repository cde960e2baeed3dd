#include "core/game/prizetiers.h"

#include <algorithm>

namespace {

bool better(const PrizeTier& a, const PrizeTier& b)
{
    return a.main != b.main ? a.main > b.main : a.second > b.second;
}

} // namespace

int PrizeTable::find(int main, int second) const
{
    for (std::size_t i = 0; i < tiers.size(); ++i)
        if (tiers[i].main == main && tiers[i].second == second)
            return int(i);
    return -1;
}

void sortTiers(PrizeTable& table)
{
    std::stable_sort(table.tiers.begin(), table.tiers.end(), better);
}

Status checkPrizeTable(const PrizeTable& table)
{
    if (table.tiers.size() > std::size_t(MaxPrizeTiers))
        return Failure::because(
            QStringLiteral("A game has at most %1 prize tiers.").arg(MaxPrizeTiers));
    for (std::size_t i = 0; i < table.tiers.size(); ++i) {
        const PrizeTier& tier = table.tiers[i];
        const QString which = QStringLiteral("Prize tier %1").arg(i + 1);
        if (tier.main < 0 || tier.main > MaxMainCount || tier.second < 0 ||
            tier.second > MaxSecondCount)
            return Failure::because(
                QStringLiteral("%1 asks for %2 main and %3 second-pool matches; a tier asks for "
                               "0 to %4 and 0 to %5.")
                    .arg(which)
                    .arg(tier.main)
                    .arg(tier.second)
                    .arg(MaxMainCount)
                    .arg(MaxSecondCount));
        if (table.find(tier.main, tier.second) != int(i))
            return Failure::because(QStringLiteral("%1 has the matches %2 of a tier above it.")
                                        .arg(which, matchesKey(tier.main, tier.second)));
        if (tier.name.trimmed().isEmpty() || tier.name.size() > MaxTierNameLength ||
            tier.name.contains(QLatin1Char('\n')) || tier.name.contains(QLatin1Char('\r')))
            return Failure::because(
                QStringLiteral("%1 needs a name of one line, up to %2 characters.")
                    .arg(which)
                    .arg(MaxTierNameLength));
        if (tier.cents && (*tier.cents < 0 || *tier.cents > MaxPrizeCents))
            return Failure::because(QStringLiteral("%1 (%2) pays outside 0 to %3.")
                                        .arg(which, tier.name)
                                        .arg(MaxPrizeCents / 100));
        if (tier.kind == PrizeKind::Fixed && !tier.payouts.empty())
            return Failure::because(
                QStringLiteral("%1 (%2) has a fixed prize and amounts per draw.")
                    .arg(which, tier.name));
        if (tier.payouts.size() > std::size_t(MaxTierPayouts))
            return Failure::because(QStringLiteral("%1 (%2) has more than %3 amounts per draw.")
                                        .arg(which, tier.name)
                                        .arg(MaxTierPayouts));
        for (std::size_t p = 0; p < tier.payouts.size(); ++p) {
            const TierPayout& payout = tier.payouts[p];
            if (!isGameDate(QDate::fromJulianDay(payout.day)) ||
                (p > 0 && payout.day <= tier.payouts[p - 1].day) || payout.cents < 0 ||
                payout.cents > MaxPrizeCents)
                return Failure::because(
                    QStringLiteral("%1 (%2): the amounts per draw are not one a day, in date "
                                   "order, from 0 to %3.")
                        .arg(which, tier.name)
                        .arg(MaxPrizeCents / 100));
        }
    }
    return std::nullopt;
}

int matchTier(const PrizeTable& table, SecondPool second, int mainMatches, int secondMatches)
{
    if (second != SecondPool::SameDrumBonus)
        return table.find(mainMatches, secondMatches);
    // The bonus numbers matched count only as far as a tier names them.
    for (int s = secondMatches; s >= 0; --s)
        if (const int tier = table.find(mainMatches, s); tier >= 0)
            return tier;
    return -1;
}

bool winsWithoutTiers(SecondPool second, int mainMatches, int secondMatches)
{
    return mainMatches >= 3 || (second == SecondPool::SeparateDrum && secondMatches > 0);
}

QString matchesKey(int mainMatches, int secondMatches)
{
    return QString::number(mainMatches) + QLatin1Char('+') + QString::number(secondMatches);
}

std::optional<qint64> tierPrize(const PrizeTier& tier, qint32 day)
{
    const auto at =
        std::lower_bound(tier.payouts.begin(), tier.payouts.end(), day,
                         [](const TierPayout& payout, qint32 d) { return payout.day < d; });
    if (at != tier.payouts.end() && at->day == day)
        return at->cents;
    return tier.cents;
}
