#include "core/common/appstate.h"
#include "core/common/helptexts.h"
#include "core/picking/picker.h"
#include "ui/frame/mainframe.h"
#include "ui/frame/services.h"
#include "ui/picking/ballsurface.h"
#include "ui/picking/pickgridmodel.h"
#include "ui/picking/pickwindow.h"
#include "ui/widgets/numberbox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "drawsfixture.h"
#include "recordinghost.h"
#include "testlocale.h"
#include "testservices.h"
#include "userinput.h"

namespace {

// No delay; records what the window looked like at each pause.
class WatchingPauser final : public Pauser {
public:
    void pause(int milliseconds) override
    {
        // Counted before `watch` runs, so a callback reads the number of the pause it stands in: 5
        // during the fifth.
        ++count;
        total += milliseconds;
        // Calling an empty std::function throws, so tests that only need the counts may leave
        // `watch` unset.
        if (watch)
            watch();
    }
    int count = 0;
    int total = 0;
    std::function<void()> watch;
};

// `records` draws of a 6/49 lottery, a day apart.
DrawDatabase testDatabase(int records)
{
    // Six columns spaced 8 apart span 40, less than 49, so the remainder cannot bring one number
    // twice into a draw. With r = 0 and c from 0 to 5 the draw is 1, 9, 17, 25, 33, 41.
    DrawDatabase db = drawsFixture(
        49, 6, generatedDraws(records, 6, [](int r, int c) { return (r + c * 8) % 49 + 1; }));
    db.title = QStringLiteral("Test Lotto");
    return db;
}

// Settings of five entry forms, and a 6/49 database of `records` draws.
AppState makeState(int records)
{
    AppState state;
    state.settings.entryForms = 5;
    state.resetLotteryShape();
    // Zero records means no database at all, not an empty one; the refusals with message 44 depend
    // on that.
    if (records > 0)
        putDatabase(state, testDatabase(records));
    state.game.setTitle(QStringLiteral("Test Lotto"));
    return state;
}

// Members are built in the order declared and destroyed in reverse. The window takes the state,
// services and host, so it must stay last: it is then built after them and gone before them.
struct Fixture {
    explicit Fixture(int records = 0) : state(makeState(records)) {}
    NumberBox* box(const char* name) { return window.findChild<NumberBox*>(QLatin1String(name)); }
    QString label(const char* name)
    {
        // The result is used at once, so the name must belong to a label that the window has.
        return window.findChild<QLabel*>(QLatin1String(name))->text();
    }
    QString cell(int row, int column)
    {
        const PickGridModel* m = window.gridModel();
        return m->data(m->index(row, column)).toString();
    }
    // A QVERIFY that fails here marks the test as failed but returns only from this helper; the
    // calling test runs on.
    void enter(const char* name, const QString& text) { QVERIFY(typeInto(box(name), text)); }

    AppState state;
    TestServices t;
    WatchingPauser pauser;
    // Everything comes from the test services except the pauser, which is replaced so that a test
    // can count and watch the pauses.
    Services services{t.prompter, t.files, t.printer, t.clock, pauser, t.random};
    RecordingHost host;
    PickWindow window{state, services, host};
};

// Every cell of the grid, row by row.
QStringList gridTexts(const PickGridModel* model)
{
    // Cell (r, c) lands at r * columnCount + c. With seven columns, the first eight sets are
    // entries 0 to 55.
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            out.append(model->data(model->index(r, c)).toString());
    return out;
}

// What the user left in Pick-a-Winner: boxes, choices, captions and sets.
QStringList windowTexts(const PickWindow* window)
{
    // The order is fixed and buttons are written as 0 or 1, so two snapshots compare as plain
    // lists. A control added to the window is covered by the round-trip test only once its name is
    // listed here.
    QStringList out;
    for (const char* name : {"InColNum", "InHighNum", "InNumRows", "InStartNo", "InEndNo"})
        out << window->findChild<NumberBox*>(QLatin1String(name))->text();
    for (const char* name : {"Option1", "Option2"})
        out << QString::number(window->findChild<QRadioButton*>(QLatin1String(name))->isChecked());
    for (const char* name : {"PWhichCnt", "ChkDBPicks", "CompleteLastSet"})
        out << QString::number(window->findChild<QCheckBox*>(QLatin1String(name))->isChecked());
    for (const char* name : {"PickFrom", "FromNums"})
        out << window->findChild<QLabel*>(QLatin1String(name))->text();
    return out + gridTexts(window->gridModel());
}

// Pick-a-Winner inside the program's frame, which hands it over to the
// windows it opens.
struct FrameFixture {
    // Thirty draws are well past the ten that Hot/Cold/Due asks for, so the way there is not
    // refused.
    FrameFixture() : state(makeState(30))
    {
        frame.show();
        frame.showWindow(WindowId::Pick);
    }
    // Looked up anew on each call and null when the frame has no such window. A pointer kept from
    // before a trip may belong to a window that is gone.
    PickWindow* pick() const { return qobject_cast<PickWindow*>(frame.window(WindowId::Pick)); }
    void click(const char* name) const
    {
        // The button is sought in whichever window is on top now, so a chain of clicks follows the
        // windows as they change. Events are processed after the click so that queued work is done
        // before the next one.
        ChildWindow* top = frame.activeWindow();
        QVERIFY(top);
        auto* button = top->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        button->click();
        QCoreApplication::processEvents();
    }

    AppState state;
    TestServices t;
    MainFrame frame{state, t.services};
};

} // namespace

class TestPickWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void calculateDrawsAfterTheAnimation()
    {
        Fixture f;
        // Stays attached for the whole test and reports a failure if the model breaks the rules of
        // Qt's item models while the sets and the number of columns change.
        QAbstractItemModelTester tester(f.window.gridModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(f.host.caption(), QStringLiteral("Pick-a-Winner"));
        QCOMPARE(f.box("InColNum")->text(), QStringLiteral(" 6"));
        QCOMPARE(f.box("InHighNum")->text(), QStringLiteral("49"));
        QCOMPARE(f.box("InEndNo")->text(), QStringLiteral("25"));
        QCOMPARE(f.box("InNumRows")->text(), QStringLiteral(" 5"));
        QVERIFY(!f.box("InStartNo")->isEnabled());

        QStringList statuses;
        int enabledDuringPauses = 0;
        // Runs inside the click on PCalc, once per pause. A QCOMPARE that fails in here leaves
        // only the lambda, but the test still counts as failed.
        f.pauser.watch = [&] {
            statuses.append(f.window.findChild<QLineEdit*>(QStringLiteral("Text1"))->text());
            for (QPushButton* b : f.window.findChildren<QPushButton*>())
                enabledDuringPauses += b->isEnabled();
            // The sets appear only when the balls stop.
            QCOMPARE(f.cell(0, 1), QString());
            // Typing meanwhile goes nowhere.
            QTest::keyClick(f.box("InColNum"), Qt::Key_3);
        };
        f.window.button("PCalc")->click();

        // The 31 pauses average 100 milliseconds. Thirteen of them show the status checked below,
        // which leaves 18 with another text.
        QCOMPARE(f.pauser.count, 31);
        QCOMPARE(f.pauser.total, 3100);
        QCOMPARE(enabledDuringPauses, 0);
        QCOMPARE(statuses.first(), QStringLiteral("Shuffling"));
        // Two pauses of each round, and the last one.
        QCOMPARE(statuses.count(QStringLiteral("Picking")), 6 * 2 + 1);
        QCOMPARE(f.window.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QString());
        QVERIFY(f.window.button("PCalc")->isEnabled());
        QVERIFY(f.t.prompter.messages.isEmpty());
        // The 3 typed at each pause has left no trace in the box, neither during the animation nor
        // after it.
        QCOMPARE(f.box("InColNum")->text(), QStringLiteral(" 6"));

        QCOMPARE(f.label("PickFrom"), QStringLiteral(" Picked from numbers "));
        QCOMPARE(f.label("FromNums"), QStringLiteral("  1 to  49  "));
        const PickGridModel* model = f.window.gridModel();
        QCOMPARE(model->columnCount(), 7);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("No."));
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral(" 6"));
        // Five sets were asked for, so rows 5 to 9 must exist and be blank, their set number
        // included.
        for (int r = 0; r < 10; ++r) {
            QCOMPARE(f.cell(r, 0), r < 5 ? QString::number(r + 1) : QString());
            // Starting at 0 makes the one comparison below prove three things: numbers are at
            // least 1, they ascend, and none repeats within a set.
            int previous = 0;
            for (int c = 1; c <= 6; ++c) {
                const int n = f.cell(r, c).trimmed().toInt();
                if (r >= 5) {
                    QCOMPARE(f.cell(r, c), QString());
                    continue;
                }
                QVERIFY(n > previous && n <= 49);
                previous = n;
            }
        }
        QVERIFY(model->data(model->index(0, 1), Qt::ForegroundRole).value<QColor>() !=
                QColor(255, 0, 0));

        // One pick shows red.
        f.enter("InColNum", QStringLiteral("1"));
        f.window.button("PCalc")->click();
        // One column for the set number and one for the single pick. `model` was fetched before
        // this second draw, so the window has to keep the same model object and refill it.
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(model->data(model->index(0, 1), Qt::ForegroundRole).value<QColor>(),
                 QColor(255, 0, 0));
    }

    void mnemonicChecksTheBoxOnce()
    {
        // Alt+C starts the draw while the cursor is still in a box holding a refused value. The
        // box must be checked before the draw, once: message 27 appears a single time, the old 5
        // returns, and five sets are drawn.
        Fixture f;
        f.window.show();
        f.window.activateWindow();
        // Qt delivers shortcuts and focus changes only to an active window, so the key presses
        // below would be lost without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        NumberBox* rows = f.box("InNumRows");
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_1);
        QTest::keyClick(rows, Qt::Key_2);
        QTest::keyClick(&f.window, Qt::Key_C, Qt::AltModifier);
        // Keeps the event loop turning until the animation is through, so the test does not depend
        // on the key press doing all its work before it returns.
        QTRY_COMPARE(f.pauser.count, 31);
        QCOMPARE(f.t.prompter.messageNumbers(), QList<int>{27});
        QCOMPARE(rows->text(), QStringLiteral(" 5"));
        QCOMPARE(f.cell(4, 0), QStringLiteral("5"));
        // Moving on later must not check the box again and blank the sets.
        f.box("InColNum")->setFocus();
        QCOMPARE(f.t.prompter.messageNumbers(), QList<int>{27});
        QCOMPARE(f.cell(4, 0), QStringLiteral("5"));
    }

    void printoutKeepsTheLastSets()
    {
        Fixture f;
        // Nothing has been drawn yet, so the window answers with message 1 and does not get as far
        // as the question that precedes a printout.
        f.window.button("PPrinter")->click();
        QCOMPARE(f.t.prompter.messageNumbers(), QList<int>{1});
        QVERIFY(f.t.prompter.questions.isEmpty());

        f.window.button("PCalc")->click();
        // A box edited since changes neither the sets nor the printout.
        f.enter("InColNum", QStringLiteral("3"));
        // The edit has blanked the grid, yet the printout below still comes. Printing therefore
        // cannot rest on what the grid shows at that moment.
        QCOMPARE(f.cell(0, 1), QString());
        f.window.button("PPrinter")->click();
        QCOMPARE(f.t.prompter.questionNumbers(), QList<int>{1});
        QCOMPARE(f.t.printer.printouts.size(), 1);
        const QStringList lines = f.t.printer.printouts.first().lines();
        QCOMPARE(lines.size(), 25);
        QCOMPARE(lines[8], QStringLiteral("  ") + QString(30, QLatin1Char('_')));

        f.window.button("PClearAll")->click();
        // Without this the message 1 from the start of the test would still be in the list and the
        // last check would find it twice.
        f.t.prompter.clear();
        // Clear All, unlike an edit, discards the kept result as well, so printing is refused as
        // at the start.
        f.window.button("PPrinter")->click();
        QCOMPARE(f.t.prompter.messageNumbers(), QList<int>{1});
    }

    void selectAllCoversTheRange()
    {
        Fixture f;
        f.window.button("CalcAllNum")->click();
        QCOMPARE(f.pauser.count, 31);
        // 49 numbers in sets of six make eight full sets and one number over, hence nine sets. The
        // 5 that stood in the box is overwritten.
        QCOMPARE(f.box("InNumRows")->text(), QStringLiteral(" 9"));
        QCOMPARE(f.window.gridModel()->rowCount(), 20);
        QCOMPARE(f.cell(8, 0), QStringLiteral("9"));
        QCOMPARE(f.cell(9, 0), QString());
        QCOMPARE(f.label("PickFrom"), QStringLiteral(" 'Select All' "));

        // A refused Select All leaves the grid as it was.
        f.enter("InColNum", QStringLiteral("2"));
        f.enter("InHighNum", QStringLiteral("60"));
        // Drops whatever the typing above may have logged, so that only the answer to Select All
        // is counted.
        f.t.prompter.clear();
        // Two picks from 60 would come to 30 sets, against the 20 rows of the grid.
        f.window.button("CalcAllNum")->click();
        QCOMPARE(f.t.prompter.messageNumbers(), QList<int>{4});
    }

    void sourceAndHandOver_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QList<int>>("messages");
        QTest::addColumn<bool>("handsOver");
        // The rows sit on both sides of the limit: nine draws are too few for Hot/Cold/Due and ten
        // are enough. Having no database gives a message of its own.
        QTest::addRow("no database") << 0 << QList<int>{44} << false;
        QTest::addRow("nine records") << 9 << QList<int>{48} << false;
        QTest::addRow("ten records") << 10 << QList<int>{} << true;
    }
    void sourceAndHandOver()
    {
        QFETCH(int, records);
        QFETCH(QList<int>, messages);
        QFETCH(bool, handsOver);
        Fixture f(records);
        QSignalSpy closing(&f.window, &ChildWindow::closeRequested);
        f.window.button("ShowHCD")->click();
        QCOMPARE(f.t.prompter.messageNumbers(), messages);
        // A hand-over is two things together: the window asks to be closed and the host is told
        // what to show. A refusal must do neither.
        QCOMPARE(closing.size(), handsOver ? 1 : 0);
        QCOMPARE(f.host.shown, handsOver ? QList<WindowId>{WindowId::HotCold} : QList<WindowId>{});

        f.t.prompter.clear();
        // Option2 needs a database but not ten draws, so the nine-record row, refused above,
        // passes here. With no database the choice springs back and the range boxes stay disabled.
        auto* option2 = f.window.findChild<QRadioButton*>(QStringLiteral("Option2"));
        option2->click();
        QCOMPARE(f.t.prompter.messageNumbers(), records ? QList<int>{} : QList<int>{44});
        QCOMPARE(option2->isChecked(), records > 0);
        QCOMPARE(f.box("InStartNo")->isEnabled(), records > 0);
    }

    void animationCanBeSkipped_data()
    {
        // Key 0 stands for a mouse click. A pause count of 5 means that no further pause follows
        // the skip, and 31 is the full animation. In the last row the key is not used, because
        // without pauses `watch` is not called.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("animation");
        QTest::addColumn<int>("pauses");
        QTest::addRow("a click in the window") << 0 << true << 5;
        QTest::addRow("Esc") << int(Qt::Key_Escape) << true << 5;
        QTest::addRow("another key does not skip") << int(Qt::Key_3) << true << 31;
        QTest::addRow("animation turned off") << 0 << false << 0;
    }
    void animationCanBeSkipped()
    {
        QFETCH(int, key);
        QFETCH(bool, animation);
        QFETCH(int, pauses);
        Fixture f;
        // Set after the window was built, so the window has to read the preference when it draws
        // and not keep a copy from its construction.
        f.state.preferences.ballAnimation = animation;
        f.pauser.watch = [&] {
            // Exactly one event is sent. Testing for 5 or more would send another at each later
            // pause in the row where the key does not skip.
            if (f.pauser.count != 5)
                return;
            // Sent at the fifth pause, as a user would while the balls roll.
            if (key == 0)
                QTest::mouseClick(f.window.button("PCalc"), Qt::LeftButton);
            else
                QTest::keyClick(f.window.findChild<QTableView*>(QStringLiteral("PGrid")),
                                Qt::Key(key));
        };
        f.window.button("PCalc")->click();
        QCOMPARE(f.pauser.count, pauses);
        // The sets show and the window is at rest, whatever stopped the balls.
        QCOMPARE(f.cell(4, 0), QStringLiteral("5"));
        QVERIFY(!f.cell(4, 6).isEmpty());
        QCOMPARE(f.window.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QString());
        QCOMPARE(f.window.findChild<BallSurface*>(QStringLiteral("Balls0"))->colour(),
                 QColor(255, 0, 0));
        QVERIFY(f.window.button("PCalc")->isEnabled());
        // While balls roll the window may hold off being closed; once they have stopped, by any
        // route, it must let go.
        QVERIFY(f.window.mayClose());
        // The click that skipped pressed nothing: one set of sets, no message.
        QVERIFY(f.t.prompter.messages.isEmpty());
        QCOMPARE(f.box("InColNum")->text(), QStringLiteral(" 6"));
    }

    void selectAllCompletesTheLastSetWhenAsked_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<int>("marked");
        QTest::addRow("declined: one number") << false << 1 << 0;
        // 49 is 8 * 6 + 1, so the ninth set has one number of its own. Completing it adds five
        // that were already used, each marked with a star.
        QTest::addRow("completed: five repeats") << true << 6 << 5;
    }
    void selectAllCompletesTheLastSetWhenAsked()
    {
        QFETCH(bool, complete);
        QFETCH(int, numbers);
        QFETCH(int, marked);
        Fixture f;
        f.window.findChild<QCheckBox*>(QStringLiteral("CompleteLastSet"))->setChecked(complete);
        f.window.button("CalcAllNum")->click();
        QCOMPARE(f.cell(8, 0), QStringLiteral("9"));
        // A set, so that a number filled in twice would make the size fall short of six.
        QSet<int> lastSet;
        int marks = 0;
        for (int c = 1; c <= 6; ++c) {
            QString text = f.cell(8, c);
            // The star has to come off first: toInt gives 0 for text such as "12*".
            if (text.endsWith(QLatin1Char('*'))) {
                ++marks;
                text.chop(1);
            }
            if (!text.trimmed().isEmpty())
                lastSet.insert(text.trimmed().toInt());
        }
        QCOMPARE(lastSet.size(), numbers);
        QCOMPARE(marks, marked);
        // The full sets carry no mark.
        QVERIFY(!gridTexts(f.window.gridModel()).mid(0, 8 * 7).join(QString()).contains(u'*'));
        // The note explaining the star goes with the stars, on the label and on the last line of
        // the printout, and is absent when there are none.
        QCOMPARE(f.label("FromNums").contains(repeatsNote()), complete);

        f.window.button("PPrinter")->click();
        QCOMPARE(f.t.printer.printouts.size(), 1);
        const QStringList lines = f.t.printer.printouts.first().lines();
        QCOMPARE(lines.last() == QStringLiteral("  ") + repeatsNote(), complete);
        // When completed, five marks and the star in the note itself make six; when declined,
        // there are none.
        QCOMPARE(lines.join(QString()).count(QLatin1Char('*')), marked + (complete ? 1 : 0));
    }

    void comesBackAsTheUserLeftIt_data()
    {
        QTest::addColumn<QStringList>("trip");
        // Each trip is two button names: the one that leaves Pick-a-Winner and the one that
        // returns to it.
        QTest::addRow("Hot/Cold/Due") << QStringLiteral("ShowHCD ExitHotCold").split(u' ');
        QTest::addRow("wheel") << QStringLiteral("PWheel WExit").split(u' ');
    }
    void comesBackAsTheUserLeftIt()
    {
        QFETCH(QStringList, trip);
        FrameFixture f;
        PickWindow* pick = f.pick();
        QVERIFY(pick);
        // Choices away from the defaults, then a band of sets.
        for (const auto& [name, text] : {std::pair{"InNumRows", "7"}, {"InEndNo", "30"}}) {
            auto* box = pick->findChild<NumberBox*>(QLatin1String(name));
            // setText alone does not count as leaving the box, so the signal is sent by hand to
            // have the window take the value over.
            box->setText(QLatin1String(text));
            emit box->left();
        }
        pick->findChild<QRadioButton*>(QStringLiteral("Option2"))->click();
        pick->findChild<QCheckBox*>(QStringLiteral("PWhichCnt"))->click();
        pick->findChild<QCheckBox*>(QStringLiteral("ChkDBPicks"))->click();
        pick->findChild<QCheckBox*>(QStringLiteral("CompleteLastSet"))->click();
        SetFilters filters;
        // Lower and upper limit are equal: exactly three odd numbers in each set. Filters have no
        // entry in `windowTexts`, so they are compared separately after the trip.
        filters.odd = NumberRange{3, 3};
        pick->setFilters(filters);
        pick->button("PCalc")->click();
        // Copies, taken because the window they come from may not outlive the trip.
        const QStringList before = windowTexts(pick);
        const QString filterSummary = pick->filterSummary();
        const PickSets sets = pick->lastResult().sets;
        QVERIFY(pick->lastResult().hasSets());
        QCOMPARE(f.state.countMode, CountMode::DrawsSince);

        for (const QString& button : trip)
            f.click(qPrintable(button));
        QCOMPARE(f.frame.activeWindow()->id(), WindowId::Pick);
        // The frame may have built a new window meanwhile, so the old pointer must not be used
        // again.
        pick = f.pick();
        QCOMPARE(windowTexts(pick), before);
        QCOMPARE(pick->lastResult().sets, sets);
        QCOMPARE(pick->filters(), filters);
        QCOMPARE(pick->filterSummary(), filterSummary);
        QCOMPARE(f.state.countMode, CountMode::DrawsSince);
        QVERIFY(f.t.prompter.messages.isEmpty());

        // Passing through a box without changing it keeps them too.
        QVERIFY(QTest::qWaitForWindowActive(&f.frame));
        // Focus in and out with the value unchanged still goes through the check made on leaving a
        // box. That check must compare values and not blank the sets merely because the box was
        // left.
        auto* rows = pick->findChild<NumberBox*>(QStringLiteral("InNumRows"));
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_Tab);
        QCOMPARE(windowTexts(pick), before);
        // A change empties the grid, as ever.
        rows->setFocus();
        QTest::keyClicks(rows, QStringLiteral("3"));
        QTest::keyClick(rows, Qt::Key_Tab);
        // The joined text is empty only if all cells are blank, set numbers included.
        QCOMPARE(gridTexts(pick->gridModel()).join(QString()), QString());

        // Back at the menu the user is done with them: the next visit starts afresh.
        f.click("PExit");
        f.frame.showWindow(WindowId::Pick);
        QCOMPARE(f.pick()->findChild<NumberBox*>(QStringLiteral("InNumRows"))->text(),
                 QStringLiteral(" 5"));
        // PExit drops the kept sheet, while the trips above preserve it; the default of five sets
        // is back too.
        QVERIFY(!f.pick()->lastResult().hasSets());
    }

    void anotherDatabaseStartsAfresh_data()
    {
        QTest::addColumn<int>("topNumber");
        QTest::addColumn<QString>("title");
        // Each row changes one thing. With the draw count and top number equal, as in the second
        // row, the title alone has to tell the two databases apart.
        QTest::addRow("another lottery") << 39 << QStringLiteral("Test Lotto");
        QTest::addRow("another file of the same lottery") << 49 << QStringLiteral("Other Lotto");
    }
    void anotherDatabaseStartsAfresh()
    {
        QFETCH(int, topNumber);
        QFETCH(QString, title);
        FrameFixture f;
        f.pick()->button("PCalc")->click();
        f.click("ShowHCD");
        // The user loads another database while Hot/Cold/Due is open.
        DrawDatabase other = testDatabase(f.state.game.drawCount());
        other.topNumber = topNumber;
        other.title = title;
        putDatabase(f.state, other);
        f.click("ExitHotCold");
        QCOMPARE(f.pick()->findChild<NumberBox*>(QStringLiteral("InHighNum"))->text(),
                 QString::number(topNumber));
        QCOMPARE(gridTexts(f.pick()->gridModel()).join(QString()), QString());
        // The shared state must not go on holding the old sheet, or a later visit could bring back
        // sets drawn for the earlier database.
        QVERIFY(!f.state.pickSheet);
    }

    void gridTakesTheRoom()
    {
        Fixture f;
        f.window.button("CalcAllNum")->click();
        auto* grid = f.window.findChild<QTableView*>(QStringLiteral("PGrid"));
        // Counts rows from the top that fit in the viewport whole; a row cut off at the lower edge
        // does not count. It expects an unscrolled grid, since with row 0 above the viewport the
        // answer is 0.
        auto visibleSets = [grid] {
            int rows = 0;
            while (rows < grid->model()->rowCount() && grid->rowViewportPosition(rows) >= 0 &&
                   grid->rowViewportPosition(rows) + grid->rowHeight(rows) <=
                       grid->viewport()->height())
                ++rows;
            return rows;
        };
        f.window.show();
        f.window.resize(f.window.minimumSizeHint());
        QCoreApplication::processEvents();
        const QSize smallGrid = grid->size();
        const int smallSets = visibleSets();
        const QSize box = f.box("InColNum")->size();
        const QSize button = f.window.button("PCalc")->size();
        QVERIFY(smallSets >= 5);
        // If all nine sets already fitted at the smallest size, the check after enlarging would
        // prove nothing.
        QVERIFY(smallSets < 9);

        f.window.resize(1600, 1100);
        QCoreApplication::processEvents();
        QVERIFY(grid->width() > smallGrid.width());
        QVERIFY(grid->height() > smallGrid.height());
        // All nine sets of Select All now show, the boxes and buttons as they were.
        QVERIFY(visibleSets() >= 9);
        QCOMPARE(f.box("InColNum")->size(), box);
        QCOMPARE(f.window.button("PCalc")->size(), button);
    }

    void tabOrderKeepsTheOldRoute()
    {
        Fixture f;
        // The route starts with the box from which the walk below starts, as the two lists are
        // compared in order.
        const QStringList route =
            QStringLiteral("InColNum InHighNum InNumRows ShowHCD Option1 PWhichCnt Option2 "
                           "InStartNo InEndNo ChkDBPicks PGrid PExit PPrinter PClearAll "
                           "CalcAllNum CompleteLastSet PHelp PCalc PWheel PTextBox")
                .split(u' ');
        QStringList seen;
        QWidget* w = f.box("InColNum");
        // The focus chain is a ring, so the walk ends when it meets its first box again. It also
        // passes labels and inner parts of widgets, which the route filters out. A control missing
        // from the window leaves `seen` short and fails the comparison.
        do {
            if (route.contains(w->objectName()) && !seen.contains(w->objectName()))
                seen << w->objectName();
            w = w->nextInFocusChain();
        } while (w != f.box("InColNum"));
        QCOMPARE(seen, route);
    }

    void helpAndWheel()
    {
        Fixture f;
        auto* help = f.window.findChild<QPlainTextEdit*>(QStringLiteral("PTextBox"));
        f.window.button("PHelp")->click();
        QCOMPARE(f.window.button("PHelp")->text(), QStringLiteral("Close &Help"));
        QCOMPARE(help->toPlainText(), helpText(HelpText::Pick));
        f.window.button("PCalc")->click();
        // isHidden tells whether the widget itself was hidden. isVisible would be false in any
        // case, because the window is not shown in this test. Drawing has to close the help, since
        // the user did not.
        QVERIFY(help->isHidden());
        QCOMPARE(f.window.button("PHelp")->text(), QStringLiteral("Quick &Help"));

        f.window.button("PWheel")->click();
        // The wheel opens without a database, unlike Hot/Cold/Due.
        QCOMPARE(f.host.shown, QList<WindowId>{WindowId::Wheel});
    }
};

// The test class is declared in a .cpp file, so the output of moc has to be included here, after
// the class is complete.
QTEST_MAIN(TestPickWindow)
#include "tst_pickwindow.moc"
