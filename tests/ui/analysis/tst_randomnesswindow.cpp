/*
 * Checks the randomness report window against figures computed directly by the core, and the heat
 * map's colour ramp by itself. The window tests build a Fixture around a generated game, drive the
 * window through its period chooser, pool chooser and buttons, then read back its models, summary
 * and report. Printing, exporting and messages end in recording test services, so a test can
 * inspect what reached them. The game must be in the state before the window is built on it.
 */
#include "core/common/appstate.h"
#include "core/game/gamerules.h"
#include "ui/analysis/pairheatmap.h"
#include "ui/analysis/randomnesswindow.h"
#include "ui/analysis/reporttablemodel.h"
#include "ui/widgets/periodchooser.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "gamefixtures.h"
#include "recordinghost.h"
#include "testlocale.h"
#include "testservices.h"

// The data tables carry a Pool through QTest::addColumn and QFETCH, which move values by way of
// Qt's meta-type system.
Q_DECLARE_METATYPE(Pool)

namespace {

// The window is built from the three members declared before it. Members are destroyed in reverse
// order, so the window goes first, while state, services and host still exist; keep it last.
struct Fixture {
    explicit Fixture(const char* shape, int draws = 300)
    {
        state.game = generatedGame(shapeRules(shape), draws, 17, QDate(2020, 1, 1));
        state.game.setTitle(QStringLiteral("Test game"));
        window = std::make_unique<RandomnessWindow>(state, t.services, host);
    }
    AppState state;
    TestServices t;
    RecordingHost host;
    std::unique_ptr<RandomnessWindow> window;
};

// Finds a row by the text in its first column and returns another cell of it, by default the value
// beside the name. A missing row gives a text naming it, so the failing comparison shows which
// figure was absent.
QString cell(const ReportTableModel* model, const QString& test, int column = 1)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == test)
            return model->index(r, column).data().toString();
    return QStringLiteral("<no row %1>").arg(test);
}

} // namespace

class TestRandomnessWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // Figures line up on the right, words and mixed texts on the left.
    void cellsAlignByWhatTheyHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("right");
        QTest::newRow("whole") << "12" << true;
        QTest::newRow("negative decimal") << "-0.25" << true;
        // A point may end a figure but not begin one: "3." goes right, while ".5" below goes left.
        QTest::newRow("trailing point") << "3." << true;
        QTest::newRow("word") << "Runs" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("minus alone") << "-" << false;
        QTest::newRow("leading point") << ".5" << false;
        QTest::newRow("figure and words") << "12 of 49" << false;
        QTest::newRow("inequality") << "< 0.001" << false;
    }
    void cellsAlignByWhatTheyHold()
    {
        QFETCH(QString, text);
        QFETCH(bool, right);
        ReportTableModel model;
        model.setTable({QStringLiteral("T"), {QStringLiteral("Cell")}, {{text}}});
        const auto alignment = Qt::Alignment(model.index(0, 0).data(Qt::TextAlignmentRole).toInt());
        // Masking out the one flag keeps the test independent of any vertical alignment combined
        // with it.
        QCOMPARE(bool(alignment & Qt::AlignRight), right);
    }

    // The figures are the core's for the chosen period and pool, and name
    // both; a pool chooser appears only where the game has two pools.
    void figuresFollowPeriodAndPool_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<Pool>("pool");
        QTest::newRow("6/49") << "6/49" << Pool::Main;
        QTest::newRow("Powerball main") << "5/69+1/26" << Pool::Main;
        QTest::newRow("Powerball second") << "5/69+1/26" << Pool::Second;
    }
    void figuresFollowPeriodAndPool()
    {
        QFETCH(QString, shape);
        QFETCH(Pool, pool);
        Fixture f(qPrintable(shape));
        RandomnessWindow& w = *f.window;
        // The tester stays attached while pool and period change below, so it also checks the
        // signals the model sends as its rows are replaced.
        QAbstractItemModelTester tester(w.figures());
        const bool twoPools = f.state.game.rules().hasSecondPool();
        // The chooser is null for a one-pool game. The dereference below is sound because the one
        // data row asking for the second pool uses a two-pool shape.
        QCOMPARE(w.poolChoice() != nullptr, twoPools);
        if (pool == Pool::Second)
            w.poolChoice()->setCurrentIndex(1);
        w.periodChooser()->setBetween(QDate(2020, 6, 1), QDate(2021, 6, 1));
        const Period period{QDate(2020, 6, 1), QDate(2021, 6, 1)};
        const RandomnessReport expected = analyseRandomness(f.state.game, pool, period).value();

        QCOMPARE(cell(w.figures(), QStringLiteral("Draws tested")),
                 QString::number(expected.tested.draws));
        // Comparing texts pins the number formats too: four decimals here, six significant digits
        // for the p-value.
        QCOMPARE(cell(w.figures(), QStringLiteral("Chi-square (corrected)")),
                 QString::number(expected.counts.corrected, 'f', 4));
        QCOMPARE(cell(w.figures(), QStringLiteral("p-value")),
                 QString::number(expected.counts.p, 'g', 6));
        QCOMPARE(w.summary(), expected.summary);
        QVERIFY(w.report());
        QCOMPARE(w.report()->context.pool, pool == Pool::Main
                                               ? QStringLiteral("main")
                                               : secondPoolName(f.state.game.rules()));
        QCOMPARE(w.report()->context.period, QStringLiteral("2020-06-01 to 2021-06-01"));
        // The second pool of 5/69+1/26 draws one number, which forms no pair, so its map is
        // untestable and its pair list empty.
        QCOMPARE(w.heatMap()->pairs().testable, pool == Pool::Main);
        QCOMPARE(w.heatMap()->pairs().matrix, expected.pairs.matrix);
        QCOMPARE(w.pairs()->rowCount(), pool == Pool::Main ? 2 * ListedPairs : 0);
    }

    // A choice without draws says why, empties the tables, and leaves
    // nothing to print or export.
    void periodWithoutDrawsLeavesNothingToPrint()
    {
        Fixture f("6/49");
        RandomnessWindow& w = *f.window;
        // The start lies a year after the end, so no draw can fall within the period.
        w.periodChooser()->setBetween(QDate(2021, 1, 1), QDate(2020, 1, 1));
        QVERIFY(!w.report());
        QVERIFY(!w.summary().isEmpty());
        QCOMPARE(w.figures()->rowCount(), 0);
        QVERIFY(!w.heatMap()->pairs().testable);
        w.button("PrintRandomness")->click();
        w.button("CsvRandomness")->click();
        // Each of the two clicks gives one message, number 1 both times, and neither gets as far
        // as the printer or the file chooser.
        QCOMPARE(f.t.prompter.messageNumbers(), QList<int>({1, 1}));
        QVERIFY(f.t.printer.printouts.isEmpty());
        QVERIFY(f.t.files.pathRequests.isEmpty());

        // Back to all draws, the figures return.
        w.periodChooser()->setChoice(PeriodChooser::Choice::AllDraws);
        QVERIFY(w.report());
        // 300 is the Fixture's default number of draws.
        QCOMPARE(cell(w.figures(), QStringLiteral("Draws tested")), QStringLiteral("300"));
    }

    void printsAndExportsWhatShows()
    {
        Fixture f("6/49");
        RandomnessWindow& w = *f.window;
        w.periodChooser()->setChoice(PeriodChooser::Choice::AllDraws);
        w.button("PrintRandomness")->click();
        QCOMPARE(f.t.printer.printouts.size(), 1);
        const QStringList lines = f.t.printer.printouts.first().lines();
        // The printout is compared as indented lines: title, pool and period come first, in that
        // order.
        QCOMPARE(lines.mid(0, 3), QStringList({QStringLiteral("    Randomness - Test game"),
                                               QStringLiteral("    Pool: main"),
                                               QStringLiteral("    Period: all draws")}));
        QVERIFY(lines.contains(QStringLiteral("    ") + w.summary()));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.csv"));
        // One path is supplied for two exports: the first click uses it, and the second is
        // answered as a cancelled choice.
        f.t.files.paths = {path};
        w.button("CsvRandomness")->click();
        QCOMPARE(f.t.files.pathRequests.size(), 1);
        QCOMPARE(f.t.files.pathRequests.first().action, FileAction::Save);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is compared whole with the text made from the same report, so a difference in
        // any line shows.
        QCOMPARE(QString::fromUtf8(file.readAll()), honestCsv(*w.report()));

        // Cancelled: nothing written, nothing said.
        w.button("CsvRandomness")->click();
        QVERIFY(f.t.prompter.messages.isEmpty());
    }

    // The ramp meets the palette's base at chance and moves apart from it
    // both ways, on a light base and a dark one.
    void heatColoursReadOnLightAndDark_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::newRow("light") << QColor(Qt::white);
        QTest::newRow("dark") << QColor(30, 30, 30);
    }
    void heatColoursReadOnLightAndDark()
    {
        QFETCH(QColor, base);
        QCOMPARE(heatColour(0, base).rgb(), base.rgb());
        const QColor more = heatColour(3, base);
        const QColor fewer = heatColour(-3, base);
        QVERIFY(more.red() > more.blue() && fewer.blue() > fewer.red());
        // The ramp stops growing by 3: a value of 9 gives the same colour.
        QCOMPARE(heatColour(9, base).rgb(), more.rgb());
        // Sums the differences of the three channels. White against the dark base gives 3 * 225 =
        // 675, which puts the 150 asked for below in scale.
        const auto distance = [&](const QColor& c) {
            return std::abs(c.red() - base.red()) + std::abs(c.green() - base.green()) +
                   std::abs(c.blue() - base.blue());
        };
        QVERIFY(distance(heatColour(1, base)) < distance(more));
        QVERIFY(distance(more) > 150 && distance(fewer) > 150);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestRandomnessWindow)
#include "tst_randomnesswindow.moc"
