#pragma once

#include "core/game/game.h"

#include <QString>
#include <QStringList>

// The draws of an imported history added to the game in memory: the dates
// it holds already are skipped (the same draw) or left out as conflicts
// (other numbers: the game's draw is kept), so importing a longer copy of
// the same history adds only the draws that are new.
struct HistoryAppend {
    // Why nothing can be added: the imported game is drawn otherwise.
    QString failure;
    Game game;
    int added = 0;
    int skipped = 0;
    // "2026-01-07 reads 1 2 4; the game has 1 2 3 (kept)", by date.
    QStringList conflicts;
    // Draws the game's rules refuse, with checkDraw's reason.
    QStringList refused;
    // Newest draws beyond the draw limit, left out.
    int overLimit = 0;

    bool ok() const { return failure.isEmpty() && added > 0; }
    // "Import will add 12 draws; 3 draws already in the game will be
    // skipped; ...".
    QString plan() const;
};

// `imported`'s draws added to `current`, which keeps at most `drawLimit`
// draws. The pools must be drawn alike (sameShape of the current rules).
HistoryAppend appendHistory(const Game& current, const Game& imported, int drawLimit);

// The ways out of a game a .LTO cannot hold, as each caller words them:
// the window names its choices, the command line its options.
struct MisfitWays {
    QString whole = QStringLiteral("keep it as a .drawwise game file to keep it whole");
    QString secondPool = QStringLiteral("leave the second pool out");
    QString eras = QStringLiteral("read one set of rules");
};

// Why a history imported as `game` cannot be kept in a .LTO database, with
// the ways out (a game file; leaving the second pool or the eras out where
// the rest fits); empty when it fits.
QString databaseMisfit(const Game& game, const MisfitWays& ways = {});
