#pragma once

#include "core/common/printout.h"
#include "core/common/result.h"
#include "core/database/drawdatabase.h"
#include "core/game/period.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class Game;
struct Period;

// A draw that holds enough of the numbers checked: its number (from 1), its
// date and, at each drawn main position, the drawn number when it is one of
// those checked (0 where it is not); the second pool's matches apart.
struct MatchHit {
    int recordNumber = 0;
    QDate date;
    std::array<quint8, MaxPicks> numbers{};
    int mainMatches = 0;
    int secondMatches = 0;

    friend bool operator==(const MatchHit&, const MatchHit&) = default;
};

// A finished search: what was checked, as typed box by box (0 = empty box),
// the minimum, and the hits, newest draw first; for a game with a second
// pool its name, the second-pool numbers checked and its minimum (0: none);
// and the period searched, as headings name it.
struct CheckSearch {
    QList<int> numbers;
    int minimum = 0;
    int pickCount = 0;
    std::vector<MatchHit> hits;
    QString secondName;
    QList<int> second;
    int secondMinimum = 0;
    QString period;

    bool hasSecondPool() const { return !secondName.isEmpty(); }
};

// Main and second-pool matches as the window and printout show them:
// "5 + 1", or "5" for a game of one pool.
QString matchesText(const CheckSearch& search, const MatchHit& hit);

// Refuses what cannot be searched, in the order the user is told: a number
// above `topNumber` (message 5 naming the box's text), a 0 (38), checked box
// by box; a minimum above the count of filled boxes (42); the same number in
// two boxes (37). An empty box is one whose text holds no digit.
Status checkInputs(const QStringList& boxTexts, int minimum, int topNumber);

// The Check Winners search of the main pool's boxes: checkInputs against
// the highest number of the game's eras, then checkGameWinners over
// `period` with the filled boxes' numbers, the filled `secondTexts` (a
// separate drum's numbers) and `secondMinimum` (0 asks nothing of the
// second pool). A minimum outside 1..picks (the current era's) or more boxes
// than picks is message 21; second-pool faults are checkGameInputs'.
Result<CheckSearch> searchWinners(const Game& game, const QStringList& boxTexts, int minimum,
                                  const Period& period, const QStringList& secondTexts = {},
                                  int secondMinimum = 0);

// The printed list of a search's hits under the title of the game, with
// the numbers and minimum of that search.
Printout buildCheckPrintout(const CheckSearch& search, const QString& dbTitle);
