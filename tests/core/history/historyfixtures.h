#pragma once

#include "core/common/randomengine.h"
#include "core/game/game.h"

#include <QDate>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

#include "gamefixtures.h"

// Draw histories for the import tests, made by code: the draws of a game,
// then the text of one published layout.

struct HistoryDraw {
    QDate date;
    QList<int> main;
    QList<int> second;
};

// `count` draws valid under `rules`, Wednesdays and Saturdays from `first`.
// Each era's first and last draws hold its highest numbers (and the second
// draw a drum's 0), so the eras show in the data where the rules put them.
// `sorted`: the main numbers in rising order, as many sites publish them.
inline std::vector<HistoryDraw> historyDraws(const GameRules& rules, int count, quint64 seed,
                                             QDate first, bool sorted = false)
{
    RandomEngine random(seed);
    std::vector<HistoryDraw> draws;
    QDate date = first;
    for (int d = 0; d < count; ++d) {
        const Era& era = rules.eras[std::size_t(eraIndexAt(rules, date.toJulianDay()))];
        HistoryDraw draw{
            date, drawnFrom(poolRange(rules, era, Pool::Main), era.mainCount, {}, random), {}};
        const int k2 = poolCount(rules, era, Pool::Second);
        draw.second =
            drawnFrom(poolRange(rules, era, Pool::Second), k2,
                      rules.second == SecondPool::SameDrumBonus ? draw.main : QList<int>(), random);
        draws.push_back(draw);
        date = date.addDays(date.dayOfWeek() == Qt::Saturday ? 4 : 3);
    }
    const auto force = [&](HistoryDraw& d) {
        const Era& era = rules.eras[std::size_t(eraIndexAt(rules, d.date.toJulianDay()))];
        const int top = era.mainTop;
        const bool bonusTop = rules.second == SecondPool::SameDrumBonus && d.second.contains(top);
        if (!d.main.contains(top) && !bonusTop)
            d.main[0] = top;
        if (rules.second == SecondPool::SeparateDrum && era.secondCount > 0 &&
            !d.second.contains(era.secondHigh))
            d.second[0] = era.secondHigh;
    };
    // Each era's first and last draws, and a 0 in its second draw.
    std::size_t from = 0;
    while (from < draws.size()) {
        const int era = eraIndexAt(rules, draws[from].date.toJulianDay());
        std::size_t to = from;
        while (to + 1 < draws.size() && eraIndexAt(rules, draws[to + 1].date.toJulianDay()) == era)
            ++to;
        force(draws[from]);
        force(draws[to]);
        const Era& e = rules.eras[std::size_t(era)];
        if (rules.second == SecondPool::SeparateDrum && e.secondLow == 0 && e.secondCount > 0 &&
            from + 1 < to && !draws[from + 1].second.contains(0))
            draws[from + 1].second.back() = 0;
        from = to + 1;
    }
    if (sorted)
        for (HistoryDraw& d : draws)
            std::sort(d.main.begin(), d.main.end());
    return draws;
}

inline Game historyGame(const GameRules& rules, const std::vector<HistoryDraw>& draws)
{
    QList<FixtureDraw> list;
    for (const HistoryDraw& d : draws)
        list << FixtureDraw{d.date, d.main, d.second};
    return fixtureGame(rules, list);
}

// "05" for 5.
inline QString padded(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

inline QString joined(const QList<int>& numbers, const QString& between, bool pad = false)
{
    QStringList parts;
    for (int n : numbers)
        parts << (pad ? padded(n) : QString::number(n));
    return parts.join(between);
}
