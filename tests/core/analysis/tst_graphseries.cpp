/*
 * Checks the two things a bar graph of number statistics shows: its title and its bars. The titles
 * are built from mode, draw count, game name and optionally pool and period. The bars go through
 * the whole chain, from countPool over sortPool to graphSeries, on a game small enough to count by
 * hand. Labels and values are parallel lists, so they must come out in the same order.
 */
#include "core/analysis/graphseries.h"
#include "core/game/poolstats.h"

#include <QTest>

#include "drawsfixture.h"
#include "testlocale.h"

using namespace Qt::StringLiterals;

class TestGraphView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void title_data()
    {
        // The count mode travels as an int and is cast back in the test: 1 gives the times drawn,
        // 0 the draws since.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("expected");
        QTest::addRow("times drawn") << 1 << 200 << u"No. times drawn in 200 draws. Lotto 6/49"_s;
        QTest::addRow("draws since")
            << 0 << 52 << u"No. draws since drawn/not drawn in 52 draws. Lotto 6/49"_s;
        QTest::addRow("no records") << 1 << 0 << u"No. times drawn in 0 draws. Lotto 6/49"_s;
    }
    void title()
    {
        QFETCH(int, mode);
        QFETCH(int, records);
        QFETCH(QString, expected);
        // Without the pool and period arguments the title goes straight from the draw count to the
        // game name.
        QCOMPARE(graphTitle(CountMode(mode), records, u"Lotto 6/49"_s), expected);
    }

    void titleNamesPoolAndPeriod_data()
    {
        QTest::addColumn<QString>("pool");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("expected");
        // An empty pool name leaves out the "name: " prefix, while the period is still added after
        // the draw count.
        QTest::addRow("one pool") << QString() << u"all draws"_s
                                  << u"No. times drawn in 200 draws, all draws. PB"_s;
        QTest::addRow("second pool")
            << u"Powerball"_s << u"current era (from 2015-10-07)"_s
            << u"Powerball: No. times drawn in 200 draws, current era (from 2015-10-07). PB"_s;
    }
    void titleNamesPoolAndPeriod()
    {
        QFETCH(QString, pool);
        QFETCH(QString, period);
        QFETCH(QString, expected);
        QCOMPARE(graphTitle(CountMode::TimesDrawn, 200, u"PB"_s, pool, period), expected);
    }

    // Only 5 (oldest record) and 9 (latest) drawn, TopNumber 9: the sorted
    // views keep the tie order of the statistics.
    void viewOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("values");
        const QStringList numberOrder{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                      u"6"_s, u"7"_s, u"8"_s, u"9"_s};
        QTest::addRow("times drawn, number order")
            << 1 << false << numberOrder << QList<int>{0, 0, 0, 0, 1, 0, 0, 0, 1};
        // 5 and 9 lead with one draw each. Among the zeros 2 stands ahead of 1, so the expected
        // list pins down the order in which equal counts are left; sorting them differently would
        // fail here.
        QTest::addRow("times drawn, sorted")
            << 1 << true
            << QStringList{u"5"_s, u"9"_s, u"2"_s, u"1"_s, u"3"_s, u"4"_s, u"6"_s, u"7"_s, u"8"_s}
            << QList<int>{1, 1, 0, 0, 0, 0, 0, 0, 0};
        // The latest draw counts as 0 draws ago, so 9 has 0 and 5 has 1. A number not drawn at all
        // gets the number of draws, here 2, and so sorts ahead of both in the next row.
        QTest::addRow("draws since, number order")
            << 0 << false << numberOrder << QList<int>{2, 2, 2, 2, 1, 2, 2, 2, 0};
        QTest::addRow("draws since, sorted")
            << 0 << true
            << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"6"_s, u"7"_s, u"8"_s, u"5"_s, u"9"_s}
            << QList<int>{2, 2, 2, 2, 2, 2, 2, 1, 0};
    }
    void viewOrder()
    {
        QFETCH(int, mode);
        QFETCH(bool, sorted);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, values);
        // One number per draw out of 9, given oldest first: 5 is record 1 and 9 is record 2.
        const Game game = drawsGame(9, 1, {{5}, {9}});
        const PoolFigures counted =
            countPool(game, Pool::Main, Period::allDraws(), CountMode(mode));
        // The second argument of sortPool asks for number order, the opposite of the column, hence
        // the negation.
        const BarSeries series = graphSeries(sortPool(counted, !sorted), u"T"_s);
        QCOMPARE(series.title, u"T"_s);
        QCOMPARE(series.labels, labels);
        QCOMPARE(series.values, values);
    }
};

QTEST_GUILESS_MAIN(TestGraphView)
#include "tst_graphseries.moc"
