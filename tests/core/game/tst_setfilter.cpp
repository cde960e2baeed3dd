/*
 * Tests the filters that narrow which number sets may be played: counting the sets kept, picking
 * evenly among them, and wording the results. Small games are enumerated in full, and meetsFilters
 * applied to one set at a time serves as the reference for countKeptSets and FilteredPicker. For 6
 * of 49 the counts are compared with closed-form values instead. Random tests use fixed seeds, so
 * a given build sees the same picks on each run. The later tests take the filters through game
 * picks, Select All and the texts shown for them.
 */
#include "core/analysis/chance.h"
#include "core/common/randomengine.h"
#include "core/game/gamepick.h"
#include "core/game/poolstats.h"
#include "core/game/setfilter.h"

#include <QSet>
#include <QTest>

#include <functional>
#include <map>

#include "gamefixtures.h"
#include "testlocale.h"

// Lets the test tables hold filters and shapes as column values.
Q_DECLARE_METATYPE(SetFilters)
Q_DECLARE_METATYPE(SetShape)

namespace {

// Every set of the shape in order, `visit` called with each.
void everySet(SetShape shape, const std::function<void(const std::vector<int>&)>& visit)
{
    // One vector is reused for the whole walk, so a visitor that wants to keep a set must copy it,
    // as keptSets does.
    std::vector<int> set(std::size_t(shape.count));
    // Held in a std::function captured by reference because a lambda cannot otherwise name itself
    // to recurse.
    std::function<void(int, int)> place = [&](int position, int from) {
        if (position == shape.count) {
            visit(set);
            return;
        }
        // The upper bound leaves room for the positions still to fill. For 5 of 20 the first
        // number stops at 16, since 17 could not be followed by four larger ones.
        for (int n = from; n <= shape.top - (shape.count - position - 1); ++n) {
            set[std::size_t(position)] = n;
            // Starting the next position at n + 1 keeps sets ascending and free of repeats, so a
            // combination is visited once and not in several orders.
            place(position + 1, n + 1);
        }
    };
    place(0, 1);
}

std::map<QList<int>, int> keptSets(SetShape shape, const SetFilters& filters, const PastSets& past)
{
    // Maps a kept set, in ascending order, to a count of zero. The uniformity test then counts
    // picks in the same map, so a set that is never picked still weighs in the result.
    std::map<QList<int>, int> kept;
    everySet(shape, [&](const std::vector<int>& set) {
        if (meetsFilters(set, filters, shape, past))
            kept[QList<int>(set.begin(), set.end())] = 0;
    });
    return kept;
}

// Starts from default filters, which keep all sets, and lets the caller set only the fields a case
// is about. This allows filters to be built inside a table row.
SetFilters filters(const std::function<void(SetFilters&)>& fill)
{
    SetFilters f;
    fill(f);
    return f;
}

// A few past draws of 5 of 20, one of them twice and one of another shape.
Game history()
{
    // The first and third draws are the same set in a different order. Four draws therefore make
    // three distinct past sets, and taking off one set per draw would be one too many.
    return fixtureGame(shapeRules("5/20"), {{QDate(2026, 1, 3), {3, 1, 2, 4, 5}, {}},
                                            {QDate(2026, 1, 10), {2, 9, 11, 14, 20}, {}},
                                            {QDate(2026, 1, 17), {1, 2, 3, 4, 5}, {}},
                                            {QDate(2026, 1, 24), {6, 8, 13, 17, 19}, {}}});
}

// Pearson's chi-square of how often each kept set was picked against an
// even spread, and its p-value.
double uniformity(const std::map<QList<int>, int>& picked, int perSet)
{
    double chi = 0;
    // A set picked 46 times where 40 are expected adds 6 * 6 / 40 = 0.9.
    for (const auto& [set, times] : picked)
        chi += double(times - perSet) * (times - perSet) / perSet;
    // One degree of freedom fewer than there are sets, because the total number of picks is fixed.
    // The map therefore needs at least two sets.
    return chiSquareUpperTail(chi, int(picked.size()) - 1);
}

} // namespace

class TestSetFilter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // The count against every set of the game tried one by one.
    void countAgainstBruteForce_data()
    {
        QTest::addColumn<SetShape>("shape");
        QTest::addColumn<SetFilters>("filters");
        QTest::addColumn<bool>("withHistory");
        // 5 of 20 has 15,504 sets, few enough to try them all for a row.
        const SetShape small{5, 20};
        QTest::newRow("none") << small << SetFilters{} << false;
        QTest::newRow("sum") << small << filters([](SetFilters& f) {
            f.sum = NumberRange{40, 60};
        }) << false;
        QTest::newRow("odd") << small << filters([](SetFilters& f) {
            f.odd = NumberRange{2, 2};
        }) << false;
        // An odd top cannot be halved evenly, so this row checks that the count and the single-set
        // test put the middle number on the same side.
        QTest::newRow("low, odd top") << SetShape{4, 21} << filters([](SetFilters& f) {
            f.low = NumberRange{1, 3};
        }) << false;
        QTest::newRow("run") << small << filters([](SetFilters& f) { f.longestRun = 2; }) << false;
        // The first decade is 1-9 and has nine numbers, the next two have ten, and 30 stands alone
        // in a fourth.
        QTest::newRow("decade, 9 in the first")
            << SetShape{4, 30} << filters([](SetFilters& f) { f.mostInDecade = 1; }) << false;
        // With two numbers fixed and three barred, 15 are left to fill three places: C(15,3) = 455
        // sets.
        QTest::newRow("in and out") << small << filters([](SetFilters& f) {
            f.in = {7, 12};
            f.out = {1, 13, 20};
        }) << false;
        QTest::newRow("every filter") << SetShape{6, 25} << filters([](SetFilters& f) {
            f.sum = NumberRange{60, 90};
            f.odd = NumberRange{2, 4};
            f.low = NumberRange{2, 4};
            f.longestRun = 2;
            f.mostInDecade = 3;
            f.in = {10};
            f.out = {11};
        }) << false;
        QTest::newRow("not past") << small << filters([](SetFilters& f) { f.notPast = true; })
                                  << true;
        // A past set must be taken off only if the other filters would keep it. 1 2 3 4 5 already
        // fails on its run of five and 6 8 13 17 19 on its sum of 63, so only 2 9 11 14 20, with
        // sum 56, comes off.
        QTest::newRow("not past, with others") << small << filters([](SetFilters& f) {
            f.notPast = true;
            f.sum = NumberRange{15, 60};
            f.longestRun = 4;
        }) << true;
        // The smallest sum of four numbers is 10, so nothing is kept. This is a successful count
        // of zero, not a refusal.
        QTest::newRow("keeps none") << SetShape{4, 20} << filters([](SetFilters& f) {
            f.sum = NumberRange{0, 9};
        }) << false;
    }
    void countAgainstBruteForce()
    {
        QFETCH(SetShape, shape);
        QFETCH(SetFilters, filters);
        QFETCH(bool, withHistory);
        // Without history the list is empty, so only the rows about past sets depend on the draws
        // above.
        const PastSets past = withHistory ? pastSets(history(), shape) : PastSets{};
        std::uint64_t kept = 0;
        std::uint64_t total = 0;
        everySet(shape, [&](const std::vector<int>& set) {
            ++total;
            kept += meetsFilters(set, filters, shape, past) ? 1 : 0;
        });
        const Result<FilterShare> share = countKeptSets(filters, shape, past);
        QVERIFY(share.ok());
        QCOMPARE(share->kept, kept);
        QCOMPARE(share->total, total);
    }

    // Counts of 6 of 49 known in closed form.
    void sixOfFortyNine_data()
    {
        QTest::addColumn<SetFilters>("filters");
        QTest::addColumn<quint64>("kept");
        // C(49,6), the number of all sets of the game.
        QTest::newRow("none") << SetFilters{} << quint64(13983816);
        // C(25,3) C(24,3): three of the 25 odd numbers, three of the 24 even.
        QTest::newRow("odd 3") << filters([](SetFilters& f) {
            f.odd = NumberRange{3, 3};
        }) << quint64(2300 * 2024);
        // Low is 1-24.
        QTest::newRow("low 0") << filters([](SetFilters& f) {
            // All six then come from the 25 high numbers, 25 to 49: C(25,6) = 177,100.
            f.low = NumberRange{0, 0};
        }) << quint64(177100);
        // Only 1 2 3 4 5 6 sums to 21.
        QTest::newRow("sum 21") << filters([](SetFilters& f) {
            f.sum = NumberRange{21, 21};
        }) << quint64(1);
        // Less the 44 runs of six and the 924 sets in one decade (84 in
        // 1-9, 210 in each other), 24 sets being both.
        QTest::newRow("run and decade at most 5") << filters([](SetFilters& f) {
            // 944 is 44 + 924 - 24. The overlap is the runs of six inside one decade: 4 in 1-9 and
            // 5 in each of the other four, which makes 4 + 20 = 24.
            f.longestRun = 5;
            f.mostInDecade = 5;
        }) << quint64(13983816 - 944);
        // Five decades cannot hold six numbers one apiece.
        QTest::newRow("decade 1") << filters([](SetFilters& f) { f.mostInDecade = 1; })
                                  << quint64(0);
    }
    void sixOfFortyNine()
    {
        QFETCH(SetFilters, filters);
        QFETCH(quint64, kept);
        const Result<FilterShare> share = countKeptSets(filters, {6, 49});
        QVERIFY(share.ok());
        QCOMPARE(quint64(share->kept), kept);
        QCOMPARE(quint64(share->total), quint64(13983816));
    }

    void refusals_data()
    {
        QTest::addColumn<SetShape>("shape");
        QTest::addColumn<SetFilters>("filters");
        QTest::addColumn<QString>("reason");
        const SetShape six{6, 49};
        QTest::newRow("shape") << SetShape{11, 99} << SetFilters{}
                               << u"A set holds 1 to 10 numbers from 1 to a top of 99 at most."_qs;
        QTest::newRow("sum reversed") << six << filters([](SetFilters& f) {
            f.sum = NumberRange{200, 100};
        }) << u"sum takes a range A-B with 0 <= A <= B."_qs;
        // Seven odd numbers cannot occur in a set of six, so the range is refused outright instead
        // of giving a count of zero.
        QTest::newRow("odd beyond the set") << six << filters([](SetFilters& f) {
            f.odd = NumberRange{7, 7};
        }) << u"odd takes 0 to 6 numbers, as a set holds 6."_qs;
        QTest::newRow("run 0") << six << filters([](SetFilters& f) { f.longestRun = 0; })
                               << u"run<= takes 1 or more."_qs;
        QTest::newRow("number past the top")
            << six << filters([](SetFilters& f) { f.in = {50}; })
            << u"50 is not a number of a set of 6 from 1 to 49."_qs;
        QTest::newRow("in and out") << six << filters([](SetFilters& f) {
            f.in = {7};
            f.out = {7};
        }) << u"7 cannot be both in and out."_qs;
        // The three numbers are valid one by one; it is their count that exceeds the two places of
        // the set.
        QTest::newRow("too many in") << SetShape{2, 9} << filters([](SetFilters& f) {
            f.in = {1, 2, 3};
        }) << u"3 numbers must be in, but a set holds 2."_qs;
    }
    void refusals()
    {
        QFETCH(SetShape, shape);
        QFETCH(SetFilters, filters);
        QFETCH(QString, reason);
        QCOMPARE(countKeptSets(filters, shape).failure().reason, reason);
        // Counting and picking must refuse the same filters in the same words, so both are held to
        // one expected text.
        QCOMPARE(FilteredPicker::create(filters, shape).failure().reason, reason);
    }

    // Every kept set as likely as any other, whether the picker draws and
    // tests or walks the count back; a set outside the kept ones is a
    // fault. Fixed seeds, so the p-values are fixed too.
    void picksAreUniform_data()
    {
        QTest::addColumn<SetShape>("shape");
        QTest::addColumn<SetFilters>("filters");
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("walks");
        // Used by two rows that force one way of picking each, so both ways are measured on the
        // same kept sets.
        const SetFilters every = filters([](SetFilters& f) {
            f.sum = NumberRange{30, 70};
            f.odd = NumberRange{1, 3};
            f.low = NumberRange{1, 3};
            f.longestRun = 2;
            f.mostInDecade = 2;
            f.in = {12};
            f.out = {13, 30};
            f.notPast = true;
        });
        // Leaves the choice of way to the picker, which goes by how large a share of the sets is
        // kept; the last column says which way it should choose.
        const int byShare = int(FilteredPicker::Way::ByShare);
        QTest::newRow("every filter, drawn")
            << SetShape{5, 31} << every << int(FilteredPicker::Way::Draw) << false;
        QTest::newRow("every filter, walked back")
            << SetShape{5, 31} << every << int(FilteredPicker::Way::WalkBack) << true;
        // Keeps 1,815 sets with one odd number and 3,025 with two, 4,840 of 7,315 or about two
        // thirds, so drawing and testing succeeds quickly.
        QTest::newRow("common sets are drawn") << SetShape{4, 22} << filters([](SetFilters& f) {
            f.odd = NumberRange{1, 2};
        }) << byShare << false;
        // 4 of 658,008 sets: far too rare to draw.
        QTest::newRow("rare sets are walked back") << SetShape{5, 40} << filters([](SetFilters& f) {
            // The four sets are 1 2 3 4 5, 1 2 3 4 6, 1 2 3 4 7 and 1 2 3 5 6.
            f.sum = NumberRange{15, 17};
        }) << byShare << true;
    }
    void picksAreUniform()
    {
        QFETCH(SetShape, shape);
        QFETCH(SetFilters, filters);
        QFETCH(int, way);
        QFETCH(bool, walks);
        PastSets past;
        // This set passes the other filters of the first two rows: its sum is 63, it has three odd
        // and three low numbers, and it holds 12. Only notPast can drop it, so ignoring that
        // filter would show.
        past.push_back(setMask(std::vector<int>{1, 3, 12, 20, 27}));
        std::map<QList<int>, int> picked = keptSets(shape, filters, past);
        const Result<FilteredPicker> picker =
            FilteredPicker::create(filters, shape, past, {}, FilteredPicker::Way(way));
        QVERIFY(picker.ok());
        QCOMPARE(picker->walksBack(), walks);
        // Checked before picking, because the number of picks and the expected count per set both
        // rest on the size of this map.
        QCOMPARE(picker->kept(), std::uint64_t(picked.size()));
        // The expected number of picks per set, so the loop below runs 40 times the number of kept
        // sets; the four rare sets get 160 picks.
        const int perSet = 40;
        RandomEngine random(11);
        for (int i = 0; i < int(picked.size()) * perSet; ++i) {
            const Result<QList<int>> set = picker->pick(random);
            QVERIFY(set.ok());
            // Looked up with find, because operator[] would add an unknown set to the map and hide
            // the fault. The keys are ascending, so a pick has to come back in ascending order
            // too.
            const auto it = picked.find(set.value());
            QVERIFY2(it != picked.end(), qPrintable(gameSetText({set.value(), {}, {}})));
            ++it->second;
        }
        const double p = uniformity(picked, perSet);
        // With fixed seeds this is a fixed verdict, not an occasional failure: a p-value this low
        // means the picks lean towards some sets.
        QVERIFY2(p > 0.001, qPrintable(QString::number(p)));
    }

    // Pick-a-Winner's sets with filters: within the band, meeting every
    // filter; without filters, the very sets it always picked.
    void gamePicks()
    {
        const Game game = generatedGame(shapeRules("6/30+1/10"), 60, 9);
        GamePickRequest request;
        request.sets = 10;
        // The band limits the main numbers to ranks 1 to 15 of the ranking, not to the numbers 1
        // to 15.
        request.main.band = true;
        request.main.left = 1;
        request.main.right = 15;
        const SetFilters f = filters([](SetFilters& f) {
            f.odd = NumberRange{3, 3};
            f.longestRun = 2;
            f.notPast = true;
        });
        RandomEngine random(4);
        const Result<std::vector<GameSet>> sets = pickFilteredGameSets(game, request, f, random);
        QVERIFY(sets.ok());
        QCOMPARE(int(sets->size()), 10);
        const PastSets past = pastSets(game, {6, 30});
        // Rebuilds the ranking that the band refers to, from the same period, so the test can tell
        // which numbers were allowed.
        const std::vector<NumberFigure> ranked =
            sortPool(countPool(game, Pool::Main, request.period, CountMode::TimesDrawn), false);
        QList<int> bandNumbers;
        for (int i = 0; i < 15; ++i)
            bandNumbers.append(ranked[std::size_t(i)].number);
        for (const GameSet& set : sets.value()) {
            QCOMPARE(set.second.size(), 1);
            QVERIFY(
                meetsFilters(std::vector<int>(set.main.begin(), set.main.end()), f, {6, 30}, past));
            for (const int n : set.main)
                QVERIFY(bandNumbers.contains(n));
        }

        // Two engines with the same seed give both calls the same random stream. The results can
        // match only if empty filters leave the picking as it is without them.
        RandomEngine a(8);
        RandomEngine b(8);
        QCOMPARE(pickFilteredGameSets(game, request, SetFilters{}, a).value(),
                 pickGameSets(game, request, b).value());

        RandomEngine c(8);
        // Index 20 is rank 21, outside the band of 15, so requiring this number cannot be met and
        // must be refused.
        const SetFilters outside = filters([&](SetFilters& f) { f.in = {ranked[20].number}; });
        QCOMPARE(pickFilteredGameSets(game, request, outside, c).failure().reason,
                 QStringLiteral("%1 must be in every set, but it is not among the numbers picked "
                                "from.")
                     .arg(ranked[20].number));
    }

    // Select All still deals every number; each full set meets the
    // filters. Ten stars make ten sets, so the main numbers are dealt again
    // to fill them.
    void selectAll()
    {
        const Game game = Game::create(shapeRules("6/49+1/10")).value();
        const SetFilters f = filters([](SetFilters& f) {
            f.odd = NumberRange{2, 4};
            f.longestRun = 3;
        });
        RandomEngine random(2);
        const Result<std::vector<GameSet>> sets = selectAllFilteredGameSets(game, f, random);
        QVERIFY(sets.ok());
        QCOMPARE(int(sets->size()), 10);
        // A set, so numbers dealt a second time do not count again; a size of 49 then shows that
        // the whole drum was dealt.
        QSet<int> dealt;
        for (const GameSet& set : sets.value()) {
            for (const int n : set.main)
                dealt.insert(n);
            QCOMPARE(set.main.size(), 6);
            QVERIFY(
                meetsFilters(std::vector<int>(set.main.begin(), set.main.end()), f, {6, 49}, {}));
        }
        QCOMPARE(dealt.size(), 49);

        QCOMPARE(selectAllFilteredGameSets(game, filters([](SetFilters& f) { f.in = {7}; }), random)
                     .failure()
                     .reason,
                 u"Select All deals every number once: numbers in or out do not apply."_qs);
        // The numbers 1 to 49 add up to 1,225, but eight sets of at most 110 and one number left
        // over reach 929 at most. No full deal can meet this filter.
        const Result<std::vector<GameSet>> strict =
            selectAllFilteredGameSets(game, filters([](SetFilters& f) {
                                          f.sum = NumberRange{100, 110};
                                      }),
                                      random);
        QVERIFY(!strict);
        // Only the start is compared; it states the ten sets the ten stars call for.
        QVERIFY2(strict.failure().reason.startsWith(u"Select All deals 10 full sets; the filters "
                                                    "keep "_qs),
                 qPrintable(strict.failure().reason));
    }

    // A completed last set takes numbers of the other sets: it is not held
    // to the filters, and the dealing is not refused for it.
    void selectAllCompletedLastSet()
    {
        const Game game = Game::create(shapeRules("6/49")).value();
        const SetFilters f = filters([](SetFilters& f) { f.odd = NumberRange{2, 4}; });
        RandomEngine random(5);
        const Result<std::vector<GameSet>> sets = selectAllFilteredGameSets(game, f, random, true);
        QVERIFY(sets.ok());
        // 49 numbers fill eight sets of six and leave one over, which starts the ninth.
        QCOMPARE(int(sets->size()), 9);
        QCOMPARE(sets->back().main.size(), 6);
        // The last set holds the one number left over and five taken from other sets, and those
        // five are listed as repeated.
        QCOMPARE(sets->back().repeated.size(), 5);
        // Leaves out the last set. The bound is written as i + 1 because size() is unsigned and
        // subtracting from it could wrap around.
        for (std::size_t i = 0; i + 1 < sets->size(); ++i)
            QVERIFY(meetsFilters(
                std::vector<int>(sets.value()[i].main.begin(), sets.value()[i].main.end()), f,
                {6, 49}, {}));
    }

    void shareText_data()
    {
        QTest::addColumn<quint64>("kept");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<QString>("share");
        QTest::addRow("three odd of 6/49")
            << quint64(4655200) << quint64(13983816) << u"4,655,200 of 13,983,816 sets (33.3%)"_qs;
        // Rounding would show 0.0% here, as if nothing were kept, so a tiny share is worded as a
        // bound; the next row does the same just below 100%.
        QTest::addRow("one set") << quint64(1) << quint64(13983816)
                                 << u"1 of 13,983,816 sets (under 0.1%)"_qs;
        QTest::addRow("all but one") << quint64(13983815) << quint64(13983816)
                                     << u"13,983,815 of 13,983,816 sets (over 99.9%)"_qs;
        // Exactly all and exactly none do get plain figures, which sets them apart from the two
        // rows above.
        QTest::addRow("all") << quint64(210) << quint64(210) << u"210 of 210 sets (100.0%)"_qs;
        QTest::addRow("none") << quint64(0) << quint64(1000) << u"0 of 1,000 sets (0.0%)"_qs;
    }
    // The share says which sets are played, never better odds.
    void shareText()
    {
        QFETCH(quint64, kept);
        QFETCH(quint64, total);
        QFETCH(QString, share);
        FilterShare counted;
        counted.kept = kept;
        counted.total = total;
        QCOMPARE(filterShareText(counted),
                 u"Keeps "_qs + share + u"; every set kept has the same odds as any other."_qs);
    }

    void filtersAsText()
    {
        // Sets all eight filters, so the expected text fixes the spelling and order of them all. A
        // range with equal ends is written as one number, odd=3, and others as low=2-4.
        const SetFilters f = filters([](SetFilters& f) {
            f.sum = NumberRange{100, 200};
            f.odd = NumberRange{3, 3};
            f.low = NumberRange{2, 4};
            f.longestRun = 2;
            f.mostInDecade = 3;
            f.in = {7, 14};
            f.out = {1};
            f.notPast = true;
        });
        QCOMPARE(filtersText(f),
                 u"sum=100-200 odd=3 low=2-4 run<=2 decade<=3 in=7,14 out=1 notpast"_qs);
        // No filters give an empty text.
        QCOMPARE(filtersText(SetFilters{}), QString());
    }
};

QTEST_GUILESS_MAIN(TestSetFilter)
#include "tst_setfilter.moc"
