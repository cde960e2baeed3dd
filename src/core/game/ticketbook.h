#pragma once

#include "core/common/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

struct Era;
struct GameRules;

// The player's tickets for a game: each one or more sets played over a run
// of draws. Kept with the game in its file.

constexpr int MaxTickets = 10000;
// A wheel may be played whole on one ticket.
constexpr int MaxTicketSets = 1000;
constexpr int MaxTicketDraws = 10000;
// Per set per draw, in whole cents.
constexpr qint64 MaxTicketCostCents = 100'000'000;
constexpr qsizetype MaxTicketNoteLength = 1000;

// One set: the main numbers and, for a separate drum, its numbers; each
// ascending.
struct TicketSet {
    QList<int> main;
    QList<int> second;

    friend bool operator==(const TicketSet&, const TicketSet&) = default;
};

struct Ticket {
    // Its number, from 1: kept when other tickets are removed, so "ticket 3"
    // stays the same ticket.
    int id = 0;
    std::vector<TicketSet> sets;
    // The first draw date it plays.
    QDate from;
    // How many draws it plays from `from` on; 0 when it plays to `to`.
    int draws = 1;
    // The last date it plays (inclusive) when `draws` is 0.
    QDate to;
    qint64 costCents = 0; // per set per draw
    QString note;
    // Days of the draws already posted to a money sheet, ascending: what
    // keeps a draw from being posted twice.
    std::vector<qint32> posted;

    bool playsToDate() const { return draws == 0; }

    friend bool operator==(const Ticket&, const Ticket&) = default;
};

struct TicketBook {
    // In the order added; ids unique.
    std::vector<Ticket> tickets;

    const Ticket* find(int id) const;
    Ticket* find(int id);
    // The id a new ticket gets: one past the highest.
    int nextId() const;

    friend bool operator==(const TicketBook&, const TicketBook&) = default;
};

// Refuses what no ticket book can hold, naming the ticket and the fault
// (what the file reader refuses): ids out of 1..MaxTickets or twice, no or
// too many sets, numbers outside 0..99 or twice in a pool, a period with no
// valid first date or neither a count nor an end on or after it, a cost or
// note out of bounds, posted days out of order.
Status checkTicketBook(const TicketBook& book);

// Refuses a ticket the game cannot play: its sets must be what the era of
// its first draw date draws (that many main numbers in range and, for a
// separate drum, that many of its numbers; nothing after a "+" for a bonus
// game or one without a second pool), on top of checkTicketBook's bounds.
Status checkTicket(const GameRules& rules, const Ticket& ticket);

// Refuses a set `era` cannot play, starting the reason with `which` ("Set
// 2"): that many main numbers in range, none twice, and for a separate drum
// that many of its numbers (or none, when `mainAlone`; any, in an era of
// the game that does not draw the drum yet), for any other game nothing
// after the main numbers.
Status checkTicketSet(const GameRules& rules, const Era& era, const TicketSet& set,
                      const QString& which, bool mainAlone = false);

// "3 9 17 22 40 + 5": main numbers, then " + " and the second pool's.
QString ticketSetText(const TicketSet& set);
// The sets joined by "; ".
QString ticketSetsText(const std::vector<TicketSet>& sets);

// Sets typed as "3 9 17 22 40 + 5; 1 2 3 4 5 + 26": separated by ';' or
// new lines, each its main numbers and, after '+', the second pool's (read
// with parseNumberList, so commas and tabs separate numbers too); each pool
// sorted. Ranges are the rules' business: see checkTicket.
Result<std::vector<TicketSet>> parseTicketSets(QStringView text);
