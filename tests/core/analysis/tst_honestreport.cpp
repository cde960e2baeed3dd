/*
 * Checks how analysis results are turned into text: a paged printout, a CSV export and the tables
 * of the randomness and backtest reports. Layout tests use a report with made-up cells, while the
 * table tests run the real analysis on generated or rigged games and compare the cells with the
 * figures in the result. Two further tests cover what goes into a backtest, the parsing of a typed
 * strategy, and how a replay reports progress and is cancelled.
 */
#include "core/analysis/honestreport.h"

#include <QTest>

#include "gamefixtures.h"
#include "testlocale.h"

namespace {

const ReportContext Context{QStringLiteral("Lotto, 6/49"), QStringLiteral("main"),
                            QStringLiteral("all draws")};

// Ends the program on a refusal: QVERIFY only works in functions returning void, and the callers
// need a report to go on with.
RandomnessReport randomness(const Game& game, Pool pool = Pool::Main)
{
    const Result<RandomnessReport> r = analyseRandomness(game, pool, Period::allDraws());
    if (!r)
        qFatal("refused: %s", qPrintable(r.failure().reason));
    return r.value();
}

// A report of known cells, so the layout is what is tested.
HonestReport sample(int rows)
{
    HonestReport r{QStringLiteral("Backtest"),
                   Context,
                   {QStringLiteral("a note")},
                   QStringLiteral("Nothing here departs from chance (p = 0.41)."),
                   {}};
    ReportTable t{QStringLiteral("Tiers"), {QStringLiteral("Matched"), QStringLiteral("Sets")}, {}};
    // Row i holds i and i * 100, so the cells grow wider down the table and each row starts with a
    // digit, which the page test uses to count rows.
    for (int i = 0; i < rows; ++i)
        t.rows.append({QString::number(i), QString::number(i * 100)});
    r.tables = {t};
    return r;
}

} // namespace

class TestHonestReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // The first page names what the figures are of; the columns line up
    // at the widest cell.
    void printoutNamesGamePoolPeriodAndAlignsColumns()
    {
        const QStringList lines = honestPrintout(sample(12), 60).lines();
        QCOMPARE(lines.mid(0, 7), QStringList({QStringLiteral("    Backtest - Lotto, 6/49"),
                                               QStringLiteral("    Pool: main"),
                                               QStringLiteral("    Period: all draws"),
                                               QStringLiteral("    a note"), QString(),
                                               QStringLiteral("    Nothing here departs from "
                                                              "chance (p = 0.41)."),
                                               QString()}));
        QCOMPARE(lines.at(7), QStringLiteral("    Tiers"));
        // "Matched" is the widest cell of its column with 7 characters, and three spaces follow
        // it, so the second column starts 10 characters after the first in every row.
        QCOMPARE(lines.at(8), QStringLiteral("    Matched   Sets"));
        QCOMPARE(lines.at(9), QStringLiteral("    0         0"));
        QCOMPARE(lines.last(), QStringLiteral("    11        1100"));
    }

    // However long a table, no page holds more lines than a page has, and
    // every page after the first carries the title and the table heading.
    void printoutBreaksPagesWithHeadings_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("linesPerPage");
        QTest::addColumn<int>("pages");
        QTest::newRow("fits") << 5 << 60 << 1;
        // The first page spends 7 lines on the head and 2 on the table title and column headings.
        // That leaves 60 - 9 = 51 rows, and one more row needs a second page.
        QTest::newRow("exactly a page") << 51 << 60 << 1;
        QTest::newRow("one over") << 52 << 60 << 2;
        // The first page takes 20 - 9 = 11 rows. Later pages repeat 4 heading lines and take 16,
        // so the remaining 189 rows need 12 more pages, 13 in all.
        QTest::newRow("many pages") << 200 << 20 << 13;
    }
    void printoutBreaksPagesWithHeadings()
    {
        QFETCH(int, rows);
        QFETCH(int, linesPerPage);
        QFETCH(int, pages);
        const Printout printout = honestPrintout(sample(rows), linesPerPage);
        QCOMPARE(printout.pages.size(), pages);
        int printed = 0;
        for (int page = 0; page < printout.pages.size(); ++page) {
            const QStringList lines = printout.pageLines(page);
            QVERIFY2(lines.size() <= linesPerPage, qPrintable(QString::number(page)));
            if (page > 0) {
                QCOMPARE(lines.at(0), QStringLiteral("    Backtest - Lotto, 6/49"));
                QCOMPARE(lines.at(3), QStringLiteral("    Matched   Sets"));
            }
            // Counts table rows by the digit after the four-space margin; titles, notes and
            // headings start with a letter there. The sum over the pages shows that page breaks
            // neither lose nor add rows.
            printed += int(std::count_if(lines.begin(), lines.end(), [](const QString& l) {
                return l.startsWith(QStringLiteral("    ")) && l.at(4).isDigit();
            }));
        }
        QCOMPARE(printed, rows);
    }

    void csvQuotesAndBlocks()
    {
        HonestReport r = sample(2);
        // The name holds both a comma and quotes, so the field must be quoted and its inner quotes
        // doubled. Fields without either stay bare.
        r.context.game = QStringLiteral("Lotto \"6\", 49");
        // The report's own data comes first as name and value pairs. Each table follows after a
        // blank line, its title in the first column of the heading line and that column left empty
        // in the rows.
        QCOMPARE(honestCsv(r), QStringLiteral("Name,Value\n"
                                              "Result,Backtest\n"
                                              "Game,\"Lotto \"\"6\"\", 49\"\n"
                                              "Pool,main\n"
                                              "Period,all draws\n"
                                              "Note,a note\n"
                                              "Summary,Nothing here departs from chance (p = "
                                              "0.41).\n"
                                              "\n"
                                              "Tiers,Matched,Sets\n"
                                              ",0,0\n"
                                              ",1,100\n"));
    }

    // The tables carry the core's figures as the command line words them,
    // and say what cannot be tested rather than showing a number.
    void randomnessTablesCarryTheFigures()
    {
        const Game game = generatedGame(shapeRules("6/49"), 300, 7);
        const RandomnessReport r = randomness(game);
        const ReportTable figures = randomnessFigures(r);
        // Finds a row by the test name in its first cell, so the checks do not depend on the order
        // of the rows.
        const auto row = [&](const QString& test) {
            for (const QStringList& cells : figures.rows)
                if (cells.first() == test)
                    return cells;
            return QStringList();
        };
        // The expected text is built from the report with the same format, four decimals here and
        // six significant digits for the p-value, so the test holds whatever figures the game
        // yields.
        QCOMPARE(row(QStringLiteral("Chi-square (corrected)")).at(1),
                 QString::number(r.counts.corrected, 'f', 4));
        // One less than the 49 numbers of the pool.
        QCOMPARE(row(QStringLiteral("Degrees of freedom")).at(1), QStringLiteral("48"));
        QCOMPARE(row(QStringLiteral("p-value")).at(1), QString::number(r.counts.p, 'g', 6));
        QVERIFY(row(QStringLiteral("Beyond 2 sd"))
                    .at(1)
                    .startsWith(QString::number(r.deviations.beyond2.size())));
        QCOMPARE(randomnessGaps(r).rows.size(), qsizetype(r.gaps.bins.size()));
        // The table consists of the two lists alone only when no pair lies beyond chance; the next
        // check confirms that this holds for the game used.
        QCOMPARE(randomnessPairs(r).rows.size(), qsizetype(2 * ListedPairs));
        QVERIFY(r.pairs.beyondChance.empty());
        QCOMPARE(randomnessPairs(r).rows.first().at(0), QStringLiteral("most %1-%2")
                                                            .arg(r.pairs.most.front().first)
                                                            .arg(r.pairs.most.front().second));

        // One number a draw: no pairs to count.
        const Game single = generatedGame(shapeRules("5/69+1/26"), 100, 3);
        const ReportTable second = randomnessFigures(randomness(single, Pool::Second));
        QCOMPARE(second.rows.last(),
                 QStringList({QStringLiteral("Pairs"), QStringLiteral("one number a draw"), {}}));
        QVERIFY(randomnessPairs(randomness(single, Pool::Second)).rows.isEmpty());
    }

    // A rigged game: 1 and 2 in every draw, one other number beside them.
    // Far more pairs lie beyond chance than the two lists hold; the table
    // still lists each of them, once.
    void pairsTableListsEveryPairBeyondChanceOnce()
    {
        QList<FixtureDraw> draws;
        QDate date(2026, 1, 3);
        // The third number runs through 3 to 9 and starts again: d = 6 gives 9, d = 7 gives 3.
        // There are 36 possible pairs and 200 * 3 / 36, about 16.7, expected draws for each. Pair
        // 1-2 comes up 200 times, while the 21 pairs among 3 to 9 do not come up at all.
        for (int d = 0; d < 200; ++d, date = date.addDays(7))
            draws.append({date, {1, 2, 3 + d % 7}, {}});
        const RandomnessReport r = randomness(fixtureGame(shapeRules("3/9"), draws));
        QVERIFY(r.pairs.beyondChance.size() > std::size_t(2 * ListedPairs));
        const ReportTable table = randomnessPairs(r);
        for (const PairFigure& pair : r.pairs.beyondChance) {
            const QString name = QStringLiteral("-%1-%2").arg(pair.first).arg(pair.second);
            const auto listed =
                std::count_if(table.rows.begin(), table.rows.end(), [&](const QStringList& row) {
                    // The space before the pair makes the whole first number match, so " 1-2" is
                    // not found at the end of "most 11-2". A pair already in one of the two lists
                    // must not be added a second time, hence the count of exactly 1.
                    return row.at(0).endsWith(QLatin1Char(' ') + name.mid(1)) &&
                           row.at(4) == QStringLiteral("yes");
                });
            QCOMPARE(listed, 1);
        }
    }

    void backtestTiersNameTheSecondPoolWhenThereIsOne()
    {
        const Game game = generatedGame(shapeRules("5/69+1/26"), 60, 5);
        Strategy random;
        const Result<BacktestResult> r = runBacktest(game, {random, 10, 42, Period::allDraws()});
        QVERIFY(r);
        const ReportTable tiers = backtestLevels(r.value(), true);
        // The best tier comes first. The flag decides whether a tier is named with the second
        // pool, "5 + 1", or by the main matches alone, "5".
        QCOMPARE(tiers.rows.first().at(0), QStringLiteral("5 + 1"));
        QCOMPARE(backtestLevels(r.value(), false).rows.first().at(0), QStringLiteral("5"));
        qint64 sets = 0;
        for (const QStringList& row : tiers.rows)
            sets += row.at(1).toLongLong();
        // 60 draws with 10 sets each. The tiers must account for all of them, including the sets
        // that matched nothing.
        QCOMPARE(sets, qint64(600));
        const ReportTable figures = backtestFigures(r.value());
        QVERIFY(figures.rows.contains(QStringList({QStringLiteral("Seed"), QStringLiteral("42")})));
    }

    void fixedStrategyReadsTypedSets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<int>>("main");
        QTest::addColumn<QList<int>>("second");
        QTest::newRow("spaces") << "3 7 12 25 33 41" << true << QList<int>{3, 7, 12, 25, 33, 41}
                                << QList<int>{};
        // Commas and spaces both separate numbers, spaces around the text are ignored, and the
        // plus sign needs no space after it.
        QTest::newRow("commas and second")
            << " 1,2, 3 +9" << true << QList<int>{1, 2, 3} << QList<int>{9};
        QTest::newRow("two second")
            << "1 2 3 + 4 5" << true << QList<int>{1, 2, 3} << QList<int>{4, 5};
        QTest::newRow("empty") << "" << false << QList<int>{} << QList<int>{};
        QTest::newRow("plus alone") << "1 2 +" << false << QList<int>{} << QList<int>{};
        QTest::newRow("letters") << "1 2 x" << false << QList<int>{} << QList<int>{};
        // The parser is given no game, so it cannot compare with a top number; three digits are
        // refused from the text alone.
        QTest::newRow("three digits") << "1 2 100" << false << QList<int>{} << QList<int>{};
    }
    void fixedStrategyReadsTypedSets()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QList<int>, main);
        QFETCH(QList<int>, second);
        const Result<Strategy> s = fixedStrategy(text);
        QCOMPARE(s.ok(), ok);
        // A refused text must come with a reason to show. The number columns of these rows are
        // empty and are not compared.
        if (!ok) {
            QVERIFY(!s.failure().reason.isEmpty());
            return;
        }
        QCOMPARE(s->kind, StrategyKind::Fixed);
        QCOMPARE(s->main, main);
        QCOMPARE(s->second, second);
    }

    // The replay tells its progress and stops when told to; told to go on
    // it gives the very result of a replay without progress.
    void backtestProgressAndCancel()
    {
        const Game game = generatedGame(shapeRules("6/49"), 200, 9);
        const BacktestRequest request{Strategy{}, 5, 11, Period::allDraws()};
        QList<int> seen;
        // The callback returns true to go on. Returning total == 200 also checks the total: any
        // other value would cancel the replay and fail the check that follows.
        const Result<BacktestResult> full = runBacktest(game, request, [&](int done, int total) {
            seen.append(done);
            return total == 200;
        });
        QVERIFY(full);
        // Same request and same seed, so a different mean would show that reporting progress
        // disturbs the random sets.
        QCOMPARE(full->mean, runBacktest(game, request).value().mean);
        QCOMPARE(seen.first(), 0);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        // Progress is told before the work it counts, starting at 0, so the total itself is not
        // reported. More than five calls are required, so that a caller can follow the replay and
        // stop it midway.
        QVERIFY(seen.last() < 200 && seen.size() > 5);

        int calls = 0;
        // Answers true to the first and second call and false to the third. The count of exactly 3
        // shows that the replay does not call again after being told to stop, and isCancellation
        // marks the failure as a stop by the caller.
        const Result<BacktestResult> stopped =
            runBacktest(game, request, [&](int, int) { return ++calls < 3; });
        QVERIFY(!stopped);
        QVERIFY(stopped.failure().isCancellation());
        QCOMPARE(calls, 3);
    }
};

QTEST_GUILESS_MAIN(TestHonestReport)
#include "tst_honestreport.moc"
