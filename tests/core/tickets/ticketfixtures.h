#pragma once

#include "core/game/game.h"

#include <QDate>

#include "gamefixtures.h"

// A small game whose tickets are checked by hand in the tests: 3/10 with one
// Star from 1-4, drawn on Wednesdays and Saturdays.
//   1  2026-01-03 Sat   1 2 3 + 1
//   2  2026-01-07 Wed   4 5 6 + 2
//   3  2026-01-10 Sat   1 2 7 + 2
//   4  2026-01-14 Wed   1 5 9 + 1
//   5  2026-01-17 Sat   2 3 4 + 3
inline Game starGame()
{
    GameRules rules = shapeRules("3/10+1/4");
    rules.title = QStringLiteral("Stars");
    rules.secondName = QStringLiteral("Star");
    rules.setDrawDay(4, true); // Wednesday
    rules.setDrawDay(7, true); // Saturday
    return fixtureGame(rules, {{QDate(2026, 1, 3), {1, 2, 3}, {1}},
                               {QDate(2026, 1, 7), {4, 5, 6}, {2}},
                               {QDate(2026, 1, 10), {1, 2, 7}, {2}},
                               {QDate(2026, 1, 14), {1, 5, 9}, {1}},
                               {QDate(2026, 1, 17), {2, 3, 4}, {3}}});
}

inline TicketSet ticketSet(QList<int> main, QList<int> second = {})
{
    return TicketSet{std::move(main), std::move(second)};
}

// A ticket of `draws` draws from `from` (0: to `to`), at `cents` a set.
inline Ticket ticketOf(int id, std::vector<TicketSet> sets, QDate from, int draws, QDate to = {},
                       qint64 cents = 100)
{
    Ticket t;
    t.id = id;
    t.sets = std::move(sets);
    t.from = from;
    t.draws = draws;
    t.to = to;
    t.costCents = cents;
    return t;
}

// The star game's tickets:
//   1  1 2 3 + 1; 4 5 6 + 3   three draws from 2026-01-07   1.00
//   2  1 2 7 + 2              2026-01-10 to 2026-01-14      2.00
//   3  1 2 3 + 1              two draws from 2026-01-21     1.00 (waiting)
//   4  2 3 4 + 3              2026-01-15 to 2026-01-31      1.00
inline TicketBook starTickets()
{
    TicketBook book;
    book.tickets.push_back(
        ticketOf(1, {ticketSet({1, 2, 3}, {1}), ticketSet({4, 5, 6}, {3})}, QDate(2026, 1, 7), 3));
    book.tickets.push_back(
        ticketOf(2, {ticketSet({1, 2, 7}, {2})}, QDate(2026, 1, 10), 0, QDate(2026, 1, 14), 200));
    book.tickets.push_back(ticketOf(3, {ticketSet({1, 2, 3}, {1})}, QDate(2026, 1, 21), 2));
    book.tickets.push_back(
        ticketOf(4, {ticketSet({2, 3, 4}, {3})}, QDate(2026, 1, 15), 0, QDate(2026, 1, 31)));
    return book;
}

inline PrizeTier tier(int main, int second, const char* name, std::optional<qint64> cents,
                      PrizeKind kind = PrizeKind::Fixed)
{
    PrizeTier t;
    t.main = main;
    t.second = second;
    t.name = QString::fromLatin1(name);
    t.cents = cents;
    t.kind = kind;
    return t;
}

// Tiers for the star game: the top one shared and not known.
inline PrizeTable starTiers()
{
    PrizeTable table;
    table.tiers = {tier(3, 1, "Top", std::nullopt, PrizeKind::Shared), tier(3, 0, "Three", 1000),
                   tier(2, 1, "Two + Star", 300), tier(1, 1, "One + Star", 100),
                   tier(0, 1, "Star", 50)};
    return table;
}

inline Game starGameWithTickets(bool tiers)
{
    Game game = starGame();
    game.setTicketBook(starTickets());
    if (tiers)
        game.setPrizeTable(starTiers());
    return game;
}
