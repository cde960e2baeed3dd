#include "core/tickets/winswatch.h"

#include <QTest>

#include "testlocale.h"
#include "ticketfixtures.h"

#include <functional>

// What draws just added won, told once: the star game's tickets against a
// draw typed or imported after the fixture's five.
class TestWinsWatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void addedWins_data()
    {
        QTest::addColumn<bool>("tickets");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QList<int>>("main");
        QTest::addColumn<QList<int>>("second");
        QTest::addColumn<int>("most");
        QTest::addColumn<QStringList>("lines");
        const QDate next(2026, 1, 21);
        // Tickets 3 (1 2 3 + 1) and 4 (2 3 4 + 3) play the 21st.
        QTest::addRow("two wins, one amount not set")
            << true << next << QList<int>{1, 2, 3} << QList<int>{3} << 20
            << QStringList{QStringLiteral("Ticket 3, set 1: 3 + 0 on 2026-01-21 — Three, $10.00"),
                           QStringLiteral("Ticket 4, set 1: 2 + 1 on 2026-01-21 — Two + Star, "
                                          "$3.00")};
        QTest::addRow("the top tier, amount not set")
            << true << next << QList<int>{1, 2, 3} << QList<int>{1} << 20
            << QStringList{QStringLiteral("Ticket 3, set 1: 3 + 1 on 2026-01-21 — Top, amount "
                                          "not set")};
        QTest::addRow("more wins than told")
            << true << next << QList<int>{1, 2, 3} << QList<int>{3} << 1
            << QStringList{QStringLiteral("Ticket 3, set 1: 3 + 0 on 2026-01-21 — Three, $10.00"),
                           QStringLiteral("and 1 more win")};
        QTest::addRow("nothing won")
            << true << next << QList<int>{5, 6, 7} << QList<int>{2} << 20 << QStringList{};
        // The last draw again, as a history imported twice brings it.
        QTest::addRow("a repeated draw wins nothing again")
            << true << QDate(2026, 1, 17) << QList<int>{2, 3, 4} << QList<int>{3} << 20
            << QStringList{};
        QTest::addRow("a game without tickets")
            << false << next << QList<int>{1, 2, 3} << QList<int>{1} << 20 << QStringList{};
    }
    void addedWins()
    {
        QFETCH(bool, tickets);
        QFETCH(QDate, date);
        QFETCH(QList<int>, main);
        QFETCH(QList<int>, second);
        QFETCH(int, most);
        QFETCH(QStringList, lines);
        Game game = tickets ? starGameWithTickets(true) : starGame();
        const WinsWatch watch(game);
        QVERIFY(!game.addDraw(date, main, second));
        QCOMPARE(watch.addedWins(game, QStringLiteral("$"), most), lines);
    }

    // The draws a ticket already won on are not told again when later
    // draws come in.
    void winsBeforeAreNotToldAgain()
    {
        Game game = starGameWithTickets(true);
        QVERIFY(!game.addDraw(QDate(2026, 1, 21), QList<int>{1, 2, 3}, QList<int>{1}));
        const WinsWatch watch(game);
        QVERIFY(!game.addDraw(QDate(2026, 1, 24), QList<int>{5, 6, 7}, QList<int>{2}));
        QCOMPARE(watch.addedWins(game), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestWinsWatch)
#include "tst_winswatch.moc"
