#include "core/common/appstate.h"
#include "ui/analysis/backtestwindow.h"
#include "ui/analysis/reporttablemodel.h"
#include "ui/analysis/runningmeanchart.h"
#include "ui/widgets/periodchooser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "gamefixtures.h"
#include "recordinghost.h"
#include "testlocale.h"
#include "testservices.h"

Q_DECLARE_METATYPE(StrategyKind)

namespace {

struct Fixture {
    explicit Fixture(const char* shape, int draws = 200)
    {
        state.game = generatedGame(shapeRules(shape), draws, 23, QDate(2020, 1, 1));
        state.game.setTitle(QStringLiteral("Test game"));
        window = std::make_unique<BacktestWindow>(state, t.services, host);
        window->periodChooser()->setChoice(PeriodChooser::Choice::AllDraws);
    }
    void choose(StrategyKind kind)
    {
        window->strategyChoice()->setCurrentIndex(window->strategyChoice()->findData(int(kind)));
    }
    // Runs the replay and waits for its end.
    bool run()
    {
        QSignalSpy ended(window.get(), &BacktestWindow::replayEnded);
        window->button("RunBacktest")->click();
        return ended.count() > 0 || ended.wait(20000);
    }
    AppState state;
    TestServices t;
    RecordingHost host;
    std::unique_ptr<BacktestWindow> window;
};

QString value(const ReportTableModel* model, const QString& figure)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == figure)
            return model->index(r, 1).data().toString();
    return QStringLiteral("<no row %1>").arg(figure);
}

} // namespace

class TestBacktestWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // What the window shows is the core's replay of the request its
    // controls make, seed and period named; the same seed gives the same
    // figures again.
    void runShowsTheReplayOfTheRequest_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<StrategyKind>("kind");
        QTest::newRow("random 6/49") << "6/49" << StrategyKind::Random;
        QTest::newRow("hot 6/49") << "6/49" << StrategyKind::Hot;
        QTest::newRow("band Powerball") << "5/69+1/26" << StrategyKind::Band;
        QTest::newRow("due Powerball") << "5/69+1/26" << StrategyKind::Due;
    }
    void runShowsTheReplayOfTheRequest()
    {
        QFETCH(QString, shape);
        QFETCH(StrategyKind, kind);
        Fixture f(qPrintable(shape));
        BacktestWindow& w = *f.window;
        f.choose(kind);
        w.lookbackBox()->setValue(20);
        w.setsBox()->setValue(7);
        w.seedBox()->setText(QStringLiteral("1234"));
        QVERIFY(f.run());
        QVERIFY2(f.t.prompter.plain.isEmpty(),
                 qPrintable(f.t.prompter.plain.join(QLatin1Char('\n'))));

        const BacktestRequest asked = w.request().value();
        QCOMPARE(asked.strategy.kind, kind);
        QCOMPARE(asked.seed, quint64(1234));
        const BacktestResult expected = runBacktest(f.state.game, asked).value();
        QCOMPARE(w.summary(), expected.summary);
        QCOMPARE(value(w.figures(), QStringLiteral("Seed")), QStringLiteral("1234"));
        QCOMPARE(value(w.figures(), QStringLiteral("Mean matches a set")),
                 QString::number(expected.mean, 'f', 4));
        QCOMPARE(value(w.figures(), QStringLiteral("Draws replayed")),
                 QString::number(expected.draws));
        QCOMPARE(w.tiers()->rowCount(), int(expected.levels.size()));
        QCOMPARE(w.chart()->points().size(), expected.running.size());
        QCOMPARE(w.report()->context.period, QStringLiteral("all draws"));
        QCOMPARE(w.report()->context.pool, QStringLiteral("main"));
        QVERIFY(w.button("RunBacktest")->isEnabled());
        QVERIFY(!w.button("CancelBacktest")->isEnabled());

        const QString mean = value(w.figures(), QStringLiteral("Mean matches a set"));
        QVERIFY(f.run());
        QCOMPARE(value(w.figures(), QStringLiteral("Mean matches a set")), mean);
    }

    // Only the boxes the chosen strategy reads take input.
    void controlsFollowTheStrategy_data()
    {
        QTest::addColumn<StrategyKind>("kind");
        QTest::addColumn<bool>("lookback");
        QTest::addColumn<bool>("band");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("random") << StrategyKind::Random << false << false << false;
        QTest::newRow("cold") << StrategyKind::Cold << true << false << false;
        QTest::newRow("band") << StrategyKind::Band << false << true << false;
        QTest::newRow("fixed") << StrategyKind::Fixed << false << false << true;
    }
    void controlsFollowTheStrategy()
    {
        QFETCH(StrategyKind, kind);
        QFETCH(bool, lookback);
        QFETCH(bool, band);
        QFETCH(bool, fixed);
        Fixture f("6/49", 20);
        f.choose(kind);
        QCOMPARE(f.window->lookbackBox()->isEnabled(), lookback);
        QCOMPARE(f.window->bandFromBox()->isEnabled(), band);
        QCOMPARE(f.window->bandToBox()->isEnabled(), band);
        QCOMPARE(f.window->fixedSetBox()->isEnabled(), fixed);
    }

    // Refusals are told and leave the last result in place; the printout
    // and CSV have nothing before a first replay.
    void refusalsAreTold_data()
    {
        QTest::addColumn<StrategyKind>("kind");
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("lookback");
        QTest::addColumn<QString>("seed");
        QTest::newRow("set unreadable") << StrategyKind::Fixed << "1 2 x" << 1 << "5";
        QTest::newRow("set of five") << StrategyKind::Fixed << "1 2 3 4 5" << 1 << "5";
        QTest::newRow("set out of range") << StrategyKind::Fixed << "1 2 3 4 5 50" << 1 << "5";
        QTest::newRow("lookback past the draws") << StrategyKind::Hot << "" << 500 << "5";
        QTest::newRow("no seed") << StrategyKind::Random << "" << 1 << "";
    }
    void refusalsAreTold()
    {
        QFETCH(StrategyKind, kind);
        QFETCH(QString, set);
        QFETCH(int, lookback);
        QFETCH(QString, seed);
        Fixture f("6/49", 40);
        BacktestWindow& w = *f.window;
        w.button("PrintBacktest")->click();
        w.button("CsvBacktest")->click();
        QCOMPARE(f.t.prompter.messageNumbers(), QList<int>({1, 1}));
        f.choose(kind);
        w.fixedSetBox()->setText(set);
        w.lookbackBox()->setValue(lookback);
        w.seedBox()->setText(seed);
        QSignalSpy ended(&w, &BacktestWindow::replayEnded);
        w.button("RunBacktest")->click();
        if (w.running())
            QVERIFY(ended.wait(20000));
        QCOMPARE(f.t.prompter.plain.size(), 1);
        QVERIFY(!w.report());
        QVERIFY(w.button("RunBacktest")->isEnabled());
    }

    // The seed box takes plain digits only, so what shows is what is read.
    void seedTakesPlainDigits()
    {
        Fixture f("6/49", 40);
        QLineEdit* seed = f.window->seedBox();
        seed->clear();
        QTest::keyClicks(seed, QStringLiteral("12a-. 4"));
        QCOMPARE(seed->text(), QStringLiteral("124"));
    }

    void cancelStopsTheReplay()
    {
        Fixture f("6/49", 3000);
        BacktestWindow& w = *f.window;
        w.setsBox()->setValue(MaxBacktestSets);
        QSignalSpy ended(&w, &BacktestWindow::replayEnded);
        w.button("RunBacktest")->click();
        QVERIFY(w.running());
        QVERIFY(!w.button("RunBacktest")->isEnabled());
        w.button("CancelBacktest")->click();
        QVERIFY(ended.wait(20000));
        QCOMPARE(w.summary(), QStringLiteral("Replay cancelled."));
        QVERIFY(!w.report());
        QVERIFY(f.t.prompter.plain.isEmpty());
    }

    void printsWhatShows()
    {
        Fixture f("5/69+1/26", 60);
        BacktestWindow& w = *f.window;
        w.seedBox()->setText(QStringLiteral("77"));
        QVERIFY(f.run());
        w.button("PrintBacktest")->click();
        QCOMPARE(f.t.printer.printouts.size(), 1);
        const QStringList lines = f.t.printer.printouts.first().lines();
        QCOMPARE(lines.mid(0, 3), QStringList({QStringLiteral("    Backtest - Test game"),
                                               QStringLiteral("    Pool: main"),
                                               QStringLiteral("    Period: all draws")}));
        QVERIFY(lines.contains(QStringLiteral("    ") + w.summary()));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
            return line.simplified() == QStringLiteral("Seed 77");
        }));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
            return line.simplified().startsWith(QStringLiteral("5 + 1 "));
        }));
    }
};

QTEST_MAIN(TestBacktestWindow)
#include "tst_backtestwindow.moc"
