#pragma once

#include "core/game/setfilter.h"

#include <QString>
#include <QStringList>

#include <optional>

// The set filters as --filter NAME=VALUE words write them: sum=A-B,
// odd=K (or A-B), low=K (or A-B), run<=K, decade<=K, in=N,N, out=N,N and
// notpast. Numbers in and out add up over the words; any other filter is
// given once. Nothing, with the usage message in `error`, when a word is
// not one of these.
std::optional<SetFilters> parseFilterArguments(const QStringList& words, QString& error);

// The --filter option's help text.
QString filterOptionHelp();
