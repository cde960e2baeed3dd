#include "core/tickets/ticketedit.h"

#include "core/database/drawdates.h"
#include "core/game/gamepick.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

Result<int> addTicket(Game& game, Ticket ticket)
{
    TicketBook book = game.ticketBook();
    if (book.tickets.size() >= std::size_t(MaxTickets))
        return Failure::because(QStringLiteral("A game holds at most %1 tickets.").arg(MaxTickets));
    if (ticket.id != 0 && book.find(ticket.id))
        return Failure::because(QStringLiteral("There is a ticket %1 already.").arg(ticket.id));
    if (Status fault = checkTicket(game.rules(), ticket))
        return *fault;
    if (ticket.id == 0)
        ticket.id = book.nextId();
    if (ticket.id > MaxTickets)
        return Failure::because(
            QStringLiteral("Tickets are numbered up to %1; remove old ones first.")
                .arg(MaxTickets));
    const int id = ticket.id;
    book.tickets.push_back(std::move(ticket));
    game.setTicketBook(std::move(book));
    return id;
}

Status updateTicket(Game& game, Ticket ticket)
{
    TicketBook book = game.ticketBook();
    Ticket* old = book.find(ticket.id);
    if (!old)
        return Failure::because(QStringLiteral("There is no ticket %1.").arg(ticket.id));
    ticket.posted = old->posted;
    if (Status fault = checkTicket(game.rules(), ticket))
        return fault;
    *old = std::move(ticket);
    game.setTicketBook(std::move(book));
    return std::nullopt;
}

Status removeTicket(Game& game, int id)
{
    TicketBook book = game.ticketBook();
    const auto at = std::find_if(book.tickets.begin(), book.tickets.end(),
                                 [id](const Ticket& t) { return t.id == id; });
    if (at == book.tickets.end())
        return Failure::because(QStringLiteral("There is no ticket %1.").arg(id));
    book.tickets.erase(at);
    game.setTicketBook(std::move(book));
    return std::nullopt;
}

Status setGamePrizes(Game& game, PrizeTable table)
{
    if (Status fault = checkPrizeTable(table))
        return fault;
    sortTiers(table);
    game.setPrizeTable(std::move(table));
    return std::nullopt;
}

Status setTierPayout(Game& game, int main, int second, QDate day, qint64 cents)
{
    PrizeTable table = game.prizeTable();
    const int t = table.find(main, second);
    if (t < 0)
        return Failure::because(
            QStringLiteral("The game has no prize tier %1.").arg(matchesKey(main, second)));
    PrizeTier& tier = table.tiers[std::size_t(t)];
    if (tier.kind != PrizeKind::Shared)
        return Failure::because(
            QStringLiteral("%1 pays a fixed prize, not an amount per draw.").arg(tier.name));
    if (!isGameDate(day))
        return Failure{Message::InvalidDate};
    const qint32 d = qint32(day.toJulianDay());
    const auto at = std::lower_bound(tier.payouts.begin(), tier.payouts.end(), d,
                                     [](const TierPayout& p, qint32 v) { return p.day < v; });
    if (at != tier.payouts.end() && at->day == d)
        at->cents = cents;
    else
        tier.payouts.insert(at, TierPayout{d, cents});
    return setGamePrizes(game, std::move(table));
}

std::vector<TicketSet> ticketSetsOf(const std::vector<GameSet>& sets)
{
    std::vector<TicketSet> out;
    out.reserve(sets.size());
    for (const GameSet& set : sets) {
        TicketSet t{set.main, set.second};
        std::sort(t.main.begin(), t.main.end());
        std::sort(t.second.begin(), t.second.end());
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<TicketSet> ticketSetsOf(const std::vector<std::vector<int>>& wheel,
                                    const QList<int>& second)
{
    std::vector<TicketSet> out;
    out.reserve(wheel.size());
    QList<int> sortedSecond = second;
    std::sort(sortedSecond.begin(), sortedSecond.end());
    for (const std::vector<int>& set : wheel) {
        TicketSet t{QList<int>(set.begin(), set.end()), sortedSecond};
        std::sort(t.main.begin(), t.main.end());
        out.push_back(std::move(t));
    }
    return out;
}

Result<std::vector<TicketSet>> readTicketSetsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure::because(
            QStringLiteral("Cannot open %1: %2.").arg(path, file.errorString()));
    QString text = QString::fromUtf8(file.read(1 << 20));
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    if (text.left(lineEnd).contains(letters))
        text = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);
    Result<std::vector<TicketSet>> sets = parseTicketSets(text);
    if (!sets)
        return Failure::because(QStringLiteral("%1: %2").arg(path, sets.failure().reason));
    return sets;
}

TicketTerms defaultTicketTerms(const Game& game, QDate today)
{
    TicketTerms terms;
    terms.from = nextDrawDate(game, today);
    return terms;
}

Result<int> keepAsTicket(Game& game, std::vector<TicketSet> sets, const TicketTerms& terms)
{
    if (sets.empty())
        return Failure{Message::NoDataToPrint};
    QList<int> second = terms.second;
    std::sort(second.begin(), second.end());
    for (TicketSet& set : sets)
        if (set.second.isEmpty())
            set.second = second;
    Ticket ticket;
    ticket.sets = std::move(sets);
    ticket.from = terms.from;
    ticket.draws = terms.draws;
    ticket.costCents = terms.costCents;
    ticket.note = terms.note;
    return addTicket(game, std::move(ticket));
}
