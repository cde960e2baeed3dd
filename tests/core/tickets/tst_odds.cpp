/*
 * Checks the odds and the expected return of a lottery ticket, worked out from a game shape such
 * as 5/69+1/26 and a prize table. Each shape is parsed into rules, which go with the table to
 * gameOdds or expectedReturn; counts are compared as exact decimal text and doubles within a
 * tolerance. Without a layout the table is empty, and gameOdds then reports the possible results
 * themselves instead of prize tiers, which the sum over a whole game relies on.
 */
#include "core/tickets/odds.h"
#include "core/tickets/prizelayouts.h"

#include <QTest>

#include "gamefixtures.h"
#include "testlocale.h"

// Exact odds and expected returns against values worked by hand:
// C(k, m) C(n - k, k - m) for the main pool, times the second drum's own
// term, or for a single same-drum bonus C(k, m) C(n - k - 1, k - m - b)
// over C(n, k).

namespace {

// An empty name gives an empty table. Any other has to be a layout that findPrizeLayout knows,
// because its result is dereferenced at once.
PrizeTable tableOf(const char* layout)
{
    if (!*layout)
        return {};
    return findPrizeLayout(QString::fromLatin1(layout))->table;
}

// The pointer leads into odds.tiers, so it is good only while odds lives and its list is
// unchanged. A result that is not listed gives nullptr, which the caller checks before reading.
const TierOdds* findTier(const GameOdds& odds, int main, int second)
{
    for (const TierOdds& t : odds.tiers)
        if (t.main == main && t.second == second)
            return &t;
    return nullptr;
}

} // namespace

class TestOdds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void tierOdds_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("second");
        // Counts are held as text because a total can outgrow a 64-bit integer.
        QTest::addColumn<QString>("ways");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("oneIn");
        // C(6,3) = 20 choices of the matching numbers times C(43,3) = 12,341 of the others make
        // 246,820, and 13,983,816 / 246,820 = 56.66.
        QTest::newRow("6/49 match 3") << "6/49"
                                      << "" << 3 << 0 << "246820"
                                      << "13983816"
                                      << "56.66";
        QTest::newRow("6/49 match 6") << "6/49"
                                      << "" << 6 << 0 << "1"
                                      << "13983816"
                                      << "13983816.00";
        QTest::newRow("Powerball jackpot") << "5/69+1/26"
                                           << "powerball" << 5 << 1 << "1"
                                           << "292201338"
                                           << "292201338.00";
        // All five main numbers miss, C(64,5) = 7,624,512 ways, and the one right second number
        // adds a factor of 1. The total is C(69,5) x 26 = 292,201,338.
        QTest::newRow("Powerball only") << "5/69+1/26"
                                        << "" << 0 << 1 << "7624512"
                                        << "292201338"
                                        << "38.32";
        // Six ways to choose the five matches, and the sixth number has to be the bonus: 6 x 1 =
        // 6.
        QTest::newRow("UK 5 + bonus") << "6/59+bonus1"
                                      << "uk-lotto" << 5 << 1 << "6"
                                      << "45057474"
                                      << "7509579.00";
        // Here the sixth number is one of the 59 - 6 - 1 = 52 that are neither drawn nor the
        // bonus: 6 x 52 = 312.
        QTest::newRow("UK 5 without the bonus") << "6/59+bonus1"
                                                << "uk-lotto" << 5 << 0 << "312"
                                                << "45057474"
                                                << "144414.98";
        // No "4 + Bonus" tier: Match 4 takes 780 results with the bonus too.
        QTest::newRow("UK match 4 with or without the bonus") << "6/59+bonus1"
                                                              << "uk-lotto" << 4 << 0 << "20670"
                                                              << "45057474"
                                                              << "2179.85";
        // With no table 4 + 1 stands as a result of its own: C(6,4) x 52 = 780. The tier above
        // holds these as well, 15 x C(53,2) = 20,670.
        QTest::newRow("UK 4 + bonus as a result") << "6/59+bonus1"
                                                  << "" << 4 << 1 << "780"
                                                  << "45057474"
                                                  << "57765.99";
        QTest::newRow("Canada 2 + bonus") << "6/49+bonus1"
                                          << "canada-6-49" << 2 << 1 << "172200"
                                          << "13983816"
                                          << "81.21";
        // Missing both second numbers still has its own count, C(10,2) = 45, so the ways are 10 x
        // 14,190 x 45 = 6,385,500.
        QTest::newRow("EuroMillions 2 + 0") << "5/50+2/12"
                                            << "euromillions" << 2 << 0 << "6385500"
                                            << "139838160"
                                            << "21.90";
        QTest::newRow("Mega Millions jackpot") << "5/70+1/25"
                                               << "mega-millions" << 5 << 1 << "1"
                                               << "302575350"
                                               << "302575350.00";
        // The range 0-9 holds ten numbers, zero included, so the total is ten times 13,983,816.
        // The ways are 15 x C(43,4) = 15 x 123,410 = 1,851,150.
        QTest::newRow("6aus49 class 9") << "6/49+1/0-9"
                                        << "6aus49" << 2 << 1 << "1851150"
                                        << "139838160"
                                        << "75.54";
        // C(99,10) C(99,5) is past 64 bits.
        QTest::newRow("10/99+5/99 jackpot") << "10/99+5/99"
                                            << "" << 10 << 5 << "1"
                                            << "1114278980343767862624"
                                            << "1114278980343767862624.00";
        // The sixth number may be either of the two bonus numbers, so the ways are 6 x 2 = 12 out
        // of C(20,6) = 38,760.
        QTest::newRow("two bonus numbers: 5 + 2") << "6/20+bonus2"
                                                  << "" << 5 << 1 << "12"
                                                  << "38760"
                                                  << "3230.00";
    }
    void tierOdds()
    {
        QFETCH(QString, shape);
        QFETCH(QString, layout);
        QFETCH(int, main);
        QFETCH(int, second);
        QFETCH(QString, ways);
        QFETCH(QString, total);
        QFETCH(QString, oneIn);
        const GameRules rules = parseGameShape(shape).value();
        const GameOdds odds = gameOdds(rules, rules.currentEra(), tableOf(qPrintable(layout)));
        const TierOdds* tier = findTier(odds, main, second);
        QVERIFY(tier);
        QCOMPARE(tier->ways, ways);
        QCOMPARE(tier->total, total);
        QCOMPARE(tier->oneIn, oneIn);
    }

    // Every result together is every draw: the ways add up to the total.
    void resultsCoverEveryDraw_data()
    {
        QTest::addColumn<QString>("shape");
        for (const char* shape : {"6/49", "5/69+1/26", "6/59+bonus1", "5/50+2/12", "6/20+bonus2",
                                  "7/35+bonus3", "3/10+2/0-9"})
            QTest::newRow(shape) << shape;
    }
    void resultsCoverEveryDraw()
    {
        QFETCH(QString, shape);
        const GameRules rules = parseGameShape(shape).value();
        const GameOdds odds = gameOdds(rules, rules.currentEra(), {});
        double sum = 0;
        qint64 ways = 0;
        for (const TierOdds& t : odds.tiers) {
            sum += t.probability;
            // toLongLong gives 0 for text beyond 64 bits, so shapes in this table need totals that
            // fit; the largest here is 292,201,338.
            ways += t.ways.toLongLong();
        }
        QCOMPARE(QString::number(ways), odds.tiers.front().total);
        // The probabilities are doubles, so their sum may miss 1 by rounding; the whole-number sum
        // above has to match exactly.
        QVERIFY(qAbs(sum - 1) < 1e-12);
    }

    void anyPrize_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("ways");
        QTest::addColumn<QString>("text");
        // With no table, three or more matches count as a prize: 246,820 + 13,545 + 258 + 1 =
        // 260,624.
        QTest::newRow("6/49, 3 or more") << "6/49"
                                         << ""
                                         << "260624"
                                         << "1 in 53.66";
        // The second number alone wins, which gives C(69,5) = 11,238,513 ways. Three or more main
        // numbers without it add 20,481 x 25 = 512,025, together 11,750,538.
        QTest::newRow("Powerball") << "5/69+1/26"
                                   << "powerball"
                                   << "11750538"
                                   << "1 in 24.87";
        QTest::newRow("Mega Millions") << "5/70+1/25"
                                       << "mega-millions"
                                       << "12610038"
                                       << "1 in 23.99";
        // Two or more main numbers win with any second pair, 152,026 x 66 = 10,033,716; one main
        // number with both second numbers adds 744,975.
        QTest::newRow("EuroMillions") << "5/50+2/12"
                                      << "euromillions"
                                      << "10778691"
                                      << "1 in 12.97";
    }
    void anyPrize()
    {
        QFETCH(QString, shape);
        QFETCH(QString, layout);
        QFETCH(QString, ways);
        QFETCH(QString, text);
        const GameRules rules = parseGameShape(shape).value();
        const GameOdds odds = gameOdds(rules, rules.currentEra(), tableOf(qPrintable(layout)));
        QCOMPARE(odds.anyPrize.ways, ways);
        QCOMPARE(oneInText(odds.anyPrize), text);
    }

    void oneInTexts()
    {
        const GameRules rules = shapeRules("6/49");
        const GameOdds odds = gameOdds(rules, rules.currentEra(), {});
        // Results run from the best match down, so the front is match 6 and index 3 is match 3. A
        // whole number is shown without decimals, though the oneIn field keeps its .00.
        QCOMPARE(oneInText(odds.tiers.front()), u"1 in 13,983,816"_qs);
        QCOMPARE(oneInText(odds.tiers[3]), u"1 in 56.66"_qs);
        // A default TierOdds has no ways to win, and gets a word instead of a ratio.
        QCOMPARE(oneInText(TierOdds{}), u"never"_qs);
    }

    void expectedReturns_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<qint64>("jackpot"); // -1: none
        QTest::addColumn<double>("coWinners");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("unpriced");
        // 246,820 × 10.00 / 13,983,816 = 0.176504...
        QTest::newRow("one tier") << "6/49"
                                  << "3,0,Three,10" << qint64(-1) << 0.0 << "0.1765"
                                  << QStringList();
        // The jackpot is in cents: 1,398,381,600 is 13,983,816.00, so one way in 13,983,816
        // returns 1.0000. The tier Three has no amount; it adds nothing to the return and is named
        // in unpriced.
        QTest::newRow("jackpot of one per way")
            << "6/49"
            << "6,0,Six,shared\n3,0,Three,fixed" << qint64(1398381600) << 0.0 << "1.0000"
            << QStringList{u"Three"_qs};
        // Shared with a Poisson count of mean 1: (1 - e^-1) of it.
        QTest::newRow("jackpot shared")
            << "6/49"
            << "6,0,Six,shared" << qint64(1398381600) << 1.0 << "0.6321" << QStringList();
        // The table goes out as CSV and is parsed again by the test, so this row also covers that
        // round trip. The jackpot brings 20,000,000 / 292,201,338 = 0.0684 of the return, the
        // other tiers the rest.
        QTest::newRow("Powerball at 20 million")
            << "5/69+1/26" << prizeTiersCsv(findPrizeLayout(u"powerball")->table)
            << qint64(2000000000) << 0.0 << "0.3883" << QStringList();
        // The amount after shared stands in when no jackpot is given. It is in whole units, unlike
        // the jackpot column.
        QTest::newRow("average of shared amounts")
            << "6/49"
            << "6,0,Six,shared 13983816" << qint64(-1) << 0.0 << "1.0000" << QStringList();
    }
    void expectedReturns()
    {
        QFETCH(QString, shape);
        QFETCH(QString, csv);
        QFETCH(qint64, jackpot);
        QFETCH(double, coWinners);
        QFETCH(QString, expected);
        QFETCH(QStringList, unpriced);
        const GameRules rules = parseGameShape(shape).value();
        ValueOptions options;
        // A negative value leaves jackpotCents unset, which differs from a jackpot of 0.
        if (jackpot >= 0)
            options.jackpotCents = jackpot;
        options.coWinners = coWinners;
        const Result<SetValue> value =
            expectedReturn(rules, rules.currentEra(), parsePrizeTiersCsv(csv).value(), options);
        QVERIFY(value);
        QCOMPARE(value->expected, expected);
        QCOMPARE(value->unpriced, unpriced);
        // expected is rounded to four decimals, an error of up to 0.005 cents, so the bound of
        // 0.01 leaves room for it: 17.6504 cents against 17.65.
        QVERIFY(qAbs(value->expectedCents - expected.toDouble() * 100) < 0.01);
    }

    // An empty table is an error here and not a return of zero, whereas gameOdds accepts one.
    void expectedReturnNeedsTiers()
    {
        const GameRules rules = shapeRules("6/49");
        QVERIFY(!expectedReturn(rules, rules.currentEra(), {}));
    }
};

QTEST_GUILESS_MAIN(TestOdds)
#include "tst_odds.moc"
