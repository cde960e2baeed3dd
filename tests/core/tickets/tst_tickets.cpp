/*
 * Runs the ticket functions over small fixture games, from matching a result to a prize tier and
 * parsing typed or filed sets, through adding, changing and removing tickets, to checkTickets,
 * which turns a game's draws and tickets into wins, spend and states. Most tests are tables of
 * rows whose expected value is a text, either the result written out or the reason of a refusal,
 * so wording and order count as well as content. The star game behind many rows has draws on 3, 7,
 * 10, 14 and 17 January 2026, indexes 0 to 4, and the expected indexes, sums and dates follow from
 * these.
 */
#include "core/tickets/prizelayouts.h"
#include "core/tickets/ticketcheck.h"
#include "core/tickets/ticketedit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "testlocale.h"
#include "ticketfixtures.h"

// The ticket book, the prize tiers and checking tickets against draws.

namespace {

// Writes a win as ticket/set, date, matches, tier name and prize in cents, such as "1/2 2026-01-07
// 3+0 Three 1000". A prize that is not known becomes "?", which keeps it apart from a prize of 0.
QString winText(const TicketWin& w)
{
    // The last four texts go in with one arg call, so a percent sign and digit inside a tier name
    // would not be taken for a placeholder.
    return QStringLiteral("%1/%2 %3 %4 %5 %6")
        .arg(w.ticket)
        .arg(w.set)
        .arg(w.date.toString(Qt::ISODate), matchesKey(w.matches.main, w.matches.second), w.tierName,
             w.prizeCents ? QString::number(*w.prizeCents) : QStringLiteral("?"));
}

// Keeps the order of the report, so the comparisons also fix how wins are sorted: ticket, then
// set, then date. In the checking rows 1/1 of 14 January stands before 1/2 of 7 January.
QStringList winTexts(const std::vector<TicketWin>& wins)
{
    QStringList texts;
    for (const TicketWin& w : wins)
        texts.append(winText(w));
    return texts;
}

} // namespace

class TestTickets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // Which tier a result wins: exact matches against a drum of its own; a
    // same-drum bonus only where a tier names it.
    void tierMatching_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("tier"); // empty: no prize
        QTest::newRow("uk 5 + bonus") << "uk-lotto" << 5 << 1 << "Match 5 + Bonus";
        QTest::newRow("uk 5") << "uk-lotto" << 5 << 0 << "Match 5";
        // No tier names 4 + bonus, so the bonus is left aside and 4+1 is matched as 4+0. With 1+1
        // the same step leaves 1+0, which has no tier either.
        QTest::newRow("uk 4 + bonus counts as 4") << "uk-lotto" << 4 << 1 << "Match 4";
        QTest::newRow("uk 1 + bonus wins nothing") << "uk-lotto" << 1 << 1 << "";
        QTest::newRow("canada 2 + bonus") << "canada-6-49" << 2 << 1 << "2/6 + Bonus";
        QTest::newRow("canada 2") << "canada-6-49" << 2 << 0 << "2/6 (Free Play)";
        QTest::newRow("powerball 0 + 1") << "powerball" << 0 << 1 << "Powerball only";
        QTest::newRow("powerball 2 + 0 wins nothing") << "powerball" << 2 << 0 << "";
        QTest::newRow("euromillions 2 + 0") << "euromillions" << 2 << 0 << "Match 2";
        // The stars have a drum of their own, so 1+1 must match a tier exactly and is not reduced
        // to 1+0.
        QTest::newRow("euromillions 1 + 1 wins nothing") << "euromillions" << 1 << 1 << "";
        QTest::newRow("6aus49 2 + Superzahl") << "6aus49" << 2 << 1 << "Class 9: 2 + Superzahl";
        QTest::newRow("6aus49 2 wins nothing") << "6aus49" << 2 << 0 << "";
    }
    void tierMatching()
    {
        QFETCH(QString, layout);
        QFETCH(int, main);
        QFETCH(int, second);
        QFETCH(QString, tier);
        const PrizeLayout* found = findPrizeLayout(layout);
        QVERIFY(found);
        // The kind of second pool decides whether an unmatched second number may be dropped, so it
        // is taken from the layout's own shape.
        const SecondPool kind = parseGameShape(found->shape)->second;
        const int t = matchTier(found->table, kind, main, second);
        // A negative index means no prize and must not reach the tiers vector; it becomes the
        // empty text of the data rows.
        QCOMPARE(t < 0 ? QString() : found->table.tiers[std::size_t(t)].name, tier);
    }

    void layoutsFitTheirGames()
    {
        for (const PrizeLayout& layout : prizeLayouts()) {
            QVERIFY2(!checkPrizeTable(layout.table), qPrintable(layout.id));
            const Result<GameRules> rules = parseGameShape(layout.shape);
            QVERIFY(rules);
            std::vector<const PrizeLayout*> fits = layoutsFor(rules.value());
            // Compares addresses, not contents: layoutsFor has to return pointers into the very
            // list that prizeLayouts gives.
            QVERIFY(std::find(fits.begin(), fits.end(), &layout) != fits.end());
        }
        // The fit depends on the whole shape: 6/49 with one bonus finds a single layout, and 7/35
        // finds none, which is an empty list and not a failure.
        QCOMPARE(layoutsFor(shapeRules("6/49+bonus1")).size(), std::size_t(1));
        QVERIFY(layoutsFor(shapeRules("7/35")).empty());
    }

    void tiersCsv_data()
    {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("reason"); // empty: reads, and writes back the same
        // The quoted name holds a comma, and the prizes cover shared with and without an amount, a
        // plain amount, and fixed without one.
        QTest::newRow("every kind of prize")
            << "main,second,name,prize\n5,1,\"Match 5, + PB\",shared\n5,0,Match 5,1000000\n"
               "4,1,Match 4 + PB,shared 50000.5\n0,1,Free,fixed\n"
            << "";
        // Without a heading the first line is already a tier. The quotes keep the comma of
        // 1,000.00 from splitting the field.
        QTest::newRow("no heading, CR LF, empty prize, thousands")
            << "6,0,Jackpot,\r\n3,0,Three,\"1,000.00\"\r\n"
            << "";
        QTest::newRow("bad amount") << "3,0,Three,ten"
                                    << "Line 1 of the tiers: the prize \"ten\" "
                                       "is not an amount, \"fixed\", \"shared\" "
                                       "or \"shared AMOUNT\".";
        QTest::newRow("three fields") << "main,second,name,prize\n3,0,Three"
                                      << "Line 2 of the tiers: it is not main,second,name,prize.";
        QTest::newRow("the same matches twice")
            << "3,0,A,1\n3,0,B,2"
            << "Prize tier 2 has the matches 3+0 of a tier above it.";
        // -1 reads as an amount and is refused by the range check, so the reason names the tier
        // and not the line.
        QTest::newRow("negative") << "3,0,A,-1"
                                  << "Prize tier 1 (A) pays outside 0 to 10000000000.";
        QTest::newRow("nothing") << "main,second,name,prize\n"
                                 << "The tiers hold no tier: write one a line as "
                                    "main,second,name,prize.";
    }
    void tiersCsv()
    {
        QFETCH(QString, csv);
        QFETCH(QString, reason);
        const Result<PrizeTable> table = parsePrizeTiersCsv(csv);
        QCOMPARE(table ? QString() : table.failure().reason, reason);
        // A refused text has no table to write back, so the round trip is for accepted rows only.
        if (!table)
            return;
        // The tables are compared, not the texts, as an input without a heading or with CR LF need
        // not come back letter for letter.
        const Result<PrizeTable> again = parsePrizeTiersCsv(prizeTiersCsv(table.value()));
        QVERIFY(again);
        QVERIFY(again.value() == table.value());
    }

    void typedSets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sets"); // as ticketSetsText writes them, or the reason
        QTest::newRow("two sets with a drum") << "3 9 17 22 40 + 5; 1 2 3 4 5 + 26"
                                              << "3 9 17 22 40 + 5; 1 2 3 4 5 + 26";
        // A line break parts sets as a semicolon does, the blank line adds no set, and commas and
        // spaces both part numbers. "40,3 22" comes back sorted as 3 22 40, and "17+5" needs no
        // spaces.
        QTest::newRow("lines, commas, unsorted") << "40,3 22\n\n9 17+5"
                                                 << "3 22 40; 9 17 + 5";
        // The reason quotes the numbers of the set, so the user can find it among several.
        QTest::newRow("a number twice") << "1 2 2"
                                        << "Set 1 holds a number twice: 1 2 2";
        QTest::newRow("junk") << "1 2; x 3"
                              << "Set 2 is not whole numbers from 0 to 99: x 3";
        QTest::newRow("two plus signs") << "1 2 + 3 + 4"
                                        << "Set 1 has more than one '+'.";
        QTest::newRow("nothing after +") << "1 2 +"
                                         << "Set 1 has nothing after its '+'.";
        // Separators alone give no set at all, which is refused instead of returning an empty
        // list.
        QTest::newRow("empty") << " ; "
                               << "No set: type the numbers of one, such as 3 9 17 22 "
                                  "40 + 5.";
    }
    void typedSets()
    {
        QFETCH(QString, text);
        QFETCH(QString, sets);
        const Result<std::vector<TicketSet>> read = parseTicketSets(text);
        // Accepted and refused rows share one column: the sets are written back in normal form, or
        // the reason stands in their place.
        QCOMPARE(read ? ticketSetsText(read.value()) : read.failure().reason, sets);
    }

    void setsFromAFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"sets.csv"_qs);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The heading is skipped, a cell holding just "+" starts the second-pool numbers, and the
        // shorter last line is a set without any. The first set is unsorted in the file and
        // expected sorted.
        file.write("Ball 1,Ball 2,Ball 3,,Star\r\n3,9,1,+,4\r\n2,5,8\r\n");
        // Closing flushes the buffered text to disk; before that the reader could find the file
        // empty or cut short.
        file.close();
        const Result<std::vector<TicketSet>> sets = readTicketSetsFile(path);
        QVERIFY(sets);
        QCOMPARE(ticketSetsText(sets.value()), u"1 3 9 + 4; 2 5 8"_qs);
    }

    // What the game refuses to play, by the rules of the ticket's first date.
    void ticketsRefused_data()
    {
        QTest::addColumn<QString>("sets");
        QTest::addColumn<int>("draws");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fits") << "1 2 3 + 4" << 2 << "";
        QTest::newRow("out of range") << "1 2 11 + 4" << 2 << "Set 1: 11 is outside 1 to 10.";
        QTest::newRow("too few") << "1 2 + 4" << 2 << "Set 1 has 2 main numbers; the game draws 3.";
        // The first set lacks its Star number and is the one named, although the second set is
        // complete.
        QTest::newRow("no star") << "1 2 3; 4 5 6 + 1" << 2
                                 << "Set 1 has 0 Star numbers; the game draws 1.";
        QTest::newRow("star out of range") << "1 2 3 + 5" << 2 << "Set 1: 5 is outside 1 to 4.";
        // With no number of draws and no end date given, the ticket has no valid end, hence a
        // reason that speaks of the date.
        QTest::newRow("no draws") << "1 2 3 + 4" << 0
                                  << "The ticket plays to a date that is not valid or comes "
                                     "before its first draw date.";
    }
    void ticketsRefused()
    {
        QFETCH(QString, sets);
        QFETCH(int, draws);
        QFETCH(QString, reason);
        Game game = starGame();
        // The ticket goes in with id 0 and addTicket gives the number, 1 in an empty book.
        Ticket ticket = ticketOf(0, parseTicketSets(sets).value(), QDate(2026, 1, 3), draws);
        const Result<int> id = addTicket(game, ticket);
        QCOMPARE(id ? QString() : id.failure().reason, reason);
        // A refused ticket must leave the book as it was, without a half-added entry.
        QCOMPARE(game.ticketBook().tickets.size(), std::size_t(id ? 1 : 0));
        if (id)
            QCOMPARE(id.value(), 1);
    }

    // "Keep as ticket": picked sets carry their stars, a wheel's sets take
    // the ones asked for; the game's next draw day is where it starts.
    void keptSets_data()
    {
        QTest::addColumn<QString>("sets");
        QTest::addColumn<QList<int>>("second");
        QTest::addColumn<QString>("kept");
        // The 4 asked for is ignored, since both sets bring their own Star numbers.
        QTest::newRow("picked") << "1 2 3 + 1; 4 5 6 + 2" << QList<int>{4}
                                << "1 2 3 + 1; 4 5 6 + 2";
        // These sets have no Star number, so the 3 asked for is added to each of them.
        QTest::newRow("wheel") << "1 2 3; 2 3 4" << QList<int>{3} << "1 2 3 + 3; 2 3 4 + 3";
        QTest::newRow("wheel without a star") << "1 2 3" << QList<int>() << "";
    }
    void keptSets()
    {
        QFETCH(QString, sets);
        QFETCH(QList<int>, second);
        QFETCH(QString, kept);
        Game game = starGame();
        TicketTerms terms = defaultTicketTerms(game, QDate(2026, 6, 10));
        // The start is the draw day after the last draw: 17 January is a Saturday, so Wednesday
        // the 21st. The 10 June passed in does not move it.
        QCOMPARE(terms.from, QDate(2026, 1, 21));
        QCOMPARE(terms.draws, 1);
        QCOMPARE(terms.costCents, 0);
        terms.draws = 4;
        terms.costCents = 150;
        terms.second = second;
        const Result<int> id = keepAsTicket(game, parseTicketSets(sets).value(), terms);
        // An empty expectation marks the refused row: no Star number in the set and none asked
        // for. The book must then stay empty.
        if (kept.isEmpty()) {
            QCOMPARE(id.failure().reason, u"Set 1 has 0 Star numbers; the game draws 1."_qs);
            QVERIFY(game.ticketBook().tickets.empty());
            return;
        }
        const Ticket* ticket = game.ticketBook().find(id.value());
        QVERIFY(ticket);
        QCOMPARE(ticketSetsText(ticket->sets), kept);
        QCOMPARE(ticket->from, QDate(2026, 1, 21));
        QCOMPARE(ticket->draws, 4);
        QCOMPARE(ticket->costCents, 150);
    }

    void bonusSetsHoldMainNumbersAlone()
    {
        Game game = fixtureGame(shapeRules("6/59+bonus1"), {});
        // The 7 is a valid number of the game, but a player does not choose the bonus here, so a
        // set with a second part is refused.
        QCOMPARE(
            addTicket(game, ticketOf(0, {ticketSet({1, 2, 3, 4, 5, 6}, {7})}, QDate(2026, 1, 3), 1))
                .failure()
                .reason,
            u"Set 1: the Bonus comes from the main drum; a set holds the main numbers "
            "alone."_qs);
    }

    // Numbers stay with their ticket: a removed ticket's number is not given
    // again while a higher one is in the book.
    void ticketNumbers()
    {
        Game game = starGame();
        const Ticket t = ticketOf(0, {ticketSet({1, 2, 3}, {1})}, QDate(2026, 1, 3), 1);
        QCOMPARE(addTicket(game, t).value(), 1);
        QCOMPARE(addTicket(game, t).value(), 2);
        QCOMPARE(addTicket(game, t).value(), 3);
        QVERIFY(!removeTicket(game, 2));
        // The new number is one above the highest in the book, 3, so the gap left by 2 is not
        // filled.
        QCOMPARE(addTicket(game, t).value(), 4);
        // Removing a number that is no longer there is reported as a failure, not passed over.
        QVERIFY(removeTicket(game, 2));
        // A copy, so the book changes only when updateTicket succeeds. The id kept in the copy
        // tells which ticket is replaced.
        Ticket changed = *game.ticketBook().find(3);
        changed.note = u"kept"_qs;
        QVERIFY(!updateTicket(game, changed));
        QCOMPARE(game.ticketBook().find(3)->note, u"kept"_qs);
    }

    // Which draws a ticket plays and where it stands.
    void ticketPeriods_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("draws");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("drawDays");
        QTest::addColumn<QList<int>>("played"); // draw indexes
        QTest::addColumn<int>("state");
        const QList<int> none;
        // Draws on 7, 10 and 14 January make up the count of three, so the ticket is finished
        // though the 17th was drawn later.
        QTest::newRow("count from a draw day") << QDate(2026, 1, 7) << 3 << QDate() << true
                                               << QList<int>{1, 2, 3} << int(TicketState::Finished);
        // The 8th is no draw day, so counting starts with the next draw, the 10th, at index 2.
        QTest::newRow("count from between draws") << QDate(2026, 1, 8) << 2 << QDate() << true
                                                  << QList<int>{2, 3} << int(TicketState::Finished);
        // Only the 14th and 17th are drawn of the four wanted, so two are still to come.
        QTest::newRow("count running past the history")
            << QDate(2026, 1, 14) << 4 << QDate() << true << QList<int>{3, 4}
            << int(TicketState::Playing);
        QTest::newRow("count not drawn yet")
            << QDate(2026, 1, 18) << 2 << QDate() << true << none << int(TicketState::Waiting);
        QTest::newRow("end date inclusive") << QDate(2026, 1, 3) << 0 << QDate(2026, 1, 10) << true
                                            << QList<int>{0, 1, 2} << int(TicketState::Finished);
        QTest::newRow("end date after the history")
            << QDate(2026, 1, 15) << 0 << QDate(2026, 1, 31) << true << QList<int>{4}
            << int(TicketState::Playing);
        // After the 17th the next draw day is Wednesday the 21st, past the end on the 19th, so
        // nothing is left to wait for.
        QTest::newRow("no draw day left before the end")
            << QDate(2026, 1, 15) << 0 << QDate(2026, 1, 19) << true << QList<int>{4}
            << int(TicketState::Finished);
        // The same dates as the row above, but without known draw days a draw on the 18th or 19th
        // cannot be ruled out, so the ticket is still playing.
        QTest::newRow("draw days not known") << QDate(2026, 1, 15) << 0 << QDate(2026, 1, 19)
                                             << false << QList<int>{4} << int(TicketState::Playing);
        QTest::newRow("end date not drawn yet") << QDate(2026, 1, 18) << 0 << QDate(2026, 1, 24)
                                                << true << none << int(TicketState::Waiting);
    }
    void ticketPeriods()
    {
        QFETCH(QDate, from);
        QFETCH(int, draws);
        QFETCH(QDate, to);
        QFETCH(bool, drawDays);
        QFETCH(QList<int>, played);
        QFETCH(int, state);
        Game game = starGame();
        if (!drawDays) {
            // Clears both weekdays of the star game, Wednesday and Saturday. The draws themselves
            // stay, so the played indexes do not change, only the state can.
            GameRules rules = game.rules();
            rules.setDrawDay(4, false);
            rules.setDrawDay(7, false);
            QVERIFY(!game.setRules(rules));
        }
        const Ticket ticket = ticketOf(1, {ticketSet({1, 2, 3}, {1})}, from, draws, to);
        const std::vector<int> got = ticketDraws(game, ticket);
        QCOMPARE(QList<int>(got.begin(), got.end()), played);
        QCOMPARE(int(ticketState(game, ticket)), state);
    }

    void checking_data()
    {
        QTest::addColumn<bool>("tiers");
        QTest::addColumn<QStringList>("wins");
        QTest::addColumn<qint64>("won");
        QTest::addColumn<int>("unknown");
        // Without tiers a win carries its matches as its name and no prize, so all four are
        // unknown and the sum won is 0.
        QTest::newRow("without tiers")
            << false
            << QStringList{u"1/1 2026-01-14 1+1 1+1 ?"_qs, u"1/2 2026-01-07 3+0 3+0 ?"_qs,
                           u"2/1 2026-01-10 3+1 3+1 ?"_qs, u"4/1 2026-01-17 3+1 3+1 ?"_qs}
            << qint64(0) << 4;
        // The two known prizes, 100 and 1000, make 1100; the two Top wins have no amount and are
        // counted as unknown instead of as 0.
        QTest::newRow("with tiers")
            << true
            << QStringList{u"1/1 2026-01-14 1+1 One + Star 100"_qs,
                           u"1/2 2026-01-07 3+0 Three 1000"_qs, u"2/1 2026-01-10 3+1 Top ?"_qs,
                           u"4/1 2026-01-17 3+1 Top ?"_qs}
            << qint64(1100) << 2;
    }
    void checking()
    {
        QFETCH(bool, tiers);
        QFETCH(QStringList, wins);
        QFETCH(qint64, won);
        QFETCH(int, unknown);
        const TicketReport report = checkTickets(starGameWithTickets(tiers));
        QCOMPARE(winTexts(report.wins), wins);
        // The spend does not depend on the tiers: 600 + 400 + 0 + 100.
        QCOMPARE(report.spentCents, qint64(1100));
        QCOMPARE(report.wonCents, won);
        QCOMPARE(report.unknownPrizes, unknown);
        QCOMPARE(report.tickets.size(), std::size_t(4));
        // Ticket 1 plays 3 draws with 2 sets at 100, which is 600. Ticket 3 is still waiting, so
        // it has cost nothing yet.
        const std::array<qint64, 4> spent = {600, 400, 0, 100};
        const std::array<TicketState, 4> states = {TicketState::Finished, TicketState::Finished,
                                                   TicketState::Waiting, TicketState::Playing};
        for (std::size_t t = 0; t < 4; ++t) {
            QCOMPARE(report.tickets[t].spentCents, spent[t]);
            QCOMPARE(report.tickets[t].state, states[t]);
        }
    }

    // Over a period only its draws count; a ticket's count still runs from
    // its first date.
    void checkingAPeriod()
    {
        const TicketReport report =
            checkTickets(starGameWithTickets(true), Period{QDate(2026, 1, 10), QDate(2026, 1, 14)});
        // The 3+0 of ticket 1 on 7 January and the win of ticket 4 on the 17th lie outside the
        // period and drop out.
        QCOMPARE(winTexts(report.wins), (QStringList{u"1/1 2026-01-14 1+1 One + Star 100"_qs,
                                                     u"2/1 2026-01-10 3+1 Top ?"_qs}));
        QCOMPARE(report.tickets[0].drawsPlayed, 2);
        // Ticket 1 plays the 10th and 14th with 2 sets at 100, ticket 2 the same two draws with
        // one set at 200: 400 + 400 cents.
        QCOMPARE(report.spentCents, qint64(2 * 2 * 100 + 2 * 200));
    }

    // A same-drum bonus: the set's main numbers among the bonus numbers,
    // counted only for a tier that names the bonus.
    void bonusResults()
    {
        Game game = fixtureGame(shapeRules("6/59+bonus1"),
                                {{QDate(2026, 1, 3), {1, 2, 3, 4, 5, 6}, {7}},
                                 {QDate(2026, 1, 7), {1, 2, 3, 4, 10, 11}, {7}}});
        TicketBook book;
        // The set holds the bonus number 7 among its main numbers. The first draw gives five main
        // matches and the bonus, 5+1; the second gives 1 2 3 4 and the bonus, 4+1.
        book.tickets.push_back(ticketOf(1, {ticketSet({1, 2, 3, 4, 5, 7})}, QDate(2026, 1, 3), 2));
        game.setTicketBook(book);
        QVERIFY(!setGamePrizes(game, findPrizeLayout(u"uk-lotto")->table));
        const TicketReport report = checkTickets(game);
        // The win keeps its true matches, 4+1, even where the prize is that of plain Match 4.
        QCOMPARE(winTexts(report.wins),
                 (QStringList{u"1/1 2026-01-03 5+1 Match 5 + Bonus 100000000"_qs,
                              u"1/1 2026-01-07 4+1 Match 4 14000"_qs}));
        // Prizes are held in cents, so 100000000 is written as 1,000,000.00 behind the currency
        // sign passed in.
        QCOMPARE(winSummaryLine(game.rules(), report.wins[0], u"£"_qs),
                 u"Ticket 1, set 1: 5 + 1 on 2026-01-03 \u2014 Match 5 + Bonus, £1,000,000.00"_qs);
    }

    // A shared tier pays what was entered for the draw, else its average.
    void sharedAmounts()
    {
        Game game = starGameWithTickets(true);
        QVERIFY(!setTierPayout(game, 3, 1, QDate(2026, 1, 10), 250000));
        // 3+0 pays the same 1000 cents at any draw, so an amount for a single draw is refused.
        QVERIFY(setTierPayout(game, 3, 0, QDate(2026, 1, 10), 5));
        // Copied after the payout was entered; a copy taken earlier would wipe it out when the
        // table is set again.
        PrizeTable table = game.prizeTable();
        table.tiers[0].cents = 90000; // the average
        QVERIFY(!setGamePrizes(game, table));
        const TicketReport report = checkTickets(game);
        // Win 2 is ticket 2 on 10 January, the day with an entered amount. Win 3 is ticket 4 on
        // the 17th, which has none and takes the average.
        QCOMPARE(report.wins[2].prizeCents, std::optional<qint64>(250000));
        QCOMPARE(report.wins[3].prizeCents, std::optional<qint64>(90000));
        QCOMPARE(report.unknownPrizes, 0);
    }

    // Draws added once or imported again: only what is new is told, and a
    // draw imported twice is neither a second win nor a second spend.
    void addedDraws()
    {
        Game game = starGameWithTickets(true);
        // Taken before the new draws, as winsAdded tells new wins by comparing two reports.
        const TicketReport before = checkTickets(game);
        QVERIFY(!game.addDraw(QDate(2026, 1, 21), std::vector<int>{1, 2, 3}, std::vector<int>{4}));
        QVERIFY(!game.addDraw(QDate(2026, 1, 24), std::vector<int>{2, 3, 9}, std::vector<int>{3}));
        const TicketReport after = checkTickets(game);
        const std::vector<TicketWin> added = winsAdded(before, after);
        QStringList lines;
        for (const TicketWin& win : added)
            lines.append(winSummaryLine(game.rules(), win));
        // Ticket 3 was waiting until now and meets its first draw on the 21st. The wins already in
        // the first report are not told again.
        QCOMPARE(lines,
                 (QStringList{u"Ticket 3, set 1: 3 + 0 on 2026-01-21 \u2014 Three, 10.00"_qs,
                              u"Ticket 4, set 1: 2 + 1 on 2026-01-24 \u2014 Two + Star, 3.00"_qs}));

        // The same draws again, as a second import leaves them.
        const Game first = starGame();
        for (int d = 0; d < first.drawCount(); ++d) {
            // The spans look into first, a separate game, so adding draws to game cannot move the
            // numbers while they are being copied.
            const std::span<const quint8> main = first.mainNumbers(d);
            const std::span<const quint8> second = first.secondNumbers(d);
            QVERIFY(!game.addDraw(first.date(d), std::vector<int>(main.begin(), main.end()),
                                  std::vector<int>(second.begin(), second.end())));
        }
        const TicketReport again = checkTickets(game);
        QVERIFY(winsAdded(after, again).empty());
        QCOMPARE(winTexts(again.wins), winTexts(after.wins));
        // The repeated draws must not use up a ticket's count or be charged again, so the spend
        // stays the same.
        QCOMPARE(again.spentCents, after.spentCents);
    }
};

QTEST_GUILESS_MAIN(TestTickets)
#include "tst_tickets.moc"
