#include "core/history/historyappend.h"

#include "gamefixtures.h"

#include <QTest>

namespace {

GameRules powerballShape()
{
    GameRules rules;
    rules.second = SecondPool::SeparateDrum;
    rules.secondName = QStringLiteral("Powerball");
    rules.eras = {Era{QDate(), 5, 69, 1, 1, 26}};
    return rules;
}

const QDate Jan3(2026, 1, 3);

} // namespace

class TestHistoryAppend : public QObject {
    Q_OBJECT
private slots:
    // A longer copy of the same history adds only what is new; a date the
    // game holds with other numbers keeps the game's draw.
    void addsOnlyNewDates()
    {
        const Game current =
            fixtureGame(powerballShape(),
                        {{Jan3, {1, 2, 3, 4, 5}, {6}}, {Jan3.addDays(7), {7, 8, 9, 10, 11}, {12}}});
        const Game imported =
            fixtureGame(powerballShape(), {{Jan3, {1, 2, 3, 4, 5}, {6}},
                                           {Jan3.addDays(7), {7, 8, 9, 10, 11}, {13}},
                                           {Jan3.addDays(14), {20, 30, 40, 50, 69}, {26}},
                                           {Jan3.addDays(21), {21, 31, 41, 51, 61}, {1}}});
        const HistoryAppend out = appendHistory(current, imported, 3);
        QVERIFY(out.ok());
        QCOMPARE(out.added, 1);
        QCOMPARE(out.skipped, 1);
        QCOMPARE(out.conflicts,
                 QStringList{QStringLiteral("2026-01-10 reads 7 8 9 10 11 + 13; the game has 7 8 "
                                            "9 10 11 + 12 (kept)")});
        QCOMPARE(out.overLimit, 1);
        QCOMPARE(out.game.drawCount(), 3);
        QCOMPARE(int(out.game.secondNumbers(1)[0]), 12);
        QCOMPARE(int(out.game.secondNumbers(2)[0]), 26);
        QCOMPARE(out.plan(), QStringLiteral("Import will add 1 draw; 1 draw already in the game "
                                            "will be skipped; 1 draw conflicts with the game and "
                                            "will be left out; 1 draw beyond the 3 the file "
                                            "holds will be left out"));
    }

    void refusesAnotherShape()
    {
        const Game current = fixtureGame(powerballShape(), {{Jan3, {1, 2, 3, 4, 5}, {6}}});
        GameRules sixFortyNine;
        const Game imported =
            fixtureGame(sixFortyNine, {{Jan3.addDays(7), {1, 2, 3, 4, 5, 6}, {}}});
        const HistoryAppend out = appendHistory(current, imported, MaxGameDraws);
        QVERIFY(!out.ok());
        QCOMPARE(out.failure,
                 QStringLiteral("The game draws 5/69+1/1-26; the history draws 6/49."));
        QCOMPARE(out.game, current);
    }

    // The game's own eras judge the draws added: a draw of its first era
    // above that era's range is left out with the reason.
    void theGamesErasJudge()
    {
        GameRules rules = powerballShape();
        rules.eras = {Era{QDate(), 5, 59, 1, 1, 26}, Era{QDate(2025, 1, 1), 5, 69, 1, 1, 26}};
        const Game current = fixtureGame(rules, {{Jan3, {1, 2, 3, 4, 5}, {6}}});
        const Game imported =
            fixtureGame(powerballShape(), {{QDate(2024, 6, 1), {1, 2, 3, 4, 65}, {6}},
                                           {QDate(2024, 6, 8), {1, 2, 3, 4, 59}, {6}}});
        const HistoryAppend out = appendHistory(current, imported, MaxGameDraws);
        QCOMPARE(out.added, 1);
        QCOMPARE(out.refused.size(), 1);
        QVERIFY2(out.refused.front().startsWith(QStringLiteral("2024-06-01 1 2 3 4 65 + 6: ")),
                 qPrintable(out.refused.front()));
    }

    // The ways out offered are those that make the game fit.
    void databaseMisfitNamesTheWaysOut_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("twoEras");
        QTest::addColumn<QString>("advice");
        QTest::newRow("fits") << u"6/49"_qs << false << QString();
        QTest::newRow("a bonus") << u"6/49+bonus1"_qs << false
                                 << u"Keep it as a .drawwise game file to keep it whole, or leave "
                                    "the second pool out."_qs;
        QTest::newRow("a bonus over two eras")
            << u"6/49+bonus1"_qs << true
            << u"Keep it as a .drawwise game file to keep it whole, or leave the second pool "
               "out, or read one set of rules."_qs;
        // Leaving the Powerball out still leaves numbers to 69.
        QTest::newRow("a range over 60")
            << u"5/69+1/26"_qs << false << u"Keep it as a .drawwise game file to keep it whole."_qs;
    }
    void databaseMisfitNamesTheWaysOut()
    {
        QFETCH(QString, shape);
        QFETCH(bool, twoEras);
        QFETCH(QString, advice);
        GameRules rules = parseGameShape(shape).value();
        if (twoEras) {
            Era later = rules.eras.front();
            later.from = QDate(2020, 1, 1);
            rules.eras.push_back(later);
        }
        const QString misfit = databaseMisfit(fixtureGame(rules, {}));
        if (advice.isEmpty()) {
            QCOMPARE(misfit, QString());
            return;
        }
        QVERIFY2(misfit.startsWith(u"The game does not fit a .LTO database: "_qs),
                 qPrintable(misfit));
        QVERIFY2(misfit.endsWith(advice), qPrintable(misfit));
    }
};

QTEST_MAIN(TestHistoryAppend)
#include "tst_historyappend.moc"
