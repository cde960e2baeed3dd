#pragma once

#include "core/common/result.h"
#include "core/game/gamerules.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Starting points for a new game: the rules of well-known games as they are
// drawn today, from data/games.json (built into the program and installed
// beside it for other tools to read).

struct GamePreset {
    // "Powerball"; with the region it names the game: "Powerball (United
    // States)".
    QString name;
    QString region;
    // One era, titled after the game, with the second pool's kind and name.
    GameRules rules;

    QString title() const;

    friend bool operator==(const GamePreset&, const GamePreset&) = default;
};

// The presets of a games file: {"games": [{"name", "region", "main": "k/n",
// "kind": "separate drum" | "same drum", "second": "k/a-b" | "k",
// "secondName"}]}. The reason, naming the entry, when one is not a game.
Result<QList<GamePreset>> readGamePresets(const QByteArray& json);

// The presets built into the program.
QList<GamePreset> builtInGamePresets();

// Whether the current rules of `a` and `b` draw alike: counts, ranges and
// the second pool's kind (names and titles aside).
bool sameShape(const GameRules& a, const GameRules& b);

// The titles of the built-in presets drawn like the current era of `rules`.
QStringList presetsLike(const GameRules& rules);
