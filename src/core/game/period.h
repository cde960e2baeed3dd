#pragma once

#include "core/game/game.h"

#include <QDate>
#include <QString>

// The dates an analysis looks at, both ends included; an end left invalid
// is open (from the first draw, to the last). The period also answers "how
// did the figures look as of a past date".
struct Period {
    QDate from;
    QDate to;

    static Period allDraws() { return {}; }
    // From the start of the last era on: what analyses show unless told.
    static Period currentEra(const GameRules& rules);
    static Period asOf(QDate date) { return {QDate(), date}; }
    // From the date of the `count`-th draw before the end: the last
    // `count` draws (and any others of that first date), as hot and cold
    // count them.
    static Period lastDraws(const Game& game, int count);

    friend bool operator==(const Period&, const Period&) = default;
};

// The draws of `game` inside `period`.
DrawSpan periodDraws(const Game& game, const Period& period);

// The eras whose dates meet `period`, as indexes first..last inclusive.
struct EraSpan {
    int first = 0;
    int last = 0;
};
EraSpan periodEras(const GameRules& rules, const Period& period);

// The range of `pool` over `period`: the lowest and highest number any era
// of the period draws it from; empty when none of them draws it.
NumberRange periodRange(const GameRules& rules, const Period& period, Pool pool);

// How a period reads in headings and printouts: "current era (from
// 2015-10-10)", "all draws", "2020-01-01 to 2020-12-31".
QString periodText(const Period& period, const GameRules& rules);
