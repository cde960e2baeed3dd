#include "core/analysis/randomness.h"
#include "core/common/randomengine.h"
#include "core/game/ltoconvert.h"

#include <QTest>

#include <numeric>

#include "drawsfixture.h"
#include "gamefixtures.h"
#include "testlocale.h"

Q_DECLARE_METATYPE(Game)

namespace {

// One draw a week from 2026-01-03, with the numbers given.
Game weekly(const char* shape, const QList<QList<int>>& draws)
{
    QList<FixtureDraw> list;
    QDate date(2026, 1, 3);
    for (const QList<int>& main : draws) {
        list.append({date, main, {}});
        date = date.addDays(7);
    }
    return fixtureGame(shapeRules(shape), list);
}

// Fair 6 of 49 draws, except that with chance 1 in `every` a draw is made to
// hold every number of `forced`.
Game rigged(const QList<int>& forced, int every, quint64 seed)
{
    Game game = Game::create(shapeRules("6/49")).value();
    RandomEngine random(seed);
    QDate date(2000, 1, 1);
    for (int d = 0; d < 600; ++d) {
        QList<int> main;
        if (!forced.isEmpty() && random.oneTo(every) == 1)
            main = drawnFrom({1, 49}, 6 - int(forced.size()), forced, random) + forced;
        else
            main = drawnFrom({1, 49}, 6, {}, random);
        if (game.addDraw(date, main))
            qFatal("bad rigged draw");
        date = date.addDays(3);
    }
    return game;
}

} // namespace

class TestRandomness : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // Values worked by hand. The chi-square tails have closed forms: df 2,
    // e^(-x/2); df 3, erfc(sqrt(x/2)) + sqrt(2x/pi) e^(-x/2); df 5, the df 3
    // form with (1 + x/3) on its second term.
    void countsAgainstHandWorkedValues_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<double>("pearson");
        QTest::addColumn<double>("corrected");
        QTest::addColumn<int>("df");
        QTest::addColumn<double>("p");
        QTest::addColumn<int>("beyond2");
        QTest::addColumn<int>("beyond3");
        QTest::addColumn<double>("expected2");
        QTest::addColumn<int>("pairsBeyond");
        // E = 1.5 each; X2 = (2.25 + 3 * 0.25) / 1.5 = 2, scaled by 3/2.
        QTest::newRow("2 of 4, the correction")
            << weekly("2/4", {{1, 2}, {1, 3}, {1, 4}}) << 2.0 << 3.0 << 3 << 0.391625176271089 << 0
            << 0 << 0.0 << 0;
        // One a draw: no correction, (n-1)/(n-k) = 1. A count is
        // binomial(6, 1/3), sd 1.1547: beyond 2 sd is 5 or 6, chance 13/729.
        QTest::newRow("1 of 3") << weekly("1/3", {{1}, {1}, {1}, {1}, {2}, {3}}) << 3.0 << 3.0 << 2
                                << 0.22313016014842982 << 0 << 0 << 3 * 13.0 / 729 << 0;
        // E = 2, sd 1: 4 and 0 lie exactly 2 sd away, which is not beyond.
        // Each drawn pair came 4 times of 4, chance 1/5 a draw: binomial
        // tail 0.0016, doubled 0.0032, under 0.05 / 15 pairs.
        QTest::newRow("3 of 6, one set again and again")
            << weekly("3/6", {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}, {1, 2, 3}}) << 12.0 << 20.0 << 5
            << 0.0012497305630313755 << 0 << 0 << 0.0 << 3;
        // E = 4, sd sqrt(3): 1 lies 3.46 sd out. Beyond 2 sd is 0 or 8 and
        // up, binomial(16, 1/4): 4 numbers * 0.0371526 = 0.1486.
        QTest::newRow("1 of 4, one number too often")
            << weekly(
                   "1/4",
                   {{1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {2}, {2}, {3}, {3}, {4}, {4}})
            << 12.0 << 12.0 << 3 << 0.007383160505359771 << 1 << 1 << 0.148610208183527 << 0;
    }
    void countsAgainstHandWorkedValues()
    {
        QFETCH(Game, game);
        QFETCH(double, pearson);
        QFETCH(double, corrected);
        QFETCH(int, df);
        QFETCH(double, p);
        QFETCH(int, beyond2);
        QFETCH(int, beyond3);
        QFETCH(double, expected2);
        QFETCH(int, pairsBeyond);
        const Result<RandomnessReport> r = analyseRandomness(game, Pool::Main, Period::allDraws());
        QVERIFY(r.ok());
        QVERIFY(r->counts.testable);
        QVERIFY(qAbs(r->counts.pearson - pearson) < 1e-12);
        QVERIFY(qAbs(r->counts.corrected - corrected) < 1e-12);
        QCOMPARE(r->counts.df, df);
        QVERIFY2(qAbs(r->counts.p - p) < 1e-12, qPrintable(QString::number(r->counts.p, 'g', 17)));
        QCOMPARE(int(r->deviations.beyond2.size()), beyond2);
        QCOMPARE(int(r->deviations.beyond3.size()), beyond3);
        QVERIFY(qAbs(r->deviations.expected2 - expected2) < 1e-12);
        QCOMPARE(int(r->pairs.beyondChance.size()), pairsBeyond);
    }

    // The pair matrix a heat map paints, and the pairs listed from it.
    void pairMatrix()
    {
        const Game game = weekly("3/6", {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}, {1, 2, 3}});
        const RandomnessReport r = analyseRandomness(game, Pool::Main, Period::allDraws()).value();
        QCOMPARE(r.pairs.range, (NumberRange{1, 6}));
        QCOMPARE(int(r.pairs.matrix.size()), 36);
        QCOMPARE(r.pairs.count(1, 2), 4);
        QCOMPARE(r.pairs.count(3, 1), 4);
        QCOMPARE(r.pairs.count(4, 4), 0);
        QCOMPARE(r.pairs.count(4, 5), 0);
        QCOMPARE(r.pairs.expected, 0.8);
        QCOMPARE(r.pairs.most.front(), (PairFigure{1, 2, 4, 3.2 / 0.8, r.pairs.most.front().p}));
        QCOMPARE(r.pairs.least.front().first, 1);
        QCOMPARE(r.pairs.least.front().second, 4);
        QCOMPARE(r.pairs.beyondChance.front().first, 1);
        QVERIFY(qAbs(r.pairs.beyondChance.front().p - 0.0032) < 1e-12);
        QVERIFY(qAbs(r.pairs.pairLevel - 0.05 / 15) < 1e-15);
    }

    // A fair history is not flagged; a number or a pair made to come too
    // often is, and the summary names it.
    void riggedHistoriesAreFlagged_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<bool>("departs");
        QTest::addColumn<QString>("summary");
        QTest::newRow("fair") << rigged({}, 1, 5) << false
                              << u"Nothing here departs from chance (p = 0.45)."_qs;
        QTest::newRow("7 in a quarter of the draws more")
            << rigged({7}, 4, 5) << true << u"The number counts depart from chance"_qs;
        QTest::newRow("3 and 4 together in one draw of ten more")
            << rigged({3, 4}, 10, 5) << true
            << u"pairs came together beyond chance (most: 3 and 4"_qs;
    }
    void riggedHistoriesAreFlagged()
    {
        QFETCH(Game, game);
        QFETCH(bool, departs);
        QFETCH(QString, summary);
        const RandomnessReport r = analyseRandomness(game, Pool::Main, Period::allDraws()).value();
        QCOMPARE(r.departs, departs);
        QVERIFY2(r.summary.contains(summary), qPrintable(r.summary));
        if (departs && summary.contains(u"counts"_qs)) {
            QCOMPARE(r.deviations.beyond3.front().number, 7);
            QVERIFY(r.summary.contains(u"7 came"_qs));
        }
        if (!departs) {
            QVERIFY(r.gaps.testable);
            QVERIFY(r.gaps.p > DepartureLevel);
            QVERIFY(qAbs(r.gaps.expectedMeanGap - 49.0 / 6) < 0.1);
            QVERIFY(r.pairs.beyondChance.empty());
        }
    }

    // Counts that are perfect but come round like clockwork: only the gaps
    // tell.
    void clockworkIsCaughtByTheGaps()
    {
        QList<QList<int>> draws;
        for (int d = 0; d < 200; ++d)
            draws.append(QList<int>{d % 4 + 1});
        const RandomnessReport r =
            analyseRandomness(weekly("1/4", draws), Pool::Main, Period::allDraws()).value();
        QCOMPARE(r.counts.pearson, 0.0);
        QCOMPARE(r.counts.p, 1.0);
        QVERIFY(r.gaps.testable);
        QCOMPARE(r.gaps.meanGap, 4.0);
        QCOMPARE(r.gaps.longest, 4);
        QVERIFY(r.gaps.p < 1e-6);
        QCOMPARE(r.gaps.df, int(r.gaps.bins.size()) - 1);
        int observed = 0;
        double expected = 0;
        for (const GapBin& bin : r.gaps.bins) {
            observed += bin.observed;
            expected += bin.expected;
            QVERIFY(bin.expected >= FewestExpected);
        }
        QCOMPARE(observed, r.gaps.gaps);
        QVERIFY(qAbs(expected - r.gaps.gaps) < 1e-9);
        QVERIFY2(r.summary.startsWith(u"The gaps between appearances depart from chance"_qs),
                 qPrintable(r.summary));
    }

    // Eras of other shapes in the period are left out and said to be.
    void erasOfOtherShapes()
    {
        const Game game = handCountedGame();
        RandomnessReport r = analyseRandomness(game, Pool::Main, Period::allDraws()).value();
        QCOMPARE(r.tested.range, (NumberRange{1, 12}));
        QCOMPARE(r.tested.perDraw, 3);
        QCOMPARE(r.tested.draws, 2);
        QCOMPARE(r.tested.leftOut, 3);
        QCOMPARE(r.coverage, u"3 numbers from 1 to 12 in 2 draws, 2026-02-07 to 2026-02-14; 3 "
                             "draws under other rules left out."_qs);
        QVERIFY(r.summary.startsWith(u"Too few draws to tell"_qs));

        r = analyseRandomness(game, Pool::Second, Period{QDate(), QDate(2026, 1, 31)}).value();
        QCOMPARE(r.tested.range, (NumberRange{0, 4}));
        QCOMPARE(r.tested.draws, 3);
        QCOMPARE(r.tested.leftOut, 0);
        QCOMPARE(r.counts.counts, (std::vector<int>{2, 0, 0, 0, 1}));
        QVERIFY(!r.pairs.testable);
        QCOMPARE(r.period, (Period{QDate(), QDate(2026, 1, 31)}));
        QCOMPARE(r.pool, Pool::Second);
    }

    void refusals()
    {
        QCOMPARE(analyseRandomness(weekly("2/4", {{1, 2}}), Pool::Second, Period::allDraws())
                     .failure()
                     .reason,
                 u"The game has no second pool."_qs);
        QCOMPARE(analyseRandomness(handCountedGame(), Pool::Main, Period{QDate(2027, 1, 1), {}})
                     .failure()
                     .reason,
                 u"The period holds no draws."_qs);
    }

    // A .LTO database opened as it is may hold a missing number (0), one
    // past the range and a repeat: the first two count as no number and no
    // pair, a repeat as drawn twice but never as a pair with itself.
    void lenientDrawsCountOnlyTheirNumbersOfTheRange()
    {
        const DrawDatabase db = drawsFixture(
            49, 6,
            {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10}, {1, 60, 11, 12, 13, 14}, {2, 2, 15, 16, 17, 18}},
            QDate(2026, 1, 3), 7);
        const Game game = gameOfDatabase(db).game;
        QVERIFY(game.rules().lenient);
        const Result<RandomnessReport> r = analyseRandomness(game, Pool::Main, Period::allDraws());
        QVERIFY(r);
        const std::vector<int>& counts = r->counts.counts;
        QCOMPARE(std::accumulate(counts.begin(), counts.end(), 0), 6 + 4 + 5 + 6);
        QCOMPARE(counts[1], 3); // 2, twice in the last draw
        QCOMPARE(r->pairs.count(2, 2), 0);
        QCOMPARE(r->pairs.count(1, 11), 1);
        // Each of the two 2s was drawn with 15.
        QCOMPARE(r->pairs.count(2, 15), 2);
    }
};

QTEST_GUILESS_MAIN(TestRandomness)
#include "tst_randomness.moc"
