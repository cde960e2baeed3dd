#pragma once

// What the subcommands that take a game share: reading and writing either
// format, dates and periods from the command line.

#include "core/game/game.h"
#include "core/game/period.h"

#include <QString>

#include <optional>

class QCommandLineParser;
struct CommandContext;

// True when `path` is a game file: named .drawwise, or holding an SQLite
// database whatever its name.
bool isGameInput(const QString& path);

// The game in `path`: a game file, or a .LTO database made a game as the
// program opens it (openDrawFile; its load messages are printed). Nothing
// when it did not load.
std::optional<Game> loadGameInput(CommandContext& context, const QString& path);

// Writes `game` to `path` in the format its extension names: a game file,
// or a .LTO database when the game fits one. Prints the reason and returns
// false otherwise.
bool saveGameOutput(CommandContext& context, const Game& game, const QString& path);

// A date as the command line writes it, yyyy-mm-dd; invalid otherwise.
QDate isoDateArgument(const QString& text);

// The period as the command line prints it: "2015-10-10 to last draw".
QString isoPeriodText(const Period& period);

// --pool of `parser`: main (also when not set) or second; nothing, with
// the usage message in `error`, for any other word.
std::optional<Pool> poolArgument(const QCommandLineParser& parser, QString& error);

// --from and --to of `parser` as a period: the current era when neither is
// set. A usage message in `error` when a date is not yyyy-mm-dd.
Period periodArgument(const QCommandLineParser& parser, const Game& game, QString& error);
