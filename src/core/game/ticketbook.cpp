#include "core/game/ticketbook.h"

#include "core/common/numberlist.h"
#include "core/game/gamerules.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

Failure refuse(const QString& reason)
{
    return Failure::because(reason);
}

bool hasTwice(const QList<int>& numbers)
{
    std::array<bool, MaxGameNumber + 1> seen{};
    for (const int n : numbers) {
        if (n < 0 || n > MaxGameNumber)
            continue;
        if (seen[std::size_t(n)])
            return true;
        seen[std::size_t(n)] = true;
    }
    return false;
}

bool inBounds(const QList<int>& numbers, int low)
{
    return std::all_of(numbers.begin(), numbers.end(),
                       [low](int n) { return n >= low && n <= MaxGameNumber; });
}

QString setName(const Ticket& ticket, std::size_t set)
{
    if (ticket.id == 0)
        return QStringLiteral("Set %1").arg(set + 1);
    return QStringLiteral("Ticket %1, set %2").arg(ticket.id).arg(set + 1);
}

Status checkBounds(const Ticket& ticket)
{
    const QString which =
        ticket.id == 0 ? QStringLiteral("The ticket") : QStringLiteral("Ticket %1").arg(ticket.id);
    if (ticket.sets.empty() || ticket.sets.size() > std::size_t(MaxTicketSets))
        return refuse(QStringLiteral("%1 has %2 sets; a ticket has 1 to %3.")
                          .arg(which)
                          .arg(ticket.sets.size())
                          .arg(MaxTicketSets));
    for (std::size_t s = 0; s < ticket.sets.size(); ++s) {
        const TicketSet& set = ticket.sets[s];
        if (set.main.isEmpty() || set.main.size() > MaxMainCount || !inBounds(set.main, 1) ||
            set.second.size() > MaxSecondCount || !inBounds(set.second, 0) || hasTwice(set.main) ||
            hasTwice(set.second))
            return refuse(QStringLiteral("%1 is not 1 to %2 main numbers from 1 to %3 and up to "
                                         "%4 second-pool numbers from 0 to %3, none twice.")
                              .arg(setName(ticket, s))
                              .arg(MaxMainCount)
                              .arg(MaxGameNumber)
                              .arg(MaxSecondCount));
    }
    if (!isGameDate(ticket.from))
        return refuse(QStringLiteral("%1 has no valid first draw date.").arg(which));
    if (ticket.draws < 0 || ticket.draws > MaxTicketDraws)
        return refuse(QStringLiteral("%1 plays %2 draws; a ticket plays 1 to %3.")
                          .arg(which)
                          .arg(ticket.draws)
                          .arg(MaxTicketDraws));
    if (ticket.draws == 0 && (!isGameDate(ticket.to) || ticket.to < ticket.from))
        return refuse(
            QStringLiteral("%1 plays to a date that is not valid or comes before its first draw "
                           "date.")
                .arg(which));
    if (ticket.draws > 0 && ticket.to.isValid())
        return refuse(QStringLiteral("%1 has both a number of draws and an end date.").arg(which));
    if (ticket.costCents < 0 || ticket.costCents > MaxTicketCostCents)
        return refuse(QStringLiteral("%1 costs outside 0 to %2 a set.")
                          .arg(which)
                          .arg(MaxTicketCostCents / 100));
    if (ticket.note.size() > MaxTicketNoteLength)
        return refuse(QStringLiteral("%1 has a note longer than %2 characters.")
                          .arg(which)
                          .arg(MaxTicketNoteLength));
    for (std::size_t p = 0; p < ticket.posted.size(); ++p)
        if (!isGameDate(QDate::fromJulianDay(ticket.posted[p])) ||
            (p > 0 && ticket.posted[p] <= ticket.posted[p - 1]))
            return refuse(
                QStringLiteral("%1: the posted draw days are not valid days in date order.")
                    .arg(which));
    return std::nullopt;
}

Status checkPool(const QString& which, const QString& pool, const QList<int>& numbers, int count,
                 NumberRange range)
{
    if (numbers.size() != count)
        return refuse(QStringLiteral("%1 has %2 %3 numbers; the game draws %4.")
                          .arg(which)
                          .arg(numbers.size())
                          .arg(pool)
                          .arg(count));
    for (const int n : numbers)
        if (!range.contains(n))
            return refuse(QStringLiteral("%1: %2 is outside %3 to %4.")
                              .arg(which)
                              .arg(n)
                              .arg(range.low)
                              .arg(range.high));
    if (hasTwice(numbers))
        return refuse(QStringLiteral("%1 holds a %2 number twice.").arg(which, pool));
    return std::nullopt;
}

} // namespace

const Ticket* TicketBook::find(int id) const
{
    for (const Ticket& ticket : tickets)
        if (ticket.id == id)
            return &ticket;
    return nullptr;
}

Ticket* TicketBook::find(int id)
{
    return const_cast<Ticket*>(std::as_const(*this).find(id));
}

int TicketBook::nextId() const
{
    int most = 0;
    for (const Ticket& ticket : tickets)
        most = std::max(most, ticket.id);
    return most + 1;
}

Status checkTicketBook(const TicketBook& book)
{
    if (book.tickets.size() > std::size_t(MaxTickets))
        return refuse(QStringLiteral("A game holds at most %1 tickets.").arg(MaxTickets));
    std::vector<int> ids;
    ids.reserve(book.tickets.size());
    for (const Ticket& ticket : book.tickets) {
        if (ticket.id < 1 || ticket.id > MaxTickets)
            return refuse(QStringLiteral("A ticket is numbered %1; tickets are numbered 1 to %2.")
                              .arg(ticket.id)
                              .arg(MaxTickets));
        ids.push_back(ticket.id);
        if (Status fault = checkBounds(ticket))
            return fault;
    }
    std::sort(ids.begin(), ids.end());
    if (const auto twice = std::adjacent_find(ids.begin(), ids.end()); twice != ids.end())
        return refuse(QStringLiteral("Two tickets are numbered %1.").arg(*twice));
    return std::nullopt;
}

Status checkTicket(const GameRules& rules, const Ticket& ticket)
{
    if (ticket.id < 0 || ticket.id > MaxTickets)
        return refuse(QStringLiteral("A ticket is numbered %1; tickets are numbered 1 to %2.")
                          .arg(ticket.id)
                          .arg(MaxTickets));
    // The rules' own words on a set first: they say more than the bounds.
    if (isGameDate(ticket.from) && ticket.sets.size() <= std::size_t(MaxTicketSets)) {
        const Era& era = rules.eras[std::size_t(eraIndexAt(rules, ticket.from.toJulianDay()))];
        for (std::size_t s = 0; s < ticket.sets.size(); ++s) {
            if (Status fault = checkTicketSet(rules, era, ticket.sets[s], setName(ticket, s)))
                return fault;
        }
    }
    return checkBounds(ticket);
}

Status checkTicketSet(const GameRules& rules, const Era& era, const TicketSet& set,
                      const QString& which, bool mainAlone)
{
    if (Status fault = checkPool(which, QStringLiteral("main"), set.main, era.mainCount,
                                 poolRange(rules, era, Pool::Main)))
        return fault;
    const bool separate = rules.second == SecondPool::SeparateDrum && era.secondCount > 0;
    if (separate && !(mainAlone && set.second.isEmpty()))
        return checkPool(which, secondPoolName(rules), set.second, era.secondCount,
                         poolRange(rules, era, Pool::Second));
    // An era before the drum was drawn plays a set's drum numbers later.
    if (!separate && !set.second.isEmpty() && rules.second != SecondPool::SeparateDrum)
        return refuse(rules.second == SecondPool::SameDrumBonus
                          ? QStringLiteral("%1: the %2 comes from the main drum; a set holds the "
                                           "main numbers alone.")
                                .arg(which, secondPoolName(rules))
                          : QStringLiteral("%1: the game draws no second pool.").arg(which));
    return std::nullopt;
}

QString ticketSetText(const TicketSet& set)
{
    QStringList main;
    for (const int n : set.main)
        main.append(QString::number(n));
    QString text = main.join(QLatin1Char(' '));
    if (set.second.isEmpty())
        return text;
    QStringList second;
    for (const int n : set.second)
        second.append(QString::number(n));
    return text + QStringLiteral(" + ") + second.join(QLatin1Char(' '));
}

QString ticketSetsText(const std::vector<TicketSet>& sets)
{
    QStringList texts;
    for (const TicketSet& set : sets)
        texts.append(ticketSetText(set));
    return texts.join(QStringLiteral("; "));
}

Result<std::vector<TicketSet>> parseTicketSets(QStringView text)
{
    static const QRegularExpression setBreak(QStringLiteral("[;\\n\\r]"));
    std::vector<TicketSet> sets;
    const QStringList parts = text.toString().split(setBreak);
    for (const QString& part : parts) {
        if (part.trimmed().isEmpty())
            continue;
        const int n = int(sets.size()) + 1;
        if (n > MaxTicketSets)
            return refuse(QStringLiteral("A ticket has at most %1 sets.").arg(MaxTicketSets));
        const QStringList pools = part.split(QLatin1Char('+'));
        if (pools.size() > 2)
            return refuse(QStringLiteral("Set %1 has more than one '+'.").arg(n));
        TicketSet set;
        for (qsizetype p = 0; p < pools.size(); ++p) {
            if (p == 1 && pools[1].trimmed().isEmpty())
                return refuse(QStringLiteral("Set %1 has nothing after its '+'.").arg(n));
            const Result<std::vector<int>> numbers = parseNumberList(pools[p], 0, MaxGameNumber);
            if (!numbers)
                return refuse(numbers.failure().message == Message::DuplicateNumbers
                                  ? QStringLiteral("Set %1 holds a number twice: %2")
                                        .arg(n)
                                        .arg(pools[p].trimmed())
                                  : QStringLiteral("Set %1 is not whole numbers from 0 to %2: %3")
                                        .arg(n)
                                        .arg(MaxGameNumber)
                                        .arg(pools[p].trimmed()));
            QList<int>& pool = p == 0 ? set.main : set.second;
            pool = QList<int>(numbers->begin(), numbers->end());
            std::sort(pool.begin(), pool.end());
        }
        sets.push_back(std::move(set));
    }
    if (sets.empty())
        return refuse(QStringLiteral("No set: type the numbers of one, such as 3 9 17 22 40 + 5."));
    return sets;
}
