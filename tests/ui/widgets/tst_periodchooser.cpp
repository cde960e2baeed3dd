#include "core/game/game.h"
#include "ui/widgets/periodchooser.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QTest>

#include "testlocale.h"

namespace {

// UK-Lotto shaped: 6/49, then 6/59 from 2015-10-10; four draws.
Game twoEraGame()
{
    GameRules rules;
    rules.title = QStringLiteral("Two eras");
    rules.eras = {Era{QDate(), 6, 49, 0, 0, 0}, Era{QDate(2015, 10, 10), 6, 59, 0, 0, 0}};
    Game game = Game::create(rules).value();
    const QList<QDate> dates = {QDate(2015, 9, 30), QDate(2015, 10, 3), QDate(2015, 10, 10),
                                QDate(2015, 10, 14)};
    for (const QDate d : dates) {
        const int main[] = {1, 2, 3, 4, 5, d.day() % 40 + 6};
        if (game.addDraw(d, main))
            qFatal("fixture draw refused");
    }
    return game;
}

} // namespace

class TestPeriodChooser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void choices()
    {
        const Game game = twoEraGame();
        PeriodChooser chooser;
        chooser.setGame(game);
        QSignalSpy changed(&chooser, &PeriodChooser::periodChanged);
        // The current era is the default.
        QCOMPARE(chooser.period(), Period::currentEra(game.rules()));
        QCOMPARE(periodDraws(game, chooser.period()).size(), 2);
        QCOMPARE(chooser.periodText(), QStringLiteral("current era (from 2015-10-10)"));

        chooser.setChoice(PeriodChooser::Choice::AllDraws);
        QCOMPARE(chooser.period(), Period::allDraws());
        QCOMPARE(periodDraws(game, chooser.period()).size(), 4);
        QCOMPARE(changed.count(), 1);

        // As of a past date; an end at the last draw stays open.
        chooser.setBetween(QDate(), QDate(2015, 10, 3));
        QCOMPARE(chooser.period(), Period::asOf(QDate(2015, 10, 3)));
        QCOMPARE(periodDraws(game, chooser.period()).size(), 2);
        QCOMPARE(chooser.periodText(), QStringLiteral("first draw to 2015-10-03"));
        chooser.setBetween(QDate(2015, 10, 3), QDate());
        QCOMPARE(chooser.period(), (Period{QDate(2015, 10, 3), QDate()}));
        QVERIFY(chooser.findChild<QDateEdit*>(QStringLiteral("PeriodFrom"))->isVisibleTo(&chooser));
    }
};

QTEST_MAIN(TestPeriodChooser)
#include "tst_periodchooser.moc"
