#include "core/picking/wheel.h"
#include "core/picking/wheelbestknown.h"
#include "core/picking/wheelbounds.h"
#include "core/picking/wheelcheck.h"
#include "core/picking/wheelfixedsize.h"
#include "core/picking/wheelgroupcover.h"
#include "core/picking/wheelgroups.h"
#include "core/picking/wheelsubsets.h"

#include "testlocale.h"

#include <QTest>

#include <algorithm>
#include <bit>
#include <optional>
#include <set>

Q_DECLARE_METATYPE(WheelShape)

namespace {

std::optional<PermutationGroup> group(int v, const QString& name)
{
    for (PermutationGroup& g : candidateGroups(v))
        if (QString::fromStdString(g.name) == name)
            return std::move(g);
    return std::nullopt;
}

// Every k-subset of the v positions: a complete wheel to shrink.
WheelSets everySet(const WheelShape& s)
{
    WheelSets out;
    for (WheelMask d = 0; d < (WheelMask(1) << s.v); ++d)
        if (std::popcount(d) == s.k)
            out.push_back(d);
    return out;
}

bool wellFormed(const WheelSets& wheel, const WheelShape& s)
{
    return std::all_of(wheel.begin(), wheel.end(), [&](WheelMask set) {
        return std::popcount(set) == s.k && (set >> s.v) == 0;
    });
}

} // namespace

class TestWheelSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // Each group has the order its maps give it, and is closed: the field
    // arithmetic and the maps on copies, rings and directions are right.
    void candidateGroupsHaveTheirOrders_data()
    {
        QTest::addColumn<int>("v");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("order");
        // x -> a x^f + b over GF(8): 8 * 7 * 3.
        QTest::addRow("GF(8) three times")
            << 24 << QStringLiteral("3 cop(ies) of GF(8), units of index 1, Frobenius") << 168;
        QTest::addRow("GF(16) and two more")
            << 18 << QStringLiteral("1 cop(ies) of GF(16), units of index 1, Frobenius") << 960;
        // Translations and the units of order 5, which move the directions.
        QTest::addRow("plane over GF(4)")
            << 21 << QStringLiteral("affine plane over GF(4) with its directions, units of index 3")
            << 80;
        // 3 has order 5 mod 11.
        QTest::addRow("two rings of 11") << 22 << QStringLiteral("2 ring(s) of 11, x3") << 55;
        QTest::addRow("four rings of 5, cycled")
            << 20 << QStringLiteral("4 ring(s) of 5, x1, cycled") << 20;
        // (q + 1) q (q - 1) maps of the projective line, half of them of
        // square determinant.
        QTest::addRow("PGL(2,5) on letters and pairs")
            << 21 << QStringLiteral("PGL(2,5) on the letters and pairs of 6 letters") << 120;
        QTest::addRow("PSL(2,5) on triples")
            << 20 << QStringLiteral("PSL(2,5) on the triples of 6 letters") << 60;
        QTest::addRow("PGL(2,8) on pairs")
            << 36 << QStringLiteral("PGL(2,8) on the pairs of 9 letters") << 504;
        QTest::addRow("PSL(2,7) on pairs")
            << 28 << QStringLiteral("PSL(2,7) on the pairs of 8 letters") << 168;
        QTest::addRow("A5 on letters and pairs")
            << 15 << QStringLiteral("A5 on the letters and pairs of 5 letters") << 60;
    }
    void candidateGroupsHaveTheirOrders()
    {
        QFETCH(int, v);
        QFETCH(QString, name);
        QFETCH(int, order);
        const std::optional<PermutationGroup> g = group(v, name);
        QVERIFY(g);
        QCOMPARE(int(g->elements.size()), order);
        const std::set<PositionPermutation> all(g->elements.begin(), g->elements.end());
        QCOMPARE(int(all.size()), order);
        QCOMPARE(int(permutationClosure(g->elements, v, 100'000).size()), order);
        for (const PositionPermutation& p : g->elements) {
            std::set<int> image(p.begin(), p.begin() + v);
            QCOMPARE(int(image.size()), v);
            QVERIFY(*image.rbegin() < v);
        }
    }

    // Under the right group the orbit cover meets the best known size:
    // that is how the builder reaches these wheels.
    void orbitCoverReachesBestKnown_data()
    {
        QTest::addColumn<WheelShape>("shape");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sets");
        QTest::addRow("C(24,6,4)")
            << WheelShape{24, 6, 4, 4}
            << QStringLiteral("3 cop(ies) of GF(8), units of index 1, Frobenius") << 784;
        QTest::addRow("C(18,6,4)")
            << WheelShape{18, 6, 4, 4} << QStringLiteral("1 cop(ies) of GF(16), units of index 1")
            << 236;
        // Orbits of five numbers topped up: S(3,6,26) with a number dropped.
        QTest::addRow("C(25,6,3)")
            << WheelShape{25, 6, 3, 3} << QStringLiteral("1 cop(ies) of GF(25), units of index 1")
            << 130;
        QTest::addRow("S(3,6,22)")
            << WheelShape{22, 6, 3, 3} << QStringLiteral("2 ring(s) of 11, x3") << 77;
    }
    void orbitCoverReachesBestKnown()
    {
        QFETCH(WheelShape, shape);
        QFETCH(QString, name);
        QFETCH(int, sets);
        const std::optional<PermutationGroup> g = group(shape.v, name);
        QVERIFY(g);
        WheelGroupCover cover(shape, *g, 1);
        QVERIFY(cover.ready());
        cover.run(30'000'000, sets);
        QCOMPARE(cover.bestSize(), sets);
        const WheelSets wheel = cover.bestWheel();
        QCOMPARE(int(wheel.size()), sets);
        QVERIFY(wellFormed(wheel, shape));
        QVERIFY(checkWheel(wheel, shape).verified());
    }

    // From every set there is, the fixed-size search shrinks a wheel that
    // stays complete, reports each smaller one, and repeats for a seed.
    void shrinkKeepsTheWheelComplete_data()
    {
        QTest::addColumn<WheelShape>("shape");
        QTest::addColumn<int>("atMost");
        QTest::addRow("C(10,6,3), best known") << WheelShape{10, 6, 3, 3} << 10;
        QTest::addRow("C(12,6,4), best known") << WheelShape{12, 6, 4, 4} << 41;
        // t < m: moves are judged by every draw they touch.
        QTest::addRow("11 pick 5, 3 if 4") << WheelShape{11, 5, 3, 4} << 12;
        // Two numbers past the guarantee: a draw can lose and regain a
        // set through numbers outside it.
        QTest::addRow("11 pick 5, 3 if 5") << WheelShape{11, 5, 3, 5} << 5;
    }
    void shrinkKeepsTheWheelComplete()
    {
        QFETCH(WheelShape, shape);
        QFETCH(int, atMost);
        const WheelSets start = everySet(shape);
        FixedSizeLimits limits;
        limits.stopAt = atMost;
        limits.maxMoves = 400'000;
        std::vector<std::size_t> sizes;
        limits.found = [&](const WheelSets& w) {
            sizes.push_back(w.size());
        };
        const WheelSets wheel = shrinkAtFixedSize(shape, start, 1, limits);
        QVERIFY(int(wheel.size()) <= atMost);
        QVERIFY(wellFormed(wheel, shape));
        QVERIFY(checkWheel(wheel, shape).verified());
        QVERIFY(!sizes.empty());
        QVERIFY(std::is_sorted(sizes.rbegin(), sizes.rend()));
        QCOMPARE(sizes.back(), wheel.size());
        limits.found = {};
        QCOMPARE(shrinkAtFixedSize(shape, start, 1, limits), wheel);
    }

    // Near the smallest wheel of a shape of many sets, a bar of one to
    // three moves comes down from the orbit cover to the best known size
    // within a short run (the builder's near runs); the round's bars of
    // three moves or more mostly stay above it.
    void shortBarReachesBestKnown()
    {
        const WheelShape shape{38, 6, 3, 3};
        const std::optional<PermutationGroup> g =
            group(shape.v, QStringLiteral("2 ring(s) of 19, x2"));
        QVERIFY(g);
        WheelGroupCover cover(shape, *g, 1);
        QVERIFY(cover.ready());
        cover.run(30'000'000, 510);
        const WheelSets start = cover.bestWheel();
        QCOMPARE(int(start.size()), 513);
        FixedSizeLimits limits;
        limits.stopAt = 510;
        limits.maxMoves = 400'000;
        limits.tabuLeast = 1;
        limits.tabuMost = 3;
        const WheelSets wheel = shrinkAtFixedSize(shape, start, 1, limits);
        QCOMPARE(int(wheel.size()), 510);
        QVERIFY(wellFormed(wheel, shape));
        QVERIFY(checkWheel(wheel, shape).verified());
    }

    // One search's reports, from every phase it goes through: the time
    // share never falls and stays within the limit, the smallest size
    // never grows once there is one, and the last report names the wheel
    // built (none when the sets are capped below a complete wheel).
    void progressReportsAgreeWithTheBuild_data()
    {
        QTest::addColumn<WheelShape>("shape");
        QTest::addColumn<int>("maxSets");
        QTest::addRow("orbits and fixed sizes") << WheelShape{14, 6, 4, 4} << 0;
        QTest::addRow("annealing, capped") << WheelShape{12, 6, 4, 4} << 20;
    }
    void progressReportsAgreeWithTheBuild()
    {
        QFETCH(WheelShape, shape);
        QFETCH(int, maxSets);
        WheelOptions options;
        options.maxMoves = 20'000;
        options.maxSets = maxSets;
        std::vector<WheelProgress> reports;
        const Result<WheelBuild> built = buildWheel(
            shape, options, nullptr, [&](const WheelProgress& p) { reports.push_back(p); });
        QVERIFY(built.ok());
        QVERIFY(!reports.empty());
        for (std::size_t i = 1; i < reports.size(); ++i) {
            QVERIFY(reports[i].fraction >= reports[i - 1].fraction);
            if (reports[i - 1].bestSize > 0)
                QVERIFY(reports[i].bestSize > 0 && reports[i].bestSize <= reports[i - 1].bestSize);
        }
        QVERIFY(reports.back().fraction <= 1.0);
        QCOMPARE(reports.back().bestSize, built->complete ? int(built->sets.size()) : 0);
    }

    void bestKnownSizes()
    {
        QCOMPARE(bestKnownWheelSize({24, 6, 4, 4}), std::optional<int>(784));
        QCOMPARE(bestKnownWheelSize({49, 6, 3, 6}), std::optional<int>(163));
        QVERIFY(!bestKnownWheelSize({24, 6, 4, 5}));
        QVERIFY(!bestKnownWheelSize({30, 6, 3, 3}));
        // No figure below what can be proved.
        for (int v = 10; v <= 25; ++v)
            for (const auto& [k, t] : {std::pair{6, 3}, std::pair{6, 4}, std::pair{5, 3}}) {
                const std::optional<int> best = bestKnownWheelSize({v, k, t, t});
                QVERIFY(best);
                QVERIFY(*best >= wheelLowerBound({v, k, t, t}));
            }
    }

    // A build that reaches the best known size returns at once, however
    // long it may run: without the stop this one would take days (and
    // CTest would time it out).
    void buildStopsAtTheBestKnownSize()
    {
        const WheelShape shape{24, 6, 4, 4};
        WheelOptions options;
        options.seconds = 1e6;
        options.threads = 2;
        const Result<WheelBuild> built = buildWheel(shape, options);
        QVERIFY(built.ok());
        QVERIFY(built->complete);
        QCOMPARE(int(built->sets.size()), 784);
        QVERIFY(checkWheel(built->sets, shape).verified());
    }
};

QTEST_GUILESS_MAIN(TestWheelSearch)
#include "tst_wheelsearch.moc"
