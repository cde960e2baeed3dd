/*
 * Runs searchWinners over small tables of known draws and compares the hits, the refusals and the
 * printout built from them. The number boxes go in as text; a refused search comes back as a
 * failure with a message, a successful one as a CheckSearch that feeds both the hit list and
 * buildCheckPrintout. Data functions with the _data suffix supply the rows for the test function
 * of the same stem. Hits are expected newest record first, and that order is part of the
 * comparisons.
 */
#include "core/analysis/checkwinners.h"

#include <QTest>

#include "drawsfixture.h"
#include "gamefixtures.h"
#include "testlocale.h"

// Game and Period are column types in secondPool_data, and QTest columns take only types known to
// the meta-type system.
Q_DECLARE_METATYPE(Game)
Q_DECLARE_METATYPE(Period)

namespace {

// Takes the route without a second pool: the two last arguments of searchWinners stay at their
// defaults and the period covers all draws.
Result<CheckSearch> searchIn(const DrawDatabase& db, const QStringList& boxes, int minimum)
{
    return searchWinners(gameOf(db), boxes, minimum, Period::allDraws());
}

// Keeps the order of the hits, so a comparison with {5, 3, 1} checks the sorting as well as the
// selection.
QList<int> recordNumbers(const std::vector<MatchHit>& hits)
{
    QList<int> out;
    for (const MatchHit& hit : hits)
        out.append(hit.recordNumber);
    return out;
}

// Each hit as "record: main + second".
QStringList matchTexts(const CheckSearch& search)
{
    QStringList out;
    for (const MatchHit& hit : search.hits)
        out.append(QString::number(hit.recordNumber) + u": "_qs + matchesText(search, hit));
    return out;
}

// 3/9 with one bonus ball from the same drum:
//   1  1 2 3 + 4
//   2  5 6 7 + 1
Game bonusGame()
{
    GameRules rules = shapeRules("3/9+bonus1");
    rules.secondName = u"Bonus"_qs;
    // The older draw comes first and so becomes record 1. With 1 and 5 checked, record 2 gives 1 +
    // 1 (main 5, bonus 1) and record 1 gives 1 + 0, because its bonus 4 is not among the checked
    // numbers.
    return fixtureGame(rules,
                       {{QDate(2026, 1, 3), {1, 2, 3}, {4}}, {QDate(2026, 1, 10), {5, 6, 7}, {1}}});
}

} // namespace

class TestCheckWinners : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test function. The printouts below compare dates
    // such as 1/31/2026 literally, so they depend on the locale in force.
    void initTestCase() { fixTestLocale(); }

    void search_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("minimum");
        // The message is held as an int so that the column needs no meta-type of its own; search()
        // casts the failure's message the same way.
        QTest::addColumn<int>("message"); // 0: the search runs
        QTest::addColumn<QString>("param1");
        QTest::addColumn<QList<int>>("records");

        const QString e;
        QTest::addRow("exact draw")
            << QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs} << 6 << 0 << e
            << QList<int>{2};
        // Record 3 holds 6 and 12 but not 23, so it is a hit at minimum 2 and drops out at minimum
        // 3 in the next row.
        QTest::addRow("minimum below typed")
            << QStringList{u"6"_qs, u"12"_qs, u"23"_qs} << 2 << 0 << e << QList<int>{5, 3, 1};
        QTest::addRow("minimum at typed")
            << QStringList{u"6"_qs, u"12"_qs, u"23"_qs} << 3 << 0 << e << QList<int>{5, 1};
        // Only filled boxes count as typed: two numbers in six boxes cannot meet a minimum of 3.
        // With no box filled the count is 0, so even minimum 1 gets the same message further down.
        QTest::addRow("minimum above typed")
            << QStringList{u"6"_qs, u"12"_qs, e, e, e, e} << 3 << 42 << e << QList<int>{};
        // The box index counts from 0. A number matches wherever it was drawn, not just in the
        // position of its box.
        QTest::addRow("one number in box 3, minimum 1")
            << QStringList{e, e, e, u"6"_qs, e, e} << 1 << 0 << e << QList<int>{5, 3, 2, 1};
        QTest::addRow("empty boxes never match a short record")
            << QStringList{u"9"_qs, e, e, e, e, e} << 1 << 0 << e << QList<int>{4};
        QTest::addRow("no box filled")
            << QStringList{e, e, e, e, e, e} << 1 << 42 << e << QList<int>{};
        QTest::addRow("duplicates")
            << QStringList{u"12"_qs, u"12"_qs} << 1 << 37 << e << QList<int>{};
        QTest::addRow("zero") << QStringList{u"6"_qs, u"0"_qs} << 1 << 38 << e << QList<int>{};
        QTest::addRow("above TopNumber names the box")
            << QStringList{u"6"_qs, u"50"_qs} << 1 << 5 << u"50"_qs << QList<int>{};
        // Both boxes are bad, and the expected message is the one for 0: the first bad box
        // decides, and 50 is not reached.
        QTest::addRow("checked box by box")
            << QStringList{u"0"_qs, u"50"_qs} << 1 << 38 << e << QList<int>{};
        // The range check covers all boxes before duplicates are looked for, so 50 in the third
        // box wins over the repeated 12 ahead of it.
        QTest::addRow("bad number before duplicates")
            << QStringList{u"12"_qs, u"12"_qs, u"50"_qs} << 1 << 5 << u"50"_qs << QList<int>{};
        QTest::addRow("no match") << QStringList{u"13"_qs, u"14"_qs} << 1 << 0 << e << QList<int>{};
        QTest::addRow("minimum 0") << QStringList{u"6"_qs} << 0 << 21 << e << QList<int>{};
        // One number is typed, so 7 is also above the typed count, yet the message is that of
        // minimum 0. The range of the minimum is therefore checked before it is compared with the
        // filled boxes.
        QTest::addRow("minimum above picks")
            << QStringList{u"6"_qs} << 7 << 21 << e << QList<int>{};
    }
    void search()
    {
        QFETCH(QStringList, boxes);
        QFETCH(int, minimum);
        QFETCH(int, message);
        QFETCH(QString, param1);
        QFETCH(QList<int>, records);
        const Result<CheckSearch> result = searchIn(checkFixture(), boxes, minimum);
        // A refused search has no hits to look at, so the row ends here once message and parameter
        // agree.
        if (message != 0) {
            QVERIFY(!result.ok());
            QCOMPARE(int(result.failure().message), message);
            QCOMPARE(result.failure().param1, param1);
            return;
        }
        // QVERIFY returns from the function when it fails, which keeps the lines below from
        // reading a value that is not there.
        QVERIFY(result.ok());
        QCOMPARE(recordNumbers(result->hits), records);
        QCOMPARE(result->minimum, minimum);
    }

    void hitsShowMatchesAtDrawnPositions()
    {
        const Result<CheckSearch> result =
            searchIn(checkFixture(), {u"6"_qs, u"12"_qs, u"49"_qs}, 2);
        QVERIFY(result.ok());
        // Each entry holds the record number, the date, one cell per drawn position and the match
        // count. A cell is 0 where the drawn number was not asked for: record 1 starts 6, 12, 23,
        // but 23 is not checked here, so its third cell is 0 while 49 stays in the sixth.
        const std::vector<MatchHit> expected = {
            {3, QDate(2026, 1, 17), {12, 6, 0, 0, 0, 0}, 2},
            {5, QDate(2026, 1, 31), {0, 12, 6, 0, 0, 0}, 2},
            {1, QDate(2026, 1, 3), {6, 12, 0, 0, 0, 49}, 3},
        };
        std::vector<MatchHit> newestFirst = expected;
        // Turns the order 3, 5, 1 into 5, 3, 1, the order in which the search returns its hits.
        std::swap(newestFirst[0], newestFirst[1]);
        QCOMPARE(result->hits, newestFirst);
    }

    // handCountedGame: main and second-pool matches counted apart, the
    // second minimum on top of the main one, the period bounding the draws.
    void secondPool_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QStringList>("main");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("secondMinimum");
        QTest::addColumn<Period>("period");
        QTest::addColumn<QStringList>("hits"); // empty with `refusal`
        QTest::addColumn<QString>("refusal");
        const QStringList main{u"1"_qs, u"2"_qs, u"3"_qs};
        const Period all = Period::allDraws();
        const Game mini = handCountedGame();
        // 0 is a number a Star can have, so a typed "0" must count as a number and not as an empty
        // box. Record 2 reaches the main minimum without the Star and still qualifies, since the
        // second minimum is 0.
        QTest::addRow("star matches apart")
            << mini << main << QStringList{u"0"_qs} << 2 << 0 << all
            << QStringList{u"4: 2 + 1"_qs, u"2: 2 + 0"_qs, u"1: 3 + 1"_qs} << QString();
        QTest::addRow("second minimum too")
            << mini << main << QStringList{u"0"_qs} << 2 << 1 << all
            << QStringList{u"4: 2 + 1"_qs, u"1: 3 + 1"_qs} << QString();
        // The era is taken from the rules of the same game. Of the three hits above only record 4
        // lies inside it.
        QTest::addRow("current era only")
            << mini << main << QStringList{u"0"_qs} << 2 << 0 << Period::currentEra(mini.rules())
            << QStringList{u"4: 2 + 1"_qs} << QString();
        // Record 1 matched Star 0 in the first row; with the box blank the same record shows 3 +
        // 0, because nothing was asked of the second pool.
        QTest::addRow("blank star box checks the main pool alone")
            << mini << main << QStringList{u" "_qs} << 3 << 0 << all << QStringList{u"1: 3 + 0"_qs}
            << QString();
        QTest::addRow("star outside every range")
            << mini << main << QStringList{u"7"_qs} << 2 << 0 << all << QStringList()
            << u"Star 7 is outside 0 to 5."_qs;
        QTest::addRow("second minimum over the stars typed")
            << mini << main << QStringList{u"0"_qs} << 2 << 2 << all << QStringList()
            << u"The minimum of Star matches is greater than the Star numbers to check."_qs;
        // This game has no second boxes to fill: the bonus comes from the main drum, so the main
        // numbers are checked against it too. The second list stays empty, yet a second minimum of
        // 1 is accepted in the next row.
        QTest::addRow("bonus held by a checked number")
            << bonusGame() << QStringList{u"1"_qs, u"5"_qs} << QStringList() << 1 << 0 << all
            << QStringList{u"2: 1 + 1"_qs, u"1: 1 + 0"_qs} << QString();
        QTest::addRow("bonus minimum")
            << bonusGame() << QStringList{u"1"_qs, u"5"_qs} << QStringList() << 1 << 1 << all
            << QStringList{u"2: 1 + 1"_qs} << QString();
    }
    void secondPool()
    {
        QFETCH(Game, game);
        QFETCH(QStringList, main);
        QFETCH(QStringList, second);
        QFETCH(int, minimum);
        QFETCH(int, secondMinimum);
        QFETCH(Period, period);
        QFETCH(QStringList, hits);
        QFETCH(QString, refusal);
        const Result<CheckSearch> result =
            searchWinners(game, main, minimum, period, second, secondMinimum);
        // An empty refusal marks a row whose search must succeed. Refusals are compared by their
        // full text, because the wording names the pool and its range.
        if (!refusal.isEmpty()) {
            QVERIFY(!result.ok());
            QCOMPARE(result.failure().reason, refusal);
            return;
        }
        QVERIFY(result.ok());
        QCOMPARE(matchTexts(result.value()), hits);
    }

    void printoutNamesPoolAndPeriod()
    {
        // The second minimum of 1 drops record 2, which has two main matches but no Star, so the
        // printout lists records 4 and 1 only.
        const Result<CheckSearch> result = searchWinners(
            handCountedGame(), {u"1"_qs, u"2"_qs, u"3"_qs}, 2, Period::allDraws(), {u"0"_qs}, 1);
        QVERIFY(result.ok());
        const QString rule(70, QLatin1Char('_'));
        // Matched numbers keep their drawn column: record 4 has 1 and 2 in the second and third
        // positions, so its first column is blank. The Matched column gives the count of each
        // pool.
        const QStringList expected = {
            u""_qs,
            u""_qs,
            u"    Matching Numbers in Mini Draw"_qs,
            u"    "_qs + rule,
            u""_qs,
            u"    Period: all draws"_qs,
            u""_qs,
            u"    Search each record for minimum matches of:  2 + 1 Star"_qs,
            u""_qs,
            u"    Enter numbers to check:   1   2   3  + Star 0"_qs,
            u""_qs,
            u"    "_qs + rule,
            u""_qs,
            u"    Record     Date         1    2    3   Matched"_qs,
            u"    "_qs + rule,
            u""_qs,
            u"        4    2/7/2026            1    2   2 + 1"_qs,
            u"        1    1/3/2026       1    2    3   3 + 1"_qs,
        };
        QCOMPARE(buildCheckPrintout(result.value(), u"Mini"_qs).lines(), expected);
    }

    void stopsAtTheShapeOfTheTable()
    {
        // Cells beyond the picks (left by a damaged file) never count.
        DrawDatabase db = checkFixture();
        // The records are indexed from 0, so this alters record 2. The "no match" row of
        // search_data shows that 13 occurs in none of the fixture's draws, so a hit could come
        // only from this planted cell.
        db.records()[1][9] = Cell::number(13);
        const Result<CheckSearch> result = searchIn(db, {u"13"_qs}, 1);
        QVERIFY(result.ok());
        QCOMPARE(recordNumbers(result->hits), QList<int>{});
    }

    void printoutOfLastSearch()
    {
        const Result<CheckSearch> result =
            searchIn(checkFixture(), {u"6"_qs, u"12"_qs, u"23"_qs, e(), e(), e()}, 3);
        QVERIFY(result.ok());
        const QString rule(70, QLatin1Char('_'));
        // A game with one pool gets neither the "+" part nor the Matched column. Blank boxes and
        // unmatched positions are padded with spaces, and that trailing padding is part of the
        // comparison.
        const QStringList expected = {
            u""_qs,
            u""_qs,
            u"    Matching Numbers in Test Lotto Draw"_qs,
            u"    "_qs + rule,
            u""_qs,
            u"    Period: all draws"_qs,
            u""_qs,
            u"    Search each record for minimum matches of:  3"_qs,
            u""_qs,
            u"    Enter numbers to check:   6  12  23            "_qs,
            u""_qs,
            u"    "_qs + rule,
            u""_qs,
            u"    Record     Date         1    2    3    4    5    6"_qs,
            u"    "_qs + rule,
            u""_qs,
            u"        5    1/31/2026     23   12    6               "_qs,
            u"        1    1/3/2026       6   12   23               "_qs,
        };
        QCOMPARE(buildCheckPrintout(result.value(), u"Test Lotto"_qs).lines(), expected);
    }

    void searchesAFullTable()
    {
        // The table filled up with copies of record 1, which holds four of
        // the numbers; of the fixture's own records 2, 4 and 6 miss.
        DrawDatabase db = checkFixture();
        db.records().resize(MaxRecords, db.records().front());
        const Result<CheckSearch> result =
            searchIn(db, {u"6"_qs, u"12"_qs, u"23"_qs, u"30"_qs, u"40"_qs, u"49"_qs}, 3);
        QVERIFY(result.ok());
        // Each copy of record 1 has four matches against a minimum of 3, so all records but the
        // three misses must be listed. A hit list cut short at some limit would fail here.
        QCOMPARE(result->hits.size(), std::size_t(MaxRecords - 3));
    }

private:
    // An empty box for the printout test. It sits outside the private slots section because Qt
    // Test would otherwise take it for a candidate test function.
    static QString e() { return {}; }
};

// Provides a main() without a GUI application. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCheckWinners)
#include "tst_checkwinners.moc"
