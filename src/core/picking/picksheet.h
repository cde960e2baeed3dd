#pragma once

#include "core/game/game.h"
#include "core/game/setfilter.h"
#include "core/picking/picker.h"

#include <QString>

#include <array>

// What Pick-a-Winner shows, kept in the shared state while the user looks
// at Hot/Cold/Due (the window is closed meanwhile) so that coming back
// finds the boxes, the choices and the sets as they were left.
struct PickSheet {
    // The game the sheet was made for: another one starts afresh.
    QString fileName;
    QString title;
    int topNumber = 0;
    int pickCount = 0;
    bool hasRecords = false;

    // The texts of the boxes: picks, highest, entry forms, left, right.
    std::array<QString, 5> boxes;
    PickMode mode = PickMode::FullRange;
    bool timesDrawn = true;
    bool allowFewerPicks = false;
    bool completeLastSet = false;
    // A separate drum's band: whether it is on, the Left and Right texts.
    bool secondBand = false;
    std::array<QString, 2> secondBoxes;
    SetFilters filters;

    // The grid's shape; it shows the first `shownSets` sets of `last`.
    int gridPicks = 6;
    int gridRows = 10;
    int shownSets = 0;
    bool singlePickMark = false;
    // The sets of the last Calculate or Select All, as the printout sees them.
    PickResult last;
    QString poolTitle;
    QString poolNumbers;

    void madeFor(const QString& file, const Game& game)
    {
        fileName = file;
        title = game.rules().title;
        topNumber = game.rules().currentEra().mainTop;
        pickCount = game.rules().currentEra().mainCount;
        hasRecords = !game.isEmpty();
    }
    bool fits(const QString& file, const Game& game) const
    {
        return fileName == file && title == game.rules().title &&
               topNumber == game.rules().currentEra().mainTop &&
               pickCount == game.rules().currentEra().mainCount && hasRecords == !game.isEmpty();
    }
};
