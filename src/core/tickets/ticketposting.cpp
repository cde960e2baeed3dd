#include "core/tickets/ticketposting.h"

#include "core/tickets/ticketcheck.h"

#include <algorithm>
#include <map>

namespace {

SheetRow row(const QString& description, std::optional<qint64> cents)
{
    return SheetRow{description.left(MaxDescriptionLength), cents};
}

QString iso(QDate date)
{
    return date.toString(Qt::ISODate);
}

bool wasPosted(const Ticket& ticket, qint32 day)
{
    return std::binary_search(ticket.posted.begin(), ticket.posted.end(), day);
}

} // namespace

SheetPosting planPosting(const Game& game, const Period& period)
{
    SheetPosting posting;
    const DrawSpan inPeriod = periodDraws(game, period);
    const TicketReport report = checkTickets(game, period);
    std::vector<SheetRow> body;
    QDate first;
    QDate last;
    for (const Ticket& ticket : game.ticketBook().tickets) {
        PostedDays days{ticket.id, {}};
        int draws = 0;
        for (const int d : ticketDraws(game, ticket)) {
            if (d < inPeriod.first || d >= inPeriod.end || wasPosted(ticket, game.day(d)))
                continue;
            ++draws;
            if (days.days.empty() || days.days.back() != game.day(d))
                days.days.push_back(game.day(d));
        }
        if (draws == 0)
            continue;
        first = !first.isValid() ? QDate::fromJulianDay(days.days.front())
                                 : std::min(first, QDate::fromJulianDay(days.days.front()));
        last = std::max(last, QDate::fromJulianDay(days.days.back()));
        const qint64 spent = qint64(draws) * qint64(ticket.sets.size()) * ticket.costCents;
        posting.spentCents += spent;
        body.push_back(
            row(QStringLiteral("Ticket %1: %2 %3, %4 %5")
                    .arg(ticket.id)
                    .arg(draws)
                    .arg(draws == 1 ? QStringLiteral("draw") : QStringLiteral("draws"))
                    .arg(ticket.sets.size())
                    .arg(ticket.sets.size() == 1 ? QStringLiteral("set") : QStringLiteral("sets")),
                -spent));
        // Known amounts summed by tier, best tier first; each unknown alone.
        std::map<std::pair<int, int>, std::pair<int, qint64>> byTier;
        std::map<std::pair<int, int>, QString> names;
        std::vector<SheetRow> unknown;
        for (const TicketWin& win : report.wins) {
            if (win.ticket != ticket.id || wasPosted(ticket, game.day(win.draw)))
                continue;
            if (!win.prizeCents) {
                ++posting.unknownPrizes;
                unknown.push_back(row(QStringLiteral("Ticket %1: %2 on %3")
                                          .arg(ticket.id)
                                          .arg(win.tierName, iso(win.date)),
                                      std::nullopt));
                continue;
            }
            const std::pair<int, int> key{-win.matches.main, win.tier};
            auto& [count, cents] = byTier[key];
            ++count;
            cents += *win.prizeCents;
            names[key] = win.tierName;
            posting.wonCents += *win.prizeCents;
        }
        for (const auto& [key, won] : byTier)
            body.push_back(row(won.first == 1
                                   ? QStringLiteral("Ticket %1: %2").arg(ticket.id).arg(names[key])
                                   : QStringLiteral("Ticket %1: %2 x %3")
                                         .arg(ticket.id)
                                         .arg(won.first)
                                         .arg(names[key]),
                               won.second));
        body.insert(body.end(), unknown.begin(), unknown.end());
        posting.posted.push_back(std::move(days));
    }
    if (body.empty())
        return posting;
    posting.rows.push_back(
        row(QStringLiteral("Tickets %1 to %2").arg(iso(first), iso(last)), std::nullopt));
    posting.rows.insert(posting.rows.end(), body.begin(), body.end());
    posting.rows.push_back(row(QStringLiteral("Sub Total"), std::nullopt));
    return posting;
}

SheetPosting planPosting(const Game& game, const Period& period,
                         std::span<const SheetPosting> onSheet)
{
    if (onSheet.empty())
        return planPosting(game, period);
    Game asIfSaved = game;
    for (const SheetPosting& posting : onSheet)
        markPosted(asIfSaved, posting);
    return planPosting(asIfSaved, period);
}

bool sheetHolds(const MoneySheet& sheet, const SheetPosting& posting)
{
    const int count = int(posting.rows.size());
    if (count == 0)
        return false;
    // Calculate may have filled in the Sub Total amounts: the descriptions
    // tell the rows apart.
    for (int first = 1; first + count - 1 <= SheetRows; ++first) {
        int r = 0;
        while (r < count &&
               sheet.row(first + r).description == posting.rows[std::size_t(r)].description)
            ++r;
        if (r == count)
            return true;
    }
    return false;
}

Status appendPosting(MoneySheet& sheet, const SheetPosting& posting)
{
    if (posting.isEmpty())
        return Failure{Message::NothingToAdd};
    const int used = sheet.lastUsedRow();
    // Rows with amounts after the sheet's last Sub Total belong to the user's
    // own running block, not to this posting.
    bool open = false;
    for (int r = used; r >= 1 && !sheet.row(r).isSubTotal(); --r)
        open = open || (!sheet.row(r).isEmpty() && sheet.row(r).cents.value_or(0) != 0);
    const int needed = int(posting.rows.size()) + (open ? 1 : 0);
    if (used + needed > SheetRows)
        return Failure{Message::SheetRowLimit};
    int at = used;
    if (open)
        sheet.row(++at) = row(QStringLiteral("Sub Total"), std::nullopt);
    for (const SheetRow& r : posting.rows)
        sheet.row(++at) = r;
    calculateSheet(sheet);
    return std::nullopt;
}

void markPosted(Game& game, const SheetPosting& posting)
{
    TicketBook book = game.ticketBook();
    for (const PostedDays& days : posting.posted) {
        Ticket* ticket = book.find(days.ticket);
        if (!ticket)
            continue;
        std::vector<qint32> merged;
        std::set_union(ticket->posted.begin(), ticket->posted.end(), days.days.begin(),
                       days.days.end(), std::back_inserter(merged));
        ticket->posted = std::move(merged);
    }
    game.setTicketBook(std::move(book));
}
