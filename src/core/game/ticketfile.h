#pragma once

#include "core/common/result.h"

#include <array>

class Game;
struct sqlite3;

// The tables of the prize tiers and the ticket book inside the game file.
// A file written before tickets existed has none of them and reads with no
// tiers and no tickets; a file with some of them but not all is damaged.

extern const char* const TicketSchema;
extern const std::array<const char*, 5> TicketTables;

// Writes the game's tiers and tickets into the tables of TicketSchema.
bool writeTicketTables(sqlite3* db, const Game& game);

// Reads them into `game` (rules and draws already read); the reason the
// tables are refused otherwise, as checkPrizeTable and checkTicketBook
// name it, or the row at fault.
Status readTicketTables(sqlite3* db, Game& game);
