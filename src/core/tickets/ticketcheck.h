#pragma once

#include "core/game/game.h"
#include "core/game/period.h"

#include <QString>

#include <optional>
#include <vector>

// The player's tickets checked against the draws: every result is derived
// from the draws each time, so checking the same draws again (a re-import)
// never counts a win or a spend twice.

// Matches of one set against one draw: its main numbers among the draw's,
// and the second pool's: for a separate drum the set's own numbers among
// the drum's, for a same-drum bonus the set's main numbers among the bonus
// numbers.
struct Matches {
    int main = 0;
    int second = 0;

    friend bool operator==(const Matches&, const Matches&) = default;
};
Matches matchSet(const Game& game, int draw, const TicketSet& set);

// True when draw `draw` repeats an earlier draw of its day number for
// number: a history imported twice. Checking and replays skip it.
bool isRepeatedDraw(const Game& game, int draw);

// The draws of the history `ticket` plays, by index, oldest first: from its
// first draw date on, its number of draws or up to its end date.
std::vector<int> ticketDraws(const Game& game, const Ticket& ticket);

enum class TicketState {
    // None of its draws is in the history yet: not lost, only not drawn.
    Waiting,
    // Some of its draws are in, more to come.
    Playing,
    // Every draw it plays is past.
    Finished,
};
// A ticket to an end date is over once the history holds a draw after it,
// or reaches that date, or (the game's draw days set) no draw day is left
// up to it.
TicketState ticketState(const Game& game, const Ticket& ticket);
// "waiting", "playing" or "finished", as the book and the results show it.
QString ticketStateText(TicketState state);

struct TicketWin {
    int ticket = 0; // its id
    int set = 0;    // from 1
    int draw = 0;   // index in the game
    QDate date;
    Matches matches;
    // Index into the prize table; -1 when the game has no tiers.
    int tier = -1;
    // The tier's name, or "4+1" for a game without tiers.
    QString tierName;
    // Empty while the amount is not known (a shared tier without one, a
    // game without tiers).
    std::optional<qint64> prizeCents;

    friend bool operator==(const TicketWin&, const TicketWin&) = default;
};

struct TicketTally {
    int ticket = 0;
    TicketState state = TicketState::Waiting;
    // Draws of the period it played, and their first and last dates.
    int drawsPlayed = 0;
    QDate firstPlayed;
    QDate lastPlayed;
    qint64 spentCents = 0;
    qint64 wonCents = 0; // the wins whose amounts are known
    int wins = 0;
    int unknownPrizes = 0;

    friend bool operator==(const TicketTally&, const TicketTally&) = default;
};

struct TicketReport {
    // By ticket id, then set, then date.
    std::vector<TicketWin> wins;
    // One per ticket, in the book's order.
    std::vector<TicketTally> tickets;
    qint64 spentCents = 0;
    qint64 wonCents = 0;
    int unknownPrizes = 0;
};

// Every ticket of the game's book over the draws of `period`, with the
// game's own tiers or `tiers`. A ticket's count of draws runs from its first
// draw date whatever the period; only what falls inside the period counts.
// Without tiers a win is winsWithoutTiers's, named by its matches.
TicketReport checkTickets(const Game& game, const Period& period = Period::allDraws());
TicketReport checkTickets(const Game& game, const PrizeTable& tiers,
                          const Period& period = Period::allDraws());

// The wins of `after` that `before` does not hold (keyed by ticket, set,
// day and result): what draws just added won. Nothing for draws that were
// there already.
std::vector<TicketWin> winsAdded(const TicketReport& before, const TicketReport& after);

// "Ticket 3, set 2: 4 + 1 on 2026-12-19 — Match 4 + Powerball, 50.00"; for a
// game without a second pool the result is the main matches alone, without
// tiers there is no tier part, and an amount not known reads "amount not
// set". Amounts carry `currencySymbol` in front.
QString winSummaryLine(const GameRules& rules, const TicketWin& win,
                       const QString& currencySymbol = {});

// An amount of whole cents with two decimals, thousands grouped after the
// currency symbol ("$1,234.50"), as the money sheet's Total shows it.
QString moneyText(qint64 cents, const QString& currencySymbol = {});
// The same without grouping, as the command line prints it: "1234.50".
QString plainMoneyText(qint64 cents);
