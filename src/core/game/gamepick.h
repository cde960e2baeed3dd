#pragma once

#include "core/common/result.h"
#include "core/database/numbercounts.h"
#include "core/game/period.h"

#include <QList>
#include <QString>

#include <vector>

class RandomEngine;

// Sets to play for a game under its current era: the main pool and a
// separate drum are picked, each from its full range or from a band of its
// sorted statistics; a same-drum bonus is not picked, as players do not
// choose it.

constexpr int MaxGameSets = 10;
// Select All deals every number of the largest pool; 99 numbers one a set
// is the most any game needs.
constexpr int MaxSelectAllGameSets = 100;

// Where a pool's numbers come from: its whole range, or the numbers at
// sorted positions left..right (from 1) of its statistics over the period.
struct PoolSource {
    bool band = false;
    int left = 1;
    int right = 0;
    CountMode mode = CountMode::TimesDrawn;
    // Numbers a set takes of the pool; 0: as many as the era draws
    // (Pick-a-Winner may pick fewer from a band).
    int picks = 0;
    // The pool's statistics over the period, sorted highest first, when the
    // caller has them already; null: counted here.
    const std::vector<NumberFigure>* ranking = nullptr;
};

struct GamePickRequest {
    int sets = 1;
    PoolSource main;
    PoolSource second;
    // The statistics a band is sorted by.
    Period period;
};

// One set, each pool ascending.
struct GameSet {
    QList<int> main;
    QList<int> second;
    // Select All's completed last set: its main numbers taken from the
    // other sets.
    QList<int> repeated;

    friend bool operator==(const GameSet&, const GameSet&) = default;
};

// Whether sets of `rules` carry a second pool: a separate drum its current
// era draws.
bool picksSecondPool(const GameRules& rules);

// `request.sets` sets (1..10), each main pool drawn first, then its second
// pool. Refuses a band outside the pool's range or narrower than a set
// (message 19), a band over a game without draws (15).
Result<std::vector<GameSet>> pickGameSets(const Game& game, const GamePickRequest& request,
                                          RandomEngine& random);

// Every number of each picked pool dealt at random into sets, as many as
// the largest pool needs; its last set may be short, the other pool is
// dealt again (without repeats inside a set) to fill every set. With
// `completeLastSet`, a short last set of the main pool takes the numbers it
// lacks at random from the sets before it (listed in `repeated`), drawn
// right after the main pool's deal. The rules are not checked: a range
// smaller than a set gives one short set.
Result<std::vector<GameSet>> selectAllGameSets(const GameRules& rules, RandomEngine& random,
                                               bool completeLastSet = false);

// "5 17 22 41 60 + 9"; a set without a second pool has no "+".
QString gameSetText(const GameSet& set);

struct SetFilters;

// As pickGameSets, with every set's main numbers meeting `filters` under
// the current era and picked uniformly among the sets they keep (within the
// band, when the main pool is picked from one); "not a past winning
// combination" looks at the game's draws. The second pool is picked as
// pickGameSets picks it. Without filters, the very sets of pickGameSets.
// Refuses what pickGameSets and FilteredPicker refuse.
Result<std::vector<GameSet>> pickFilteredGameSets(const Game& game, const GamePickRequest& request,
                                                  const SetFilters& filters, RandomEngine& random);

// As selectAllGameSets, dealt again until every full set meets `filters`;
// each dealing whose sets all pass is as likely as any other. Every number
// is dealt, so numbers in or out do not apply and are refused, as are
// filters so strict that so many sets would all meet them only rarely
// (the reason gives the odds). A completed last set (`completeLastSet`)
// takes numbers of other sets and is not held to the filters.
Result<std::vector<GameSet>> selectAllFilteredGameSets(const Game& game, const SetFilters& filters,
                                                       RandomEngine& random,
                                                       bool completeLastSet = false);
