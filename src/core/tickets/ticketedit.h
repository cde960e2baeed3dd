#pragma once

#include "core/common/result.h"
#include "core/game/game.h"

#include <QDate>
#include <QList>

#include <vector>

struct GameSet;

// Changes to a game's ticket book and prize tiers, each checked first so a
// refused change leaves the game as it was. The caller saves the game.

// Adds `ticket` (checkTicket against the game's rules), numbered with the
// book's next id when its id is 0; the id it got.
Result<int> addTicket(Game& game, Ticket ticket);
// Replaces the ticket of the same id, keeping what was posted of it.
Status updateTicket(Game& game, Ticket ticket);
Status removeTicket(Game& game, int id);

// New tiers for the game (checkPrizeTable), sorted best first; an empty
// table takes the tiers away.
Status setGamePrizes(Game& game, PrizeTable table);
// What a shared tier paid on one draw day; the tier by its matches. A
// draw day that had an amount gets the new one.
Status setTierPayout(Game& game, int main, int second, QDate day, qint64 cents);

// Sets a window kept: Pick-a-Winner's results, or a wheel's sets (main
// numbers only) each with the same second-pool numbers.
std::vector<TicketSet> ticketSetsOf(const std::vector<GameSet>& sets);
std::vector<TicketSet> ticketSetsOf(const std::vector<std::vector<int>>& wheel,
                                    const QList<int>& second = {});

// Sets from a text or CSV file, one a line as parseTicketSets reads them
// ("3,9,17,22,40,+,5" or "3 9 17 22 40 + 5"); a first line with letters
// (a heading) is skipped. Check them with checkTicket before keeping them.
Result<std::vector<TicketSet>> readTicketSetsFile(const QString& path);

// What "Keep as ticket" asks of the player before the sets join the book.
struct TicketTerms {
    QDate from;
    int draws = 1;
    qint64 costCents = 0; // per set per draw
    QString note;
    // A separate drum's numbers for sets that come without them (a wheel's).
    QList<int> second;
};

// The terms a kept ticket starts from: the game's next draw day after its
// last draw (today without draws), one draw, no cost.
TicketTerms defaultTicketTerms(const Game& game, QDate today);

// Adds one ticket of `sets` on `terms` (sets without second-pool numbers
// take terms.second); the id it got, or why the game refused it.
Result<int> keepAsTicket(Game& game, std::vector<TicketSet> sets, const TicketTerms& terms);
