#include "core/analysis/backtest.h"

#include <QTest>

#include "gamefixtures.h"
#include "testlocale.h"

Q_DECLARE_METATYPE(Game)
Q_DECLARE_METATYPE(Strategy)

namespace {

// One draw a week from 2026-01-03, main numbers and second pool given.
Game weekly(const char* shape, const QList<FixtureDraw>& draws)
{
    QList<FixtureDraw> list = draws;
    QDate date(2026, 1, 3);
    for (FixtureDraw& d : list) {
        d.date = date;
        date = date.addDays(7);
    }
    return fixtureGame(shapeRules(shape), list);
}

// Two of four, the same two sets by turns: what was drawn last is never
// drawn next.
Game alternating()
{
    return weekly("2/4", {{{}, {1, 2}, {}}, {{}, {3, 4}, {}}, {{}, {1, 2}, {}}, {{}, {3, 4}, {}}});
}

Strategy looking(StrategyKind kind, int lookback)
{
    Strategy s;
    s.kind = kind;
    s.lookback = lookback;
    return s;
}

Strategy fixedSet(const QList<int>& main, const QList<int>& second = {})
{
    Strategy s;
    s.kind = StrategyKind::Fixed;
    s.main = main;
    s.second = second;
    return s;
}

BacktestResult replay(const Game& game, const Strategy& strategy, int sets = 1, quint64 seed = 1)
{
    const Result<BacktestResult> r = runBacktest(game, {strategy, sets, seed, Period::allDraws()});
    if (!r)
        qFatal("refused: %s", qPrintable(r.failure().reason));
    return r.value();
}

} // namespace

class TestBacktest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // Each strategy sees the draws before the one replayed and no other:
    // playing what was just drawn never matches here, playing what was not
    // always matches both. Ties fall in the program's order: the lower
    // number ranks first, so hot takes 3 over 4 and cold takes 2 over 1.
    void strategiesSeeOnlyEarlierDraws_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<Strategy>("strategy");
        QTest::addColumn<int>("draws");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<double>("mean");
        QTest::newRow("hot 1") << alternating() << looking(StrategyKind::Hot, 1) << 3 << 1 << 0.0;
        QTest::newRow("cold 1") << alternating() << looking(StrategyKind::Cold, 1) << 3 << 1 << 2.0;
        QTest::newRow("due 1") << alternating() << looking(StrategyKind::Due, 1) << 3 << 1 << 2.0;
        QTest::newRow("due 3") << alternating() << looking(StrategyKind::Due, 3) << 1 << 3 << 2.0;
        QTest::newRow("fixed") << alternating() << fixedSet({1, 2}) << 4 << 0 << 1.0;
        const Game ties =
            weekly("1/4", {{{}, {3}, {}}, {{}, {4}, {}}, {{}, {3}, {}}, {{}, {2}, {}}});
        QTest::newRow("hot 2, ties") << ties << looking(StrategyKind::Hot, 2) << 2 << 2 << 0.5;
        QTest::newRow("cold 2, ties") << ties << looking(StrategyKind::Cold, 2) << 2 << 2 << 0.5;
    }
    void strategiesSeeOnlyEarlierDraws()
    {
        QFETCH(Game, game);
        QFETCH(Strategy, strategy);
        QFETCH(int, draws);
        QFETCH(int, skipped);
        QFETCH(double, mean);
        const BacktestResult r = replay(game, strategy);
        QCOMPARE(r.draws, draws);
        QCOMPARE(r.skipped, skipped);
        QCOMPARE(r.mean, mean);
    }

    // Two of four, set 1 2 over four draws: chance gives k k / n = 1, each
    // draw's matches vary by k (k/n)(1 - k/n)(n - k)/(n - 1) = 1/3, so the
    // interval is 1 +- 1.96 sqrt(4/3) / 4; match levels 2, 1, 0 have
    // chances 1/6, 4/6, 1/6.
    void expectationIsExact()
    {
        const BacktestResult r = replay(alternating(), fixedSet({1, 2}));
        QCOMPARE(r.expected, 1.0);
        QVERIFY(qAbs(r.halfWidth - 0.5657928670380858) < 1e-9);
        QVERIFY(qAbs(r.low - (1 - r.halfWidth)) < 1e-15);
        QCOMPARE(r.sets, qint64(4));
        QCOMPARE(int(r.levels.size()), 3);
        const double sixth = 4.0 / 6;
        const std::vector<std::array<double, 3>> levels = {
            {2, 2, sixth}, {1, 0, 4 * sixth}, {0, 2, sixth}};
        for (std::size_t i = 0; i < levels.size(); ++i) {
            QCOMPARE(r.levels[i].main, int(levels[i][0]));
            QCOMPARE(r.levels[i].sets, qint64(levels[i][1]));
            QVERIFY(qAbs(r.levels[i].expected - levels[i][2]) < 1e-12);
        }
        QCOMPARE(int(r.running.size()), 4);
        QCOMPARE(r.running.front().mean, 2.0);
        QCOMPARE(r.running.back().mean, 1.0);
        QCOMPARE(r.running.back().high, r.high);
        QCOMPARE(r.summary,
                 u"Set 1 2 matched 1.000 a set; chance gives 1.000 ± 0.566: no edge."_qs);
    }

    // A bonus is matched among the set's own numbers: 2 of 5 plus a bonus,
    // set 1 2. The chances of m main and b bonus matches are
    // C(2,m) C(1,b) C(2,2-m-b) / C(5,2).
    void bonusLevels()
    {
        const Game game = weekly("2/5+bonus1", {{{}, {1, 2}, {3}},
                                                {{}, {1, 3}, {2}},
                                                {{}, {3, 4}, {5}},
                                                {{}, {4, 5}, {1}},
                                                {{}, {2, 5}, {4}}});
        const BacktestResult r = replay(game, fixedSet({1, 2}));
        const QList<QList<double>> want = {
            {2, 0, 1, 0.5}, {1, 1, 1, 1.0}, {1, 0, 1, 2.0}, {0, 1, 1, 1.0}, {0, 0, 1, 0.5}};
        QCOMPARE(int(r.levels.size()), want.size());
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(r.levels[std::size_t(i)].main, int(want[i][0]));
            QCOMPARE(r.levels[std::size_t(i)].second, int(want[i][1]));
            QCOMPARE(r.levels[std::size_t(i)].sets, qint64(want[i][2]));
            QVERIFY(qAbs(r.levels[std::size_t(i)].expected - want[i][3]) < 1e-12);
        }
    }

    // A separate drum: the levels' chances add up to every set played, and
    // random sets over a fair history land within the interval.
    void randomSetsOverAFairHistory()
    {
        const Game game = generatedGame(shapeRules("5/35+1/10"), 400, 3);
        Strategy random;
        const BacktestResult r = replay(game, random, 10, 42);
        QCOMPARE(r.draws, 400);
        QCOMPARE(r.sets, qint64(4000));
        QCOMPARE(r.expected, 25.0 / 35);
        QVERIFY2(r.mean >= r.low && r.mean <= r.high, qPrintable(r.summary));
        QVERIFY(r.summary.endsWith(u": no edge."_qs));
        double expected = 0;
        qint64 observed = 0;
        for (const MatchLevel& level : r.levels) {
            expected += level.expected;
            observed += level.sets;
        }
        QVERIFY(qAbs(expected - 4000) < 1e-6);
        QCOMPARE(observed, qint64(4000));
        // The seed replays the same sets; another seed plays others.
        QCOMPARE(replay(game, random, 10, 42).mean, r.mean);
        QVERIFY(replay(game, random, 10, 43).mean != r.mean);
        // Ten copies of the hot set are one bet: the interval stays as wide.
        const BacktestResult one = replay(game, looking(StrategyKind::Hot, 20), 1);
        const BacktestResult ten = replay(game, looking(StrategyKind::Hot, 20), 10);
        QCOMPARE(ten.mean, one.mean);
        QVERIFY(qAbs(ten.halfWidth - one.halfWidth) < 1e-12);
        QVERIFY(r.halfWidth < one.halfWidth);
    }

    void refusals_data()
    {
        QTest::addColumn<Strategy>("strategy");
        QTest::addColumn<int>("sets");
        QTest::addColumn<QString>("reason");
        Strategy band;
        band.kind = StrategyKind::Band;
        band.left = 2;
        band.right = 5;
        QTest::newRow("band wider than the range")
            << band << 1
            << u"The band 2-5 does not fit the draw of 2026-01-10: its sets are 2 of 4 numbers."_qs;
        QTest::newRow("a set of another shape")
            << fixedSet({1, 2, 3}) << 1
            << u"1 2 3 is not a set of the draw of 2026-01-03, which is 2/4."_qs;
        QTest::newRow("a number twice")
            << fixedSet({1, 1}) << 1 << u"The set holds a number twice."_qs;
        QTest::newRow("a second pool the game lacks")
            << fixedSet({1, 2}, {3}) << 1 << u"The game has no second pool of its own to play."_qs;
        QTest::newRow("more history than there is")
            << looking(StrategyKind::Hot, 52) << 1
            << u"No draw of the period has the 52 earlier draws Hot 52 looks at."_qs;
        QTest::newRow("no sets") << Strategy{} << 0
                                 << u"A backtest plays 1 to 1000 sets a draw."_qs;
    }
    void refusals()
    {
        QFETCH(Strategy, strategy);
        QFETCH(int, sets);
        QFETCH(QString, reason);
        const Result<BacktestResult> r =
            runBacktest(alternating(), {strategy, sets, 1, Period::allDraws()});
        QVERIFY(!r);
        QCOMPARE(r.failure().reason, reason);
    }
};

QTEST_GUILESS_MAIN(TestBacktest)
#include "tst_backtest.moc"
