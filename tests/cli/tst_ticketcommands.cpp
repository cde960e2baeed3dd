/*
 * Drives the ticket and prize commands as a user would and compares their printed text exactly,
 * tabs included. The set-up slot writes a prize table for the star game, a 3/10+1/4 lottery, and
 * several tests pass it on by path. Tests that need a game save one to a .drawwise file of their
 * own first, then run one or more commands on it, so what one command stores is what the next
 * reads.
 */
#include "cli/drawwisecommand.h"

#include "core/game/gamefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "commandrun.h"
#include "testlocale.h"
#include "ticketfixtures.h"

// odds, value, tickets, replay and tiers: what a user types and reads.

namespace {

using Run = CommandRun;

} // namespace

class TestTicketCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixTestLocale();
        QVERIFY(m_dir.isValid());
        // The top prize is "shared", so it has no amount until a jackpot is given. Results without
        // a row here, such as 2+0, win nothing.
        write(u"star-tiers.csv"_qs, "main,second,name,prize\n3,1,Top,shared\n3,0,Three,10\n"
                                    "2,1,Two + Star,3.00\n1,1,One + Star,1\n0,1,Star,0.50\n");
    }

    void odds_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        // The chances come from counting combinations: 5+0 is 6 × 43 = 258 of the 13983816 draws.
        // With no prize table, "any prize" counts three or more matches: 1 + 258 + 13545 + 246820
        // = 260624, or 1 in 53.66.
        QTest::newRow("6/49, every result")
            << QStringList{u"--game"_qs, u"6/49"_qs}
            << u"6+0\t1\t13983816\t1 in 13983816.00\n5+0\t258\t13983816\t1 in 54200.84\n"
               "4+0\t13545\t13983816\t1 in 1032.40\n3+0\t246820\t13983816\t1 in 56.66\n"
               "2+0\t1851150\t13983816\t1 in 7.55\n1+0\t5775588\t13983816\t1 in 2.42\n"
               "0+0\t6096454\t13983816\t1 in 2.29\nany prize: 1 in 53.66\n"_qs;
        // There are 120 × 4 = 480 results. Two matches with the star is 3 × 7 = 21 of them, and
        // the five tiers add up to 123, or 1 in 3.90.
        QTest::newRow("the star game's tiers")
            << QStringList{u"--game"_qs, u"3/10+1/4"_qs, u"--tiers"_qs, u"star-tiers.csv"_qs}
            << u"3+1\t1\t480\t1 in 480.00\n3+0\t3\t480\t1 in 160.00\n"
               "2+1\t21\t480\t1 in 22.86\n1+1\t63\t480\t1 in 7.62\n0+1\t35\t480\t1 in 13.71\n"
               "any prize: 1 in 3.90\n"_qs;
        // The bonus matters only beside five matches: 5+1 is 6 × 1 and 5+0 is 6 × 52. Lower tiers
        // ignore it, so 4+0 is 15 × 1378 = 20670, whether the bonus matched or not.
        QTest::newRow("a bonus the layout names")
            << QStringList{u"--game"_qs, u"6/59+bonus1"_qs, u"--layout"_qs, u"uk-lotto"_qs}
            << u"6+0\t1\t45057474\t1 in 45057474.00\n5+1\t6\t45057474\t1 in 7509579.00\n"
               "5+0\t312\t45057474\t1 in 144414.98\n4+0\t20670\t45057474\t1 in 2179.85\n"
               "3+0\t468520\t45057474\t1 in 96.17\n2+0\t4392375\t45057474\t1 in 10.26\n"
               "any prize: 1 in 9.23\n"_qs;
    }
    void odds()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        // The rows name the prize table by its bare file name; here it becomes a path in the
        // temporary folder.
        for (QString& a : args)
            if (a.endsWith(u".csv"_qs))
                a = path(a);
        const Run r = run(QStringList{u"odds"_qs} + args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, 0);
    }

    void value()
    {
        // The jackpot is hit once in 292201338 plays, so 20000000 adds about 0.0684 to the return;
        // the fixed prizes give the rest.
        Run r = run({u"value"_qs, u"--game"_qs, u"5/69+1/26"_qs, u"--layout"_qs, u"powerball"_qs,
                     u"--jackpot"_qs, u"20000000"_qs});
        QCOMPARE(r.out, u"expected return: 0.3883\n"_qs);
        QCOMPARE(r.status, 0);
        // 1 + 3 × 10 + 21 × 3 + 63 × 1 + 35 × 0.50 = 174.50 over 480 draws.
        r = run({u"value"_qs, u"--game"_qs, u"3/10+1/4"_qs, u"--tiers"_qs,
                 path(u"star-tiers.csv"_qs), u"--jackpot"_qs, u"1"_qs});
        QCOMPARE(r.out, u"expected return: 0.3635\n"_qs);
        // Without a jackpot the shared tier counts as 0, which leaves 173.50 / 480 = 0.3615, and
        // the error stream names the tier that was skipped.
        r = run(
            {u"value"_qs, u"--game"_qs, u"3/10+1/4"_qs, u"--tiers"_qs, path(u"star-tiers.csv"_qs)});
        QCOMPARE(r.out, u"expected return: 0.3615\n"_qs);
        QCOMPARE(r.err, u"Counted as 0, their amounts not set: Top\n"_qs);
    }

    // Tickets added on the command line and checked: the star game's book.
    void ticketsAddedAndChecked()
    {
        const QString game = path(u"STARS.drawwise"_qs);
        // The call returns a failure, so a false result means the game was saved.
        QVERIFY(!saveGameFile(starGame(), game));
        // Three kinds of ticket: two sets for a number of draws, one set up to an end date with a
        // note, and one whose first draw has not been held yet.
        const QList<QStringList> adds = {
            {u"1 2 3 + 1; 4 5 6 + 3"_qs, u"--from"_qs, u"2026-01-07"_qs, u"--draws"_qs, u"3"_qs,
             u"--cost"_qs, u"1"_qs},
            {u"1 2 7 + 2"_qs, u"--from"_qs, u"2026-01-10"_qs, u"--to"_qs, u"2026-01-14"_qs,
             u"--cost"_qs, u"2.00"_qs, u"--note"_qs, u"office"_qs},
            {u"1 2 3 + 1"_qs, u"--from"_qs, u"2026-01-21"_qs, u"--draws"_qs, u"2"_qs, u"--cost"_qs,
             u"1"_qs},
        };
        for (qsizetype i = 0; i < adds.size(); ++i) {
            const Run r = run(QStringList{u"tickets"_qs, game, u"--add"_qs} + adds[i]);
            QCOMPARE(r.err, QString());
            // Adding prints the new ticket's number, counted from 1; --remove takes this number
            // later.
            QCOMPARE(r.out, QString::number(i + 1) + u"\n"_qs);
        }
        Run r = run({u"tickets"_qs, game});
        // Spent counts sets × draws held × cost: 2 × 3 × 1 for the first ticket, 1 × 2 × 2.00 for
        // the second and nothing yet for the third, 10.00 in all. With no prize table stored, the
        // match itself stands in place of the tier name and wins carry no amount.
        QCOMPARE(r.out, u"1\t1\t2026-01-14\t1+1\t1+1\t0.00\n1\t2\t2026-01-07\t3+0\t3+0\t0.00\n"
                        "2\t1\t2026-01-10\t3+1\t3+1\t0.00\nspent: 10.00\nwon: 0.00\n"_qs);
        // Stores the table in the game after the tickets were added; the next listing already
        // names and prices their wins, so no ticket has to be entered again.
        r = run({u"tiers"_qs, game, u"--set"_qs, path(u"star-tiers.csv"_qs)});
        QCOMPARE(r.status, 0);
        r = run({u"tickets"_qs, game});
        // One + Star pays 1.00 and Three pays 10.00, making 11.00. Top is shared, so it shows 0.00
        // and is reported on the error stream.
        QCOMPARE(r.out, u"1\t1\t2026-01-14\t1+1\tOne + Star\t1.00\n"
                        "1\t2\t2026-01-07\t3+0\tThree\t10.00\n"
                        "2\t1\t2026-01-10\t3+1\tTop\t0.00\nspent: 10.00\nwon: 11.00\n"_qs);
        QCOMPARE(r.err, u"1 win has no amount set; counted as 0\n"_qs);
        r = run({u"tickets"_qs, game, u"--list"_qs});
        // The fourth column depends on how the ticket was bounded: draws held out of those bought,
        // as in 3/3, or draws held and the end date.
        QCOMPARE(r.out, u"1\tfinished\t2026-01-07\t3/3\t6.00\t11.00\t1 2 3 + 1; 4 5 6 + 3\t\n"
                        "2\tfinished\t2026-01-10\t2/to 2026-01-14\t4.00\t0.00\t1 2 7 + 2\toffice\n"
                        "3\twaiting\t2026-01-21\t0/2\t0.00\t0.00\t1 2 3 + 1\t\n"_qs);
        r = run({u"tickets"_qs, game, u"--remove"_qs, u"2"_qs});
        QCOMPARE(r.status, 0);
        r = run({u"tickets"_qs, game});
        // Removing ticket 2 takes its 4.00 off the spending; its only win had no amount, so the
        // winnings stay at 11.00.
        QVERIFY(r.out.endsWith(u"spent: 6.00\nwon: 11.00\n"_qs));
    }

    void ticketsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        // The form is right but 11 does not exist in a game of 1 to 10, hence status 1; the
        // malformed options below give 2.
        QTest::newRow("out of range")
            << QStringList{u"--add"_qs,   u"1 2 11 + 1"_qs, u"--from"_qs, u"2026-01-07"_qs,
                           u"--draws"_qs, u"1"_qs,          u"--cost"_qs, u"1"_qs}
            << 1 << u"Set 1: 11 is outside 1 to 10.\n"_qs;
        // A count and an end date would each fix the ticket's length, so exactly one is taken.
        QTest::newRow("both a count and an end")
            << QStringList{u"--add"_qs,   u"1 2 3 + 1"_qs, u"--from"_qs, u"2026-01-07"_qs,
                           u"--draws"_qs, u"1"_qs,         u"--to"_qs,   u"2026-01-09"_qs,
                           u"--cost"_qs,  u"1"_qs}
            << 2 << u"--add takes --from DATE, one of --draws N and --to DATE, and --cost C\n"_qs;
        QTest::newRow("a bad date")
            << QStringList{u"--add"_qs,   u"1 2 3 + 1"_qs, u"--from"_qs, u"7.1.2026"_qs,
                           u"--draws"_qs, u"1"_qs,         u"--cost"_qs, u"1"_qs}
            << 2 << u"--from takes a date as yyyy-mm-dd\n"_qs;
        QTest::newRow("a bad cost")
            << QStringList{u"--add"_qs,   u"1 2 3 + 1"_qs, u"--from"_qs, u"2026-01-07"_qs,
                           u"--draws"_qs, u"1"_qs,         u"--cost"_qs, u"two"_qs}
            << 2 << u"--cost takes an amount such as 2 or 0.50\n"_qs;
        QTest::newRow("no such ticket")
            << QStringList{u"--remove"_qs, u"7"_qs} << 1 << u"There is no ticket 7.\n"_qs;
    }
    void ticketsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, err);
        // Saved anew for each row, so every refusal is tried on the same unchanged game.
        const QString game = path(u"REFUSED.drawwise"_qs);
        QVERIFY(!saveGameFile(starGame(), game));
        const Run r = run(QStringList{u"tickets"_qs, game} + args);
        QCOMPARE(r.err, err);
        QCOMPARE(r.status, status);
        // Reading the file back and comparing the whole game shows that a refused command stored
        // nothing.
        QCOMPARE(readGameFile(game).value(), starGame());
    }

    void ticketsNeedAGameFile()
    {
        write(u"THREE.LTO"_qs, "3,5,7,\"Seven\"\r\n,0\r\n,0\r\n,0\r\n,4\r\n,0\r\n,0\r\n,7\r\n,0\r\n"
                               ",0\r\n,0\r\n1,#2026-01-03#,1,2,3,,,,,,,\r\n");
        // The ticket options are complete, so what is refused here is the kind of file, with
        // status 1 and not the 2 of a mistyped command.
        const Run r =
            run({u"tickets"_qs, path(u"THREE.LTO"_qs), u"--add"_qs, u"1 2 3"_qs, u"--from"_qs,
                 u"2026-01-03"_qs, u"--draws"_qs, u"1"_qs, u"--cost"_qs, u"1"_qs});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.startsWith(u"Tickets and prize tiers are kept in a .drawwise game file"_qs));
    }

    void replay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        // Each output line gives a match as main+second, a tab and how often it came up; the last
        // line counts the draws replayed. The set may come as separate arguments or, as in the
        // next row, as one.
        QTest::newRow("a set and its star")
            << QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"--second"_qs, u"1"_qs}
            << u"3+1\t1\n1+1\t1\ndraws: 5\n"_qs;
        QTest::newRow("one argument, a period")
            << QStringList{u"1 2 3"_qs,      u"--second"_qs, u"1"_qs,         u"--from"_qs,
                           u"2026-01-10"_qs, u"--to"_qs,     u"2026-01-14"_qs}
            << u"1+1\t1\ndraws: 2\n"_qs;
        // With no second number given, nothing can match in that pool, so each result ends in +0.
        QTest::newRow("main numbers alone")
            << QStringList{u"4"_qs, u"5"_qs, u"6"_qs} << u"3+0\t1\ndraws: 5\n"_qs;
        QTest::newRow("with tiers") << QStringList{u"1"_qs,
                                                   u"2"_qs,
                                                   u"7"_qs,
                                                   u"--second"_qs,
                                                   u"3"_qs,
                                                   u"--tiers"_qs,
                                                   u"star-tiers.csv"_qs}
                                    << u"3+0\t1\n1+1\t1\ndraws: 5\n"_qs;
    }
    void replay()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        for (QString& a : args)
            if (a.endsWith(u".csv"_qs))
                a = path(a);
        const QString game = path(u"REPLAY.drawwise"_qs);
        QVERIFY(!saveGameFile(starGame(), game));
        const Run r = run(QStringList{u"replay"_qs, game} + args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, 0);
    }

    void replayAWheel()
    {
        const QString game = path(u"WHEEL.drawwise"_qs);
        QVERIFY(!saveGameFile(starGame(), game));
        // One set a line. Two sets over five draws are ten comparisons, yet the closing line still
        // counts 5 draws.
        write(u"wheel.txt"_qs, "1 2 3\n4 5 6\n");
        const Run r = run(
            {u"replay"_qs, game, u"--wheel"_qs, path(u"wheel.txt"_qs), u"--second"_qs, u"2"_qs});
        QCOMPARE(r.out, u"3+1\t1\n3+0\t1\n2+1\t1\n0+1\t2\ndraws: 5\n"_qs);
    }

    void tiersOfAGame()
    {
        const QString game = path(u"TIERS.drawwise"_qs);
        // The game has no draws; prize tiers and odds depend on its rules alone.
        QVERIFY(!saveGameFile(fixtureGame(shapeRules("5/69+1/26"), {}), game));
        Run r = run({u"tiers"_qs, game, u"--layout"_qs, u"powerball"_qs});
        QVERIFY(r.out.startsWith(u"main,second,name,prize\n5,1,Match 5 + Powerball,shared\n"
                                 "5,0,Match 5,1000000\n"_qs));
        r = run({u"odds"_qs, game});
        // The odds command is given no table, so it uses the one just stored: nine tiers and the
        // "any prize" line make ten.
        QCOMPARE(r.out.count(u'\n'), 10);
        QVERIFY(r.out.endsWith(u"any prize: 1 in 24.87\n"_qs));
        r = run({u"tiers"_qs, game, u"--clear"_qs});
        QCOMPARE(r.out, QString());
        // Read from the file again, to show that the clearing was saved.
        QVERIFY(readGameFile(game)->prizeTable().isEmpty());
    }

private:
    Run run(const QStringList& args) { return runInDir(m_dir.path(), args); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) { writeBytes(path(name), bytes); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestTicketCommands)
#include "tst_ticketcommands.moc"
