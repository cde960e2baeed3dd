/*
 * Tests how game rules are parsed from text, checked, and then applied to draws, periods and
 * extracts. QtTest runs a slot once per row added by its _data partner, so the tables hold the
 * cases and the slots hold the comparisons. Rules are built from short texts such as 6/49+bonus1,
 * later eras are added to them, and a draw is judged by the era its date falls in. A Status tests
 * true when it carries a fault, so a negated call means success, whereas a Result tests true when
 * it holds a value.
 */
#include "core/game/game.h"
#include "core/game/gamerules.h"
#include "core/game/period.h"

#include <QTest>

#include "gamefixtures.h"
#include "testlocale.h"

// Makes GameRules known to Qt's meta-type system, so that a test table column can carry a whole
// rule set.
Q_DECLARE_METATYPE(GameRules)

namespace {

// UK Lotto: 6/49 with a bonus, 6/59 from 10 October 2015.
GameRules ukLotto()
{
    // The date passed is the first day of the new era, so the undated 6/49 era covers everything
    // up to 9 October 2015.
    return withEra(shapeRules("6/49+bonus1"), QDate(2015, 10, 10), "6/59+bonus1");
}

// German Lotto: no Superzahl until 7 December 1991, then 0-9.
GameRules germanLotto()
{
    GameRules rules = shapeRules("6/49+1/0-9");
    // Copied before the front era gets its date, so this copy stays undated. The order matters,
    // because checkRules refuses a first era that has a start date.
    Era before = rules.eras.front();
    // With the count at zero, a draw of this era must have an empty second list. The range is
    // zeroed with it, so no 0-9 drum is left in an era that draws nothing from it.
    before.secondCount = 0;
    before.secondLow = 0;
    before.secondHigh = 0;
    rules.eras.front().from = QDate(1991, 12, 7);
    // Inserted at the front because eras must stand in date order with the undated one first.
    rules.eras.insert(rules.eras.begin(), before);
    return rules;
}

} // namespace

class TestGameRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void shapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shape"); // as written back; empty: refused
        QTest::addColumn<int>("kind");
        QTest::newRow("one pool") << u"6/49"_qs << u"6/49"_qs << int(SecondPool::None);
        QTest::newRow("drum from 1")
            << u"5/69+1/26"_qs << u"5/69+1/1-26"_qs << int(SecondPool::SeparateDrum);
        QTest::newRow("drum from 0")
            << u"6/49+1/0-9"_qs << u"6/49+1/0-9"_qs << int(SecondPool::SeparateDrum);
        // Covers two things at once: spaces around the text are dropped, and a drum given only by
        // its top is written back with its low end, 12 becoming 1-12.
        QTest::newRow("two stars")
            << u" 5/50+2/12 "_qs << u"5/50+2/1-12"_qs << int(SecondPool::SeparateDrum);
        QTest::newRow("bonus") << u"6/59+bonus1"_qs << u"6/59+bonus1"_qs
                               << int(SecondPool::SameDrumBonus);
        // Ten numbers and a top of 99 are both accepted here; the next two rows go one past each
        // limit.
        QTest::newRow("ten of 99") << u"10/99"_qs << u"10/99"_qs << int(SecondPool::None);
        QTest::newRow("range over 99") << u"6/100"_qs << QString() << 0;
        QTest::newRow("eleven numbers") << u"11/49"_qs << QString() << 0;
        QTest::newRow("more picked than drawn") << u"7/6"_qs << QString() << 0;
        QTest::newRow("six stars") << u"5/50+6/12"_qs << QString() << 0;
        QTest::newRow("drum of one number") << u"5/50+1/9-9"_qs << QString() << 0;
        QTest::newRow("no second count") << u"5/50+0/12"_qs << QString() << 0;
        // Six main numbers leave one ball of seven in the drum, so two bonus numbers cannot be
        // drawn from it.
        QTest::newRow("bonus past the drum") << u"6/7+bonus2"_qs << QString() << 0;
        QTest::newRow("words") << u"powerball"_qs << QString() << 0;
        QTest::newRow("three digits") << u"6/149"_qs << QString() << 0;
        QTest::newRow("nothing after the plus") << u"6/49+"_qs << QString() << 0;
        QTest::newRow("drum cut short") << u"6/49+1/0-"_qs << QString() << 0;
        QTest::newRow("bonus without a count") << u"6/59+bonus"_qs << QString() << 0;
        // A valid shape at the start is not enough: the whole text has to be a shape.
        QTest::newRow("text after the shape") << u"6/49 draws"_qs << QString() << 0;
    }
    void shapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, shape);
        QFETCH(int, kind);
        const Result<GameRules> rules = parseGameShape(text);
        // An empty expected shape marks a row that must be refused, so this one comparison covers
        // both outcomes.
        QCOMPARE(rules.ok(), !shape.isEmpty());
        if (!rules) {
            QVERIFY(!rules.failure().reason.isEmpty());
            // A refused text has no rules to look at, so the checks below are for accepted shapes
            // only.
            return;
        }
        // Compares the normalised text rather than the input: 5/69+1/26 must come back as
        // 5/69+1/1-26.
        QCOMPARE(eraShapeText(rules.value(), rules->currentEra()), shape);
        QCOMPARE(int(rules->second), kind);
        QVERIFY(!checkRules(rules.value()));
    }

    void rulesNoGameHas_data()
    {
        QTest::addColumn<GameRules>("rules");
        QTest::addColumn<QString>("reason");
        GameRules firstDated = shapeRules("6/49");
        firstDated.eras.front().from = QDate(2000, 1, 1);
        QTest::newRow("first era dated")
            << firstDated << u"The first era has a start date; it holds from the first draw."_qs;
        // ukLotto already has an era from this day, so this adds a third one with the same date.
        // Equal dates are refused as well as falling ones, since a draw of that day would have two
        // eras to choose from.
        GameRules sameDay = withEra(ukLotto(), QDate(2015, 10, 10), "6/59+bonus2");
        QTest::newRow("two eras from one day")
            << sameDay << u"The eras are not in date order: 2015-10-10 comes after 2015-10-10."_qs;
        GameRules noEras = shapeRules("6/49");
        noEras.eras.clear();
        QTest::newRow("no era") << noEras << u"The game has no rules (no era)."_qs;
        // The shape has no second pool at all, yet its era asks for one number from it.
        GameRules secondWithout = shapeRules("6/49");
        secondWithout.eras.front().secondCount = 1;
        QTest::newRow("second pool the game lacks")
            << secondWithout << u"the first era draws a second pool the game does not have."_qs;
        // A bonus comes out of the main drum and takes its range from there, so an era of such a
        // game must leave its own second range unset.
        GameRules bonusRange = shapeRules("6/49+bonus1");
        bonusRange.eras.front().secondHigh = 49;
        QTest::newRow("range for a bonus")
            << bonusRange
            << u"the first era gives a range to a second pool it does not draw from a drum of "
               "its own."_qs;
        // Only the first era may lack a date. The message counts eras from 1, so the added one is
        // era 2.
        GameRules undated = withEra(shapeRules("6/49"), QDate(), "6/59");
        QTest::newRow("later era undated") << undated << u"Era 2 has no valid start date."_qs;
        // One character over the limit, 101 in all, to pin the exact boundary.
        GameRules longName = shapeRules("5/69+1/26");
        longName.secondName = QString(MaxPoolNameLength + 1, QLatin1Char('P'));
        QTest::newRow("name too long")
            << longName << u"The second pool's name is longer than 100 characters."_qs;
    }
    void rulesNoGameHas()
    {
        QFETCH(GameRules, rules);
        QFETCH(QString, reason);
        const Status fault = checkRules(rules);
        QVERIFY(fault);
        QCOMPARE(fault->reason, reason);
        // Game::create must refuse the same rules, so that a Game cannot be made with rules that
        // checkRules faults.
        QVERIFY(!Game::create(rules).ok());
    }

    // A draw is checked against the era of its date, pool by pool.
    void drawsPerEra_data()
    {
        QTest::addColumn<GameRules>("rules");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QList<int>>("main");
        QTest::addColumn<QList<int>>("second");
        QTest::addColumn<QString>("reason"); // empty: valid
        // The last date tested under 6/49, and then the very day on which 6/59 begins, which shows
        // that an era includes its start date.
        const QDate before(2015, 10, 7);
        const QDate after(2015, 10, 10);
        QTest::newRow("59 after the change")
            << ukLotto() << after << QList<int>{59, 1, 2, 3, 4, 5} << QList<int>{6} << QString();
        QTest::newRow("59 before it") << ukLotto() << before << QList<int>{59, 1, 2, 3, 4, 5}
                                      << QList<int>{6} << u"59 is outside 1 to 49"_qs;
        // The bonus is held to the main range of the draw's own era, so 50 fails here although the
        // later era would allow it.
        QTest::newRow("bonus 50 before it") << ukLotto() << before << QList<int>{1, 2, 3, 4, 5, 6}
                                            << QList<int>{50} << u"Bonus 50 is outside 1 to 49"_qs;
        QTest::newRow("bonus among the main numbers")
            << ukLotto() << after << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{6}
            << u"Bonus 6 is also a main number"_qs;
        QTest::newRow("main number twice") << ukLotto() << after << QList<int>{1, 2, 3, 4, 5, 1}
                                           << QList<int>{7} << u"1 is drawn twice"_qs;
        QTest::newRow("five main numbers")
            << ukLotto() << after << QList<int>{1, 2, 3, 4, 5} << QList<int>{7}
            << u"5 main numbers where the rules of 2015-10-10 draw 6"_qs;
        QTest::newRow("no Superzahl before 1991")
            << germanLotto() << QDate(1980, 1, 5) << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{}
            << QString();
        // The date in the message is that of the draw: the era itself has none to show.
        QTest::newRow("a Superzahl before 1991")
            << germanLotto() << QDate(1980, 1, 5) << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{3}
            << u"1 Second numbers where the rules of 1980-01-05 draw 0"_qs;
        QTest::newRow("Superzahl 0") << germanLotto() << QDate(1991, 12, 7)
                                     << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{0} << QString();
        QTest::newRow("Superzahl 10")
            << germanLotto() << QDate(1991, 12, 7) << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{10}
            << u"Second 10 is outside 0 to 9"_qs;
        // The second pool's name is used in messages; the German rows, which set no name, read
        // "Second" instead.
        GameRules powerball = shapeRules("5/69+1/26");
        powerball.secondName = QStringLiteral("Powerball");
        QTest::newRow("a separate drum may repeat a main number")
            << powerball << after << QList<int>{5, 17, 22, 41, 60} << QList<int>{17} << QString();
        QTest::newRow("main number 0") << powerball << after << QList<int>{0, 17, 22, 41, 60}
                                       << QList<int>{9} << u"0 is outside 1 to 69"_qs;
        // QDate has no year 0, so this date is invalid, not merely too early.
        QTest::newRow("year 0") << powerball << QDate(0, 12, 31) << QList<int>{5, 17, 22, 41, 60}
                                << QList<int>{9} << u"the date is not one a game can hold"_qs;
        QTest::newRow("year 9999") << powerball << QDate(9999, 12, 31)
                                   << QList<int>{5, 17, 22, 41, 60} << QList<int>{9} << QString();
        QTest::newRow("year 10000")
            << powerball << QDate(10000, 1, 1) << QList<int>{5, 17, 22, 41, 60} << QList<int>{9}
            << u"the date is not one a game can hold"_qs;
    }
    void drawsPerEra()
    {
        // Ties the two day-number limits to the calendar dates that the year rows above rely on.
        QCOMPARE(QDate::fromJulianDay(FirstGameDay), QDate(1, 1, 1));
        QCOMPARE(QDate::fromJulianDay(LastGameDay), QDate(9999, 12, 31));
        QFETCH(GameRules, rules);
        QFETCH(QDate, date);
        QFETCH(QList<int>, main);
        QFETCH(QList<int>, second);
        QFETCH(QString, reason);
        // No fault is turned into an empty string, which is how a valid row states its expected
        // reason.
        const Status fault = checkDraw(rules, date, main, second);
        QCOMPARE(fault ? fault->reason : QString(), reason);

        Game game = Game::create(rules).value();
        // addDraw has to agree with checkDraw, and a refused draw must leave the game empty.
        QCOMPARE(!game.addDraw(date, main, second), reason.isEmpty());
        QCOMPARE(game.drawCount(), reason.isEmpty() ? 1 : 0);
    }

    // Draws stay in date order with their numbers as drawn; rules that
    // would leave a draw invalid are refused and change nothing.
    void historyKeepsOrderAndRules()
    {
        // The later draw is given first, so the date checks below also show that the fixture's
        // draws get sorted.
        Game game = fixtureGame(ukLotto(), {{QDate(2015, 10, 14), {59, 1, 2, 3, 4, 5}, {6}},
                                            {QDate(2015, 10, 7), {9, 8, 7, 6, 5, 4}, {3}}});
        QVERIFY(
            !game.addDraw(QDate(2015, 10, 10), QList<int>{10, 11, 12, 13, 14, 15}, QList<int>{16}));
        QCOMPARE(game.drawCount(), 3);
        QCOMPARE(game.date(0), QDate(2015, 10, 7));
        QCOMPARE(game.date(2), QDate(2015, 10, 14));
        const std::span<const quint8> first = game.mainNumbers(0);
        QCOMPARE(QList<int>(first.begin(), first.end()), (QList<int>{9, 8, 7, 6, 5, 4}));
        QCOMPARE(int(game.secondNumbers(2)[0]), 6);
        // Spans are half-open: era 0 holds only the draw at index 0, and era 1 holds indexes 1 and
        // 2, including the draw made on the day it starts.
        QCOMPARE(game.eraDraws(0), (DrawSpan{0, 1}));
        QCOMPARE(game.eraDraws(1), (DrawSpan{1, 3}));

        // Kept so that the refused change can be shown to leave the whole game equal to what it
        // was.
        const Game before = game;
        // A single 6/49 era now covers all three draws. Those of 7 and 10 October fit it, but 59
        // on 14 October does not; the message counts draws from 1, so index 2 is draw 3.
        const Status refused = game.setRules(shapeRules("6/49+bonus1"));
        QVERIFY(refused);
        QCOMPARE(refused->reason,
                 u"Draw 3 (2015-10-14) does not fit the new rules: 59 is outside 1 to 49."_qs);
        QVERIFY(game == before);

        // A wider second era keeps every draw, and the stride grows with it.
        QVERIFY(!game.setRules(withEra(ukLotto(), QDate(2016, 1, 1), "6/59+bonus2")));
        // Eight is six main plus two bonus numbers of the 2016 era, although the three draws are
        // all older and have one bonus each.
        QCOMPARE(game.stride(), 8);
        QCOMPARE(game.mainNumbers(2)[0], quint8(59));

        game.removeDraw(0);
        QCOMPARE(game.date(0), QDate(2015, 10, 10));
        // The new date is later than that of the other draw, so the replaced draw moves from index
        // 0 to index 1.
        QVERIFY(
            !game.replaceDraw(0, QDate(2015, 10, 21), QList<int>{1, 2, 3, 4, 5, 6}, QList<int>{7}));
        QCOMPARE(game.date(1), QDate(2015, 10, 21));
    }

    void periods_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("rangeHigh");
        // An invalid QDate leaves that end of the period open. The highest number is the widest of
        // the eras touched, 59 here.
        QTest::newRow("all draws") << QDate() << QDate() << 0 << 4 << 59;
        QTest::newRow("to a past date") << QDate() << QDate(2015, 10, 7) << 0 << 2 << 49;
        QTest::newRow("from a date") << QDate(2015, 10, 10) << QDate() << 2 << 4 << 59;
        QTest::newRow("between draws") << QDate(2015, 10, 4) << QDate(2015, 10, 8) << 1 << 2 << 49;
        // No draw falls in this period, yet it still has a range, because the range comes from the
        // rules and not from the draws.
        QTest::newRow("after the last") << QDate(2016, 1, 1) << QDate() << 4 << 4 << 59;
        // Reversed dates give an empty span at the first draw on or after the start, so the end
        // does not fall below the beginning.
        QTest::newRow("ends swapped") << QDate(2015, 10, 14) << QDate(2015, 10, 1) << 3 << 3 << 59;
    }
    void periods()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, first);
        QFETCH(int, end);
        QFETCH(int, rangeHigh);
        const Game game = fixtureGame(ukLotto(), {{QDate(2015, 10, 3), {1, 2, 3, 4, 5, 6}, {7}},
                                                  {QDate(2015, 10, 7), {1, 2, 3, 4, 5, 6}, {7}},
                                                  {QDate(2015, 10, 10), {1, 2, 3, 4, 5, 6}, {7}},
                                                  {QDate(2015, 10, 14), {1, 2, 3, 4, 5, 6}, {7}}});
        const Period period{from, to};
        QCOMPARE(periodDraws(game, period), (DrawSpan{first, end}));
        QCOMPARE(periodRange(game.rules(), period, Pool::Main), (NumberRange{1, rangeHigh}));
        QCOMPARE(periodDraws(game, Period::currentEra(game.rules())), (DrawSpan{2, 4}));
        QCOMPARE(periodDraws(game, Period::lastDraws(game, 3)), (DrawSpan{1, 4}));
        // Asking for more draws than the game has gives all four, and asking for none gives an
        // empty span at the end.
        QCOMPARE(periodDraws(game, Period::lastDraws(game, 9)), (DrawSpan{0, 4}));
        QCOMPARE(periodDraws(game, Period::lastDraws(game, 0)), (DrawSpan{4, 4}));
    }

    // An extract keeps the rules and eras and renumbers nothing: draws
    // first..last as they were.
    void extractKeepsTheGame()
    {
        const Game game =
            fixtureGame(ukLotto(), {{QDate(2015, 10, 3), {1, 2, 3, 4, 5, 6}, {7}},
                                    {QDate(2015, 10, 7), {11, 12, 13, 14, 15, 16}, {17}},
                                    {QDate(2015, 10, 10), {51, 52, 53, 54, 55, 56}, {57}}});
        // Both indexes are included, unlike in a DrawSpan, so 1 and 2 take two draws.
        const Result<Game> part = extractDraws(game, 1, 2);
        QVERIFY(part);
        QCOMPARE(part->rules(), game.rules());
        QCOMPARE(part->drawCount(), 2);
        QCOMPARE(part->date(0), QDate(2015, 10, 7));
        // Index 1 of the extract is index 2 of the game. Its bonus 57 is valid only under the
        // second era, so the eras have to come along.
        QCOMPARE(int(part->secondNumbers(1)[0]), 57);
        // The last valid index is 2, so 3 is refused rather than cut back; a reversed pair is
        // refused too.
        QVERIFY(!extractDraws(game, 2, 3));
        QVERIFY(!extractDraws(game, 2, 1));
    }
};

QTEST_GUILESS_MAIN(TestGameRules)
#include "tst_gamerules.moc"
