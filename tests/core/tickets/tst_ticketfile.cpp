/*
 * Writes one game with tickets and prize tiers to bytes, reads it back and expects an equal game,
 * then runs SQL over those bytes and expects the reader to refuse each damaged version with an
 * exact reason. The bytes come from fullGame and are reused, and the tests that alter them pass
 * them through tweaked with SQL of their own. The damage rows lean on what fullGame sets, such as
 * the posted days of ticket 2 and the amount for one draw on the first tier, so a change there can
 * change the expected reasons.
 */
#include "core/game/gamefile.h"
#include "core/tickets/prizelayouts.h"

#include <QTest>

#include <sqlite3.h>

#include "sqlitefixture.h"
#include "testlocale.h"
#include "ticketfixtures.h"

// The prize tiers and the ticket book through the game file, and the ticket
// tables of a damaged file refused like the rest of it.

namespace {

// The star game with every kind of ticket and tier the file holds.
Game fullGame()
{
    Game game = starGameWithTickets(true);
    TicketBook book = game.ticketBook();
    // The comma, the quotes and the line break show that the file keeps text unaltered.
    book.tickets[0].note = u"office pool, \"week 2\"\nsecond line"_qs;
    // Two days in ascending order, which the "posted twice" row needs: copying its rows gives 10,
    // 14, 10, 14 January, no longer in date order.
    book.tickets[1].posted = {qint32(QDate(2026, 1, 10).toJulianDay()),
                              qint32(QDate(2026, 1, 14).toJulianDay())};
    // book is a copy, so the edits reach the game only through this call; the prize table below
    // works the same way.
    game.setTicketBook(book);
    PrizeTable table = game.prizeTable();
    // An amount for one draw beside the tier's own 99999. Because of it, the damage row that turns
    // this tier to 'fixed' is refused.
    table.tiers[0].payouts = {{qint32(QDate(2026, 1, 3).toJulianDay()), 123456}};
    table.tiers[0].cents = 99999;
    game.setPrizeTable(table);
    return game;
}

QByteArray fullFile()
{
    // Built on the first call only, so the tests start from the same bytes.
    static const QByteArray bytes = gameFileBytes(fullGame()).value();
    return bytes;
}

} // namespace

class TestTicketFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void roundTrip()
    {
        const Game game = fullGame();
        const Result<Game> read = readGame(fullFile());
        QVERIFY2(read, qPrintable(read.failure().reason));
        QVERIFY(read->ticketBook() == game.ticketBook());
        QVERIFY(read->prizeTable() == game.prizeTable());
        QVERIFY(read.value() == game);
        // The read game must write the same bytes again, so the writer's output may depend on
        // nothing but the game.
        QCOMPARE(gameFileBytes(read.value()).value(), fullFile());

        // A bonus game with no draws and no tickets: the tiers must survive on their own.
        Game uk = fixtureGame(shapeRules("6/59+bonus1"), {});
        uk.setPrizeTable(findPrizeLayout(u"uk-lotto")->table);
        QVERIFY(readGame(gameFileBytes(uk).value()).value() == uk);
    }

    // A file written before there were tickets has none of their tables.
    void fileWithoutTicketTables()
    {
        // All five tables go at once. Dropping ticket_sets alone is refused in damagedTables, so a
        // partial set does not count as an older file.
        const Result<Game> read =
            readGame(tweaked(fullFile(), "DROP TABLE prize_tiers; DROP TABLE tier_payouts; DROP "
                                         "TABLE tickets; DROP TABLE ticket_sets; DROP TABLE "
                                         "ticket_posts"));
        QVERIFY(read);
        QVERIFY(read->ticketBook().tickets.empty());
        QVERIFY(read->prizeTable().isEmpty());
        QCOMPARE(read->drawCount(), 5);
    }

    // New rules keep the tickets and the tiers.
    void rulesChangeKeepsTickets()
    {
        Game game = fullGame();
        GameRules rules = game.rules();
        rules.title = u"Renamed"_qs;
        QVERIFY(!game.setRules(rules));
        QVERIFY(game.ticketBook() == fullGame().ticketBook());
        QVERIFY(game.prizeTable() == fullGame().prizeTable());
    }

    void damagedTables_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<QString>("reason");
        QTest::newRow("one table missing")
            << QByteArray("DROP TABLE ticket_sets") << u"the table ticket_sets is missing"_qs;
        QTest::newRow("a view for a table")
            << QByteArray("ALTER TABLE tickets RENAME TO old; CREATE VIEW tickets AS SELECT * "
                          "FROM old")
            << u"tickets is not a plain table"_qs;
        QTest::newRow("a column missing")
            << QByteArray("ALTER TABLE tickets DROP COLUMN note")
            << u"the table tickets lacks columns (no such column: note)"_qs;
        QTest::newRow("a set of no ticket")
            << QByteArray("UPDATE ticket_sets SET ticket = 9 WHERE rowid = 1")
            << u"ticket_sets row 1: no ticket has its id"_qs;
        QTest::newRow("a ticket twice")
            << QByteArray("UPDATE tickets SET id = 1 WHERE rowid = 2")
            << u"tickets row 2: the id is not a whole number from 1 to 10000, once"_qs;
        // Ticket 1 plays a number of draws; the added last day gives it both, and exactly one is
        // allowed.
        QTest::newRow("a count and an end date")
            << QByteArray("UPDATE tickets SET last_day = first_day WHERE rowid = 1")
            << u"tickets row 1: it has not one of a number of draws from 1 to 10000 and a valid "
               "last day"_qs;
        QTest::newRow("an end before the start")
            << QByteArray("UPDATE tickets SET last_day = first_day - 1 WHERE rowid = 2")
            << u"Ticket 2 plays to a date that is not valid or comes before its first draw "
               "date."_qs;
        // The empty main2 ends the numbers, so the reason names main3, the first number after the
        // gap.
        QTest::newRow("a gap in a set")
            << QByteArray("UPDATE ticket_sets SET main2 = NULL WHERE rowid = 1")
            << u"ticket_sets row 1: main3 is not a number from 0 to 99 after the numbers before "
               "it"_qs;
        QTest::newRow("a number twice in a set")
            << QByteArray("UPDATE ticket_sets SET main2 = main1 WHERE rowid = 1")
            << u"Ticket 1, set 1 is not 1 to 10 main numbers from 1 to 99 and up to 5 "
               "second-pool numbers from 0 to 99, none twice."_qs;
        QTest::newRow("a ticket without sets")
            << QByteArray("DELETE FROM ticket_sets WHERE ticket = 3")
            << u"Ticket 3 has 0 sets; a ticket has 1 to 1000."_qs;
        // Asked for an integer, SQLite would turn 'two' into 0, a cost within range, so the stored
        // type has to be looked at.
        QTest::newRow("text for a cost")
            << QByteArray("UPDATE tickets SET cost = 'two' WHERE rowid = 1")
            << u"tickets row 1: the cost is not whole cents from 0 to 100000000"_qs;
        QTest::newRow("posted twice")
            << QByteArray("INSERT INTO ticket_posts SELECT ticket, day FROM ticket_posts")
            << u"Ticket 2: the posted draw days are not valid days in date order."_qs;
        // Row 2 is changed to 2+1, yet tier 3 is named: the later of the two is the one refused.
        QTest::newRow("two tiers of the same matches")
            << QByteArray("UPDATE prize_tiers SET main_matches = 2, second_matches = 1 WHERE "
                          "rowid = 2")
            << u"Prize tier 3 has the matches 2+1 of a tier above it."_qs;
        QTest::newRow("an unknown kind of prize")
            << QByteArray("UPDATE prize_tiers SET kind = 'raffle' WHERE rowid = 2")
            << u"prize_tiers row 2: the kind is neither fixed nor shared"_qs;
        QTest::newRow("a negative prize")
            << QByteArray("UPDATE prize_tiers SET amount = -5 WHERE rowid = 2")
            << u"prize_tiers row 2: the amount is not whole cents from 0 to 1000000000000"_qs;
        QTest::newRow("an amount for no tier")
            << QByteArray("UPDATE tier_payouts SET second_matches = 5")
            << u"tier_payouts row 1: no prize tier has its matches"_qs;
        QTest::newRow("amounts per draw on a fixed tier")
            << QByteArray("UPDATE prize_tiers SET kind = 'fixed' WHERE rowid = 1")
            << u"Prize tier 1 (Top) has a fixed prize and amounts per draw."_qs;
    }
    void damagedTables()
    {
        QFETCH(QByteArray, sql);
        QFETCH(QString, reason);
        const Result<Game> read = readGame(tweaked(fullFile(), sql));
        QVERIFY(!read);
        QCOMPARE(read.failure().reason, reason);
    }
};

QTEST_GUILESS_MAIN(TestTicketFile)
#include "tst_ticketfile.moc"
