/*
 * Derives what each ticket in a game's book played, spent and won from the stored draws, keeping
 * no state of its own. checkTickets asks ticketDraws which draws a ticket plays, narrows them to
 * the period, scores each set with matchSet, and turns the matches into wins by tier or, without
 * tiers, by winsWithoutTiers. winsAdded compares two such reports to find new wins, and the
 * functions at the end turn the results into text. The date searches rely on the game holding its
 * draws in day order.
 */
#include "core/tickets/ticketcheck.h"

#include "core/common/textformat.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Numbers 0..127 as two words of bits.
struct Bits {
    // n >> 6 picks the word and n & 63 the bit, so 70 is bit 6 of word[1]. The & 1 keeps the index
    // inside the array, but a number above 127 would share a bit with a smaller one.
    quint64 word[2] = {0, 0};

    bool has(int n) const { return (word[(n >> 6) & 1] >> (n & 63)) & 1; }
    void add(int n) { word[(n >> 6) & 1] |= quint64(1) << (n & 63); }
};

// Numbers out of range are dropped, and a duplicate sets the same bit again, so it cannot score
// twice.
Bits bitsOf(const QList<int>& numbers)
{
    Bits bits;
    for (const int n : numbers)
        if (n >= 0 && n <= MaxGameNumber)
            bits.add(n);
    return bits;
}

int countIn(std::span<const quint8> drawn, const Bits& bits)
{
    int n = 0;
    for (const quint8 number : drawn)
        n += bits.has(number) ? 1 : 0;
    return n;
}

// `after` itself is excluded and `last` included. Seven days are enough, since they cover each
// weekday once. For the day line, Sunday is 7 % 7 + 1 = 1 and Wednesday 3 % 7 + 1 = 4.
bool hasDrawDayBetween(const GameRules& rules, QDate after, QDate last)
{
    // Day lines 1..7 are Sunday to Saturday; Qt counts Monday 1 .. Sunday 7.
    for (QDate d = after.addDays(1); d <= last && d <= after.addDays(7); d = d.addDays(1))
        if (rules.isDrawDay(d.dayOfWeek() % 7 + 1))
            return true;
    return false;
}

// Tells "no draw day left" apart from "no draw days set"; without it, ticketState would take a
// game lacking draw days as having nothing left to play.
bool knowsDrawDays(const GameRules& rules)
{
    for (int day = 1; day <= 7; ++day)
        if (rules.isDrawDay(day))
            return true;
    return false;
}

} // namespace

Matches matchSet(const Game& game, int draw, const TicketSet& set)
{
    const Bits main = bitsOf(set.main);
    Matches m;
    m.main = countIn(game.mainNumbers(draw), main);
    // A set of 1 to 6 against a draw of 1, 2, 3, 4, 5, 40 with same-drum bonus 6 scores 5 main and
    // 1 second. A separate drum with no numbers in the set scores 0 there.
    switch (game.rules().second) {
    case SecondPool::None:
        break;
    case SecondPool::SeparateDrum:
        m.second = countIn(game.secondNumbers(draw), bitsOf(set.second));
        break;
    case SecondPool::SameDrumBonus:
        m.second = countIn(game.secondNumbers(draw), main);
        break;
    }
    return m;
}

bool isRepeatedDraw(const Game& game, int draw)
{
    const std::span<const quint8> bytes = game.numberBytes();
    const std::size_t stride = std::size_t(game.stride());
    const auto numbers = [&](int d) {
        return bytes.subspan(std::size_t(d) * stride, stride);
    };
    // Walks back only while the day stays the same. The first copy is not a repeat, and two draws
    // of one day with different numbers both count.
    for (int earlier = draw - 1; earlier >= 0 && game.day(earlier) == game.day(draw); --earlier)
        if (std::ranges::equal(numbers(earlier), numbers(draw)))
            return true;
    return false;
}

std::vector<int> ticketDraws(const Game& game, const Ticket& ticket)
{
    std::vector<int> draws;
    if (!ticket.from.isValid())
        return draws;
    const std::span<const qint32> days = game.days();
    const qint64 from = ticket.from.toJulianDay();
    const qint64 to = ticket.playsToDate() ? ticket.to.toJulianDay() : 0;
    int d = int(std::lower_bound(days.begin(), days.end(), from) - days.begin());
    for (; d < game.drawCount(); ++d) {
        // Checked before a draw is taken: an end date is inclusive, while a draw count looks at
        // the draws kept so far. A repeated draw therefore uses up none of the count, and the next
        // distinct draw takes its place.
        if (ticket.playsToDate() ? game.day(d) > to : int(draws.size()) >= ticket.draws)
            break;
        if (!isRepeatedDraw(game, d))
            draws.push_back(d);
    }
    return draws;
}

TicketState ticketState(const Game& game, const Ticket& ticket)
{
    const std::size_t played = ticketDraws(game, ticket).size();
    if (!ticket.playsToDate()) {
        if (played == 0)
            return TicketState::Waiting;
        return played >= std::size_t(ticket.draws) ? TicketState::Finished : TicketState::Playing;
    }
    const GameRules& rules = game.rules();
    const QDate last = game.isEmpty() ? QDate() : game.date(game.drawCount() - 1);
    // The latest day that needs no more looking at: the last draw, or the day before the ticket
    // starts if that is later. The start day itself must stay open, because hasDrawDayBetween
    // excludes its first argument.
    const QDate checkedTo =
        last.isValid() ? std::max(last, ticket.from.addDays(-1)) : ticket.from.addDays(-1);
    // With draws on Wednesday and Saturday, a ticket ending on Friday is finished once Wednesday's
    // draw is in, as neither Thursday nor Friday is a draw day.
    if ((last.isValid() && last >= ticket.to) ||
        (knowsDrawDays(rules) && !hasDrawDayBetween(rules, checkedTo, ticket.to)))
        return TicketState::Finished;
    return played == 0 ? TicketState::Waiting : TicketState::Playing;
}

TicketReport checkTickets(const Game& game, const Period& period)
{
    return checkTickets(game, game.prizeTable(), period);
}

TicketReport checkTickets(const Game& game, const PrizeTable& tiers, const Period& period)
{
    TicketReport report;
    const DrawSpan inPeriod = periodDraws(game, period);
    const SecondPool kind = game.rules().second;
    for (const Ticket& ticket : game.ticketBook().tickets) {
        TicketTally& tally = report.tickets.emplace_back();
        tally.ticket = ticket.id;
        // The state looks at the whole history, not just the period, so a ticket can be finished
        // with no draws counted here.
        tally.state = ticketState(game, ticket);
        for (const int d : ticketDraws(game, ticket)) {
            if (d < inPeriod.first || d >= inPeriod.end)
                continue;
            ++tally.drawsPlayed;
            // ticketDraws returns oldest first, so the first draw inside the period sets this date
            // and the last one overwrites lastPlayed.
            if (!tally.firstPlayed.isValid())
                tally.firstPlayed = game.date(d);
            tally.lastPlayed = game.date(d);
            for (std::size_t s = 0; s < ticket.sets.size(); ++s) {
                const Matches m = matchSet(game, d, ticket.sets[s]);
                TicketWin win;
                if (tiers.isEmpty()) {
                    if (!winsWithoutTiers(kind, m.main, m.second))
                        continue;
                    win.tierName = matchesKey(m.main, m.second);
                } else {
                    win.tier = matchTier(tiers, kind, m.main, m.second);
                    if (win.tier < 0)
                        continue;
                    const PrizeTier& tier = tiers.tiers[std::size_t(win.tier)];
                    win.tierName = tier.name;
                    win.prizeCents = tierPrize(tier, game.day(d));
                }
                win.ticket = ticket.id;
                win.set = int(s) + 1;
                win.draw = d;
                win.date = game.date(d);
                win.matches = m;
                ++tally.wins;
                if (win.prizeCents)
                    tally.wonCents += *win.prizeCents;
                else
                    ++tally.unknownPrizes;
                report.wins.push_back(std::move(win));
            }
        }
        // Only draws already in the history and inside the period are charged: 4 draws with 2 sets
        // at 200 cents make 1600, whatever the ticket has still to play.
        tally.spentCents =
            qint64(tally.drawsPlayed) * qint64(ticket.sets.size()) * ticket.costCents;
        report.spentCents += tally.spentCents;
        report.wonCents += tally.wonCents;
        report.unknownPrizes += tally.unknownPrizes;
    }
    // The loops above yield wins draw by draw; this regroups them by set within a ticket. Draw
    // order serves as date order.
    std::stable_sort(
        report.wins.begin(), report.wins.end(), [](const TicketWin& a, const TicketWin& b) {
            return std::tie(a.ticket, a.set, a.draw) < std::tie(b.ticket, b.set, b.draw);
        });
    return report;
}

std::vector<TicketWin> winsAdded(const TicketReport& before, const TicketReport& after)
{
    using Key = std::tuple<int, int, qint64, int, int, QString>;
    // The date stands in for the draw index, which shifts when earlier draws are imported. The
    // amount is left out, so filling in a prize does not make an old win look new.
    const auto keyOf = [](const TicketWin& w) {
        return Key{w.ticket,         w.set,     w.date.toJulianDay(), w.matches.main,
                   w.matches.second, w.tierName};
    };
    std::map<Key, int> known;
    for (const TicketWin& win : before.wins)
        ++known[keyOf(win)];
    std::vector<TicketWin> added;
    for (const TicketWin& win : after.wins) {
        // Each earlier win cancels one equal win. If `before` holds one and `after` two with the
        // same key, the second is reported; a key not seen before starts at 0 and is reported at
        // once.
        int& left = known[keyOf(win)];
        if (left > 0)
            --left;
        else
            added.push_back(win);
    }
    return added;
}

QString moneyText(qint64 cents, const QString& currencySymbol)
{
    const QString digits = formatCents(cents < 0 ? -cents : cents, u"####,,##0.00");
    // The sign goes in front of the symbol, so -1250 with "$" reads "-$12.50".
    return (cents < 0 ? QStringLiteral("-") : QString()) + currencySymbol + digits;
}

QString plainMoneyText(qint64 cents)
{
    // The sign is taken off first and put back as text, because -5 cents has a whole part of 0
    // that would lose it; the result is "-0.05".
    const qint64 whole = (cents < 0 ? -cents : cents) / 100;
    const qint64 part = (cents < 0 ? -cents : cents) % 100;
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) +
           QLatin1Char('.') + QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
}

QString winSummaryLine(const GameRules& rules, const TicketWin& win, const QString& currencySymbol)
{
    QString result = QString::number(win.matches.main);
    if (rules.hasSecondPool())
        result += QStringLiteral(" + ") + QString::number(win.matches.second);
    QString line = QStringLiteral("Ticket %1, set %2: %3 on %4")
                       .arg(win.ticket)
                       .arg(win.set)
                       .arg(result, win.date.toString(Qt::ISODate));
    // Without a tier there is no name or amount to show, so the line ends at the date.
    if (win.tier < 0)
        return line;
    return line + QStringLiteral(" \u2014 ") + win.tierName + QStringLiteral(", ") +
           (win.prizeCents ? moneyText(*win.prizeCents, currencySymbol)
                           : QStringLiteral("amount not set"));
}

QString ticketStateText(TicketState state)
{
    switch (state) {
    case TicketState::Waiting:
        return QStringLiteral("waiting");
    case TicketState::Playing:
        return QStringLiteral("playing");
    case TicketState::Finished:
        return QStringLiteral("finished");
    }
    return {};
}
