/*
 * Fills in the boxes of the wheel window, builds wheels and checks the sets, the figures beside
 * them, the printout and the saved files. A build runs on after the click that starts it, so
 * `Fixture::build` waits for its end before anything is compared; the cancel test clicks by
 * itself, to act while the search goes on. The window takes its numbers as typed or from sorted
 * positions backed by figures in `AppState`. In the names of shapes, "5 if 5" means the match and
 * drawn boxes, and the tests use small shapes whose sizes can be worked out by hand.
 */
#include "ui/picking/wheelmodel.h"
#include "ui/picking/wheelwindow.h"

#include "core/common/appstate.h"
#include "ui/widgets/numberbox.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "drawsfixture.h"
#include "recordinghost.h"
#include "testlocale.h"
#include "testservices.h"

namespace {

// The window comes last because it is built from the three members above it. Tests that need a
// filled state before the window exists cannot use this fixture.
struct Fixture {
    AppState state;
    TestServices t;
    RecordingHost host;
    WheelWindow window{state, t.services, host};

    template <typename T> T* find(const char* name)
    {
        return window.findChild<T*>(QLatin1String(name));
    }
    // Puts the value in the box directly, with no key presses and no leaving of the box.
    void set(const char* box, int value) { find<NumberBox>(box)->showValue(value); }
    // Also used for input that is refused, where no build starts, so the wait has to return at
    // once then.
    void build()
    {
        find<QPushButton>("WBuild")->click();
        window.waitForBuild();
    }
};

} // namespace

class TestWheelWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void buildsAndProvesTheTypedNumbers()
    {
        Fixture f;
        // The window hands out its model as const, while the tester wants a plain pointer. It
        // follows the model through both builds of this test.
        QAbstractItemModelTester tester(const_cast<WheelModel*>(f.window.model()));
        f.find<QLineEdit>("InNumbers")->setText(QStringLiteral("3, 9, 14, 20, 27, 33, 41, 45"));
        f.set("InPicks", 6);
        f.set("InMatch", 4);
        f.set("InDrawn", 4);
        f.set("InSeconds", 5);
        f.build();
        QVERIFY(f.t.prompter.messages.isEmpty());
        QCOMPARE(f.window.model()->rowCount(), 7);
        // Column 1 of the first set holds 3, one of the typed numbers, so the grid shows those and
        // not places 1 to 8 in the list.
        QCOMPARE(f.window.model()->index(0, 1).data().toString(), QStringLiteral(" 3"));
        QCOMPARE(f.find<QLabel>("WSets")->text(), QStringLiteral(" Sets: 7"));
        QCOMPARE(f.find<QLabel>("WBound")->text(), QStringLiteral(" Lower bound: 7"));
        QVERIFY(!f.find<QLabel>("WVerified")->isHidden());
        QVERIFY(f.find<QPushButton>("WBuild")->isEnabled());
        // Build and Cancel take turns: one is enabled only while the other is not.
        QVERIFY(!f.find<QPushButton>("WCancel")->isEnabled());

        // Built anew for changed settings, the wheel is current again.
        f.set("InPicks", 7);
        // isHidden also works in a window that was not shown, where isVisible would be false for
        // every label.
        QVERIFY(!f.find<QLabel>("WStale")->isHidden());
        f.build();
        QVERIFY(f.find<QLabel>("WStale")->isHidden());
        QVERIFY(!f.find<QLabel>("WVerified")->isHidden());
    }

    void maximumCutsItShort()
    {
        Fixture f;
        f.find<QLineEdit>("InNumbers")->setText(QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12"));
        f.set("InMatch", 4);
        f.set("InDrawn", 4);
        // The search has to stop at ten sets although fours are still uncovered, so the wheel is
        // kept but not marked as verified.
        f.set("InMaxSets", 10);
        f.set("InSeconds", 2);
        f.build();
        QCOMPARE(f.window.model()->rowCount(), 10);
        QVERIFY(f.find<QLabel>("WVerified")->isHidden());
        // Each set of six holds 15 fours, so ten sets cover at most 150 of the 495 fours in twelve
        // numbers, or 30.3%.
        QVERIFY(f.find<QLabel>("WCoverage")->text().startsWith(QStringLiteral(" Coverage: 30")));
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<int>("match");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("message");
        // Seven different numbers would be enough for sets of six, so the repeat is the only thing
        // wrong here. The other rows likewise break one rule each.
        QTest::addRow("repeated number") << QStringLiteral("1,2,3,4,5,6,7,7") << 3 << 3 << 37;
        QTest::addRow("beyond the range") << QStringLiteral("1,2,3,4,5,6,77") << 3 << 3 << 17;
        // Six numbers make just one set of six, which leaves nothing to wheel. This and the two
        // rows after it share message 43, for shapes that do not fit together.
        QTest::addRow("not more numbers than picks")
            << QStringLiteral("1,2,3,4,5,6") << 3 << 3 << 43;
        QTest::addRow("match above drawn") << QStringLiteral("1,2,3,4,5,6,7,8") << 4 << 3 << 43;
        QTest::addRow("drawn above numbers") << QStringLiteral("1,2,3,4,5,6,7,8") << 3 << 9 << 43;
    }
    void refusesBadInput()
    {
        QFETCH(QString, numbers);
        QFETCH(int, match);
        QFETCH(int, drawn);
        QFETCH(int, message);
        Fixture f;
        f.find<QLineEdit>("InNumbers")->setText(numbers);
        f.set("InMatch", match);
        f.set("InDrawn", drawn);
        f.build();
        QCOMPARE(f.t.prompter.messageNumbers(), QList<int>{message});
        // A refusal must come before the search is started and leave the grid empty.
        QVERIFY(!f.window.building());
        QCOMPARE(f.window.model()->rowCount(), 0);
    }

    void sortedPositionsTakeTheStatistics()
    {
        // Built by hand, because the database and figures are put into the state before the window
        // is made.
        AppState state;
        putDatabase(
            state,
            drawsFixture(20, 6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}));
        // Figures falling with the number, except that 20 leads.
        PoolFigures& figures = state.poolFigures[std::size_t(Pool::Main)];
        for (int n = 1; n <= 20; ++n)
            figures.figures[std::size_t(n)] = 40 - n;
        figures.figures[20] = 99;
        TestServices t;
        RecordingHost host;
        WheelWindow window(state, t.services, host);
        window.findChild<QRadioButton*>(QStringLiteral("OptSorted"))->setChecked(true);
        window.findChild<NumberBox*>(QStringLiteral("InStartNo"))->showValue(1);
        window.findChild<NumberBox*>(QStringLiteral("InEndNo"))->showValue(7);
        window.findChild<NumberBox*>(QStringLiteral("InMatch"))->showValue(5);
        window.findChild<NumberBox*>(QStringLiteral("InDrawn"))->showValue(5);
        window.findChild<QPushButton*>(QStringLiteral("WBuild"))->click();
        window.waitForBuild();
        QVERIFY(t.prompter.messages.isEmpty());
        // Positions 1..7 hold 20, 1, 2, ..., 6: every set draws on them only.
        QCOMPARE(window.model()->rowCount(), 6);
        for (int r = 0; r < 6; ++r)
            for (int c = 1; c <= 6; ++c) {
                // A window that took positions for numbers would show a 7 here, which the check
                // rejects; 7 stands in position 8.
                const int n = window.model()->index(r, c).data().toString().trimmed().toInt();
                QVERIFY(n == 20 || (n >= 1 && n <= 6));
            }
    }

    void printsAndSaves()
    {
        Fixture f;
        // No wheel has been built, so printing is refused with message 1 and no question is asked.
        f.find<QPushButton>("WPrinter")->click();
        QCOMPARE(f.t.prompter.messageNumbers(), QList<int>{1});
        f.t.prompter.clear();
        f.find<QLineEdit>("InNumbers")->setText(QStringLiteral("1,2,3,4,5,6,7"));
        // Six of the seven possible sets are enough. A group of five misses two of the seven
        // numbers, and a set covers it by leaving out one of those two. With six different numbers
        // left out in turn, at least one of any two is among them.
        f.set("InMatch", 5);
        f.set("InDrawn", 5);
        f.build();
        f.find<QPushButton>("WPrinter")->click();
        QCOMPARE(f.t.prompter.questionNumbers(), QList<int>{1});
        QCOMPARE(f.t.printer.printouts.size(), 1);
        QVERIFY(f.t.printer.printouts[0].lines().last().contains(
            QStringLiteral("sets 6, bound 6, verified yes, coverage 100%")));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wheel.txt"));
        // The answers to the two path requests, in order: a real path for the text file, then an
        // empty one, which stands for a cancelled dialog.
        f.t.files.paths = {path, QString()};
        f.find<QPushButton>("WSaveText")->click();
        QCOMPARE(f.t.files.pathRequests.size(), 1);
        QCOMPARE(f.t.files.pathRequests[0].action, FileAction::Save);
        f.find<QPushButton>("WSaveCsv")->click(); // cancelled: nothing written, nothing said
        QCOMPARE(f.t.files.pathRequests.size(), 2);
        QVERIFY(f.t.prompter.messageNumbers().isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Trimming removes the final line break, which would otherwise yield an empty last entry.
        // Seven lines are the six sets and the summary.
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.last(), QByteArray("sets 6, bound 6, verified yes, coverage 100%"));
    }

    void cancelKeepsTheBestWheel()
    {
        Fixture f;
        QStringList numbers;
        // 30 numbers: far from the bound and not in the table of best known
        // sizes, so only the cancel ends the search.
        for (int n = 1; n <= 30; ++n)
            numbers.append(QString::number(n));
        f.find<QLineEdit>("InNumbers")->setText(numbers.join(u','));
        f.set("InMatch", 3);
        f.set("InDrawn", 3);
        // A minute is far more than the test takes, so the time limit does not end the search
        // before the cancel does.
        f.set("InSeconds", 60);
        f.find<QPushButton>("WBuild")->click();
        // The click has returned while the build is still going, which is what leaves Cancel
        // usable.
        QVERIFY(f.window.building());
        QVERIFY(f.find<QPushButton>("WCancel")->isEnabled());
        // Keeps the event loop running and gives the search time to have a wheel that is worth
        // keeping.
        QTest::qWait(300);
        f.find<QPushButton>("WCancel")->click();
        f.window.waitForBuild();
        QVERIFY(f.find<QLabel>("WStatus")->text().endsWith(QStringLiteral(", cancelled")));
        QVERIFY(f.window.model()->rowCount() > 0);
        // The proof ran on the wheel kept.
        QVERIFY(!f.find<QLabel>("WVerified")->isHidden());
        // The label must count the wheel that was kept, so it is compared with the rows and not
        // with a fixed size, which depends on how far the search came.
        QCOMPARE(f.find<QLabel>("WSets")->text(),
                 QStringLiteral(" Sets: %1").arg(f.window.model()->rowCount()));
    }

    // Beside the size reached and the bound, the best known size where the
    // table has the shape, and nothing where it has not.
    void showsTheBestKnownSize()
    {
        Fixture f;
        QStringList numbers;
        for (int n = 1; n <= 24; ++n)
            numbers.append(QString::number(n));
        f.find<QLineEdit>("InNumbers")->setText(numbers.join(u','));
        f.set("InPicks", 6);
        f.set("InMatch", 4);
        f.set("InDrawn", 4);
        f.set("InSeconds", 60);
        // For 24 numbers the search ends at the size in the table, 784, and not at the bound, 720.
        // The bound only says that no wheel can be smaller, not that one of that size exists.
        f.build();
        auto* best = f.find<QLabel>("BestKnownLabel");
        QCOMPARE(best->text(), QStringLiteral(" best known: 784"));
        QVERIFY(!best->isHidden());
        QCOMPARE(f.find<QLabel>("WSets")->text(), QStringLiteral(" Sets: 784"));
        QCOMPARE(f.find<QLabel>("WBound")->text(), QStringLiteral(" Lower bound: 720"));
        QVERIFY(!f.find<QLabel>("WVerified")->isHidden());
        // In the same column as the other figures.
        QCOMPARE(best->parentWidget(), f.find<QLabel>("WSets")->parentWidget());

        // A shape without an entry, in the same window: the label must be hidden again and not
        // keep the 784 of the wheel before. The wheel is still verified, as the proof does not
        // need the table.
        f.find<QLineEdit>("InNumbers")->setText(QStringLiteral("1,2,3,4,5,6,7,8,9,10"));
        f.set("InPicks", 5);
        f.set("InMatch", 3);
        f.set("InDrawn", 4);
        f.set("InSeconds", 1);
        f.build();
        QVERIFY(best->isHidden());
        QVERIFY(!f.find<QLabel>("WVerified")->isHidden());
    }

    void changedSettingsMarkTheWheel_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stale");
        // `stale` says whether the change alters what the wheel was built for. Numbers, picks,
        // match, drawn and the source do. The order or separators of the same numbers do not, nor
        // do the limits on sets and seconds, which only steer the search. Text that cannot be read
        // as numbers counts as a change.
        struct Change {
            const char* name;
            const char* control;
            const char* text;
            bool stale;
        };
        // The wheel on show: 1 to 7, six in each set, 5 if 5.
        const Change changes[] = {
            {"match", "InMatch", " 4", true},
            {"drawn", "InDrawn", " 6", true},
            {"picks", "InPicks", " 5", true},
            {"numbers", "InNumbers", "1,2,3,4,5,6,8", true},
            {"numbers unreadable", "InNumbers", "1,2,3,", true},
            {"sorted positions", "OptSorted", "", true},
            {"the same numbers written otherwise", "InNumbers", "7 6 5 4 3 2 1", false},
            {"maximum sets", "InMaxSets", "   3", false},
            {"seconds", "InSeconds", "  9", false},
        };
        for (const Change& c : changes)
            QTest::addRow("%s", c.name)
                << QString::fromLatin1(c.control) << QString::fromLatin1(c.text) << c.stale;
    }
    void changedSettingsMarkTheWheel()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(bool, stale);
        Fixture f;
        auto* numbers = f.find<QLineEdit>("InNumbers");
        numbers->setText(QStringLiteral("1,2,3,4,5,6,7"));
        f.set("InMatch", 5);
        f.set("InDrawn", 5);
        f.build();
        auto* verified = f.find<QLabel>("WVerified");
        auto* marked = f.find<QLabel>("WStale");
        QVERIFY(!verified->isHidden());
        QVERIFY(marked->isHidden());

        // Stays empty for OptSorted, which is undone through OptTyped and has no text to restore.
        QString before;
        if (control == QStringLiteral("OptSorted")) {
            f.find<QRadioButton>("OptSorted")->setChecked(true);
        } else {
            // Looked up as QLineEdit, which fits the number boxes as well as the list of numbers,
            // so one path serves all the text rows.
            auto* box = f.window.findChild<QLineEdit*>(control);
            before = box->text();
            box->setText(text);
        }
        // The mark has to follow the text itself: no box was left and no build was asked for.
        // Exactly one of the two labels shows at a time.
        QCOMPARE(marked->isHidden(), !stale);
        QCOMPARE(verified->isHidden(), stale);
        QCOMPARE(marked->text(), QStringLiteral("Built for earlier settings"));
        // The wheel stays, and its printout names what it was built for.
        QCOMPARE(f.window.model()->rowCount(), 6);
        f.find<QPushButton>("WPrinter")->click();
        QCOMPARE(f.t.printer.printouts.size(), 1);
        // Holds in the rows where the boxes now say something else, so the heading must come from
        // the wheel and not from the boxes.
        QCOMPARE(f.t.printer.printouts[0].lines().first().trimmed(),
                 QStringLiteral("Wheel of 7 numbers, 6 in each set, 5 if 5"));

        // Put back, the boxes ask for the wheel on show again.
        if (control == QStringLiteral("OptSorted"))
            f.find<QRadioButton>("OptTyped")->setChecked(true);
        else
            f.window.findChild<QLineEdit*>(control)->setText(before);
        QVERIFY(!verified->isHidden());
        QVERIFY(marked->isHidden());
    }

    void gridTakesTheRoom()
    {
        Fixture f;
        QStringList numbers;
        for (int n = 1; n <= 10; ++n)
            numbers.append(QString::number(n));
        // Every three of ten numbers: 120 sets.
        f.find<QLineEdit>("InNumbers")->setText(numbers.join(u','));
        f.set("InPicks", 3);
        f.set("InMatch", 3);
        f.set("InDrawn", 3);
        f.build();
        QCOMPARE(f.window.model()->rowCount(), 120);
        auto* grid = f.find<QTableView>("WGrid");
        const auto visibleSets = [grid] {
            // The index, from 0, of the row at the lower edge of the viewport, or -1 when the rows
            // end above that edge. The row may be partly cut off.
            return grid->verticalHeader()->visualIndexAt(grid->viewport()->height() - 1);
        };
        f.window.show();
        f.window.resize(f.window.minimumSizeHint());
        QCoreApplication::processEvents();
        const QSize smallGrid = grid->size();
        const int smallSets = visibleSets();
        const QSize box = f.find<NumberBox>("InPicks")->size();
        const QSize button = f.find<QPushButton>("WBuild")->size();
        // An index of 4 means that the fifth set is at least partly in view at the smallest size.
        QVERIFY(smallSets >= 4);

        f.window.resize(1600, 1100);
        QCoreApplication::processEvents();
        QVERIFY(grid->width() > smallGrid.width());
        QVERIFY(grid->height() > smallGrid.height());
        // The second case covers a viewport tall enough for all 120 rows, where the lookup finds
        // no row at the lower edge.
        QVERIFY(visibleSets() > smallSets + 5 || visibleSets() == -1);
        QCOMPARE(f.find<NumberBox>("InPicks")->size(), box);
        QCOMPARE(f.find<QPushButton>("WBuild")->size(), button);
    }

    void tabOrderKeepsTheOldRoute()
    {
        Fixture f;
        // Disabled widgets keep their place in the focus chain, so WCancel belongs in the route
        // although no build is running.
        const QStringList route =
            QStringLiteral("InPicks InMatch InDrawn InMaxSets InSeconds OptTyped InNumbers "
                           "OptSorted InStartNo InEndNo WGrid WExit WPrinter WSaveText WSaveCsv "
                           "WCancel WBuild")
                .split(u' ');
        QStringList seen;
        QWidget* first = f.find<NumberBox>("InPicks");
        QWidget* w = first;
        // Follows the ring of widgets once round. Names outside the route, such as labels and
        // inner parts of the grid, are passed over, and the first meeting with each name sets its
        // place.
        do {
            if (route.contains(w->objectName()) && !seen.contains(w->objectName()))
                seen << w->objectName();
            w = w->nextInFocusChain();
        } while (w != first);
        QCOMPARE(seen, route);
    }

    void exitGoesBackToPickAWinner()
    {
        Fixture f;
        // The window does not switch by itself: it sends one request to be closed and names the
        // window to show, and the host does the rest.
        QSignalSpy closed(&f.window, &ChildWindow::closeRequested);
        f.find<QPushButton>("WExit")->click();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(f.host.shown, QList<WindowId>{WindowId::Pick});
    }
};

QTEST_MAIN(TestWheelWindow)
#include "tst_wheelwindow.moc"
