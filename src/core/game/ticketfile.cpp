#include "core/game/ticketfile.h"

#include "core/game/game.h"

#include "core/game/sqlitestatement.h"

#include <sqlite3.h>

#include <map>
#include <memory>

const char* const TicketSchema = R"sql(
CREATE TABLE prize_tiers (
    main_matches INTEGER NOT NULL,
    second_matches INTEGER NOT NULL,
    name TEXT NOT NULL,
    kind TEXT NOT NULL,
    amount INTEGER
);
CREATE TABLE tier_payouts (
    main_matches INTEGER NOT NULL,
    second_matches INTEGER NOT NULL,
    day INTEGER NOT NULL,
    amount INTEGER NOT NULL
);
CREATE TABLE tickets (
    id INTEGER NOT NULL,
    first_day INTEGER NOT NULL,
    draws INTEGER,
    last_day INTEGER,
    cost INTEGER NOT NULL,
    note TEXT NOT NULL
);
CREATE TABLE ticket_sets (
    ticket INTEGER NOT NULL,
    main1 INTEGER, main2 INTEGER, main3 INTEGER, main4 INTEGER, main5 INTEGER,
    main6 INTEGER, main7 INTEGER, main8 INTEGER, main9 INTEGER, main10 INTEGER,
    second1 INTEGER, second2 INTEGER, second3 INTEGER, second4 INTEGER, second5 INTEGER
);
CREATE TABLE ticket_posts (
    ticket INTEGER NOT NULL,
    day INTEGER NOT NULL
);
)sql";

const std::array<const char*, 5> TicketTables = {"prize_tiers", "tier_payouts", "tickets",
                                                 "ticket_sets", "ticket_posts"};

namespace {

// The kind of a tier as the file names it.
const std::array<const char*, 2> KindNames = {"fixed", "shared"};

const qint64 FirstDay = QDate(1, 1, 1).toJulianDay();
const qint64 LastDay = QDate(9999, 12, 31).toJulianDay();

Failure refuse(const QString& reason)
{
    return Failure::because(reason);
}

// --- writing ------------------------------------------------------------------

bool writeTiers(sqlite3* db, const PrizeTable& table)
{
    const Statement tier = prepareStatement(db, "INSERT INTO prize_tiers VALUES (?, ?, ?, ?, ?)");
    const Statement payout = prepareStatement(db, "INSERT INTO tier_payouts VALUES (?, ?, ?, ?)");
    if (!tier || !payout)
        return false;
    for (const PrizeTier& t : table.tiers) {
        sqlite3_bind_int(tier.get(), 1, t.main);
        sqlite3_bind_int(tier.get(), 2, t.second);
        if (!bindText(tier.get(), 3, t.name))
            return false;
        sqlite3_bind_text(tier.get(), 4, KindNames[std::size_t(t.kind)], -1, SQLITE_STATIC);
        if (t.cents)
            sqlite3_bind_int64(tier.get(), 5, *t.cents);
        if (!stepDone(tier.get()))
            return false;
        for (const TierPayout& p : t.payouts) {
            sqlite3_bind_int(payout.get(), 1, t.main);
            sqlite3_bind_int(payout.get(), 2, t.second);
            sqlite3_bind_int64(payout.get(), 3, p.day);
            sqlite3_bind_int64(payout.get(), 4, p.cents);
            if (!stepDone(payout.get()))
                return false;
        }
    }
    return true;
}

bool writeTickets(sqlite3* db, const TicketBook& book)
{
    const Statement ticket = prepareStatement(db, "INSERT INTO tickets VALUES (?, ?, ?, ?, ?, ?)");
    const Statement set =
        prepareStatement(db, "INSERT INTO ticket_sets VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?)");
    const Statement post = prepareStatement(db, "INSERT INTO ticket_posts VALUES (?, ?)");
    if (!ticket || !set || !post)
        return false;
    for (const Ticket& t : book.tickets) {
        sqlite3_stmt* s = ticket.get();
        sqlite3_bind_int(s, 1, t.id);
        sqlite3_bind_int64(s, 2, t.from.toJulianDay());
        if (t.playsToDate())
            sqlite3_bind_int64(s, 4, t.to.toJulianDay());
        else
            sqlite3_bind_int(s, 3, t.draws);
        sqlite3_bind_int64(s, 5, t.costCents);
        if (!bindText(s, 6, t.note) || !stepDone(s))
            return false;
        for (const TicketSet& numbers : t.sets) {
            sqlite3_bind_int(set.get(), 1, t.id);
            for (qsizetype i = 0; i < numbers.main.size() && i < MaxMainCount; ++i)
                sqlite3_bind_int(set.get(), int(i) + 2, numbers.main[i]);
            for (qsizetype i = 0; i < numbers.second.size() && i < MaxSecondCount; ++i)
                sqlite3_bind_int(set.get(), int(i) + 2 + MaxMainCount, numbers.second[i]);
            if (!stepDone(set.get()))
                return false;
        }
        for (const qint32 day : t.posted) {
            sqlite3_bind_int(post.get(), 1, t.id);
            sqlite3_bind_int64(post.get(), 2, day);
            if (!stepDone(post.get()))
                return false;
        }
    }
    return true;
}

// --- reading ------------------------------------------------------------------

class TicketReader {
public:
    explicit TicketReader(sqlite3* db) : m_db(db) {}

    Status read(Game& game)
    {
        PrizeTable prizes;
        TicketBook book;
        if (Status fault = readTiers(prizes))
            return fault;
        if (Status fault = readPayouts(prizes))
            return fault;
        if (Status fault = readTickets(book))
            return fault;
        if (Status fault = readSets(book))
            return fault;
        if (Status fault = readPosts(book))
            return fault;
        if (Status fault = checkPrizeTable(prizes))
            return fault;
        if (Status fault = checkTicketBook(book))
            return fault;
        game.setPrizeTable(std::move(prizes));
        game.setTicketBook(std::move(book));
        return std::nullopt;
    }

private:
    Failure stepFailure() const
    {
        return refuse(
            QStringLiteral("it is damaged (%1)").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    }

    Statement query(const char* sql, const char* table, Status& fault) const
    {
        Statement s = prepareStatement(m_db, sql);
        if (!s)
            fault = refuse(QStringLiteral("the table %1 lacks columns (%2)")
                               .arg(QLatin1String(table), QString::fromUtf8(sqlite3_errmsg(m_db))));
        return s;
    }

    // Runs `sql` over `table`, calling `row` for each row until it names a
    // fault; at most `most` rows.
    template <typename Row>
    Status eachRow(const char* sql, const char* table, qint64 most, Row row) const
    {
        Status fault;
        const Statement s = query(sql, table, fault);
        if (!s)
            return fault;
        qint64 n = 0;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            if (++n > most)
                return refuse(QStringLiteral("the table %1 holds more than %2 rows")
                                  .arg(QLatin1String(table))
                                  .arg(most));
            if (Status bad = row(s.get(), n))
                return bad;
        }
        if (rc != SQLITE_DONE)
            return stepFailure();
        return std::nullopt;
    }

    static Failure rowFault(const char* table, qint64 n, const QString& what)
    {
        return refuse(QStringLiteral("%1 row %2: %3").arg(QLatin1String(table)).arg(n).arg(what));
    }

    Status readTiers(PrizeTable& prizes) const
    {
        return eachRow(
            "SELECT main_matches, second_matches, name, kind, amount FROM prize_tiers ORDER BY "
            "rowid",
            "prize_tiers", MaxPrizeTiers, [&](sqlite3_stmt* s, qint64 n) -> Status {
                PrizeTier tier;
                qint64 main = 0;
                qint64 second = 0;
                QString kind;
                if (!columnInteger(s, 0, 0, MaxMainCount, main) ||
                    !columnInteger(s, 1, 0, MaxSecondCount, second))
                    return rowFault("prize_tiers", n,
                                    QStringLiteral("the matches are not whole numbers from 0 to "
                                                   "%1 and 0 to %2")
                                        .arg(MaxMainCount)
                                        .arg(MaxSecondCount));
                if (!columnText(s, 2, MaxTierNameLength, tier.name))
                    return rowFault("prize_tiers", n,
                                    QStringLiteral("the name is not a text of up to %1 "
                                                   "characters")
                                        .arg(MaxTierNameLength));
                if (!columnText(s, 3, 16, kind) ||
                    (kind != QLatin1String(KindNames[0]) && kind != QLatin1String(KindNames[1])))
                    return rowFault("prize_tiers", n,
                                    QStringLiteral("the kind is neither fixed nor shared"));
                tier.kind =
                    kind == QLatin1String(KindNames[0]) ? PrizeKind::Fixed : PrizeKind::Shared;
                if (sqlite3_column_type(s, 4) != SQLITE_NULL) {
                    qint64 cents = 0;
                    if (!columnInteger(s, 4, 0, MaxPrizeCents, cents))
                        return rowFault("prize_tiers", n,
                                        QStringLiteral("the amount is not whole cents from 0 to "
                                                       "%1")
                                            .arg(MaxPrizeCents));
                    tier.cents = cents;
                }
                tier.main = int(main);
                tier.second = int(second);
                prizes.tiers.push_back(std::move(tier));
                return std::nullopt;
            });
    }

    Status readPayouts(PrizeTable& prizes) const
    {
        return eachRow(
            "SELECT main_matches, second_matches, day, amount FROM tier_payouts ORDER BY rowid",
            "tier_payouts", qint64(MaxTierPayouts) * MaxPrizeTiers,
            [&](sqlite3_stmt* s, qint64 n) -> Status {
                qint64 main = -1;
                qint64 second = -1;
                qint64 day = 0;
                qint64 cents = 0;
                columnInteger(s, 0, 0, MaxMainCount, main);
                columnInteger(s, 1, 0, MaxSecondCount, second);
                const int tier = prizes.find(int(main), int(second));
                if (tier < 0)
                    return rowFault("tier_payouts", n,
                                    QStringLiteral("no prize tier has its matches"));
                if (!columnInteger(s, 2, FirstDay, LastDay, day) ||
                    !columnInteger(s, 3, 0, MaxPrizeCents, cents))
                    return rowFault("tier_payouts", n,
                                    QStringLiteral("the day or the amount is not valid"));
                prizes.tiers[std::size_t(tier)].payouts.push_back({qint32(day), cents});
                return std::nullopt;
            });
    }

    Status readTickets(TicketBook& book)
    {
        return eachRow(
            "SELECT id, first_day, draws, last_day, cost, note FROM tickets ORDER BY rowid",
            "tickets", MaxTickets, [&](sqlite3_stmt* s, qint64 n) -> Status {
                Ticket ticket;
                qint64 id = 0;
                qint64 from = 0;
                qint64 draws = 0;
                qint64 to = 0;
                qint64 cost = 0;
                if (!columnInteger(s, 0, 1, MaxTickets, id) || m_index.count(int(id)))
                    return rowFault("tickets", n,
                                    QStringLiteral("the id is not a whole number from 1 to %1, "
                                                   "once")
                                        .arg(MaxTickets));
                ticket.id = int(id);
                if (!columnInteger(s, 1, FirstDay, LastDay, from))
                    return rowFault("tickets", n, QStringLiteral("the first day is not valid"));
                ticket.from = QDate::fromJulianDay(from);
                const bool byCount = sqlite3_column_type(s, 2) != SQLITE_NULL;
                const bool byDate = sqlite3_column_type(s, 3) != SQLITE_NULL;
                if (byCount == byDate ||
                    (byCount && !columnInteger(s, 2, 1, MaxTicketDraws, draws)) ||
                    (byDate && !columnInteger(s, 3, FirstDay, LastDay, to)))
                    return rowFault("tickets", n,
                                    QStringLiteral("it has not one of a number of draws from 1 "
                                                   "to %1 and a valid last day")
                                        .arg(MaxTicketDraws));
                ticket.draws = int(draws);
                if (byDate)
                    ticket.to = QDate::fromJulianDay(to);
                if (!columnInteger(s, 4, 0, MaxTicketCostCents, cost))
                    return rowFault("tickets", n,
                                    QStringLiteral("the cost is not whole cents from 0 to %1")
                                        .arg(MaxTicketCostCents));
                ticket.costCents = cost;
                if (!columnText(s, 5, MaxTicketNoteLength, ticket.note))
                    return rowFault("tickets", n,
                                    QStringLiteral("the note is not a text of up to %1 "
                                                   "characters")
                                        .arg(MaxTicketNoteLength));
                m_index[ticket.id] = book.tickets.size();
                book.tickets.push_back(std::move(ticket));
                return std::nullopt;
            });
    }

    Ticket* ticketOf(sqlite3_stmt* s, TicketBook& book) const
    {
        qint64 id = 0;
        if (!columnInteger(s, 0, 1, MaxTickets, id))
            return nullptr;
        const auto at = m_index.find(int(id));
        return at == m_index.end() ? nullptr : &book.tickets[at->second];
    }

    Status readSets(TicketBook& book) const
    {
        return eachRow(
            "SELECT ticket, main1, main2, main3, main4, main5, main6, main7, main8, main9, "
            "main10, second1, second2, second3, second4, second5 FROM ticket_sets ORDER BY rowid",
            "ticket_sets", qint64(MaxTickets) * MaxTicketSets,
            [&](sqlite3_stmt* s, qint64 n) -> Status {
                Ticket* ticket = ticketOf(s, book);
                if (!ticket)
                    return rowFault("ticket_sets", n, QStringLiteral("no ticket has its id"));
                if (ticket->sets.size() >= std::size_t(MaxTicketSets))
                    return rowFault("ticket_sets", n,
                                    QStringLiteral("ticket %1 has more than %2 sets")
                                        .arg(ticket->id)
                                        .arg(MaxTicketSets));
                TicketSet set;
                // Numbers fill a pool's columns from the first; NULL after.
                for (int pool = 0; pool < 2; ++pool) {
                    const int first = pool == 0 ? 1 : 1 + MaxMainCount;
                    const int columns = pool == 0 ? MaxMainCount : MaxSecondCount;
                    QList<int>& numbers = pool == 0 ? set.main : set.second;
                    bool ended = false;
                    for (int c = first; c < first + columns; ++c) {
                        qint64 v = 0;
                        if (sqlite3_column_type(s, c) == SQLITE_NULL) {
                            ended = true;
                        } else if (ended || !columnInteger(s, c, 0, MaxGameNumber, v)) {
                            return rowFault("ticket_sets", n,
                                            QStringLiteral("%1 is not a number from 0 to %2 "
                                                           "after the numbers before it")
                                                .arg(QString::fromUtf8(sqlite3_column_name(s, c)))
                                                .arg(MaxGameNumber));
                        } else {
                            numbers.append(int(v));
                        }
                    }
                }
                ticket->sets.push_back(std::move(set));
                return std::nullopt;
            });
    }

    Status readPosts(TicketBook& book) const
    {
        return eachRow(
            "SELECT ticket, day FROM ticket_posts ORDER BY rowid", "ticket_posts",
            qint64(MaxTickets) * MaxTicketDraws, [&](sqlite3_stmt* s, qint64 n) -> Status {
                Ticket* ticket = ticketOf(s, book);
                qint64 day = 0;
                if (!ticket)
                    return rowFault("ticket_posts", n, QStringLiteral("no ticket has its id"));
                if (!columnInteger(s, 1, FirstDay, LastDay, day))
                    return rowFault("ticket_posts", n, QStringLiteral("the day is not valid"));
                ticket->posted.push_back(qint32(day));
                return std::nullopt;
            });
    }

    sqlite3* m_db;
    // Ticket id -> its place in the book.
    std::map<int, std::size_t> m_index;
};

} // namespace

bool writeTicketTables(sqlite3* db, const Game& game)
{
    return writeTiers(db, game.prizeTable()) && writeTickets(db, game.ticketBook());
}

Status readTicketTables(sqlite3* db, Game& game)
{
    return TicketReader(db).read(game);
}
