/*
 * Tests wheels: lists of k-number sets chosen so that every draw of m numbers out of v shares at
 * least t numbers with some set. Shapes are written in the order v, k, t, m. The verifier is
 * checked first, against known designs and a brute-force count, and the builder tests then rely on
 * it to judge the wheels they get back. The remaining tests cover the lower bound, the mapping
 * from positions to chosen numbers, and the text and CSV forms. Qt Test feeds each slot the rows
 * of the slot with the same name plus "_data".
 */
#include "core/common/randomengine.h"
#include "core/picking/wheel.h"
#include "core/picking/wheelbounds.h"
#include "core/picking/wheelcheck.h"
#include "core/picking/wheeltext.h"

#include "testlocale.h"

#include <QBuffer>
#include <QTest>

#include <algorithm>
#include <bit>

// Lets a WheelShape be stored in a QVariant-style test column, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(WheelShape)

namespace {

// Sets written as lists of positions 1..v.
WheelSets masks(const QList<QList<int>>& sets)
{
    // Position p becomes bit p - 1, so {1, 2, 4} gives binary 1011, which is 11. A position of 0
    // would shift by a negative amount, so the lists must start at 1.
    WheelSets out;
    for (const QList<int>& set : sets) {
        WheelMask m = 0;
        for (int p : set)
            m |= WheelMask(1) << (p - 1);
        out.push_back(m);
    }
    return out;
}

// The plain count the verifier must agree with: every m-subset tried
// against every set.
std::uint64_t bruteCovered(const WheelSets& sets, const WheelShape& s)
{
    std::uint64_t covered = 0;
    // Walks all 2^v masks and keeps those with m bits, so the cost doubles with each extra
    // position. That is fine for the small shapes used here, 2^14 = 16384 masks at most.
    const WheelMask end = WheelMask(1) << s.v;
    for (WheelMask d = 0; d < end; ++d) {
        if (std::popcount(d) != s.m)
            continue;
        for (WheelMask set : sets)
            if (std::popcount(set & d) >= s.t) {
                ++covered;
                // A draw counts once however many sets meet it.
                break;
            }
    }
    return covered;
}

// Each of the 21 pairs of 7 positions lies in exactly one of the seven triples (7 * 3 = 21), so
// dropping any triple leaves three pairs uncovered.
const QList<QList<int>> Fano = {{1, 2, 4}, {2, 3, 5}, {3, 4, 6}, {4, 5, 7},
                                {1, 5, 6}, {2, 6, 7}, {1, 3, 7}};
// Set i leaves out position i. A draw of five leaves out two positions, and at least one of them
// is in 1..6, so the set that omits it holds the whole draw; a seventh set without 7 is not
// needed.
const QList<QList<int>> AllButOne = {{2, 3, 4, 5, 6, 7}, {1, 3, 4, 5, 6, 7}, {1, 2, 4, 5, 6, 7},
                                     {1, 2, 3, 5, 6, 7}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4, 5, 7}};
// Three numbers spread over two halves always put two in the same half.
const QList<QList<int>> Halves = {{1, 2, 3}, {4, 5, 6}};

} // namespace

class TestWheel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void verifierPassesAndNamesTheMiss_data()
    {
        QTest::addColumn<QList<QList<int>>>("sets");
        QTest::addColumn<WheelShape>("shape");
        // The expected miss is the first one in ascending order. Without {1, 3, 7} the Fano plane
        // misses 1-3, 1-7 and 3-7, and 1-3 comes first.
        QTest::addColumn<QList<int>>("missedWithoutLast");
        QTest::addRow("Fano plane, 2 if 2") << Fano << WheelShape{7, 3, 2, 2} << QList<int>{1, 3};
        QTest::addRow("C(7,6,5)") << AllButOne << WheelShape{7, 6, 5, 5}
                                  << QList<int>{1, 2, 3, 4, 5};
        QTest::addRow("two halves, 2 if 3")
            << Halves << WheelShape{6, 3, 2, 3} << QList<int>{1, 4, 5};
    }
    void verifierPassesAndNamesTheMiss()
    {
        QFETCH(QList<QList<int>>, sets);
        QFETCH(WheelShape, shape);
        QFETCH(QList<int>, missedWithoutLast);
        const WheelCheck full = checkWheel(masks(sets), shape);
        QVERIFY(full.verified());
        QVERIFY(full.missed.empty());
        // A full wheel covers all C(v, m) draws, for example C(7, 2) = 21 for the Fano plane.
        QCOMPARE(full.covered, std::uint64_t(exactBinomial(shape.v, shape.m)));

        // The fetched list is a local copy, so shortening it leaves the data row as it was.
        sets.removeLast();
        const WheelCheck cut = checkWheel(masks(sets), shape);
        QVERIFY(!cut.verified());
        QCOMPARE(QList<int>(cut.missed.begin(), cut.missed.end()), missedWithoutLast);
        QCOMPARE(cut.covered, bruteCovered(masks(sets), shape));
    }

    void verifierCountsLikeBruteForce_data()
    {
        QTest::addColumn<WheelShape>("shape");
        QTest::addColumn<int>("count");
        QTest::addRow("12 pick 5, 3 if 5") << WheelShape{12, 5, 3, 5} << 9;
        QTest::addRow("14 pick 6, 4 if 4") << WheelShape{14, 6, 4, 4} << 40;
        QTest::addRow("13 pick 4, 2 if 6") << WheelShape{13, 4, 2, 6} << 5;
    }
    void verifierCountsLikeBruteForce()
    {
        QFETCH(WheelShape, shape);
        QFETCH(int, count);
        RandomEngine rng(7);
        WheelSets sets;
        for (int i = 0; i < count; ++i) {
            WheelMask set = 0;
            // A position drawn twice sets the same bit again, so the loop goes by the bit count
            // and ends with exactly k different positions.
            while (std::popcount(set) < shape.k)
                set |= WheelMask(1) << rng.below(std::uint32_t(shape.v));
            sets.push_back(set);
        }
        const WheelCheck check = checkWheel(sets, shape, 2);
        QCOMPARE(check.covered, bruteCovered(sets, shape));
        // The reported miss has to be a real one: a full draw of m positions that no set meets in
        // t. The 14 pick 6 row always gets here, since 40 sets cover at most 40 * 15 = 600 of its
        // 1001 draws.
        if (!check.verified()) {
            WheelMask missed = 0;
            for (int p : check.missed)
                missed |= WheelMask(1) << (p - 1);
            QCOMPARE(std::popcount(missed), shape.m);
            for (WheelMask set : sets)
                QVERIFY(std::popcount(set & missed) < shape.t);
        }
    }

    void verifierRefusesMalformedSets()
    {
        // A set of five where six are due, and one beyond the pool.
        QVERIFY(!checkWheel(masks({{1, 2, 3, 4, 5}}), {7, 6, 5, 5}).wellFormed);
        QVERIFY(!checkNumberWheel({{1, 2, 3, 4, 5, 9}}, {1, 2, 3, 4, 5, 6, 7}, 6, 5, 5).verified());
    }

    void bounds_data()
    {
        QTest::addColumn<WheelShape>("shape");
        QTest::addColumn<qint64>("bound");
        QTest::addRow("C(7,6,5)") << WheelShape{7, 6, 5, 5} << qint64(6);
        // Rounding up at each step gives more than one division would: ceil(5 / 3) = 2, ceil(6 * 2
        // / 4) = 3, ceil(7 * 3 / 5) = 5, ceil(8 * 5 / 6) = 7, while 70 / 15 rounds up to only 5.
        QTest::addRow("C(8,6,4)") << WheelShape{8, 6, 4, 4} << qint64(7);
        QTest::addRow("C(10,6,3)") << WheelShape{10, 6, 3, 3} << qint64(7);
        QTest::addRow("C(12,6,4)") << WheelShape{12, 6, 4, 4} << qint64(36);
        QTest::addRow("C(22,6,3)") << WheelShape{22, 6, 3, 3} << qint64(77);
        QTest::addRow("C(38,6,3)") << WheelShape{38, 6, 3, 3} << qint64(425);
        // ceil(18424 * 44 / (47 * 10 * 20)) = 87 beats ceil(13983816 / 260624) = 54.
        QTest::addRow("49 pick 6, 3 if 6") << WheelShape{49, 6, 3, 6} << qint64(87);
        // Both counts give 2: 20 / 10 and 60 / 30.
        QTest::addRow("6 pick 3, 2 if 3") << WheelShape{6, 3, 2, 3} << qint64(2);
    }
    void bounds()
    {
        QFETCH(WheelShape, shape);
        QFETCH(qint64, bound);
        QCOMPARE(wheelLowerBound(shape), bound);
    }

    void builderReachesBestKnown_data()
    {
        QTest::addColumn<WheelShape>("shape");
        QTest::addColumn<int>("best");
        QTest::addRow("C(7,6,5)") << WheelShape{7, 6, 5, 5} << 6;
        QTest::addRow("C(8,6,4)") << WheelShape{8, 6, 4, 4} << 7;
        QTest::addRow("Fano C(7,3,2)") << WheelShape{7, 3, 2, 2} << 7;
        QTest::addRow("C(9,3,2)") << WheelShape{9, 3, 2, 2} << 12;
        QTest::addRow("C(13,4,2)") << WheelShape{13, 4, 2, 2} << 13;
        // The lower bound for this shape is 7, so a wheel can be as small as known and still stay
        // above its bound.
        QTest::addRow("C(10,6,3)") << WheelShape{10, 6, 3, 3} << 10;
        // Every triple lies in exactly one set: 1540 triples / 20 per set = 77, so no smaller
        // wheel exists.
        QTest::addRow("Steiner C(22,6,3)") << WheelShape{22, 6, 3, 3} << 77;
        QTest::addRow("6 pick 3, 2 if 3") << WheelShape{6, 3, 2, 3} << 2;
        // With k, t and m all 3 a set covers only itself, so all C(60, 3) = 34220 sets are needed.
        QTest::addRow("every set, 60 pick 3, 3 if 3") << WheelShape{60, 3, 3, 3} << 34220;
    }
    void builderReachesBestKnown()
    {
        QFETCH(WheelShape, shape);
        QFETCH(int, best);
        WheelOptions options;
        options.seconds = 20;
        options.maxMoves = 20'000;
        const Result<WheelBuild> built = buildWheel(shape, options);
        QVERIFY(built.ok());
        QVERIFY(built->complete);
        // The size must match exactly, and the verifier then confirms the coverage independently
        // of the builder's own complete flag.
        QCOMPARE(int(built->sets.size()), best);
        QVERIFY(checkWheel(built->sets, shape).verified());
    }

    void sameSeedSameWheel()
    {
        WheelOptions options;
        options.maxMoves = 20'000;
        options.seed = 99;
        const WheelShape shape{11, 5, 3, 4};
        const Result<WheelBuild> a = buildWheel(shape, options);
        const Result<WheelBuild> b = buildWheel(shape, options);
        QVERIFY(a.ok() && b.ok());
        // The comparison is ordered, so the same seed must give the same sets in the same
        // sequence.
        QCOMPARE(a->sets, b->sets);
    }

    void cancelKeepsAValidWheel_data()
    {
        QTest::addColumn<WheelShape>("shape");
        QTest::addColumn<bool>("atOnce");
        QTest::addRow("before the start") << WheelShape{22, 6, 3, 3} << true;
        QTest::addRow("after the first wheel") << WheelShape{22, 6, 3, 3} << false;
        // Too many draws to count: split into two parts chosen by trial builds.
        QTest::addRow("split, before the trials") << WheelShape{30, 6, 3, 11} << true;
    }
    void cancelKeepsAValidWheel()
    {
        QFETCH(WheelShape, shape);
        QFETCH(bool, atOnce);
        // Either the flag is already up when the build starts, or the progress callback raises it
        // once a first wheel exists. In both cases the result must be marked cancelled and still
        // cover every draw.
        std::atomic<bool> cancel{atOnce};
        WheelOptions options;
        options.seconds = 30;
        options.threads = 2;
        const Result<WheelBuild> built =
            buildWheel(shape, options, &cancel, [&](const WheelProgress& p) {
                if (p.bestSize > 0)
                    cancel = true;
            });
        QVERIFY(built.ok());
        QVERIFY(built->cancelled);
        QVERIFY(built->complete);
        QVERIFY(checkWheel(built->sets, shape).verified());
    }

    // With no time at all the builder still ends with a wheel, and drops
    // every set the others make unneeded: each one left is needed.
    void outOfTimeKeepsOnlyNeededSets_data()
    {
        QTest::addColumn<WheelShape>("shape");
        QTest::addRow("16 pick 6, 3 if 3") << WheelShape{16, 6, 3, 3};
        QTest::addRow("20 pick 5, 3 if 4") << WheelShape{20, 5, 3, 4};
    }
    void outOfTimeKeepsOnlyNeededSets()
    {
        QFETCH(WheelShape, shape);
        WheelOptions options;
        options.seconds = 0;
        const Result<WheelBuild> built = buildWheel(shape, options);
        QVERIFY(built.ok());
        QVERIFY(built->complete);
        QVERIFY(checkWheel(built->sets, shape).verified());
        for (std::size_t i = 0; i < built->sets.size(); ++i) {
            // Each round removes one set from a fresh copy. If the rest still verified, set i was
            // redundant, and the message gives its index.
            WheelSets fewer = built->sets;
            fewer.erase(fewer.begin() + std::ptrdiff_t(i));
            QVERIFY2(!checkWheel(fewer, shape).verified(), qPrintable(QString::number(i)));
        }
    }

    void maxSetsGivesCoverageShare()
    {
        const WheelShape shape{12, 6, 4, 4};
        WheelOptions options;
        options.maxSets = 20;
        options.maxMoves = 50'000;
        const Result<WheelBuild> built = buildWheel(shape, options);
        QVERIFY(built.ok());
        QVERIFY(!built->complete);
        QCOMPARE(int(built->sets.size()), 20);
        const WheelCheck check = checkWheel(built->sets, shape);
        // A size limit below the bound of 36 cannot give a full wheel, so the build succeeds but
        // reports itself incomplete.
        QVERIFY(!check.verified());
        // 20 sets meet at most 20 * 15 of the 495 four-subsets.
        QVERIFY(check.covered > 200 && check.covered <= 300);
        // The first 40 characters end just after the word "coverage"; the percentage that follows
        // depends on the wheel found.
        QCOMPARE(wheelSummary(20, 36, check).left(40),
                 QStringLiteral("sets 20, bound 36, verified no, coverage"));
    }

    void refusesShapesItCannotBuild_data()
    {
        QTest::addColumn<WheelShape>("shape");
        // The first three shapes are impossible: a set of 3 cannot share 4 numbers, 11 cannot be
        // drawn from 10, and a draw of 2 cannot share 3. The last one is consistent and fails only
        // on size, with C(60, 8) = 2558620845 draws.
        QTest::addRow("t above k") << WheelShape{10, 3, 4, 4};
        QTest::addRow("m above v") << WheelShape{10, 6, 3, 11};
        QTest::addRow("m below t") << WheelShape{10, 6, 3, 2};
        QTest::addRow("too many draws") << WheelShape{60, 10, 5, 8};
    }
    void refusesShapesItCannotBuild()
    {
        QFETCH(WheelShape, shape);
        const Result<WheelBuild> built = buildWheel(shape, WheelOptions{});
        QVERIFY(!built.ok());
        QCOMPARE(built.failure().message, Message::ErrorInCalculation);
    }

    void mapsOntoTheChosenNumbers()
    {
        const std::vector<int> chosen{5, 9, 14, 23, 31, 40, 47};
        const NumberSets sets = wheelNumbers(masks(Fano), chosen);
        // Positions 1, 2 and 4 pick the first, second and fourth chosen numbers: 5, 9 and 23.
        QCOMPARE(sets.front(), (std::vector<int>{5, 9, 23}));
        QVERIFY(checkNumberWheel(sets, chosen, 3, 2, 2).verified());
        const WheelCheck cut =
            checkNumberWheel(NumberSets(sets.begin(), sets.end() - 1), chosen, 3, 2, 2);
        QVERIFY(!cut.verified());
        QCOMPARE(cut.missed.size(), std::size_t(2));
        // The miss must come back as chosen numbers, not as positions; position 1, for one, is not
        // among them.
        QVERIFY(std::find(chosen.begin(), chosen.end(), cut.missed[0]) != chosen.end());
    }

    void textRoundTrip()
    {
        const NumberSets sets{{1, 2, 3}, {4, 5, 6}};
        const WheelCheck check = checkNumberWheel(sets, {1, 2, 3, 4, 5, 6}, 3, 2, 3);
        const QString line = wheelSummary(sets.size(), 2, check);
        QCOMPARE(line, QStringLiteral("sets 2, bound 2, verified yes, coverage 100%"));
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        // The writers return something that tests false on success.
        QVERIFY(!writeWheelText(buffer, sets, line));
        QCOMPARE(buffer.data(), QByteArray("1 2 3\n4 5 6\n") + line.toLatin1() + '\n');
        // Writing leaves the position at the end, so it has to go back to the start before
        // reading.
        buffer.seek(0);
        const Result<NumberSets> back = readWheel(buffer);
        QVERIFY(back.ok());
        // The summary line was written after the sets, so the reader must leave it out of the
        // result.
        QCOMPARE(back.value(), sets);

        QBuffer csv;
        csv.open(QIODevice::ReadWrite);
        QVERIFY(!writeWheelCsv(csv, sets));
        QCOMPARE(csv.data(), QByteArray("Set,N1,N2,N3\n1,1,2,3\n2,4,5,6\n"));
        csv.seek(0);
        // The header row and the leading set number must be dropped too, or each set would come
        // back with four numbers.
        QCOMPARE(readWheel(csv).value(), sets);

        QBuffer junk;
        // setData has no effect on an open QBuffer, so it comes before open.
        junk.setData("1 2 3\nfour 5 6\n");
        junk.open(QIODevice::ReadOnly);
        // One unreadable word fails the whole read, even though the first line is a valid set.
        QCOMPARE(readWheel(junk).failure().message, Message::WrongEntry);
    }
};

QTEST_GUILESS_MAIN(TestWheel)
#include "tst_wheel.moc"
