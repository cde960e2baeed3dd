/*
 * Drives the number graph window through its buttons and choosers and checks what it shows, stores
 * and prints. A game goes into an AppState first, then a GraphWindow is built over that state with
 * test services and a recording host. Clicks go in by object name, and the results are read back
 * from the chart's series and style, the button captions and the state. The state is the shared
 * part: the window writes its statistic, sort order and period there, and a window opened later
 * picks the period up. The game and the scripted answers therefore have to be in place before the
 * window or the click that uses them.
 */
#include "core/common/appstate.h"
#include "ui/analysis/barchart.h"
#include "ui/analysis/graphwindow.h"
#include "ui/widgets/periodchooser.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <numeric>

#include "chartimage.h"
#include "drawsfixture.h"
#include "focuschain.h"
#include "gamefixtures.h"
#include "layoutcheck.h"
#include "recordinghost.h"
#include "testlocale.h"
#include "testservices.h"

using namespace Qt::StringLiterals;

namespace {

// TopNumber 9; 5 drawn in the older record, 9 in the latest.
void fill(AppState& state)
{
    DrawDatabase db = drawsFixture(9, 1, {{5}, {9}}, QDate(2026, 1, 1));
    // The game's title ends the chart's title, as in "No. times drawn in 2 draws, all draws.
    // Nine", so the expected titles below depend on it.
    db.title = u"Nine"_s;
    putDatabase(state, db);
}

// A lottery of numbers 1 to `top`, each drawn now and then.
void fillTop(AppState& state, int top)
{
    // Repeats in a draw of a small range make the game lenient.
    DrawDatabase db = drawsFixture(
        top, 6,
        generatedDraws(40, 6, [top](int r, int i) { return ((r - 1) * 7 + i * 11) % top + 1; }),
        QDate(2026, 1, 3), 7);
    db.title = u"Lotto"_s;
    putDatabase(state, db);
}

// Chart labels are plain text without padding, so {1, 2} becomes "1", "2" for an exact comparison.
QStringList numbers(std::initializer_list<int> list)
{
    QStringList out;
    for (int n : list)
        out.append(QString::number(n));
    return out;
}

} // namespace

// Each test builds its own state, services, host and window, so nothing carries over between tests
// or rows. A slot ending in _data supplies the rows for the slot of the same name without that
// ending.
class TestGraphWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, so the locale is fixed before a window
    // formats any text.
    void initTestCase() { fixTestLocale(); }

    void opens()
    {
        AppState state;
        fill(state);
        // Starts from the other statistic, so the check for TimesDrawn below proves that opening
        // the window sets it.
        state.countMode = CountMode::DrawsSince;
        TestServices t;
        RecordingHost host;
        GraphWindow graph(state, t.services, host);
        QCOMPARE(host.captions, QStringList{u"Lottery Graph"_s});
        QCOMPARE(state.countMode, CountMode::TimesDrawn);
        // A caption names the view that a click would bring, not the one on show: the window opens
        // with times drawn, in number order and 2-D, so the buttons offer the opposite of each.
        QCOMPARE(graph.button("GWhichCnt")->text(), u"Since &Last Drawn"_s);
        QCOMPARE(graph.button("ChngView")->text(), u"&Show Sorted"_s);
        QCOMPARE(graph.button("TwoDBut")->text(), u"&ThreeD Graph"_s);
        QCOMPARE(graph.button("Printer3")->text(), u"To &Printer"_s);
        QCOMPARE(graph.button("ExitGrp")->text(), u"E&xit to Menu"_s);
        QCOMPARE(graph.chart()->objectName(), u"LotoGraph"_s);
        QCOMPARE(graph.chart()->series().labels, numbers({1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // One value per number in number order: only 5 and 9 were drawn, once each.
        QCOMPARE(graph.chart()->series().values, (QList<int>{0, 0, 0, 0, 1, 0, 0, 0, 1}));
        QVERIFY(!graph.chart()->chartStyle().threeD);
    }

    // handCountedGame: its current era from 2026-02-01 draws 3/12 and two
    // stars of 0-5; the first era 3/9 and one star of 0-4.
    void poolAndPeriod_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("choice"); // PeriodChooser::Choice; Between: January 10-17
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<QString>("title");
        // Rows carry the enums as ints and the test casts them back. The pool's int also serves as
        // its index in the pool combo box, so the order of the entries there has to follow the
        // enum.
        const int main = int(Pool::Main);
        const int star = int(Pool::Second);
        const int era = int(PeriodChooser::Choice::CurrentEra);
        const int all = int(PeriodChooser::Choice::AllDraws);
        const int between = int(PeriodChooser::Choice::Between);
        // A bar for each number of 1 to 12; two draws of three numbers give 6 in all.
        QTest::addRow("main, current era")
            << main << era << 12 << 6
            << u"Main numbers: No. times drawn in 2 draws, current era (from 2026-02-01). Mini"_s;
        // The stars start at 0, so the range 0 to 5 needs 6 bars, and two draws of two stars give
        // 4.
        QTest::addRow("stars, current era")
            << star << era << 6 << 4
            << u"Star: No. times drawn in 2 draws, current era (from 2026-02-01). Mini"_s;
        // All draws mix both eras: the bars follow the wider star range, 0 to 5, and the total is
        // 3 draws of one star plus 2 draws of two, 7.
        QTest::addRow("stars, all draws")
            << star << all << 6 << 7 << u"Star: No. times drawn in 5 draws, all draws. Mini"_s;
        // Both dates lie in the first era, so its range of 9 sets the bars, not the 12 of the
        // current one. Two draws of three numbers give 6.
        QTest::addRow("main, between dates")
            << main << between << 9 << 6
            << u"Main numbers: No. times drawn in 2 draws, 2026-01-10 to 2026-01-17. Mini"_s;
    }
    void poolAndPeriod()
    {
        QFETCH(int, pool);
        QFETCH(int, choice);
        QFETCH(int, bars);
        QFETCH(int, drawn);
        QFETCH(QString, title);
        AppState state;
        state.game = handCountedGame();
        TestServices t;
        RecordingHost host;
        GraphWindow graph(state, t.services, host);
        QComboBox* pools = graph.poolChoice();
        // The window is not shown in this test, so isVisible() would be false; isVisibleTo() tells
        // whether the box would appear along with the window.
        QVERIFY(pools->isVisibleTo(&graph));
        QCOMPARE(pools->count(), 2);
        QCOMPARE(pools->itemText(1), u"Star"_s);
        pools->setCurrentIndex(pool);
        if (PeriodChooser::Choice(choice) == PeriodChooser::Choice::Between)
            graph.periodChooser()->setBetween(QDate(2026, 1, 10), QDate(2026, 1, 17));
        else
            graph.periodChooser()->setChoice(PeriodChooser::Choice(choice));
        const BarSeries series = graph.chart()->series();
        QCOMPARE(series.title, title);
        QCOMPARE(series.labels.size(), bars);
        // Every drawn number adds one to its bar, so the sum of the bars is the numbers drawn in
        // the period. It catches a draw left out or counted twice without listing each bar.
        QCOMPARE(std::accumulate(series.values.begin(), series.values.end(), 0), drawn);
        // The choice holds for the next analysis; the current era stays unset.
        QCOMPARE(state.period.has_value(),
                 PeriodChooser::Choice(choice) != PeriodChooser::Choice::CurrentEra);
        // A second window over the same state has only state.period to learn the choice from. An
        // unset period has to come up as the current era, otherwise the first two rows would fail
        // here.
        GraphWindow next(state, t.services, host);
        QCOMPARE(next.periodChooser()->choice(), PeriodChooser::Choice(choice));
    }

    // A game without draws still gets its full set of bars, here 1 to 49 and all zero, and a title
    // that counts 0 draws.
    void opensWithoutRecords()
    {
        AppState state;
        state.game.setTitle(u"New"_s);
        TestServices t;
        RecordingHost host;
        GraphWindow graph(state, t.services, host);
        const BarSeries& series = graph.chart()->series();
        QCOMPARE(series.title, u"No. times drawn in 0 draws, all draws. New"_s);
        QCOMPARE(series.values, QList<int>(49, 0));
        QCOMPARE(series.labels.last(), u"49"_s);
    }

    // S = ChngView, W = GWhichCnt, T = TwoDBut.
    void views_data()
    {
        // Each row gives the clicks made from the opening view and the view they must lead to.
        // Captions are listed in the order W, S, T.
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("threeD");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        const QStringList inOrder = numbers({1, 2, 3, 4, 5, 6, 7, 8, 9});
        // The two drawn numbers lead. The seven undrawn ones tie, and ties do not simply fall back
        // to number order: 2 stands before 1. The exact order is part of the check.
        const QStringList timesSorted = numbers({5, 9, 2, 1, 3, 4, 6, 7, 8});
        // The longest wait comes first: the numbers not drawn at all, then 5 from the older draw,
        // and 9 from the latest draw last.
        const QStringList sinceSorted = numbers({1, 2, 3, 4, 6, 7, 8, 5, 9});
        const QString times = u"No. times drawn in 2 draws, all draws. Nine"_s;
        const QString since = u"No. draws since drawn/not drawn in 2 draws, all draws. Nine"_s;
        const auto caps = [](const char* w, const char* s, const char* t) {
            return QStringList{QString::fromLatin1(w), QString::fromLatin1(s),
                               QString::fromLatin1(t)};
        };
        QTest::addRow("times, number order, 2-D")
            << QString() << inOrder << false << times
            << caps("Since &Last Drawn", "&Show Sorted", "&ThreeD Graph");
        QTest::addRow("times, number order, 3-D")
            << u"T"_s << inOrder << true << times
            << caps("Since &Last Drawn", "&Show Sorted", "&TwoD Graph");
        QTest::addRow("times, sorted, 2-D")
            << u"S"_s << timesSorted << false << times
            << caps("Since &Last Drawn", "&Show Unsorted", "&ThreeD Graph");
        QTest::addRow("times, sorted, 3-D")
            << u"ST"_s << timesSorted << true << times
            << caps("Since &Last Drawn", "&Show Unsorted", "&TwoD Graph");
        QTest::addRow("since, number order, 2-D")
            << u"W"_s << inOrder << false << since
            << caps("Times &Drawn", "&Show Sorted", "&ThreeD Graph");
        QTest::addRow("since, number order, 3-D")
            << u"TW"_s << inOrder << true << since
            << caps("Times &Drawn", "&Show Sorted", "&TwoD Graph");
        // The sort outlives the change of statistic, but the bars are ordered anew by the new
        // values: 9 moves from second place to last.
        QTest::addRow("since, sorted kept, 2-D")
            << u"SW"_s << sinceSorted << false << since
            << caps("Times &Drawn", "&Show Unsorted", "&ThreeD Graph");
        // The same three switches as in other rows but in another order; the view depends on which
        // buttons were clicked, not on their sequence.
        QTest::addRow("since, sorted, 3-D")
            << u"WTS"_s << sinceSorted << true << since
            << caps("Times &Drawn", "&Show Unsorted", "&TwoD Graph");
        // Two clicks on each button cancel out, even with the other buttons clicked in between.
        QTest::addRow("back to the start")
            << u"WSTWST"_s << inOrder << false << times
            << caps("Since &Last Drawn", "&Show Sorted", "&ThreeD Graph");
    }
    void views()
    {
        QFETCH(QString, clicks);
        QFETCH(QStringList, labels);
        QFETCH(bool, threeD);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        AppState state;
        fill(state);
        TestServices t;
        RecordingHost host;
        GraphWindow graph(state, t.services, host);
        // Any letter other than S or W clicks TwoDBut, so a mistyped row would switch the style
        // instead of failing at once.
        for (QChar c : clicks)
            graph.button(c == u'S' ? "ChngView" : c == u'W' ? "GWhichCnt" : "TwoDBut")->click();
        QCOMPARE(graph.chart()->series().labels, labels);
        QCOMPARE(graph.chart()->series().title, title);
        QCOMPARE(graph.chart()->chartStyle().threeD, threeD);
        QCOMPARE((QStringList{graph.button("GWhichCnt")->text(), graph.button("ChngView")->text(),
                              graph.button("TwoDBut")->text()}),
                 captions);
        // The rows have no column for the statistic, so the expected title tells which one the
        // shared state must hold. A changed title text in views_data has to be changed here too.
        QCOMPARE(state.countMode, title == u"No. times drawn in 2 draws, all draws. Nine"_s
                                      ? CountMode::TimesDrawn
                                      : CountMode::DrawsSince);
    }

    // Switching the style and sorting work on the counts already taken, while changing the
    // statistic counts the draws again. A draw added behind the window's back makes the difference
    // visible: 1 stays among the undrawn numbers until GWhichCnt is clicked.
    void eachClickRecomputesOnlyItsPart()
    {
        AppState state;
        fill(state);
        TestServices t;
        RecordingHost host;
        GraphWindow graph(state, t.services, host);
        // A draw the window has not counted yet.
        QVERIFY(!state.game.addDraw(QDate(2026, 1, 3), QList<int>{1}));
        graph.button("TwoDBut")->click();
        graph.button("ChngView")->click();
        QCOMPARE(graph.chart()->series().labels, numbers({5, 9, 2, 1, 3, 4, 6, 7, 8}));
        // The first click leaves times drawn and the second returns to it with fresh counts. Now
        // 1, 5 and 9 have one draw each and lead the sorted bars.
        graph.button("GWhichCnt")->click();
        graph.button("GWhichCnt")->click();
        QCOMPARE(graph.chart()->series().labels, numbers({1, 5, 9, 2, 3, 4, 6, 7, 8}));
    }

    // The chart takes all the room the buttons leave; the buttons keep
    // their size, under the chart, left to right; the labels of up to 60
    // bars stay readable from the smallest size up, in both styles.
    void chartGrowsWithTheWindow_data()
    {
        QTest::addColumn<int>("top");
        QTest::addRow("9 numbers") << 9;
        QTest::addRow("49 numbers") << 49;
        QTest::addRow("60 numbers") << 60;
        // Ranges of game files: Powerball's and the widest a game may have.
        QTest::addRow("69 numbers") << 69;
        QTest::addRow("99 numbers") << 99;
    }
    void chartGrowsWithTheWindow()
    {
        QFETCH(int, top);
        AppState state;
        fillTop(state, top);
        TestServices t;
        RecordingHost host;
        GraphWindow graph(state, t.services, host);
        graph.show();
        // Taken once in the 2-D style and compared again in both styles, so a caption or chart
        // that asked for more room in 3-D would show up.
        const QSize smallest = graph.minimumSizeHint();
        const char* const order[] = {"GWhichCnt", "ChngView", "TwoDBut", "Printer3", "ExitGrp"};
        // Ends up with four sizes: index 0 is the smallest window and 1 the large one in 2-D, 2
        // and 3 are the same in 3-D. The comparisons after the loops rely on this order.
        QList<QSize> charts;
        for (bool threeD : {false, true}) {
            if (threeD)
                graph.button("TwoDBut")->click();
            // Switching the style does not ask for another size.
            QCOMPARE(graph.minimumSizeHint(), smallest);
            for (const QSize size : {smallest, QSize(1900, 1100)}) {
                graph.resize(size);
                // Lets pending layout and resize events run before positions are read.
                QCoreApplication::processEvents();
                const BarChart* chart = graph.chart();
                charts << chart->size();
                // The label boxes come from the chart's own rectangle, series, style and largest
                // text, so they can be checked without reading pixels.
                const BarLabels labels =
                    barChartLabels(QRectF(chart->rect()), chart->series(), chart->chartStyle(),
                                   chart->largestText(), chart);
                QCOMPARE(labels.boxes.size(), top);
                QVERIFY(labels.pixelSize >= MinimumTextPixels);
                // Each label is compared with the two before it: label 5 with 3 and 4, label 1
                // only with 0. Checking the direct neighbour alone would miss a label that reaches
                // over the next one.
                for (int k = 1; k < top; ++k)
                    for (int j = std::max(0, k - 2); j < k; ++j)
                        QVERIFY(!labels.boxes.at(j).intersects(labels.boxes.at(k)));
                // Holds the right edge of the button before; starting at 0 also demands a gap
                // between the window's edge and the first button.
                int left = 0;
                for (const char* name : order) {
                    const QPushButton* b = graph.button(name);
                    // Button positions are taken in window coordinates, so the check holds however
                    // deep the buttons are nested.
                    const QRect r(b->mapTo(&graph, QPoint(0, 0)), b->size());
                    QCOMPARE(r.height(), b->sizeHint().height());
                    // A button is as wide as its caption asks or as its minimum width if that is
                    // larger; anything wider means the layout stretched it.
                    QCOMPARE(r.width(), std::max(b->sizeHint().width(), b->minimumWidth()));
                    QVERIFY(r.top() >= chart->geometry().bottom());
                    QVERIFY(r.left() > left);
                    left = r.right();
                }
                const QStringList faults = layoutFaults(&graph);
                // The faults are joined into the failure message, so a failing run names them all
                // at once.
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            }
        }
        QVERIFY(charts[1].width() > charts[0].width() && charts[1].height() > charts[0].height());
        // At the same window size the chart has the same size in both styles.
        QCOMPARE(charts[3], charts[1]);
        // The period above the chart comes first; one pool has no choice.
        QStringList names{u"PeriodChoice"_s};
        for (const char* name : order)
            names << QLatin1String(name);
        // The chart itself takes no focus: the chain goes from the period straight to the buttons,
        // in their order on screen.
        QCOMPARE(focusChain(&graph), names);
    }

    void printedPageIgnoresTheWindowSize()
    {
        AppState state;
        fillTop(state, 49);
        TestServices t;
        // Each print asks two questions, as prints_data shows, so two prints use up four answers.
        t.prompter.answers = {true, true, true, true};
        RecordingHost host;
        GraphWindow graph(state, t.services, host);
        graph.show();
        for (const QSize size : {graph.minimumSizeHint(), QSize(1900, 1100)}) {
            graph.resize(size);
            QCoreApplication::processEvents();
            graph.button("Printer3")->click();
        }
        QCOMPARE(t.printer.pictures.size(), 2);
        // The two pictures are equal pixel for pixel, though the chart on screen was far larger
        // for the second. The page must not be a copy of the widget.
        QCOMPARE(t.printer.pictures.at(0), t.printer.pictures.at(1));
    }

    void prints_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QList<int>>("questions");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<bool>("colour");
        // A no to question 1 ends it: question 2 is not asked and nothing reaches the printer.
        QTest::addRow("declined") << QList<bool>{false} << false << QList<int>{1} << 0 << false;
        QTest::addRow("in colour")
            << QList<bool>{true, true} << false << QList<int>{1, 2} << 1 << true;
        // The second answer chooses colour, so false still prints, but in grey.
        QTest::addRow("in grey") << QList<bool>{true, false} << false << QList<int>{1, 2} << 1
                                 << false;
        // Both questions come before the printer is tried, so they are asked even when it fails.
        // With no picture kept, the colour column goes unchecked in this row.
        QTest::addRow("printer fails")
            << QList<bool>{true, true} << true << QList<int>{1, 2} << 0 << true;
    }
    void prints()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(bool, fails);
        QFETCH(QList<int>, questions);
        QFETCH(int, pictures);
        QFETCH(bool, colour);
        AppState state;
        fill(state);
        TestServices t;
        t.prompter.answers = answers;
        if (fails)
            t.printer.failWith = Failure::because(u"out of paper"_s);
        RecordingHost host;
        GraphWindow graph(state, t.services, host);
        graph.show();
        // Both sizes are noted before the print, to show afterwards that drawing the page did not
        // resize the window or its chart.
        const QSize size = graph.size();
        const QSize chartSize = graph.chart()->size();
        graph.button("TwoDBut")->click();
        graph.button("Printer3")->click();
        QCOMPARE(t.prompter.questionNumbers(), questions);
        QCOMPARE(t.printer.pictures.size(), pictures);
        // A printer failure is told to the user in one plain message; declining or printing gives
        // none.
        QCOMPARE(t.prompter.plain.size(), fails ? 1 : 0);
        if (pictures) {
            const QImage& page = t.printer.pictures.first();
            QCOMPARE(page.isGrayscale(), !colour);
            // Only 5 and 9 have a count above zero, so exactly two columns of the bar colour can
            // appear on the page.
            if (colour)
                QCOMPARE(barColumns(page, barColour({true, true})), 2);
        }
        // The window stays whole whatever the printer did.
        QCOMPARE(graph.size(), size);
        QCOMPARE(graph.chart()->size(), chartSize);
        for (const char* name : {"GWhichCnt", "ChngView", "TwoDBut", "Printer3", "ExitGrp"})
            QVERIFY(graph.button(name)->isVisible());
        // The click on TwoDBut came before the print, so the 3-D style must still be set after it.
        QVERIFY(graph.chart()->chartStyle().threeD);
    }

    void exits_data()
    {
        QTest::addColumn<GraphCaller>("caller");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<WindowId>("back");
        // The captions start with the window's own, set on opening; leaving adds the rest. Back to
        // the menu the database caption is set first and the menu's after it, so the order counts.
        QTest::addRow("menu") << GraphCaller::Menu
                              << QStringList{u"Lottery Graph"_s, u"Database"_s, u"Drawwise Menu"_s}
                              << WindowId::Menu;
        QTest::addRow("editor") << GraphCaller::Editor
                                << QStringList{u"Lottery Graph"_s, u"Database"_s}
                                << WindowId::Database;
    }
    void exits()
    {
        QFETCH(GraphCaller, caller);
        QFETCH(QStringList, captions);
        QFETCH(WindowId, back);
        AppState state;
        fill(state);
        // The caller is kept in the state and decides which window ExitGrp leads back to.
        state.graphCaller = caller;
        TestServices t;
        RecordingHost host;
        GraphWindow graph(state, t.services, host);
        // These two clicks move the sort order and the statistic off their opening values, so the
        // checks at the end can tell a kept value from a reset one.
        graph.button("ChngView")->click();
        graph.button("GWhichCnt")->click();
        QSignalSpy closing(&graph, &ChildWindow::closeRequested);
        graph.button("ExitGrp")->click();
        // The window asks to be closed by a signal, once, and leaves the next window to the host,
        // which records it in shown.
        QCOMPARE(closing.size(), 1);
        QCOMPARE(host.captions, captions);
        QCOMPARE(host.shown, QList<WindowId>{back});
        QVERIFY(!state.sortNumberOrder);
        // The statistic last shown stays for the editor's next count.
        QCOMPARE(state.countMode, CountMode::DrawsSince);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it; without that the test would not link.
QTEST_MAIN(TestGraphWindow)
#include "tst_graphwindow.moc"
