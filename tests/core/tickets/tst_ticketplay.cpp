#include "core/tickets/replay.h"
#include "core/tickets/ticketposting.h"

#include <QTest>

#include "testlocale.h"
#include "ticketfixtures.h"

Q_DECLARE_METATYPE(Period)

// What-if replays and posting tickets to the money sheet, over the star
// game of ticketfixtures.h.

namespace {

QStringList hitTexts(const Replay& replay)
{
    QStringList texts;
    for (const ReplayTier& t : replay.tiers)
        if (t.hits > 0)
            texts.append(QStringLiteral("%1 %2").arg(matchesKey(t.main, t.second)).arg(t.hits));
    return texts;
}

QStringList rowTexts(const MoneySheet& sheet)
{
    QStringList texts;
    for (int r = 1; r <= sheet.rowCount; ++r)
        texts.append(sheet.row(r).description + QLatin1Char('|') + amountText(sheet.row(r).cents));
    return texts;
}

const ReplayTier* tierOf(const Replay& replay, int main, int second)
{
    for (const ReplayTier& t : replay.tiers)
        if (t.main == main && t.second == second)
            return &t;
    return nullptr;
}

} // namespace

class TestTicketPlay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // 1 2 3 + 1 over the star game: 3+1 on the first draw, 1+1 on the
    // fourth; without a Star only the first draw's 3 main matches count.
    void replayCounts_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<bool>("tiers");
        QTest::addColumn<Period>("period");
        QTest::addColumn<QStringList>("hits");
        QTest::addColumn<int>("draws");
        QTest::newRow("without tiers")
            << "1 2 3 + 1" << false << Period() << QStringList{u"3+1 1"_qs, u"1+1 1"_qs} << 5;
        QTest::newRow("with tiers")
            << "1 2 3 + 1" << true << Period() << QStringList{u"3+1 1"_qs, u"1+1 1"_qs} << 5;
        QTest::newRow("main numbers alone")
            << "1 2 3" << false << Period() << QStringList{u"3+0 1"_qs} << 5;
        QTest::newRow("a period") << "1 2 3 + 1" << false
                                  << Period{QDate(2026, 1, 10), QDate(2026, 1, 17)}
                                  << QStringList{u"1+1 1"_qs} << 3;
        QTest::newRow("2 + 0 wins no tier, 1 + 1 does")
            << "1 2 7 + 3" << true << Period() << QStringList{u"3+0 1"_qs, u"1+1 1"_qs} << 5;
    }
    void replayCounts()
    {
        QFETCH(QString, set);
        QFETCH(bool, tiers);
        QFETCH(Period, period);
        QFETCH(QStringList, hits);
        QFETCH(int, draws);
        Game game = starGame();
        // Imported twice: the same draw again is not played again.
        QVERIFY(!game.addDraw(QDate(2026, 1, 3), std::vector<int>{1, 2, 3}, std::vector<int>{1}));
        const Result<Replay> replay = replaySets(game, parseTicketSets(set).value(), 200,
                                                 tiers ? starTiers() : PrizeTable(), period);
        QVERIFY2(replay, qPrintable(replay.failure().reason));
        QCOMPARE(hitTexts(replay.value()), hits);
        QCOMPARE(replay->draws, draws);
        QCOMPARE(replay->costCents, qint64(draws) * 200);
    }

    // Beside the hits, what the odds expect of the same draws: 3+1 is
    // 1 in 480 a draw, 1+1 is 63 in 480.
    void replayExpectations()
    {
        const Result<Replay> replay = replaySets(
            starGame(), {ticketSet({1, 2, 3}, {1}), ticketSet({4, 5, 6}, {3})}, 100, starTiers());
        QVERIFY(replay);
        const ReplayTier* top = tierOf(replay.value(), 3, 1);
        const ReplayTier* one = tierOf(replay.value(), 1, 1);
        QVERIFY(top && one);
        QCOMPARE(top->hits, 1);
        QVERIFY(qAbs(top->expectedHits - 10.0 / 480) < 1e-12);
        QVERIFY(qAbs(one->expectedHits - 10.0 * 63 / 480) < 1e-12);
        // A hit expected 1 time in 48 runs is a lucky one.
        QVERIFY(top->chanceOfAtLeast < 0.03);
        QCOMPARE(top->unknownPrizes, 1);
        QCOMPARE(one->hits, 2);
        QCOMPARE(replay->wonCents, qint64(100 + 1000 + 100));
        QCOMPARE(replay->costCents, qint64(5 * 2 * 100));
    }

    // Each era of the period plays the set by its own rules.
    void replayOverEras()
    {
        const Game game = handCountedGame(); // 3/9+1/0-4, then 3/12+2/0-5
        Result<Replay> replay = replaySets(game, {ticketSet({1, 2, 3})}, 0, {});
        QVERIFY(replay);
        QCOMPARE(hitTexts(replay.value()), QStringList{u"3+0 1"_qs});
        QVERIFY(qAbs(replay->tiers.front().expectedHits - (3.0 / 84 + 2.0 / 220)) < 1e-12);
        replay = replaySets(game, {ticketSet({1, 2, 10})}, 0, {});
        QCOMPARE(replay.failure().reason,
                 u"The set: 10 is outside 1 to 9. (the draws from 2026-01-03 on)"_qs);
        QVERIFY(replaySets(game, {ticketSet({1, 2, 10})}, 0, {}, Period{QDate(2026, 2, 1), {}}));
        // A drum not drawn yet in an era: its numbers wait for the era that does.
        GameRules late = withEra(shapeRules("3/9"), QDate(2026, 1, 10), "3/9+1/0-4");
        late.eras.front().secondCount = 0;
        late.second = SecondPool::SeparateDrum;
        const Game drumLater = fixtureGame(
            late, {{QDate(2026, 1, 3), {1, 2, 3}, {}}, {QDate(2026, 1, 10), {1, 2, 4}, {4}}});
        replay = replaySets(drumLater, {ticketSet({1, 2, 3}, {4})}, 0, {});
        QVERIFY2(replay, qPrintable(replay.failure().reason));
        QCOMPARE(hitTexts(replay.value()), (QStringList{u"3+0 1"_qs, u"2+1 1"_qs}));
        QCOMPARE(replaySets(game, {ticketSet({1, 2})}, 0, {}, Period{QDate(2026, 2, 1), {}})
                     .failure()
                     .reason,
                 u"The set has 2 main numbers; the game draws 3."_qs);
    }

    // The spend and the winnings become rows whose Sub Total is won less
    // spent; rows the user typed since the last Sub Total are closed first.
    void postingToTheSheet()
    {
        Game game = starGameWithTickets(true);
        TicketBook book = game.ticketBook();
        book.tickets[0].costCents = 150;
        game.setTicketBook(book);
        MoneySheet sheet;
        sheet.row(1) = SheetRow{u"Rent"_qs, -50000};
        calculateSheet(sheet);

        const SheetPosting posting = planPosting(game);
        QCOMPARE(posting.spentCents, qint64(900 + 400 + 100));
        QCOMPARE(posting.wonCents, qint64(1100));
        QCOMPARE(posting.unknownPrizes, 2);
        QVERIFY(!appendPosting(sheet, posting));
        QCOMPARE(rowTexts(sheet), (QStringList{
                                      u"Rent|-500.00"_qs,
                                      u"Sub Total|-500.00"_qs,
                                      u"Tickets 2026-01-07 to 2026-01-17|"_qs,
                                      u"Ticket 1: 3 draws, 2 sets|-9.00"_qs,
                                      u"Ticket 1: Three|10.00"_qs,
                                      u"Ticket 1: One + Star|1.00"_qs,
                                      u"Ticket 2: 2 draws, 1 set|-4.00"_qs,
                                      u"Ticket 2: Top on 2026-01-10|"_qs,
                                      u"Ticket 4: 1 draw, 1 set|-1.00"_qs,
                                      u"Ticket 4: Top on 2026-01-17|"_qs,
                                      u"Sub Total|-3.00"_qs,
                                  }));
        QCOMPARE(sheet.total, qint64(-50000 - 300));

        // Posted once: the same draws, or a re-import of them, post nothing.
        markPosted(game, posting);
        QVERIFY(planPosting(game).isEmpty());
        QVERIFY(!game.addDraw(QDate(2026, 1, 10), std::vector<int>{1, 2, 7}, std::vector<int>{2}));
        QVERIFY(planPosting(game).isEmpty());
        QCOMPARE(appendPosting(sheet, planPosting(game)), Status(Failure{Message::NothingToAdd}));

        // A new draw posts its own rows only.
        QVERIFY(!game.addDraw(QDate(2026, 1, 21), std::vector<int>{1, 2, 3}, std::vector<int>{4}));
        const SheetPosting next = planPosting(game);
        QCOMPARE(next.posted,
                 (std::vector<PostedDays>{{3, {qint32(QDate(2026, 1, 21).toJulianDay())}},
                                          {4, {qint32(QDate(2026, 1, 21).toJulianDay())}}}));
        QCOMPARE(next.wonCents, qint64(1000));
        QCOMPARE(next.spentCents, qint64(200));
        QCOMPARE(next.rows.back().description, u"Sub Total"_qs);
    }

    // A chosen period posts its draws; the rest stay to be posted later.
    void postingAPeriod()
    {
        Game game = starGameWithTickets(true);
        const SheetPosting first =
            planPosting(game, Period{QDate(2026, 1, 10), QDate(2026, 1, 10)});
        QCOMPARE(first.spentCents, qint64(2 * 100 + 200));
        markPosted(game, first);
        const SheetPosting rest = planPosting(game);
        QCOMPARE(rest.spentCents, qint64(2 * 2 * 100 + 200 + 100));
        QCOMPARE(rest.wonCents, qint64(1100));
    }

    // A posting on a sheet not saved yet is not planned twice, and counts
    // as kept only while its rows stand on the sheet together.
    void postingOnAnUnsavedSheet()
    {
        const Game game = starGameWithTickets(true);
        const Period tenth{QDate(2026, 1, 10), QDate(2026, 1, 10)};
        const SheetPosting first = planPosting(game, tenth);
        const std::vector<SheetPosting> onSheet{first};
        QCOMPARE(planPosting(game, Period::allDraws(), onSheet).spentCents,
                 planPosting(game).spentCents - first.spentCents);
        QVERIFY(planPosting(game, tenth, onSheet).isEmpty());

        MoneySheet sheet;
        sheet.row(1) = SheetRow{u"Rent"_qs, -50000};
        QVERIFY(!sheetHolds(sheet, first));
        QVERIFY(!appendPosting(sheet, first));
        QVERIFY(sheetHolds(sheet, first));
        sheet.row(3).description = u"Typed over"_qs;
        QVERIFY(!sheetHolds(sheet, first));
    }

    void postingNeedsRoom()
    {
        MoneySheet sheet;
        for (int r = 1; r <= 100; ++r)
            sheet.row(r) = SheetRow{QStringLiteral("Row %1").arg(r), 100};
        calculateSheet(sheet);
        const MoneySheet before = sheet;
        QCOMPARE(appendPosting(sheet, planPosting(starGameWithTickets(true))),
                 Status(Failure{Message::SheetRowLimit}));
        QVERIFY(sheet.rows == before.rows);
    }
};

QTEST_GUILESS_MAIN(TestTicketPlay)
#include "tst_ticketplay.moc"
