#pragma once

#include "core/game/game.h"

#include <QString>

#include <optional>

class QCommandLineParser;
struct CommandContext;

// The --tiers FILE and --layout NAME options the ticket subcommands share.
void addTierOptions(QCommandLineParser& parser);

// The tiers those options name, else `fallback` (a game file's own).
// Nothing after printing why (a usage error sets `status` to 2).
std::optional<PrizeTable> tierArgument(const QCommandLineParser& parser, CommandContext& context,
                                       const PrizeTable& fallback, int& status);

// The rules of --game GAME, or of the game in the one positional FILE;
// nothing after printing why.
std::optional<Game> gameArgument(const QCommandLineParser& parser, CommandContext& context,
                                 int& status);
