#include "core/game/period.h"

#include <algorithm>

Period Period::currentEra(const GameRules& rules)
{
    return {rules.eras.size() > 1 ? rules.currentEra().from : QDate(), QDate()};
}

Period Period::lastDraws(const Game& game, int count)
{
    if (count <= 0 || game.isEmpty())
        return {game.isEmpty() ? QDate() : game.date(game.drawCount() - 1).addDays(1), QDate()};
    return {game.date(std::max(game.drawCount() - count, 0)), QDate()};
}

DrawSpan periodDraws(const Game& game, const Period& period)
{
    const std::span<const qint32> days = game.days();
    const auto begin = days.begin();
    const auto first = period.from.isValid()
                           ? std::lower_bound(begin, days.end(), period.from.toJulianDay())
                           : begin;
    const auto end = period.to.isValid()
                         ? std::upper_bound(first, days.end(), period.to.toJulianDay())
                         : days.end();
    return {int(first - begin), int(std::max(first, end) - begin)};
}

EraSpan periodEras(const GameRules& rules, const Period& period)
{
    const int last = int(rules.eras.size()) - 1;
    EraSpan span{0, last};
    if (period.from.isValid())
        span.first = eraIndexAt(rules, period.from.toJulianDay());
    if (period.to.isValid())
        span.last = eraIndexAt(rules, period.to.toJulianDay());
    span.last = std::max(span.first, span.last);
    return span;
}

NumberRange periodRange(const GameRules& rules, const Period& period, Pool pool)
{
    const EraSpan eras = periodEras(rules, period);
    NumberRange range{MaxGameNumber + 1, -1};
    for (int e = eras.first; e <= eras.last; ++e) {
        const NumberRange r = poolRange(rules, rules.eras[std::size_t(e)], pool);
        if (r.isEmpty())
            continue;
        range.low = std::min(range.low, r.low);
        range.high = std::max(range.high, r.high);
    }
    return range.isEmpty() ? NumberRange{} : range;
}

QString periodText(const Period& period, const GameRules& rules)
{
    const auto iso = [](QDate date) {
        return date.toString(Qt::ISODate);
    };
    if (period == Period::allDraws())
        return QStringLiteral("all draws");
    if (period == Period::currentEra(rules))
        return period.from.isValid() ? QStringLiteral("current era (from %1)").arg(iso(period.from))
                                     : QStringLiteral("all draws (one era)");
    if (!period.from.isValid())
        return QStringLiteral("first draw to %1").arg(iso(period.to));
    if (!period.to.isValid())
        return QStringLiteral("%1 to last draw").arg(iso(period.from));
    return QStringLiteral("%1 to %2").arg(iso(period.from), iso(period.to));
}
