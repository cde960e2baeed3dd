/*
 * Drives the database editor, its record prompt and its extract dialog the way a user would,
 * finding controls by object name, typing, clicking, and then comparing the widgets with the
 * AppState behind them. A test fills an AppState first, often through addDraws, putTwoPoolGame or
 * drawsOf, then builds the window on it with scripted services, so answers to questions and file
 * dialogs have to be set before the click that needs them. Modal dialogs block the click that
 * opens them, so what is to happen inside is queued beforehand with whenModal. Tests that need
 * focus, real clicks or geometry show the window and wait for it; the others work on a window that
 * is never shown.
 */
#include "core/common/appstate.h"
#include "core/common/filepicker.h"
#include "core/common/helptexts.h"
#include "core/common/textformat.h"
#include "core/database/drawdatabase.h"
#include "core/game/gamerules.h"
#include "core/tickets/ticketedit.h"
#include "ui/database/databaseeditor.h"
#include "ui/database/databasehistory.h"
#include "ui/database/extractdialog.h"
#include "ui/database/recordoperationdialog.h"
#include "ui/database/recordsmodel.h"
#include "ui/frame/mainframe.h"
#include "ui/frame/mainmenu.h"
#include "ui/widgets/numberbox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "drawsfixture.h"
#include "layoutcheck.h"
#include "recordinghost.h"
#include "testlocale.h"
#include "testservices.h"
#include "userinput.h"

namespace {

// Runs `act` on the modal dialog that the next call opens.
void whenModal(const std::function<void(QWidget*)>& act)
{
    // A zero timer fires at the next turn of the event loop, which for a blocking click is the
    // loop the dialog itself runs. Call this before the click, since afterwards the click would
    // hang waiting for someone to close the dialog. The function is captured by value because it
    // runs after this helper has returned. A failed QVERIFY here leaves only the lambda.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        act(modal);
    });
}

// Searches the whole tree below `w`, hidden controls included. A wrong name or type ends the
// program through qFatal, so callers can chain on the result without testing for null. Renaming a
// control in the editor therefore stops the run at the first test that looks for it.
template <typename T> T* child(const QWidget* w, const QString& name)
{
    T* found = w->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

QPushButton* button(const QWidget* w, const char* name)
{
    return child<QPushButton>(w, QLatin1String(name));
}

// Fills the boxes from the left and leaves those beyond the list as they were, so a list shorter
// than the number of picks keeps old figures in the rest.
void typeNewRow(const QWidget* w, const QList<int>& numbers)
{
    for (int i = 0; i < numbers.size(); ++i)
        child<NumberBox>(w, QStringLiteral("DYourNumIn%1").arg(i))
            ->setText(QString::number(numbers.at(i)));
}

// Returns the display text with its padding: record numbers are filled to four characters and
// drawn numbers to three, so expected values elsewhere read "   2" or "  1" unless the caller
// trims them.
QString cell(const QAbstractItemModel* model, int row, int column)
{
    return model->index(row, column).data().toString();
}

// `count` weekly 6/49 draws from 7 January 2026; draw r holds r + 2 .. r + 7
// (round from 49 to 1 again).
void addDraws(AppState& state, int count)
{
    // Draw 1 is 3, 4, 5, 6, 7, 8. The remainder keeps the figures within 1 to 49: for r = 43 the
    // six are 45, 46, 47, 48, 49 and then 49 % 49 + 1 = 1. Six steps in a cycle of 49 cannot meet,
    // so no draw holds a number twice.
    for (int r = 1; r <= count; ++r) {
        QList<int> draw;
        for (int i = 0; i < 6; ++i)
            draw << (r + i + 1) % 49 + 1;
        // addDraw gives something that tests true when it refuses a draw, hence the negation.
        // QVERIFY in a helper marks the test as failed but returns only from the helper, so the
        // calling test goes on. The unsaved flag in `state` is not touched, which lets tests check
        // later that it is still false.
        QVERIFY(!state.game.addDraw(QDate(2026, 1, 7).addDays(7 * (r - 1)), draw));
    }
}

// Runs a record operation through the prompt: option 0..3, record number.
void startOperation(QWidget* w, int option, const QString& value)
{
    // Queued before the click below, because that click does not return until the prompt is
    // closed. `option` and `value` are copied into the lambda, which runs later from the event
    // loop. Deleting also raises a question, answered from the scripted prompter and not here.
    whenModal([option, value](QWidget* prompt) {
        child<QRadioButton>(prompt, QStringLiteral("CorInsDel%1").arg(option))->click();
        child<QLineEdit>(prompt, QStringLiteral("CurVal"))->setText(value);
        button(prompt, "Accept")->click();
    });
    button(w, "DCorrectRec")->click();
}

// Types into a set-up box as a user does, then leaves it.
void typeSetup(QWidget* w, const char* name, const QString& value)
{
    // Unlike a plain setText, this goes through typeInto, for the set-up boxes whose new value the
    // editor takes over as a user's entry. It returns false when the typing did not work, and that
    // fails the test.
    QVERIFY(typeInto(child<NumberBox>(w, QLatin1String(name)), value));
}

// What the editor shows of the table: the records, the counts, the caption.
QStringList shown(const QWidget* w)
{
    // One flat list, the records row by row and then the rest, so two states of the window compare
    // with a single QCOMPARE. undoEachChange takes it before a change, after it, after undo and
    // after redo.
    QStringList out;
    const QAbstractItemModel* records = child<QTableView>(w, QStringLiteral("DGrid1"))->model();
    for (int r = 0; r < records->rowCount(); ++r) {
        for (int c = 0; c < records->columnCount(); ++c)
            out << cell(records, r, c);
    }
    const QAbstractItemModel* counts = child<QTableView>(w, QStringLiteral("DGrid2"))->model();
    // DGrid2 holds the numbers 1 to 20 only. A change in the counts from 21 up does not show in
    // this list, though the records that cause it do.
    for (int c = 0; c < 20; ++c)
        out << cell(counts, 0, c);
    out << child<QLabel>(w, QStringLiteral("Label4"))->text()
        << child<QLineEdit>(w, QStringLiteral("InFileName"))->text();
    return out;
}

void keys(QWidget* w, QKeyCombination combination)
{
    // A closed modal prompt may leave no window active.
    w->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
    // Read after the activation, since the focus widget is null while no window is active. The key
    // goes to the control that has the focus, as from a keyboard, so Ctrl+Z may reach an input box
    // first, and a QLineEdit has an undo of its own. With no focus at all the window gets the key.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

// `picks` numbers from 60, in draws that use the whole range.
DrawDatabase drawsOf(int picks, int count = 12)
{
    // Draw r starts at 5r and steps by 6, all within 60. Draw 0 with six picks is 1, 7, 13, 19,
    // 25, 31, and draw 1 is 6, 12, 18, 24, 30, 36. Up to ten picks stay distinct, as 9 * 6 = 54 is
    // below 60. The starts repeat after 12 draws, and with six picks those 12 draws reach each
    // number from 1 to 60 at least once.
    QList<QList<int>> draws;
    for (int r = 0; r < count; ++r) {
        QList<int> draw;
        for (int i = 0; i < picks; ++i)
            draw << (r * 5 + i * 6) % 60 + 1;
        draws << draw;
    }
    return drawsFixture(60, picks, draws, QDate(2026, 1, 3), 7);
}

// QWidget::mapTo needs `window` to be an ancestor of `w`. Two of these rectangles can be compared
// or intersected only when both were taken against the same window.
QRect placeIn(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The two sizes every layout check looks at: the frame's smallest and a large one.
QList<QSize> frameSizes(const MainFrame& frame)
{
    // The minimum is asked for at the moment of the call, so call this once the page is open and
    // its number of picks is set; a value taken earlier would describe another layout.
    return {frame.minimumSizeHint(), QSize(1900, 1150)};
}

// A Powerball-shaped game file of four draws over two eras: 5/59 + 1/1-39,
// then 5/69 + 1/1-26 from 7 October 2015.
void putTwoPoolGame(AppState& state)
{
    // The fields of an Era are the first day, then count and top of the main drum, then count,
    // lowest and highest of the second pool. A null date marks the era that runs from the first
    // draw. Building the game through Game::create puts the rules through the same entry as the
    // other tests do.
    GameRules rules;
    rules.title = u"Powerball"_qs;
    rules.second = SecondPool::SeparateDrum;
    rules.secondName = u"Powerball"_qs;
    rules.eras = {Era{QDate(), 5, 59, 1, 1, 39}, Era{QDate(2015, 10, 7), 5, 69, 1, 1, 26}};
    state.game = Game::create(rules).value();
    // The figures sit on the limits of their era: 59 and 39 are the tops of the older one, and 69
    // and 26 those of the newer. 69 on 7 October shows that an era includes its first day. 26 is
    // drawn once on each side of the border, which later tells counts over one era from counts
    // over the whole game.
    const struct {
        QDate date;
        QList<int> main;
        int second;
    } draws[] = {{QDate(2015, 9, 30), {1, 2, 3, 4, 59}, 39},
                 {QDate(2015, 10, 3), {5, 6, 7, 8, 9}, 26},
                 {QDate(2015, 10, 7), {10, 20, 30, 40, 69}, 26},
                 {QDate(2015, 10, 10), {11, 21, 31, 41, 51}, 1}};
    for (const auto& d : draws)
        QVERIFY(!state.game.addDraw(d.date, d.main, QList<int>{d.second}));
    state.fileName = u"POWERBALL.drawwise"_qs;
    state.format = FileFormat::GameFile;
}

// Takes text and not a number so that a test can leave the box empty. Only the first second-pool
// box is filled, which is enough for the games here that draw one such number.
void typeSecond(const QWidget* w, const QString& text)
{
    child<NumberBox>(w, QStringLiteral("DSecondIn0"))->setText(text);
}

} // namespace

// QtTest runs the private slots in turn and calls a slot once for each row of the slot with the
// same name and _data. Tests share no state: each makes its own AppState, services and host before
// the window that works on them. Locals are destroyed in reverse order, so keep the window
// declared last, or it would outlive what it refers to.
class TestDatabaseEditor : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test. Expected texts such as 6/10/2026 depend on the locale, so
    // without this the results would vary with the machine.
    void initTestCase() { fixTestLocale(); }

    // A new database typed in: two draws added, one corrected, one deleted.
    void addCorrectDeleteFlow()
    {
        AppState state;
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        w.show();
        auto* grid = child<QTableView>(&w, QStringLiteral("DGrid1"));
        QAbstractItemModel* records = grid->model();
        // The tester stays connected for the whole test and checks the model at each change it
        // signals, so wrong row signals on add, correct or delete fail here even when the cells
        // read right.
        QAbstractItemModelTester recordsTester(records);
        QAbstractItemModel* counts = child<QTableView>(&w, QStringLiteral("DGrid3"))->model();
        QAbstractItemModelTester countsTester(counts);
        auto* inDate = child<QLineEdit>(&w, QStringLiteral("InDate"));
        auto* inNew = child<QLineEdit>(&w, QStringLiteral("InNew"));

        QCOMPARE(host.captions, QStringList{u"Database"_qs});
        // No draw day yet: today, Wednesday 10 June 2026, becomes one.
        QCOMPARE(inDate->text(), u"6/10/2026"_qs);
        // The DaysofWeek boxes count from 0 with Sunday first, so box 3 is Wednesday.
        QVERIFY(child<QCheckBox>(&w, QStringLiteral("DaysofWeek3"))->isChecked());
        QCOMPARE(records->rowCount(), 0);

        typeNewRow(&w, {1, 2, 3, 4, 5, 6});
        button(&w, "DCalc")->click();
        // After a draw is taken, the date box moves to the next draw day. With Wednesday alone
        // ticked, 10 June becomes 17 June.
        QCOMPARE(inDate->text(), u"6/17/2026"_qs);
        // These lie in 21 to 40, the part of the counts that DGrid3 shows; the first draw, 1 to 6,
        // leaves that grid at zero.
        typeNewRow(&w, {21, 22, 23, 24, 25, 26});
        button(&w, "DCalc")->click();
        QVERIFY(t.prompter.messages.isEmpty());
        QVERIFY(state.changed);
        QCOMPARE(records->rowCount(), 2);
        QCOMPARE(cell(records, 0, 0), u"   2"_qs); // newest first
        QCOMPARE(cell(records, 0, 1), u"6/17/2026"_qs);
        // Columns are record number, date, then the drawn numbers, so column 2 is the first
        // number. Row 1 of two is record 1, because the newest record is on top.
        QCOMPARE(cell(records, 1, 2), u"  1"_qs);
        QCOMPARE(cell(counts, 0, 0), u"1"_qs); // number 21 drawn once
        QCOMPARE(inDate->text(), u"6/24/2026"_qs);

        // Correct record 1, picked by a click on its row.
        state.changed = false;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(records->index(1, 2)).center());
        QCOMPARE(state.selectedRecNum, 1);
        // The prompt comes up holding the record picked in the grid, and with no option clicked it
        // corrects, as the edit mode afterwards shows. So only Accept is needed.
        whenModal([](QWidget* prompt) {
            QCOMPARE(child<QLineEdit>(prompt, QStringLiteral("CurVal"))->text(), u"1"_qs);
            button(prompt, "Accept")->click();
        });
        button(&w, "DCorrectRec")->click();
        QCOMPARE(state.editMode, RecordOperation::Correct);
        QCOMPARE(inNew->text(), u"1"_qs);
        QVERIFY(button(&w, "DCorrectRec")->isHidden());
        // The correction starts with the numbers of the record in the New row. Only the sixth is
        // changed below; the other five must come through as they were.
        QCOMPARE(child<NumberBox>(&w, QStringLiteral("DYourNumIn5"))->value(), 6);
        child<NumberBox>(&w, QStringLiteral("DYourNumIn5"))->setText(u"40"_qs);
        // The same button that adds a draw stores the correction while one is pending. The row
        // count checked below stays at 2, where an add would have made it 3.
        button(&w, "DCalc")->click();
        QCOMPARE(state.editMode, RecordOperation::None);
        QVERIFY(!button(&w, "DCorrectRec")->isHidden());
        QCOMPARE(inNew->text(), u"New"_qs);
        QCOMPARE(records->rowCount(), 2);
        QCOMPARE(cell(records, 1, 7), u" 40"_qs);
        // DGrid3 starts at 21, so column 19 is 21 + 19 = 40.
        QCOMPARE(cell(counts, 0, 19), u"1"_qs); // number 40
        QVERIFY(state.changed);

        // Delete record 2 after question 4.
        state.changed = false;
        whenModal([](QWidget* prompt) {
            child<QRadioButton>(prompt, QStringLiteral("CorInsDel2"))->click();
            child<QLineEdit>(prompt, QStringLiteral("CurVal"))->setText(u"2"_qs);
            button(prompt, "Accept")->click();
        });
        button(&w, "DCorrectRec")->click();
        // The selection is not used this time; record 2 is typed. Question 4 stands between the
        // prompt and the deletion.
        QCOMPARE(t.prompter.questionNumbers(), QList<int>{4});
        QCOMPARE(records->rowCount(), 1);
        QCOMPARE(state.game.drawCount(), 1);
        // Draws in the game count from 0 with the oldest first, unlike the grid. What is left at
        // index 0 is record 1 with its corrected 40, which proves that record 2 went and not its
        // neighbour.
        QCOMPARE(int(state.game.mainNumbers(0)[5]), 40);
        QCOMPARE(cell(counts, 0, 0), u"0"_qs);
        QVERIFY(state.changed);
        QCOMPARE(state.editMode, RecordOperation::None);
        QVERIFY(t.prompter.messages.isEmpty());

        // The spy has to be connected before the click, since it records only signals sent after
        // that. Leaving must ask for the close once, refresh the menu once and give the frame its
        // menu caption back.
        QSignalSpy closing(&w, &ChildWindow::closeRequested);
        button(&w, "DExit")->click();
        QCOMPARE(closing.size(), 1);
        QCOMPARE(host.menuRefreshes, 1);
        QCOMPARE(host.captions.last(), u"Drawwise Menu"_qs);
    }

    void refusedAddKeepsNewRow()
    {
        AppState state;
        addDraws(state, 2);
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        // The default game goes up to 49, so 70 is out of range. The refusal names the number in
        // message 5, adds nothing, and leaves the row as typed so that the user has only one box
        // to mend.
        typeNewRow(&w, {1, 2, 3, 4, 5, 70});
        button(&w, "DCalc")->click();
        QCOMPARE(t.prompter.messages, (QList<ScriptedPrompter::Shown>{{5, u"70"_qs, {}}}));
        QCOMPARE(state.game.drawCount(), 2);
        QVERIFY(!state.changed);
        QCOMPARE(child<NumberBox>(&w, QStringLiteral("DYourNumIn5"))->text(), u"70"_qs);
    }

    void openKeepsLoadedShapeAndDays()
    {
        AppState state;
        GameRules rules;
        // A loaded game with a file name but no draws. Its shape and draw day have to win over
        // what an editor on a fresh game sets for itself, where today's weekday gets ticked.
        rules.eras.front().mainCount = 3;
        rules.eras.front().mainTop = 30;
        rules.setDrawDay(2, true);
        state.game = Game::create(rules).value();
        state.fileName = u"EMPTY.LTO"_qs;
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        QCOMPARE(child<NumberBox>(&w, QStringLiteral("NumCol"))->value(), 3);
        QCOMPARE(child<NumberBox>(&w, QStringLiteral("HighNum"))->value(), 30);
        // setDrawDay counts from 1 and the boxes from 0, so day 2 is box 1, Monday. Box 3 would be
        // ticked if the editor had put in today's weekday instead.
        QVERIFY(child<QCheckBox>(&w, QStringLiteral("DaysofWeek1"))->isChecked());
        QVERIFY(!child<QCheckBox>(&w, QStringLiteral("DaysofWeek3"))->isChecked());
        // The editor is never shown in this test, so isVisible would be false for each box.
        // isVisibleTo tells whether the box would show once its window does. With three picks the
        // last box in use is number 2.
        QVERIFY(child<NumberBox>(&w, QStringLiteral("DYourNumIn2"))->isVisibleTo(&w));
        QVERIFY(!child<NumberBox>(&w, QStringLiteral("DYourNumIn3"))->isVisibleTo(&w));
    }

    // The three draws are 3 to 8, 4 to 9 and 5 to 10, so the figures for 1 and 3 differ between
    // the two modes.
    void countsFollowGraphWindowMode()
    {
        AppState state;
        addDraws(state, 3);
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        auto* whichCnt = child<QCheckBox>(&w, QStringLiteral("WhichCnt"));
        QAbstractItemModel* counts = child<QTableView>(&w, QStringLiteral("DGrid2"))->model();
        QVERIFY(whichCnt->isChecked());
        QCOMPARE(cell(counts, 0, 2), u"1"_qs); // 3 is in record 1 only

        button(&w, "DGraphs")->click();
        QCOMPARE(state.graphCaller, GraphCaller::Editor);
        QCOMPARE(host.shown, QList<WindowId>{WindowId::Graph});
        // Stands in for the graph window, which shares this mode through AppState. The open editor
        // takes it over when reactivated() is called, so the check box and the counts are compared
        // only after that.
        state.countMode = CountMode::DrawsSince;
        w.reactivated();
        QVERIFY(!whichCnt->isChecked());
        // 3 came up in record 1 and two draws have followed. A number never drawn gets the count
        // of all draws, which is 3 here.
        QCOMPARE(cell(counts, 0, 2), u"2"_qs);
        QCOMPARE(cell(counts, 0, 0), u"3"_qs); // never drawn
        QVERIFY(state.statsSummary.at(1).startsWith(u"Number of draws since"_qs));
        QCOMPARE(host.captions.last(), u"Database"_qs);
    }

    void deleteAllAsksFirst_data()
    {
        QTest::addColumn<bool>("goBack");
        QTest::addRow("go back") << true;
        QTest::addRow("erase") << false;
    }
    void deleteAllAsksFirst()
    {
        // Question 3 is worded so that true means going back. With true the draws, the flag and
        // the file name all stay; with false all three change together.
        QFETCH(bool, goBack);
        AppState state;
        addDraws(state, 3);
        state.game.setTitle(u"Week"_qs);
        state.fileName = u"WEEK.LTO"_qs;
        TestServices t;
        // The scripted answer has to be in place before the click, because the question is asked
        // and answered inside it.
        t.prompter.answers = {goBack};
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        button(&w, "DDeleteAll")->click();
        QCOMPARE(t.prompter.questions.first(), (ScriptedPrompter::Shown{3, u"WEEK.LTO"_qs, {}}));
        QCOMPARE(state.game.drawCount(), goBack ? 3 : 0);
        QCOMPARE(state.changed, !goBack);
        QCOMPARE(child<QTableView>(&w, QStringLiteral("DGrid1"))->model()->rowCount(),
                 goBack ? 3 : 0);
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("InFileName"))->text().isEmpty(), !goBack);
    }

    void quickHelpToggles()
    {
        AppState state;
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        // Needed because isVisible is true only for controls of a window that is itself shown.
        w.show();
        auto* text = child<QPlainTextEdit>(&w, QStringLiteral("DTextBox"));
        auto* firstNumber = child<NumberBox>(&w, QStringLiteral("DYourNumIn0"));
        // Taken before the help opens, so that the comparison below shows whether swapping the
        // grids for the text moves the New row.
        const QRect newRowBox = firstNumber->geometry();
        button(&w, "DHelp")->click();
        QCOMPARE(button(&w, "DHelp")->text(), u"Close &Help"_qs);
        QVERIFY(text->isVisible());
        QCOMPARE(text->toPlainText(), helpText(HelpText::Editor));
        QVERIFY(helpText(HelpText::Editor).endsWith(u"press F1.\n                 End"_qs));
        // In the place of the grids, on top of nothing.
        QVERIFY(!child<QTableView>(&w, QStringLiteral("DGrid1"))->isVisible());
        // Lets the layout settle after the swap. Measured straight away, the controls could still
        // have their old places.
        QCoreApplication::processEvents();
        QVERIFY2(layoutFaults(&w).isEmpty(), qPrintable(layoutFaults(&w).join(u'\n')));
        QCOMPARE(firstNumber->geometry(), newRowBox); // the New row stays put
        button(&w, "DHelp")->click();
        QCOMPARE(button(&w, "DHelp")->text(), u"Quick &Help"_qs);
        QVERIFY(!text->isVisible());
        QVERIFY(child<QTableView>(&w, QStringLiteral("DGrid1"))->isVisible());
    }

    // With any number of picks, opened so or typed in, the editor is laid
    // out cleanly at the frame's smallest size and at a large one: nothing
    // lies on the record grid (the CSV buttons once did at 10 picks), each
    // button takes the click on its centre, and every box of the New row
    // stands over its column.
    void layoutAtEveryPickCount_data()
    {
        QTest::addColumn<int>("picks");
        QTest::addColumn<bool>("typed");
        // One row for each number of picks a database can be opened with, and one where the number
        // is typed into an open editor, since the New row and the columns then have to be rebuilt
        // in place.
        for (int picks = 1; picks <= MaxPicks; ++picks)
            QTest::addRow("%d picks", picks) << picks << false;
        QTest::addRow("10 picks typed in") << 10 << true;
    }
    void layoutAtEveryPickCount()
    {
        QFETCH(int, picks);
        QFETCH(bool, typed);
        AppState state;
        // The typed case starts from a game of six picks with no draws, as the shape is being
        // changed; the others open a database that already has the wanted shape and draws.
        DrawDatabase db = typed ? drawsFixture(60, 6, {}) : drawsOf(picks);
        db.fileName = u"PICKS.LTO"_qs;
        putDatabase(state, db);
        TestServices t;
        MainFrame frame(state, t.services);
        frame.show();
        frame.showWindow(WindowId::Database);
        QWidget* w = frame.window(WindowId::Database);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        if (typed)
            typeSetup(w, "NumCol", QString::number(picks));
        // Makes sure that both ways have reached the wanted shape before anything is measured.
        // Otherwise a refused entry would pass as a clean layout of six picks.
        QCOMPARE(state.game.rules().currentEra().mainCount, picks);
        auto* grid = child<QTableView>(w, QStringLiteral("DGrid1"));
        for (const QSize size : frameSizes(frame)) {
            frame.resize(size);
            QCoreApplication::processEvents();
            const QString at = QStringLiteral("at %1x%2: ").arg(frame.width()).arg(frame.height());
            const QStringList faults = layoutFaults(w);
            QVERIFY2(faults.isEmpty(), qPrintable(at + faults.join(u'\n')));
            for (const char* name : {"DImport", "DExport"})
                QVERIFY2(!placeIn(button(w, name), w).intersects(placeIn(grid, w)),
                         qPrintable(at + QLatin1String(name)));
            // childAt gives the topmost visible control at a point, so a label or frame lying over
            // the centre of a button comes back in its place and fails the check. Hidden buttons
            // are skipped because childAt never returns them.
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                if (!b->isVisible())
                    continue;
                const QPoint centre = b->mapTo(w, b->rect().center());
                QVERIFY2(w->childAt(centre) == b, qPrintable(at + b->objectName()));
            }
            // The order of this list is the order of the grid's columns: number, date, then the
            // picks. That lets index c stand for both the box and its column below.
            QStringList boxes = {u"InNew"_qs, u"InDate"_qs};
            for (int i = 0; i < picks; ++i)
                boxes << QStringLiteral("DYourNumIn%1").arg(i);
            QCOMPARE(grid->model()->columnCount(), boxes.size());
            for (int c = 0; c < boxes.size(); ++c) {
                const QRect box = placeIn(child<QLineEdit>(w, boxes.at(c)), w);
                // columnViewportPosition counts from the left edge of the viewport, not of the
                // table, so it is mapped from the viewport. Mapping from the grid would be off by
                // its frame and any row header.
                const QPoint column =
                    grid->viewport()->mapTo(w, QPoint(grid->columnViewportPosition(c), 0));
                QCOMPARE(box.left(), column.x());
                QCOMPARE(box.width(), grid->columnWidth(c));
            }
            const int lastColumn = boxes.size() - 1;
            // The last column ends exactly at the viewport's edge, so there is neither a gap on
            // the right nor a need to scroll sideways.
            QCOMPARE(grid->columnViewportPosition(lastColumn) + grid->columnWidth(lastColumn),
                     grid->viewport()->width());
        }
    }

    // Every pixel the frame grows by goes to the record grid, which shows
    // that many more records; the counts stay one row high.
    void recordGridTakesTheRoom()
    {
        AppState state;
        // 300 records fill the grid even at the large size. With too few, rowAt below would find
        // no row at the bottom edge and return -1.
        putDatabase(state, drawsOf(6, 300));
        TestServices t;
        MainFrame frame(state, t.services);
        frame.show();
        frame.showWindow(WindowId::Database);
        QWidget* w = frame.window(WindowId::Database);
        auto* grid = child<QTableView>(w, QStringLiteral("DGrid1"));
        auto* counts = child<QTableView>(w, QStringLiteral("DGrid2"));
        frame.resize(frame.minimumSizeHint());
        QCoreApplication::processEvents();
        const QSize small = w->size();
        const QSize smallGrid = grid->size();
        const int smallCounts = counts->height();
        // The row at the lowest pixel of the viewport. The grid is not scrolled, so this index
        // grows with the number of rows in sight.
        const int smallRows = grid->rowAt(grid->viewport()->height() - 1);
        QVERIFY(smallRows >= 2);
        frame.resize(1900, 1150);
        QCoreApplication::processEvents();
        // Differences are compared, not sizes: the other controls keep their height, so the grid
        // must grow by just as many pixels as the whole editor, in both directions.
        QCOMPARE(grid->height() - smallGrid.height(), w->height() - small.height());
        QCOMPARE(grid->width() - smallGrid.width(), w->width() - small.width());
        QCOMPARE(counts->height(), smallCounts);
        const int rowsGained = grid->rowAt(grid->viewport()->height() - 1) - smallRows;
        // One row is allowed for the rows cut off at the bottom edge before and after. If the
        // editor gains 400 pixels and a row takes 20, at least 400 / 20 - 1 = 19 more rows must be
        // reached.
        QVERIFY(rowsGained >= (w->height() - small.height()) / grid->rowHeight(0) - 1);
    }

    // The three count grids show the heading and the figure of every
    // number up to 60, at the frame's smallest size and at a large one,
    // with room for the figures of a full database.
    void countsShowEveryNumber()
    {
        AppState state;
        putDatabase(state, drawsOf(6));
        TestServices t;
        MainFrame frame(state, t.services);
        frame.show();
        frame.showWindow(WindowId::Database);
        QWidget* w = frame.window(WindowId::Database);
        for (const QSize size : frameSizes(frame)) {
            frame.resize(size);
            QCoreApplication::processEvents();
            for (int g = 0; g < 3; ++g) {
                // Grids DGrid2 to DGrid4 take 20 numbers each, so the heading of column c in grid
                // g is 20 * g + c + 1. The last one checked is 20 * 2 + 19 + 1 = 60.
                auto* grid = child<QTableView>(w, QStringLiteral("DGrid%1").arg(g + 2));
                const QAbstractItemModel* model = grid->model();
                const QRect view = grid->viewport()->rect();
                // The width of the largest count a full database can give, as no number is drawn
                // more often than there are records. The fixture has only 12 draws, so its own
                // figures would not show a column that is too narrow.
                const int figure =
                    grid->fontMetrics().horizontalAdvance(QString::number(MaxRecords));
                for (int c = 0; c < 20; ++c) {
                    const QString at = QStringLiteral("%1x%2, number %3")
                                           .arg(frame.width())
                                           .arg(frame.height())
                                           .arg(20 * g + c + 1);
                    QCOMPARE(model->headerData(c, Qt::Horizontal).toString().toInt(),
                             20 * g + c + 1);
                    QVERIFY(!model->index(0, c).data().toString().isEmpty());
                    // contains asks for the whole cell inside the viewport. A column that is
                    // partly cut off or needs scrolling fails.
                    QVERIFY2(view.contains(grid->visualRect(model->index(0, c))), qPrintable(at));
                    QVERIFY2(grid->columnWidth(c) > figure, qPrintable(at));
                }
            }
        }
    }

    void recordPrompt_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("editMode");
        QTest::addColumn<int>("recNum");
        // Each row gives the option, the text typed, whether the prompt is closed instead of
        // accepted, and the mode and record number it must leave. Mode 0 is no operation.
        // Inserting is taken with 1 and refused with 2, sorting is taken with 6 and refused with
        // 5, and a sort leaves record number 1 and not the 6 that was typed.
        QTest::addRow("correct 3") << 0 << u"3"_qs << false << 1 << 3;
        QTest::addRow("insert 1") << 1 << u"1"_qs << false << 2 << 1;
        QTest::addRow("insert 2") << 1 << u"2"_qs << false << 0 << 0;
        QTest::addRow("delete empty") << 2 << QString() << false << 0 << 0;
        QTest::addRow("sort 6") << 3 << u"6"_qs << false << 4 << 1;
        QTest::addRow("sort 5") << 3 << u"5"_qs << false << 0 << 0;
        QTest::addRow("cancelled") << 0 << u"3"_qs << true << 0 << 0;
    }
    void recordPrompt()
    {
        QFETCH(int, option);
        QFETCH(QString, typed);
        QFETCH(bool, cancel);
        QFETCH(int, editMode);
        QFETCH(int, recNum);
        AppState state;
        // Picked in an empty game on purpose of the check: the prompt offers the selected number
        // and accepts the typed 3 without looking at how many draws there are. That it exists is
        // not this dialog's test.
        state.selectedRecNum = 4;
        RecordOperationDialog prompt(state);
        prompt.show();
        QCOMPARE(prompt.windowTitle(), u"Input "_qs);
        QCOMPARE(child<QLineEdit>(&prompt, QStringLiteral("CurVal"))->text(), u"4"_qs);
        child<QRadioButton>(&prompt, QStringLiteral("CorInsDel%1").arg(option))->click();
        child<QLineEdit>(&prompt, QStringLiteral("CurVal"))->setText(typed);
        if (cancel)
            prompt.close(); // the close box
        else
            button(&prompt, "Accept")->click();
        QCOMPARE(int(state.editMode), editMode);
        QCOMPARE(state.correctRecNum, recNum);
        // The selection is used up in each case, refused and closed prompts included, so the next
        // prompt does not offer a stale record.
        QCOMPARE(state.selectedRecNum, 0);
    }

    void extractDialog_data()
    {
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QList<int>>("messages");
        QTest::addColumn<int>("kept");
        // A null text leaves the box as the dialog filled it. The number kept is high - low + 1:
        // from 2 with a high of 0, the high goes back to 5, giving 5 - 2 + 1 = 4. A high of 9
        // gives the same 4 but with message 43. Zero kept stands for an extract that is refused.
        QTest::addRow("defaults") << QString() << QString() << QList<int>{} << 5;
        QTest::addRow("one") << u"3"_qs << u"3"_qs << QList<int>{} << 1;
        QTest::addRow("high 0 restores") << u"2"_qs << u"0"_qs << QList<int>{} << 4;
        QTest::addRow("high beyond") << u"2"_qs << u"9"_qs << QList<int>{43} << 4;
        QTest::addRow("low above high") << u"4"_qs << u"2"_qs << QList<int>{47} << 0;
    }
    void extractDialog()
    {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QList<int>, messages);
        QFETCH(int, kept);
        AppState state;
        addDraws(state, 5);
        state.game.setTitle(u"Week"_qs);
        TestServices t;
        RecordingHost host;
        ExtractDialog dialog(state, t.services, host);
        QCOMPARE(host.captions, QStringList{u"Extract"_qs});
        auto* lowBox = child<NumberBox>(&dialog, QStringLiteral("LowRecNo"));
        auto* highBox = child<NumberBox>(&dialog, QStringLiteral("HighRecNo"));
        QCOMPARE(highBox->text(), u"   5"_qs);
        for (auto [box, typed] : {std::pair{lowBox, low}, std::pair{highBox, high}}) {
            // The rows use null for "do not touch this box", which differs from typing something
            // into it. Low is handled before high, in the order a user would meet them.
            if (typed.isNull())
                continue;
            QVERIFY(typeInto(box, typed));
        }
        button(&dialog, "EExtractRecs")->click();
        QCOMPARE(t.prompter.messageNumbers(), messages);
        if (messages.contains(43)) {
            QCOMPARE(t.prompter.messages.first().param1, u" 5"_qs);
            QCOMPARE(t.prompter.messages.first().param2, u" 2"_qs);
        }
        // A refusal must leave the game as it was, title included, and the dialog unaccepted, so
        // that the user can correct the limits and try again.
        if (kept == 0) {
            QCOMPARE(state.game.drawCount(), 5);
            QCOMPARE(state.game.rules().title, u"Week"_qs);
            QVERIFY(dialog.result() != QDialog::Accepted);
            return;
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(state.game.drawCount(), kept);
        QCOMPARE(state.game.rules().title, u"Extracted"_qs);
        QCOMPARE(state.fileName, u"extract.lto"_qs);
        QVERIFY(state.changed);
    }

    // A part of a game file is a game of the same rules: both pools and
    // every era, even one none of its draws falls in.
    void extractKeepsTheGameAndItsEras()
    {
        AppState state;
        putTwoPoolGame(state);
        // A copy, since extracting replaces state.game and the old rules are needed for the
        // comparison.
        const GameRules rules = state.game.rules();
        TestServices t;
        RecordingHost host;
        ExtractDialog dialog(state, t.services, host);
        // Only the low end is typed; the high end keeps the last record, 4. Records 3 and 4 both
        // belong to the newer era, so the older one survives only if the eras are carried over
        // with the rules and not rebuilt from the draws.
        QVERIFY(typeInto(child<NumberBox>(&dialog, QStringLiteral("LowRecNo")), u"3"_qs));
        button(&dialog, "EExtractRecs")->click();
        QCOMPARE(state.game.drawCount(), 2);
        QCOMPARE(state.game.rules().eras, rules.eras);
        QCOMPARE(state.game.rules().secondName, u"Powerball"_qs);
        QCOMPARE(int(state.game.secondNumbers(1)[0]), 1);
        QCOMPARE(state.fileName, u"extract.drawwise"_qs);
        QCOMPARE(state.format, FileFormat::GameFile);
    }

    // Export writes the second pool in a column of its own under its name.
    void exportWritesTheSecondPool()
    {
        // Declared first so that it is destroyed last: the directory and the exported file stay
        // until the editor and the QFile are gone.
        QTemporaryDir dir;
        AppState state;
        putTwoPoolGame(state);
        state.programDir = dir.path();
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        // The scripted answer of the file dialog; the export writes to this path.
        t.files.paths = {dir.filePath(u"pb.csv"_qs)};
        button(&w, "DExport")->click();
        QFile file(dir.filePath(u"pb.csv"_qs));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.value(0).trimmed(),
                 QByteArray("Date,Number 1,Number 2,Number 3,Number 4,Number 5,Powerball"));
        QCOMPARE(lines.value(4).trimmed(), QByteArray("2015-10-10,11,21,31,41,51,1"));
    }

    // A game file may hold more than 9999 draws: its record numbers are
    // typed whole in the record operation and in Extract.
    void recordNumbersPastFourDigits()
    {
        AppState state;
        // The file name and format below make this a game file. Records 10040 and 10001 have five
        // digits, so a box that takes only four would cut them and pick another record.
        addDraws(state, 10050);
        state.fileName = u"LONG.drawwise"_qs;
        state.format = FileFormat::GameFile;
        TestServices t;
        RecordingHost host;
        {
            DatabaseEditor w(state, t.services, host);
            startOperation(&w, 0, u"10040"_qs);
            QCOMPARE(child<QLineEdit>(&w, QStringLiteral("InNew"))->text(), u"10040"_qs);
            QCOMPARE(cell(child<QTableView>(&w, QStringLiteral("DGrid1"))->model(), 0, 0).trimmed(),
                     u"10050"_qs);
        }
        ExtractDialog dialog(state, t.services, host);
        QCOMPARE(child<NumberBox>(&dialog, QStringLiteral("HighRecNo"))->text().trimmed(),
                 u"10050"_qs);
        // From 10001 to the last record, 10050, makes 50 draws.
        QVERIFY(typeInto(child<NumberBox>(&dialog, QStringLiteral("LowRecNo")), u"10001"_qs));
        button(&dialog, "EExtractRecs")->click();
        QCOMPARE(t.prompter.messageNumbers(), QList<int>());
        QCOMPARE(state.game.drawCount(), 50);
    }

    // A click on each button's centre, as the mouse delivers it to the
    // window, reaches that button: nothing lies on top of it.
    void extractButtonsTakeClicks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("extracted");
        QTest::addColumn<bool>("helpShown");
        QTest::addColumn<bool>("closed");
        // The three flags say what the click must lead to. Extracting and cancelling both close
        // the dialog, so only the changed title tells them apart; help leaves it open.
        QTest::addRow("extract") << u"EExtractRecs"_qs << true << false << true;
        QTest::addRow("help") << u"EHelp"_qs << false << true << false;
        QTest::addRow("cancel") << u"EExit"_qs << false << false << true;
    }
    void extractButtonsTakeClicks()
    {
        QFETCH(QString, name);
        QFETCH(bool, extracted);
        QFETCH(bool, helpShown);
        QFETCH(bool, closed);
        AppState state;
        addDraws(state, 5);
        TestServices t;
        RecordingHost host;
        ExtractDialog dialog(state, t.services, host);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* b = child<QPushButton>(&dialog, name);
        const QPoint centre = b->mapTo(&dialog, b->rect().center());
        QCOMPARE(dialog.childAt(centre), b);
        // Sent to the native window and not to the button, so Qt finds the receiver itself as for
        // a real mouse. A click sent to the button directly would arrive even if something covered
        // it. windowHandle() is usable because the dialog has been shown.
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(state.game.rules().title == u"Extracted"_qs, extracted);
        QCOMPARE(child<QPlainTextEdit>(&dialog, QStringLiteral("ETextBox"))->isVisible(),
                 helpShown);
        QCOMPARE(!dialog.isVisible(), closed);
        if (helpShown)
            QVERIFY2(layoutFaults(&dialog).isEmpty(),
                     qPrintable(layoutFaults(&dialog).join(u'\n')));
    }

    void menuExtractAsksWhenChanged_data()
    {
        QTest::addColumn<bool>("goBack");
        QTest::addRow("go back") << true;
        QTest::addRow("go on") << false;
    }
    void menuExtractAsksWhenChanged()
    {
        QFETCH(bool, goBack);
        AppState state;
        addDraws(state, 3);
        state.changed = true;
        state.fileName = u"WEEK.LTO"_qs;
        TestServices t;
        t.prompter.answers = {goBack};
        MainFrame frame(state, t.services);
        frame.show();
        if (!goBack) {
            // Queued only when the dialog is going to open. After going back there is no dialog,
            // and a queued action that ran would find no modal window and fail.
            whenModal([](QWidget* dialog) {
                QCOMPARE(dialog->objectName(), u"Extract"_qs);
                button(dialog, "EExit")->click();
            });
        }
        frame.menu()->button("SelectRec")->click();
        QCOMPARE(t.prompter.questionNumbers(), QList<int>{3});
        // Going back keeps the menu as it is. Going on opens the editor even though the extract
        // dialog was cancelled, and the draws stay as they were.
        QCOMPARE(frame.window(WindowId::Database) != nullptr, !goBack);
        QCOMPARE(state.game.drawCount(), 3);
        if (!goBack)
            QCOMPARE(frame.windowTitle(), u"Database"_qs);
    }

    // Each change undone back to the saved state, where the unsaved flag
    // clears, and redone with either key.
    void undoEachChange_data()
    {
        // A row carries the change itself as a function, so that one test body can run undo and
        // redo over them all. `records` is the number of draws to start with. The rows that alter
        // the shape of the game start with none.
        QTest::addColumn<std::function<void(QWidget*)>>("change");
        QTest::addColumn<int>("records");
        using Change = std::function<void(QWidget*)>;
        QTest::addRow("add") << Change([](QWidget* w) {
            typeNewRow(w, {1, 2, 3, 4, 5, 6});
            button(w, "DCalc")->click();
        }) << 3;
        QTest::addRow("correct") << Change([](QWidget* w) {
            startOperation(w, 0, u"2"_qs);
            child<NumberBox>(w, QStringLiteral("DYourNumIn5"))->setText(u"40"_qs);
            button(w, "DCalc")->click();
        }) << 3;
        QTest::addRow("insert") << Change([](QWidget* w) {
            startOperation(w, 1, u"1"_qs);
            // A Saturday between the draws of 7 and 14 January, so the new record lands in the
            // middle and undo has to take it out from there.
            child<QLineEdit>(w, QStringLiteral("InDate"))->setText(u"1/10/2026"_qs);
            typeNewRow(w, {7, 8, 9, 10, 11, 12});
            button(w, "DCalc")->click();
        }) << 3;
        QTest::addRow("delete") << Change([](QWidget* w) { startOperation(w, 2, u"2"_qs); }) << 3;
        QTest::addRow("delete the only one")
            << Change([](QWidget* w) { startOperation(w, 2, u"1"_qs); }) << 1;
        QTest::addRow("delete all")
            << Change([](QWidget* w) { button(w, "DDeleteAll")->click(); }) << 3;
        QTest::addRow("title") << Change([](QWidget* w) {
            auto* title = child<QLineEdit>(w, QStringLiteral("InFileName"));
            // The title is taken over when the box loses the focus, so focus goes in, the text is
            // set, and focus moves on to another box. Focus changes need an active window, which
            // undoEachChange waits for.
            title->setFocus();
            title->setText(u"Weekly"_qs);
            child<NumberBox>(w, QStringLiteral("DYourNumIn0"))->setFocus();
        }) << 3;
        QTest::addRow("draw day") << Change([](QWidget* w) {
            child<QCheckBox>(w, QStringLiteral("DaysofWeek1"))->click();
        }) << 3;
        QTest::addRow("picks") << Change([](QWidget* w) { typeSetup(w, "NumCol", u"5"_qs); }) << 0;
        QTest::addRow("range") << Change([](QWidget* w) { typeSetup(w, "HighNum", u"40"_qs); })
                               << 0;
        QTest::addRow("duplicates allowed") << Change([](QWidget* w) {
            // A draw with 1 twice is accepted only with this box clicked. The test undoes once and
            // expects the saved state, so the click must not make an undo step of its own.
            child<QCheckBox>(w, QStringLiteral("Duponoff"))->click();
            typeNewRow(w, {1, 1, 3, 4, 5, 6});
            button(w, "DCalc")->click();
        }) << 3;
        QTest::addRow("import") << Change([](QWidget* w) {
            // Queued before the import button is clicked. It chooses a new database instead of
            // adding to the open one, so this step replaces draws and file name together, and undo
            // has to restore both.
            whenModal([](QWidget* dialog) {
                dialog->findChild<QRadioButton*>(QStringLiteral("NewDatabase"))->click();
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            button(w, "DImport")->click();
        }) << 3;
    }
    void undoEachChange()
    {
        QFETCH(std::function<void(QWidget*)>, change);
        QFETCH(int, records);
        AppState state;
        addDraws(state, records);
        state.game.setTitle(u"Week"_qs);
        state.fileName = u"WEEK.LTO"_qs;
        GameRules rules = state.game.rules();
        // Day 4 counted from 1 is Wednesday, the weekday of the draws that addDraws makes. The
        // "draw day" row then ticks Monday in addition.
        rules.setDrawDay(4, true);
        QVERIFY(!state.game.setRules(rules));
        QTemporaryDir dir;
        const QString csv = dir.filePath(u"new.csv"_qs);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2026-06-06,1,2,3,4,5,6\n2026-06-13,7,8,9,10,11,12\n");
        // Closing writes out what QFile still buffers. Without it the import could read an empty
        // or cut file.
        file.close();
        TestServices t;
        t.files.paths = {csv};
        // Questions differ in what true means: for deleting a record it is yes, for deleting all
        // it is go back. That is why the "delete all" row, whose first question is the second
        // kind, gets a list of its own.
        t.prompter.answers = {true, false}; // delete record: yes; delete all: go on
        if (QTest::currentDataTag() == QByteArray("delete all"))
            t.prompter.answers = {false};
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Taken after the editor has opened, so anything it sets while opening belongs to the
        // starting point and is not expected to be undone.
        const Game saved = state.game;
        const QString savedFile = state.fileName;
        const QStringList savedView = shown(&w);

        change(&w);
        QVERIFY(t.prompter.messages.isEmpty());
        // Guards against a change that did nothing, for which the undo checks below would hold
        // without proving anything. The file name is compared apart because it is kept in AppState
        // and not in the game.
        QVERIFY(!(state.game == saved) || state.fileName != savedFile);
        QVERIFY(state.changed);
        const Game after = state.game;
        const QString afterFile = state.fileName;
        const QStringList afterView = shown(&w);

        keys(&w, Qt::CTRL | Qt::Key_Z);
        QCOMPARE(state.game, saved);
        QCOMPARE(state.fileName, savedFile);
        // Undo back to the saved point clears the flag again, so the user is not asked to save a
        // game that equals its file.
        QVERIFY(!state.changed);
        QCOMPARE(shown(&w), savedView);
        QCOMPARE(state.editMode, RecordOperation::None);

        keys(&w, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QCOMPARE(state.game, after);
        QCOMPARE(state.fileName, afterFile);
        QVERIFY(state.changed);
        QCOMPARE(shown(&w), afterView);

        // The second undo is there only to make room for Ctrl+Y, the other redo key, which must
        // lead to the same game as Ctrl+Shift+Z.
        keys(&w, Qt::CTRL | Qt::Key_Z);
        keys(&w, Qt::CTRL | Qt::Key_Y);
        QCOMPARE(state.game, after);
        QVERIFY(t.prompter.messages.isEmpty());
    }

    // A game keeps its draws in date order: the sort finds nothing to do
    // and leaves no step to undo.
    void sortFindsTheDrawsInOrder()
    {
        AppState state;
        addDraws(state, 3);
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        const Game before = state.game;
        // 6 is what the prompt accepts for sorting, so the operation does reach the editor; a
        // refused value would leave the game alone for the wrong reason.
        startOperation(&w, 3, u"6"_qs);
        QCOMPARE(state.game, before);
        QVERIFY(!state.changed);
        QCOMPARE(state.editMode, RecordOperation::None);
        QVERIFY(t.prompter.messages.isEmpty());
    }

    // The history lives with the database: leaving the editor, saving and
    // coming back keeps it, and undo past the save sets the flag again; a
    // database replaced meanwhile starts afresh.
    void historyOutlivesTheEditor()
    {
        AppState state;
        addDraws(state, 3);
        TestServices t;
        MainFrame frame(state, t.services);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // Looks the window up anew on each call. Leaving the editor removes it from the frame and
        // coming back makes another, so a pointer kept from before would no longer be valid.
        auto editor = [&frame] {
            return frame.window(WindowId::Database);
        };
        frame.showWindow(WindowId::Database);
        typeNewRow(editor(), {1, 2, 3, 4, 5, 6});
        button(editor(), "DCalc")->click();
        QCOMPARE(state.game.drawCount(), 4);
        button(editor(), "DExit")->click();
        QVERIFY(!editor());
        state.changed = false; // saved from the menu

        frame.showWindow(WindowId::Database);
        // A pending correction is abandoned by undo.
        startOperation(editor(), 0, u"1"_qs);
        QCOMPARE(state.editMode, RecordOperation::Correct);
        // One key press does two things here: it drops the correction that was begun and takes
        // back the draw added before the editor was left, from 4 draws to 3. That draw was already
        // saved, so going behind it sets the flag.
        keys(editor(), Qt::CTRL | Qt::Key_Z);
        QCOMPARE(state.editMode, RecordOperation::None);
        QVERIFY(!button(editor(), "DCorrectRec")->isHidden());
        QCOMPARE(state.game.drawCount(), 3);
        QVERIFY(state.changed);
        // Redo returns to the point where the flag was cleared, so the flag goes off again
        // although the game has been changed twice since.
        keys(editor(), Qt::CTRL | Qt::Key_Y);
        QCOMPARE(state.game.drawCount(), 4);
        QVERIFY(!state.changed);

        // Changed behind the editor's back (another window): undone as a step.
        state.game.removeDraw(state.game.drawCount() - 1);
        // The history has not been told of the removal. At the undo it has to notice that the game
        // differs from its last known state and treat the difference as a step; otherwise this key
        // would undo the added draw instead.
        keys(editor(), Qt::CTRL | Qt::Key_Z);
        QCOMPARE(state.game.drawCount(), 4);
        QVERIFY(!state.changed);

        button(editor(), "DExit")->click();
        state.game = Game(); // another file loaded
        addDraws(state, 2);
        frame.showWindow(WindowId::Database);
        // The steps belong to the game that was replaced. Applied to this one they would bring
        // back foreign draws, so the key must do nothing and leave the two draws and the flag
        // alone.
        keys(editor(), Qt::CTRL | Qt::Key_Z);
        QCOMPARE(state.game.drawCount(), 2);
        QVERIFY(!state.changed);
    }

    // Export writes the draws where the standard dialog says; import reads
    // them back through the preview dialog into an empty editor.
    void csvExportThenImport()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(u"RUN.csv"_qs);
        AppState from;
        from.programDir = dir.path();
        from.fileName = u"RUN.LTO"_qs;
        // Numbers that do not climb by one from draw to draw, as a counter's do.
        const int picks[3][6] = {
            {3, 11, 19, 27, 35, 43}, {5, 8, 21, 30, 33, 49}, {1, 2, 13, 24, 40, 41}};
        // The span covers the six numbers of one draw; addDraw accepts this as well as a QList.
        for (int r = 0; r < 3; ++r)
            QVERIFY(!from.game.addDraw(QDate(2026, 1, 7).addDays(7 * r),
                                       std::span<const int>(picks[r])));
        TestServices t;
        RecordingHost host;
        {
            DatabaseEditor w(from, t.services, host);
            t.files.paths = {csv};
            button(&w, "DExport")->click();
        }
        QCOMPARE(t.files.pathRequests.size(), 1);
        QCOMPARE(t.files.pathRequests[0].action, FileAction::Save);
        QCOMPARE(t.files.pathRequests[0].start, csv); // the database's name, as .csv
        QVERIFY(QFile::exists(csv));

        AppState into;
        into.programDir = dir.path();
        DatabaseEditor w(into, t.services, host);
        // Two answers for two imports: first a file that does not exist, then the exported one.
        // The first import ends with a message and opens no preview, so nothing is queued for it.
        t.files.paths = {dir.filePath(u"NONE.csv"_qs), csv};
        button(&w, "DImport")->click();
        QCOMPARE(t.prompter.plain, QStringList{u"Cannot read %1: No such file or directory."_qs.arg(
                                       dir.filePath(u"NONE.csv"_qs))});
        whenModal([](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), u"CsvImportDialog"_qs);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        button(&w, "DImport")->click();
        QCOMPARE(t.files.pathRequests.last().action, FileAction::Open);
        // The sizes are compared first because the three-iterator std::equal below reads as many
        // entries from the second range as the first one has. The comparison of the number bytes
        // passes both ends and checks the lengths itself.
        QCOMPARE(into.game.days().size(), from.game.days().size());
        QVERIFY(
            std::equal(into.game.days().begin(), into.game.days().end(), from.game.days().begin()));
        QVERIFY(std::equal(into.game.numberBytes().begin(), into.game.numberBytes().end(),
                           from.game.numberBytes().begin(), from.game.numberBytes().end()));
        QVERIFY(into.changed);
        // A new game of what the file holds, not saved yet, of the format it fits.
        QCOMPARE(into.fileName, QString());
        QCOMPARE(into.format, FileFormat::Lto);
    }

    // The setup, the grid and the counts of a game of two pools and two
    // eras; a .LTO database shows none of it.
    void twoPoolGameShowsBothPools()
    {
        // The two-pool game is opened first and a plain database second, on the same services, so
        // that each control seen in the one can be checked as absent in the other.
        AppState state;
        putTwoPoolGame(state);
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        QVERIFY(child<QWidget>(&w, QStringLiteral("GameSetup"))->isVisibleTo(&w));
        auto* kind = child<QComboBox>(&w, QStringLiteral("SecondKind"));
        QCOMPARE(kind->currentIndex(), int(SecondPool::SeparateDrum));
        QVERIFY(!kind->isEnabled()); // the draws rest on it
        // The boxes show the current era, whose second pool goes up to 26; the older era's 39
        // appears only in the era list.
        QCOMPARE(child<NumberBox>(&w, QStringLiteral("SecondHigh"))->value(), 26);
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("SecondName"))->text(), u"Powerball"_qs);
        auto* eras = child<QComboBox>(&w, QStringLiteral("EraList"));
        QCOMPARE(eras->count(), 2);
        QCOMPARE(eras->itemText(0), u"From the first draw: 5/59+1/1-39 (2 draws)"_qs);
        QCOMPARE(eras->itemText(1),
                 u"From %1: 5/69+1/1-26 (2 draws)"_qs.arg(shortDate(QDate(2015, 10, 7))));

        const QAbstractItemModel* records =
            child<QTableView>(&w, QStringLiteral("DGrid1"))->model();
        // Five main numbers and one of the second pool share the number columns, so the second
        // pool stands in column 2 + 5 = 7.
        QCOMPARE(records->columnCount(), FirstNumberColumn + 6);
        QCOMPARE(records->headerData(7, Qt::Horizontal).toString(), u"Powerball"_qs);
        QCOMPARE(cell(records, 0, 7), u"  1"_qs); // newest first
        QCOMPARE(cell(records, 3, 7), u" 39"_qs);
        QVERIFY(child<NumberBox>(&w, QStringLiteral("DSecondIn0"))->isVisibleTo(&w));
        // The box exists, or child() would have ended the run; it is only hidden, as this game
        // draws a single number from the second pool.
        QVERIFY(!child<NumberBox>(&w, QStringLiteral("DSecondIn1"))->isVisibleTo(&w));

        // The counts of each pool apart, over the current era.
        const QAbstractItemModel* second =
            child<QTableView>(&w, QStringLiteral("SecondCounts"))->model();
        QCOMPARE(second->columnCount(), 26);
        QCOMPARE(second->headerData(25, Qt::Horizontal).toString().trimmed(), u"26"_qs);
        // 26 was drawn on 3 and on 7 October. Only the later draw is in the current era, so the
        // count is 1; a count over the whole game would give 2.
        QCOMPARE(cell(second, 0, 25), u"1"_qs);
        QCOMPARE(cell(second, 0, 0), u"1"_qs);
        QCOMPARE(child<QLabel>(&w, QStringLiteral("SecondCountsCaption"))->text(),
                 u"Powerball: times drawn"_qs);
        const QAbstractItemModel* main = child<QTableView>(&w, QStringLiteral("DGrid5"))->model();
        // DGrid5 carries on after DGrid4 at 61, so column 8 is 69, the top of the current era.
        QCOMPARE(cell(main, 0, 8), u"1"_qs); // 69

        AppState lto;
        addDraws(lto, 3);
        lto.fileName = u"WEEK.LTO"_qs;
        DatabaseEditor plain(lto, t.services, host);
        QVERIFY(!child<QWidget>(&plain, QStringLiteral("GameSetup"))->isVisibleTo(&plain));
        QVERIFY(!child<QWidget>(&plain, QStringLiteral("SecondCounts"))->isVisibleTo(&plain));
        QVERIFY(!child<NumberBox>(&plain, QStringLiteral("DSecondIn0"))->isVisibleTo(&plain));
        // The same width as above for another reason: six main numbers and no second pool.
        QCOMPARE(child<QTableView>(&plain, QStringLiteral("DGrid1"))->model()->columnCount(),
                 FirstNumberColumn + 6);
    }

    // "&Add Record" checks each pool against the era of the typed date.
    void addRecordChecksEachPoolByEra_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QList<int>>("main");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("message");
        // A piece of the reason told, empty for a catalogue message.
        QTest::addColumn<QString>("reason");
        // 65 fits the era with 69 numbers and not the older one with 59, so the same five numbers
        // are taken or refused by the date alone.
        const QList<int> high{1, 2, 3, 4, 65};
        // `message` is 0 when the draw is taken, a positive number for a catalogue message, and -1
        // when the reason is told in plain text. The two rows with 30 in the second pool mirror
        // each other: above 26 it is refused, but on 1 October 2015 it is within 39 and taken.
        QTest::addRow("taken") << u"2015-10-14"_qs << high << u"26"_qs << 0 << QString();
        QTest::addRow("main above the older era's range")
            << u"2015-10-01"_qs << high << u"3"_qs << 5 << QString();
        QTest::addRow("second above the current range")
            << u"2015-10-14"_qs << high << u"30"_qs << -1 << u"30"_qs;
        QTest::addRow("second within the older era's range")
            << u"2015-10-01"_qs << QList<int>{1, 2, 3, 4, 5} << u"30"_qs << 0 << QString();
        QTest::addRow("second empty") << u"2015-10-14"_qs << high << QString() << 29 << QString();
    }
    void addRecordChecksEachPoolByEra()
    {
        QFETCH(QString, date);
        QFETCH(QList<int>, main);
        QFETCH(QString, second);
        QFETCH(int, message);
        QFETCH(QString, reason);
        AppState state;
        putTwoPoolGame(state);
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        // The date goes in as year-month-day although the box itself shows month/day/year, so both
        // forms have to be understood.
        child<QLineEdit>(&w, QStringLiteral("InDate"))->setText(date);
        typeNewRow(&w, main);
        typeSecond(&w, second);
        button(&w, "DCalc")->click();
        if (message == 0) {
            QVERIFY2(t.prompter.plain.isEmpty(), qPrintable(t.prompter.plain.join(u'\n')));
            QCOMPARE(t.prompter.messageNumbers(), QList<int>());
            QCOMPARE(state.game.drawCount(), 5);
            return;
        }
        // A refused draw must leave the four from the fixture. Only then is it checked how the
        // user was told.
        QCOMPARE(state.game.drawCount(), 4);
        if (message > 0) {
            QCOMPARE(t.prompter.messageNumbers(), QList<int>{message});
        } else {
            QCOMPARE(t.prompter.plain.size(), 1);
            QVERIFY2(t.prompter.plain.front().contains(reason),
                     qPrintable(t.prompter.plain.front()));
        }
    }

    // A draw typed in tells what the tickets playing it won, and only the
    // sets that won.
    void addedDrawTellsWhatTicketsWon()
    {
        AppState state;
        putTwoPoolGame(state);
        Ticket ticket;
        // The first set equals the draw typed below, five numbers and the 26; the second shares
        // none with it. The ticket covers a single draw from 14 October 2015, which is not in the
        // game yet, so the result can only come from the add.
        ticket.sets = {TicketSet{{1, 2, 3, 4, 65}, {26}}, TicketSet{{7, 8, 9, 10, 11}, {2}}};
        ticket.from = QDate(2015, 10, 14);
        ticket.draws = 1;
        QVERIFY(addTicket(state.game, ticket));
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        child<QLineEdit>(&w, QStringLiteral("InDate"))->setText(u"2015-10-14"_qs);
        typeNewRow(&w, {1, 2, 3, 4, 65});
        typeSecond(&w, u"26"_qs);
        button(&w, "DCalc")->click();
        QCOMPARE(state.game.drawCount(), 5);
        QCOMPARE(t.prompter.plain.size(), 1);
        const QStringList told = t.prompter.plain.front().split(u'\n');
        QCOMPARE(told.size(), 2); // the heading and the one set that won
        QVERIFY2(told[1].startsWith(u"Ticket 1, set 1: 5 + 1 on"_qs), qPrintable(told[1]));
    }

    // Correct Record brings back the second pool's number too.
    void correctionShowsTheSecondPool()
    {
        AppState state;
        putTwoPoolGame(state);
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        startOperation(&w, 0, u"1"_qs);
        QCOMPARE(child<NumberBox>(&w, QStringLiteral("DSecondIn0"))->text(), u"39"_qs);
        // Record 1 belongs to the older era, where the second pool goes up to 39. Checked against
        // the current era's 26, this correction would be refused.
        typeSecond(&w, u"38"_qs);
        button(&w, "DCalc")->click();
        QCOMPARE(int(state.game.secondNumbers(0)[0]), 38);
    }

    // A draw of an era without the second pool is corrected and inserted
    // without it: the New row follows the era of the draw or of the date.
    void newRowFollowsTheEraOfItsDate()
    {
        AppState state;
        GameRules rules;
        rules.second = SecondPool::SeparateDrum;
        rules.secondName = u"Superzahl"_qs;
        // The first era has a second count of 0, so its draws carry no such number. The second
        // runs from 0 to 9, which makes 0 a real number to be drawn and not a sign for an empty
        // box.
        rules.eras = {Era{QDate(), 6, 49, 0, 0, 0}, Era{QDate(1991, 12, 7), 6, 49, 1, 0, 9}};
        state.game = Game::create(rules).value();
        QVERIFY(!state.game.addDraw(QDate(1991, 11, 30), QList<int>{1, 2, 3, 4, 5, 6}));
        QVERIFY(!state.game.addDraw(QDate(1991, 12, 7), QList<int>{7, 8, 9, 10, 11, 12},
                                    QList<int>{0}));
        state.fileName = u"LOTTO.drawwise"_qs;
        state.format = FileFormat::GameFile;
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        auto* second = child<NumberBox>(&w, QStringLiteral("DSecondIn0"));
        // With no operation pending, the New row follows the current era, which has the second
        // pool.
        QVERIFY(second->isVisibleTo(&w));
        // The Superzahl's counts run from 0: the one drawn is counted there.
        const QAbstractItemModel* counts =
            child<QTableView>(&w, QStringLiteral("SecondCounts"))->model();
        QCOMPARE(counts->columnCount(), 10);
        QCOMPARE(counts->headerData(0, Qt::Horizontal).toString().trimmed(), u"0"_qs);
        QCOMPARE(cell(counts, 0, 0), u"1"_qs);

        startOperation(&w, 0, u"1"_qs);
        // Record 1 dates from 30 November 1991, before the second pool came in, so its box goes
        // away. If it stayed, an empty box would be asked for a number that the draw cannot have.
        QVERIFY(!second->isVisibleTo(&w));
        typeNewRow(&w, {1, 2, 3, 4, 5, 16});
        button(&w, "DCalc")->click();
        QCOMPARE(t.prompter.plain, QStringList());
        QCOMPARE(int(state.game.mainNumbers(0)[5]), 16);
        // With the correction stored, the row is for new draws again and the box has to come back.
        QVERIFY(second->isVisibleTo(&w));

        startOperation(&w, 1, u"1"_qs);
        auto* date = child<QLineEdit>(&w, QStringLiteral("InDate"));
        date->setText(shortDate(QDate(1991, 11, 23)));
        QVERIFY(typeInto(date, QString()));
        // 23 November 1991 lies in the first era, so the row must have dropped the second pool
        // before the numbers are typed and the draw is added.
        QVERIFY(!second->isVisibleTo(&w));
        typeNewRow(&w, {21, 22, 23, 24, 25, 26});
        button(&w, "DCalc")->click();
        QCOMPARE(t.prompter.plain, QStringList());
        QCOMPARE(state.game.drawCount(), 3);
        // The inserted draw is a week older than the first one, so it becomes index 0. It has six
        // main numbers and none of the second pool.
        QCOMPARE(state.game.secondNumbers(0).size(), std::size_t(0));
    }

    // A new game starts from a preset or from rules typed; each is a step
    // undo takes back.
    void newGameFromPresetOrTypedRules()
    {
        AppState state;
        state.programDir = QDir::tempPath();
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        QVERIFY(child<QWidget>(&w, QStringLiteral("GameSetup"))->isVisibleTo(&w));
        auto* presets = child<QComboBox>(&w, QStringLiteral("GamePreset"));
        const int powerball = presets->findText(u"Powerball (United States)"_qs);
        // findText returns -1 for a text that is not in the list. Index 0 is excluded as well.
        QVERIFY(powerball > 0);
        presets->setCurrentIndex(powerball);
        // QComboBox sends activated only when a user makes the choice, not for setCurrentIndex, so
        // the test sends it itself. The same is done for the kind of second pool below.
        emit presets->activated(powerball);
        const GameRules& rules = state.game.rules();
        QCOMPARE(eraShapeText(rules, rules.currentEra()), u"5/69+1/1-26"_qs);
        QCOMPARE(rules.secondName, u"Powerball"_qs);
        QCOMPARE(state.format, FileFormat::GameFile);
        QCOMPARE(child<NumberBox>(&w, QStringLiteral("HighNum"))->value(), 69);
        QVERIFY(child<NumberBox>(&w, QStringLiteral("DSecondIn0"))->isVisibleTo(&w));

        // Triggered directly and not by key, so this test needs no active window. From here on the
        // rules are asked from state.game again and not read through the reference taken before
        // the undo.
        w.findChild<QAction*>(QStringLiteral("DUndo"))->trigger();
        QVERIFY(!state.game.rules().hasSecondPool());
        QCOMPARE(state.game.rules().currentEra().mainTop, 49);

        auto* kind = child<QComboBox>(&w, QStringLiteral("SecondKind"));
        kind->setCurrentIndex(int(SecondPool::SeparateDrum));
        emit kind->activated(int(SecondPool::SeparateDrum));
        // Choosing the kind has given the pool one number to draw; the two boxes set its range,
        // and together they read 1/0-9.
        typeSetup(&w, "SecondLow", u"0"_qs);
        typeSetup(&w, "SecondHigh", u"9"_qs);
        QCOMPARE(eraShapeText(state.game.rules(), state.game.rules().currentEra()),
                 u"6/49+1/0-9"_qs);
        // The rules' own checks: a bonus cannot be more than the main drum holds.
        typeSetup(&w, "SecondCount", u"7"_qs);
        QCOMPARE(t.prompter.plain.size(), 1);
        // A refused entry must not stay on screen: the rules keep the 1, and the box goes back to
        // it.
        QCOMPARE(state.game.rules().currentEra().secondCount, 1);
        QCOMPARE(child<NumberBox>(&w, QStringLiteral("SecondCount"))->value(), 1);
    }

    // A game longer than a .LTO database shows its newest 2000 draws and
    // brings in the older ones as the user scrolls down to them.
    void longHistoryComesInAsScrolled()
    {
        AppState state;
        state.format = FileFormat::GameFile;
        // More than MaxRecords, which only the game file format set above allows for.
        addDraws(state, 5000);
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* grid = child<QTableView>(&w, QStringLiteral("DGrid1"));
        QAbstractItemModel* records = grid->model();
        QCOMPARE(records->rowCount(), MaxRecords);
        QCOMPARE(cell(records, 0, 0), u"5000"_qs);
        // Each scroll to the end lets the view ask the model for more rows, and processing events
        // gives it the time to do so. The limit of ten turns a model that stops delivering into a
        // failed comparison below and not an endless loop.
        for (int scrolls = 0; records->rowCount() < 5000 && scrolls < 10; ++scrolls) {
            grid->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(records->rowCount(), 5000);
        // With 5000 draws, newest first, row r shows record 5000 - r, so row 4999 is record 1.
        QCOMPARE(cell(records, 4999, 0), u"   1"_qs);
        QCOMPARE(cell(records, 4999, 1), shortDate(QDate(2026, 1, 7)));
        // The click needs a cell in sight, as visualRect gives a place in the viewport only for
        // what is scrolled there. The selection must then hold the record number, 1, and not the
        // row.
        grid->scrollTo(records->index(4999, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(records->index(4999, 2)).center());
        QCOMPARE(state.selectedRecNum, 1);
    }

    // The time it takes is bench/run's; here only that a full table shows.
    void editorShowsAFullTable()
    {
        AppState state;
        addDraws(state, MaxRecords);
        TestServices t;
        RecordingHost host;
        DatabaseEditor w(state, t.services, host);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(child<QTableView>(&w, QStringLiteral("DGrid1"))->model()->rowCount(), MaxRecords);
        typeNewRow(&w, {1, 2, 3, 4, 5, 6});
        button(&w, "DCalc")->click();
        // The game already holds MaxRecords draws, so one more is answered with message 45.
        QCOMPARE(t.prompter.messageNumbers(), QList<int>{45});
    }
};

// Makes the QApplication that the widgets need and runs the slots of the class. The .moc file has
// to be included after it because a class with Q_OBJECT that is declared in a source file gets its
// meta-object code from there.
QTEST_MAIN(TestDatabaseEditor)
#include "tst_databaseeditor.moc"
