#include "core/common/randomengine.h"
#include "core/database/drawdatabase.h"
#include "core/game/gamepick.h"
#include "core/game/poolstats.h"
#include "core/game/setfilter.h"
#include "core/picking/picker.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <numeric>

#include "drawsfixture.h"
#include "gamefixtures.h"
#include "testlocale.h"

Q_DECLARE_METATYPE(PickMode)
Q_DECLARE_METATYPE(PickEnd)
Q_DECLARE_METATYPE(PickBoxes)
Q_DECLARE_METATYPE(BoxRepairs)
Q_DECLARE_METATYPE(CountMode)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// 30 draws of a 6/49 lottery whose numbers are drawn unevenly, so the
// sorted positions differ from number order.
Game unevenGame(int records)
{
    return drawsGame(
        49, 6, generatedDraws(records, 6, [](int r, int i) { return (r * (i + 3) * 7) % 49 + 1; }));
}

// Numbers 1..top in number order, no figures: position p holds number p.
std::vector<NumberFigure> numberOrder(int top)
{
    PoolFigures f;
    f.range = {1, top};
    return sortPool(f, true);
}

QList<int> numbers(const QList<Failure>& messages)
{
    QList<int> out;
    for (const Failure& f : messages)
        out.append(int(f.message));
    return out;
}

// Every used set holds `picks` distinct candidates in ascending order and
// every other row is empty.
void checkSets(const PickResult& result, const QSet<int>& candidates)
{
    for (int r = 1; r < SetRows; ++r) {
        const auto& set = result.sets[std::size_t(r)];
        QCOMPARE(set[0], 0);
        for (int c = 1; c <= MaxPicks; ++c) {
            const int n = set[std::size_t(c)];
            if (r > result.entryForms || c > result.picks) {
                QCOMPARE(n, 0);
                continue;
            }
            QVERIFY2(candidates.contains(n), qPrintable(QString::number(n)));
            if (c > 1)
                QVERIFY(set[std::size_t(c - 1)] < n);
        }
    }
}

double chiSquare(const QList<int>& observed, double expected)
{
    double sum = 0;
    for (int o : observed)
        sum += (o - expected) * (o - expected) / expected;
    return sum;
}

} // namespace

class TestPicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void calculate_data()
    {
        QTest::addColumn<PickMode>("mode");
        QTest::addColumn<bool>("fewer");
        QTest::addColumn<PickBoxes>("boxes");
        QTest::addColumn<int>("records");
        QTest::addColumn<QList<int>>("messages");
        QTest::addColumn<PickEnd>("end");
        QTest::addColumn<int>("picks");
        QTest::addColumn<int>("forms");
        QTest::addColumn<BoxRepairs>("repairs");

        const auto full = PickMode::FullRange;
        const auto band = PickMode::SortedPositions;
        const auto drawn = PickEnd::Drawn;
        const auto refused = PickEnd::Refused;
        QTest::addRow("full range") << full << false << PickBoxes{6, 49, 5, 1, 25} << 0
                                    << QList<int>{} << drawn << 6 << 5 << BoxRepairs{};
        QTest::addRow("full range ignores a narrow band")
            << full << false << PickBoxes{6, 49, 3, 1, 5} << 30 << QList<int>{} << drawn << 6 << 3
            << BoxRepairs{};
        QTest::addRow("full range fills the whole range")
            << full << false << PickBoxes{10, 10, 10, 1, 5} << 0 << QList<int>{} << drawn << 10
            << 10 << BoxRepairs{};
        QTest::addRow("more picks than numbers")
            << full << false << PickBoxes{6, 3, 1, 1, 2} << 0 << QList<int>{3} << refused << 0 << 0
            << BoxRepairs{};
        QTest::addRow("missing picks") << full << false << PickBoxes{0, 49, 1, 1, 25} << 0
                                       << QList<int>{24} << refused << 0 << 0 << BoxRepairs{};
        QTest::addRow("missing entry forms") << full << false << PickBoxes{6, 49, 0, 1, 25} << 0
                                             << QList<int>{24} << refused << 0 << 0 << BoxRepairs{};
        QTest::addRow("oversized boxes")
            << full << false << PickBoxes{12, 120, 12, 1, 25} << 0 << QList<int>{} << drawn << 10
            << 4 << BoxRepairs{10, 99, 4, {}};
        QTest::addRow("a range to 99") << full << false << PickBoxes{5, 69, 3, 1, 25} << 0
                                       << QList<int>{} << drawn << 5 << 3 << BoxRepairs{};
        QTest::addRow("band") << band << false << PickBoxes{6, 49, 5, 1, 25} << 30 << QList<int>{}
                              << drawn << 6 << 5 << BoxRepairs{6, 49, {}, {}};
        QTest::addRow("band imposes the database's shape")
            << band << false << PickBoxes{3, 20, 2, 10, 30} << 30 << QList<int>{} << drawn << 6 << 2
            << BoxRepairs{6, 49, {}, {}};
        QTest::addRow("band narrower than picks")
            << band << false << PickBoxes{6, 49, 5, 1, 5} << 30 << QList<int>{19} << refused << 0
            << 0 << BoxRepairs{6, 49, {}, 49};
        QTest::addRow("band right beyond the top")
            << band << false << PickBoxes{6, 49, 1, 40, 55} << 30 << QList<int>{} << drawn << 6 << 1
            << BoxRepairs{6, 49, {}, 49};
        QTest::addRow("fewer picks")
            << band << true << PickBoxes{3, 49, 4, 1, 25} << 30 << QList<int>{} << drawn << 3 << 4
            << BoxRepairs{{}, 49, {}, {}};
        QTest::addRow("fewer picks above the database's")
            << band << true << PickBoxes{8, 49, 2, 1, 25} << 30 << QList<int>{20} << drawn << 6 << 2
            << BoxRepairs{6, 49, {}, {}};
        QTest::addRow("band without records")
            << band << false << PickBoxes{6, 49, 2, 1, 25} << 0 << QList<int>{31}
            << PickEnd::Aborted << 0 << 0 << BoxRepairs{6, 49, {}, {}};
    }
    void calculate()
    {
        QFETCH(PickMode, mode);
        QFETCH(bool, fewer);
        QFETCH(PickBoxes, boxes);
        QFETCH(int, records);
        QFETCH(QList<int>, messages);
        QFETCH(PickEnd, end);
        QFETCH(int, picks);
        QFETCH(int, forms);
        QFETCH(BoxRepairs, repairs);

        const Game game = unevenGame(records);
        RandomEngine random(7);
        const PickOutcome out = calculateSets(
            boxes, mode, fewer, {game, CountMode::TimesDrawn, Period::allDraws(), 4}, random);

        QCOMPARE(numbers(out.messages), messages);
        QCOMPARE(out.end, end);
        QCOMPARE(out.boxes.picks, repairs.picks);
        QCOMPARE(out.boxes.highest, repairs.highest);
        QCOMPARE(out.boxes.entryForms, repairs.entryForms);
        QCOMPARE(out.boxes.right, repairs.right);
        if (end != PickEnd::Drawn) {
            QVERIFY(!out.result.hasSets());
            return;
        }
        QCOMPARE(out.result.picks, picks);
        QCOMPARE(out.result.entryForms, forms);
        QSet<int> candidates;
        if (mode == PickMode::SortedPositions) {
            // The pool is sorted positions left..right of the counts.
            QVERIFY(out.sorted.has_value());
            const std::vector<NumberFigure> expected = sortPool(
                countPool(game, Pool::Main, Period::allDraws(), CountMode::TimesDrawn), false);
            QCOMPARE(*out.sorted, expected);
            const int right = std::min(boxes.right, 49);
            for (int p = boxes.left; p <= right; ++p) {
                candidates.insert(expected[std::size_t(p - 1)].number);
                QCOMPARE(out.result.pool[std::size_t(p - boxes.left + 1)],
                         expected[std::size_t(p - 1)].number);
            }
            QCOMPARE(out.result.pool[std::size_t(right - boxes.left + 2)], 0);
        } else {
            for (int n = 1; n <= out.result.highest; ++n)
                candidates.insert(n);
        }
        checkSets(out.result, candidates);
    }

    // A separate drum has a band of its own sorted statistics; a same-drum
    // bonus is never picked, so it has none.
    void secondPoolBand_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QList<int>>("messages");
        QTest::addColumn<std::optional<int>>("rightRepair");
        QTest::addColumn<int>("secondPicks");
        QTest::addRow("Powerball's top three")
            << "5/69+1/26" << 60 << 1 << 3 << QList<int>() << std::optional<int>() << 1;
        QTest::addRow("a band past the drum")
            << "5/69+1/26" << 60 << 20 << 40 << QList<int>() << std::optional<int>(26) << 1;
        QTest::addRow("two stars from one position")
            << "5/50+2/12" << 60 << 4 << 4 << QList<int>{19} << std::optional<int>(12) << 0;
        QTest::addRow("no draws") << "5/69+1/26" << 0 << 1 << 3 << QList<int>{31}
                                  << std::optional<int>() << 0;
        QTest::addRow("bonus is not picked")
            << "6/59+bonus1" << 60 << 1 << 1 << QList<int>() << std::optional<int>() << 0;
    }
    void secondPoolBand()
    {
        QFETCH(QString, shape);
        QFETCH(int, records);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QList<int>, messages);
        QFETCH(std::optional<int>, rightRepair);
        QFETCH(int, secondPicks);
        GameRules rules = parseGameShape(shape).value();
        rules.secondName = QStringLiteral("Powerball");
        const Game game =
            records > 0 ? generatedGame(rules, records, 3) : Game::create(rules).value();
        const Era& era = rules.currentEra();
        PickBoxes boxes{era.mainCount, era.mainTop, 10, 1, 1};
        boxes.secondBand = true;
        boxes.secondLeft = left;
        boxes.secondRight = right;
        RandomEngine random(11);
        const PickOutcome out =
            calculateSets(boxes, PickMode::FullRange, false,
                          {game, CountMode::TimesDrawn, Period::allDraws(), 4}, random);
        QCOMPARE(numbers(out.messages), messages);
        QCOMPARE(out.secondRight, rightRepair);
        QCOMPARE(out.result.secondPicks, secondPicks);
        if (secondPicks == 0)
            return;
        const std::vector<NumberFigure> ranked = sortPool(
            countPool(game, Pool::Second, Period::allDraws(), CountMode::TimesDrawn), false);
        QSet<int> band;
        for (int p = left; p <= std::min(right, int(ranked.size())); ++p)
            band.insert(ranked[std::size_t(p - 1)].number);
        QSet<int> seen;
        for (const GameSet& set : gameSetsOf(out.result)) {
            QCOMPARE(set.main.size(), era.mainCount);
            QCOMPARE(set.second.size(), 1);
            QVERIFY2(band.contains(set.second[0]), qPrintable(QString::number(set.second[0])));
            seen.insert(set.second[0]);
        }
        QVERIFY(seen.size() > 1);
        QCOMPARE(out.result.secondName, QStringLiteral("Powerball"));
        QVERIFY(out.result.secondSource.startsWith(
            QStringLiteral(" Powerball picked from sorted position %1 to ").arg(left)));
    }

    // Powerball's 26 numbers need more sets than its main numbers fill:
    // each is dealt once, and the main numbers are dealt again to fill them.
    void selectAllDealsALargerDrum()
    {
        RandomEngine random(3);
        const PickOutcome out =
            selectAllSets({5, 69, 1, 1, 1}, parseGameShape(u"5/69+1/26"_qs).value(), random);
        QCOMPARE(out.end, PickEnd::Drawn);
        QCOMPARE(out.result.entryForms, 26);
        QCOMPARE(out.boxes.entryForms, 26);
        QSet<int> main;
        QList<int> second;
        for (const GameSet& set : gameSetsOf(out.result)) {
            QCOMPARE(set.main.size(), 5);
            main.unite(QSet<int>(set.main.begin(), set.main.end()));
            second += set.second;
        }
        std::sort(second.begin(), second.end());
        QList<int> every(26);
        std::iota(every.begin(), every.end(), 1);
        QCOMPARE(second, every);
        QCOMPARE(main.size(), 69);
    }

    // Filters hold every set Calculate and Select All make, and their
    // refusals come back with the reason.
    void filteredSets()
    {
        const Game game = generatedGame(shapeRules("6/49"), 60, 5);
        SetFilters filters;
        filters.odd = NumberRange{3, 3};
        filters.longestRun = 1;
        filters.notPast = true;
        const PastSets past = pastSets(game, {6, 49});
        const PickContext context{game,    CountMode::TimesDrawn, Period::allDraws(), 4, nullptr,
                                  &filters};
        RandomEngine random(2);
        for (PickMode mode : {PickMode::FullRange, PickMode::SortedPositions}) {
            const PickOutcome out = calculateSets({6, 49, 10, 1, 30}, mode, false, context, random);
            QCOMPARE(out.end, PickEnd::Drawn);
            QCOMPARE(out.result.filters, QStringLiteral("odd=3 run<=1 notpast"));
            const std::vector<GameSet> sets = gameSetsOf(out.result);
            QCOMPARE(int(sets.size()), 10);
            for (const GameSet& set : sets)
                QVERIFY(meetsFilters(std::vector<int>(set.main.begin(), set.main.end()), filters,
                                     {6, 49}, past));
        }
        // A band of fewer picks is not a set the filters count.
        const PickOutcome fewer =
            calculateSets({5, 49, 1, 1, 30}, PickMode::SortedPositions, true, context, random);
        QCOMPARE(fewer.end, PickEnd::Refused);
        QCOMPARE(fewer.messages.value(0).reason,
                 QStringLiteral("Filters apply to sets of the game's own 6 numbers."));

        // Eight full sets must all pass: looser filters.
        filters = SetFilters{};
        filters.odd = NumberRange{2, 4};
        filters.notPast = true;
        const PickOutcome dealt =
            selectAllSets({6, 49, 1, 1, 1}, game, filters, random, LastSet::AsDealt);
        QCOMPARE(dealt.end, PickEnd::Drawn);
        QCOMPARE(dealt.result.entryForms, 9);
        for (const GameSet& set : gameSetsOf(dealt.result))
            QVERIFY(set.main.size() < 6 ||
                    meetsFilters(std::vector<int>(set.main.begin(), set.main.end()), filters,
                                 {6, 49}, past));
        SetFilters in;
        in.in = {7};
        const PickOutcome refused = selectAllSets({6, 49, 1, 1, 1}, game, in, random);
        QCOMPARE(refused.end, PickEnd::Refused);
        QVERIFY(refused.messages.value(0).reason.startsWith(u"Select All deals every number"_qs));
    }

    void messageParameters()
    {
        const Game game = unevenGame(30);
        RandomEngine random(1);
        const PickOutcome out =
            calculateSets({6, 49, 5, 3, 7}, PickMode::SortedPositions, false,
                          {game, CountMode::TimesDrawn, Period::allDraws(), 1}, random);
        QCOMPARE(out.messages,
                 (QList<Failure>{{Message::DifferenceTooSmall, QStringLiteral(" 6"), {}}}));
    }

    void poolTexts_data()
    {
        QTest::addColumn<PickMode>("mode");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<CountMode>("countMode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        const QString times = QStringLiteral(
            " Picked from sorted position in database  1 to  25: Times numbers were drawn ");
        QTest::addRow("full range") << PickMode::FullRange << 1 << 25 << CountMode::TimesDrawn
                                    << QStringLiteral(" Picked from numbers ")
                                    << QStringList{QStringLiteral("  1 to  49  ")};
        QTest::addRow("short band")
            << PickMode::SortedPositions << 5 << 7 << CountMode::DrawsSince
            << QStringLiteral(
                   " Picked from sorted position in database  5 to  7: No. draws since last drawn ")
            << QStringList{QStringLiteral("   05    06    07")};
        QStringList twoLines{QStringLiteral("   01"), QString()};
        for (int n = 2; n <= 20; ++n)
            twoLines[0] += QStringLiteral("    ") + QString::asprintf("%02d", n);
        for (int n = 21; n <= 25; ++n)
            twoLines[1] += QStringLiteral("    ") + QString::number(n);
        QTest::addRow("band of 25")
            << PickMode::SortedPositions << 1 << 25 << CountMode::TimesDrawn << times << twoLines;
    }
    void poolTexts()
    {
        QFETCH(PickMode, mode);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(CountMode, countMode);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        // In number order, position p holds number p.
        const std::vector<NumberFigure> sorted = numberOrder(49);
        const Candidates c = mode == PickMode::FullRange
                                 ? fullRange(49)
                                 : sortedPositions(sorted, left, right, countMode);
        QCOMPARE(c.title, title);
        QCOMPARE(c.text.split(QStringLiteral("\r\n")), lines);
    }

    void sixtyCandidatesBreakAfterTwentyAndForty()
    {
        const Candidates c = sortedPositions(numberOrder(60), 1, 60, CountMode::TimesDrawn);
        QCOMPARE(c.count, 60);
        QCOMPARE(c.text.count(QStringLiteral("\r\n")), 2);
        QVERIFY(c.text.endsWith(QStringLiteral("    60")));

        // Beyond sixty the lines go on, twenty a line.
        const Candidates all = sortedPositions(numberOrder(99), 1, 99, CountMode::TimesDrawn);
        QCOMPARE(all.count, 99);
        QCOMPARE(all.text.count(QStringLiteral("\r\n")), 4);
        QVERIFY(all.text.endsWith(QStringLiteral("    99")));
        QCOMPARE(all.pool[99], 99);
    }

    // A band that cannot fill a set is refused before anything is drawn.
    void bandThatCannotFillASetIsRefused()
    {
        const Game game = unevenGame(30);
        GamePickRequest request;
        request.sets = 2;
        request.main = PoolSource{true, 1, 3, CountMode::TimesDrawn, 6, nullptr};
        RandomEngine random(3);
        const Result<std::vector<GameSet>> sets = pickGameSets(game, request, random);
        QVERIFY(!sets);
        QCOMPARE(sets.failure(), (Failure{Message::DifferenceTooSmall, u" 6"_qs}));
    }

    void numbersAreDrawnUniformly_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addRow("seed 1") << quint64(1);
        QTest::addRow("seed 20260610") << quint64(20260610);
        QTest::addRow("seed 2^40+3") << (quint64(1) << 40) + 3;
    }
    void numbersAreDrawnUniformly()
    {
        QFETCH(quint64, seed);
        RandomEngine random(seed);
        const Game game;
        GamePickRequest request;
        request.sets = 10;
        QList<int> counts(49, 0);
        const int rounds = 2000;
        for (int i = 0; i < rounds; ++i) {
            const std::vector<GameSet> drawn = pickGameSets(game, request, random).value();
            for (const GameSet& set : drawn) {
                QCOMPARE(set.main.size(), 6);
                for (const int n : set.main) {
                    QVERIFY(n >= 1 && n <= 49);
                    ++counts[n - 1];
                }
            }
        }
        // 48 degrees of freedom: 84.04 is the 0.999 quantile.
        const double chi = chiSquare(counts, rounds * 10 * 6 / 49.0);
        QVERIFY2(chi < 84.04, qPrintable(QString::number(chi)));
    }

    void drawsInSuccessionDiffer()
    {
        const Game game;
        RandomEngine random(11);
        const PickContext context{game, CountMode::TimesDrawn, Period::allDraws(), 1};
        const PickOutcome a =
            calculateSets({6, 49, 5, 1, 25}, PickMode::FullRange, false, context, random);
        const PickOutcome b =
            calculateSets({6, 49, 5, 1, 25}, PickMode::FullRange, false, context, random);
        QVERIFY(a.result.sets != b.result.sets);
        QVERIFY(selectAllSets({6, 49, 1, 1, 1}, GameRules(), random).result.sets !=
                selectAllSets({6, 49, 1, 1, 1}, GameRules(), random).result.sets);
    }

    void selectAll_data()
    {
        QTest::addColumn<int>("picks");
        QTest::addColumn<int>("highest");
        QTest::addColumn<QList<int>>("messages");
        QTest::addColumn<bool>("clearsGrid");
        QTest::addColumn<int>("sets");
        QTest::addColumn<int>("usedHighest");
        QTest::addRow("6/49") << 6 << 49 << QList<int>{} << true << 9 << 49;
        QTest::addRow("5/60") << 5 << 60 << QList<int>{} << true << 12 << 60;
        QTest::addRow("3/60, ratio exactly 20") << 3 << 60 << QList<int>{} << true << 20 << 60;
        QTest::addRow("2/60, ratio above 20") << 2 << 60 << QList<int>{4} << true << 0 << 0;
        QTest::addRow("10/5") << 10 << 5 << QList<int>{} << true << 1 << 5;
        QTest::addRow("highest to 99") << 6 << 75 << QList<int>{} << true << 13 << 75;
        QTest::addRow("highest above 99") << 6 << 120 << QList<int>{} << true << 17 << 99;
        QTest::addRow("missing picks") << 0 << 49 << QList<int>{24} << false << 0 << 0;
        QTest::addRow("missing highest") << 6 << 0 << QList<int>{24} << false << 0 << 0;
    }
    void selectAll()
    {
        QFETCH(int, picks);
        QFETCH(int, highest);
        QFETCH(QList<int>, messages);
        QFETCH(bool, clearsGrid);
        QFETCH(int, sets);
        QFETCH(int, usedHighest);
        RandomEngine random(5);
        const PickOutcome out = selectAllSets({picks, highest, 7, 3, 4}, GameRules(), random);
        QCOMPARE(numbers(out.messages), messages);
        QCOMPARE(out.clearsGrid, clearsGrid);
        QCOMPARE(out.result.poolTitle, QStringLiteral(" 'Select All' "));
        if (sets == 0) {
            QCOMPARE(out.end, PickEnd::Refused);
            QVERIFY(!out.result.hasSets());
            QCOMPARE(out.boxes.entryForms, std::nullopt);
            return;
        }
        QCOMPARE(out.end, PickEnd::Drawn);
        QCOMPARE(out.result.entryForms, sets);
        QCOMPARE(out.boxes.entryForms, sets);
        QCOMPARE(out.result.highest, usedHighest);
        QCOMPARE(
            out.result.poolText,
            QStringLiteral(" has randomly put the lottery numbers 1 to %1 into %2 entry forms. ")
                .arg(usedHighest)
                .arg(sets));
        // Every number once; each set ascending with its empty tail last.
        QList<int> seen(usedHighest + 1, 0);
        for (int r = 1; r < SetRows; ++r) {
            const auto& set = out.result.sets[std::size_t(r)];
            for (int c = 1; c <= MaxPicks; ++c) {
                const int n = set[std::size_t(c)];
                if (r > sets || c > picks) {
                    QCOMPARE(n, 0);
                    continue;
                }
                if (n == 0) {
                    QCOMPARE(r, sets);
                    QCOMPARE(set[std::size_t(std::min(c + 1, MaxPicks))], 0);
                    continue;
                }
                ++seen[n];
                if (c > 1)
                    QVERIFY(set[std::size_t(c - 1)] < n);
            }
        }
        QCOMPARE(seen.count(1), usedHighest);
        for (int p = 1; p <= MaxMainTop; ++p)
            QCOMPARE(out.result.pool[std::size_t(p)], p);
    }

    void selectAllCanCompleteTheLastSet_data()
    {
        QTest::addColumn<int>("picks");
        QTest::addColumn<int>("highest");
        QTest::addColumn<int>("repeats");
        QTest::addRow("6/49: one number left for the ninth set") << 6 << 49 << 5;
        QTest::addRow("6/45: three left") << 6 << 45 << 3;
        QTest::addRow("7/50: one left, six to draw") << 7 << 50 << 6;
        QTest::addRow("6/48: every set full") << 6 << 48 << 0;
        QTest::addRow("10/5: one set, nothing to repeat") << 10 << 5 << 0;
    }
    void selectAllCanCompleteTheLastSet()
    {
        QFETCH(int, picks);
        QFETCH(int, highest);
        QFETCH(int, repeats);
        RandomEngine dealing(8);
        const PickResult dealt =
            selectAllSets({picks, highest, 1, 1, 1}, GameRules(), dealing).result;
        RandomEngine completing(8);
        const PickOutcome out =
            selectAllSets({picks, highest, 1, 1, 1}, GameRules(), completing, LastSet::Completed);
        const PickResult& done = out.result;
        QCOMPARE(done.entryForms, dealt.entryForms);
        QCOMPARE(out.boxes.entryForms, dealt.entryForms);
        QCOMPARE(done.hasRepeats(), repeats > 0);
        QVERIFY(!dealt.hasRepeats());
        QCOMPARE(done.poolText, repeats ? dealt.poolText + QStringLiteral("\r\n ") + repeatsNote()
                                        : dealt.poolText);
        const int last = done.entryForms;
        // The sets before the last one are dealt as without completing.
        for (int r = 1; r < SetRows; ++r)
            if (r != last)
                QCOMPARE(done.sets[std::size_t(r)], dealt.sets[std::size_t(r)]);

        QSet<int> others;
        for (int r = 1; r < last; ++r)
            for (int c = 1; c <= picks; ++c)
                others.insert(dealt.sets[std::size_t(r)][std::size_t(c)]);
        QSet<int> ownNumbers;
        for (int c = 1; c <= picks; ++c)
            if (const int n = dealt.sets[std::size_t(last)][std::size_t(c)])
                ownNumbers.insert(n);
        // The dealt numbers stay; the rest come from the other sets, each
        // marked, and the set is ascending without gaps.
        const auto& set = done.sets[std::size_t(last)];
        const auto& marks = done.repeats[std::size_t(last)];
        int marked = 0;
        QSet<int> kept;
        for (int c = 1; c <= picks; ++c) {
            const int n = set[std::size_t(c)];
            if (repeats == 0) {
                QCOMPARE(n, dealt.sets[std::size_t(last)][std::size_t(c)]);
                QVERIFY(!marks[std::size_t(c)]);
                continue;
            }
            QVERIFY(n != 0);
            if (c > 1)
                QVERIFY(set[std::size_t(c - 1)] < n);
            if (marks[std::size_t(c)]) {
                ++marked;
                QVERIFY2(others.contains(n), qPrintable(QString::number(n)));
            } else {
                kept.insert(n);
            }
        }
        QCOMPARE(marked, repeats);
        if (repeats)
            QCOMPARE(kept, ownNumbers);
        for (int r = 1; r < SetRows; ++r)
            if (r != last)
                QVERIFY(std::find(done.repeats[std::size_t(r)].begin(),
                                  done.repeats[std::size_t(r)].end(),
                                  true) == done.repeats[std::size_t(r)].end());
    }
};

QTEST_GUILESS_MAIN(TestPicker)
#include "tst_picker.moc"
