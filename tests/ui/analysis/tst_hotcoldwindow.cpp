/*
 * Drives the window that picks sets of numbers from hot, cold and due groups. A generated lottery
 * goes into an AppState, the window opens on it, and the tests type into its fields, click its
 * buttons and read the charts, the sets model, the messages and the printouts. A field is checked
 * when it is left and the fields are checked together at Calculate, so messages can come at either
 * point. Calculate fills the sets model, Clear empties it, and the printout needs a Calculate
 * first because it describes that one and not the fields as they stand. Test services stand in for
 * the prompter, the printer and the pauses.
 */
#include "core/common/appstate.h"
#include "ui/analysis/barchart.h"
#include "ui/analysis/hotcoldwindow.h"
#include "ui/analysis/setsmodel.h"
#include "ui/widgets/numberbox.h"
#include "ui/widgets/periodchooser.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "drawsfixture.h"
#include "focuschain.h"
#include "gamefixtures.h"
#include "layoutcheck.h"
#include "recordinghost.h"
#include "testlocale.h"
#include "testservices.h"
#include "userinput.h"

using namespace Qt::StringLiterals;

namespace {

// A `picks`/49 lottery of `records` draws, each a run of consecutive
// numbers so that every number is drawn now and then.
DrawDatabase lotto(int records, int picks = 6, int top = 49)
{
    // Numbers within a draw lie 5 apart and wrap round at `top`; the start moves on by 7 with each
    // record. They stay distinct because steps of 5 repeat only after 49 numbers for a top of 49
    // and after 12 for 60, more than the 6 or 10 picked. A top of 45 would repeat after 9, so
    // check this before adding a shape.
    DrawDatabase db = drawsFixture(
        top, picks,
        generatedDraws(records, picks, [top](int r, int i) { return (r * 7 + i * 5) % top + 1; }),
        QDate(2025, 1, 2));
    db.title = u"Lotto Test"_s;
    return db;
}

void fill(AppState& state, int records, int picks = 6, int top = 49)
{
    // The number of entry forms is what InNumPlays opens with, and asking for more sets than that
    // is refused.
    state.settings.entryForms = 4;
    putDatabase(state, lotto(records, picks, top));
}

// Gives a widget's rectangle in window coordinates, so widgets with different parents can be
// compared with each other.
QRect placeOf(const QWidget* w, const QWidget* window)
{
    return {w->mapTo(window, QPoint(0, 0)), w->size()};
}

// Reads one set back from the model. Column 0 holds the set's own number and is skipped; a blank
// cell turns into 0, which blanksFollowTheNumbers relies on.
QList<int> setOf(const SetsModel* model, int row)
{
    QList<int> out;
    for (int c = 1; c < model->columnCount(); ++c)
        out.append(model->index(row, c).data().toString().trimmed().toInt());
    return out;
}

// Notes the status words at each pause.
class RecordingPauser final : public Pauser {
public:
    void pause(int milliseconds) override
    {
        total += milliseconds;
        // The label is read at the moment of the pause, which proves that the window put up the
        // word before waiting and not after.
        words.append(status ? status->text() : QString());
    }
    // Belongs to the window and is set only once the window exists; until then a pause notes an
    // empty word.
    QLabel* status = nullptr;
    int total = 0;
    QStringList words;
};

} // namespace

// Each test starts from a fresh state and window. The object names passed to field(), button(),
// chart() and findChild() are how the tests reach the widgets, so renaming a widget breaks them.
class TestHotColdWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void opens_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("picks");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("combination");
        // The window proposes the last 52 draws when there are that many. The proposed hot, cold
        // and due counts add up to the picks: 2 + 2 + 2 = 6.
        QTest::addRow("200 records, 6 picks")
            << 200 << 6 << u" 52"_s << QStringList{u"2"_s, u"2"_s, u"2"_s};
        // With fewer than 52 draws all 30 are proposed. Five picks do not split evenly and cold
        // gets the smaller share: 2 + 1 + 2.
        QTest::addRow("30 records, 5 picks")
            << 30 << 5 << u" 30"_s << QStringList{u"2"_s, u"1"_s, u"2"_s};
    }
    void opens()
    {
        QFETCH(int, records);
        QFETCH(int, picks);
        QFETCH(QString, period);
        QFETCH(QStringList, combination);
        AppState state;
        fill(state, records, picks);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        QCOMPARE(host.captions, QStringList{u" Hot, Cold and Due Data"_s});
        QCOMPARE(window.field("InLastDraw")->text(), period);
        QCOMPARE(window.field("InNumPlays")->text(), u" 4"_s);
        QCOMPARE((QStringList{window.field("InHot")->text(), window.field("InCold")->text(),
                              window.field("InDue")->text()}),
                 combination);
        // The label ends with the number of picks after one blank, so 6 is expected as " 6"; line
        // breaks and blanks are compared too.
        QCOMPARE(window.findChild<QLabel*>(u"Label6"_s)->text(),
                 u" Select any combination for a\n total of not more than "_s +
                     QString::number(picks).prepend(u' '));
        QCOMPARE(window.findChild<QLabel*>(u"InfoLabel2"_s)->text(),
                 u" File in Memory \n  Lotto Test  "_s);
        for (const char* name : {"HotGraph1", "ColdGraph2", "DueGraph3"}) {
            const BarChart* chart = window.chart(name);
            // Each group holds ten numbers, one bar each, and the first bar must be above zero, so
            // a chart left unfilled fails.
            QCOMPARE(chart->series().values.size(), 10);
            QVERIFY(chart->chartStyle().threeD);
            QVERIFY(chart->series().values.first() > 0);
        }
        QCOMPARE(window.chart("HotGraph1")->series().title, u"Hot"_s);
        QVERIFY(t.prompter.messages.isEmpty());
        // One column per pick, plus the "No." column in front.
        QCOMPARE(window.setsModel()->columnCount(), picks + 1);
        QCOMPARE(window.setsModel()->headerData(0, Qt::Horizontal).toString(), u"No."_s);
        // The header of a pick is padded to two places, so column 2 reads " 2".
        QCOMPARE(window.setsModel()->headerData(2, Qt::Horizontal).toString(), u" 2"_s);
    }

    // The charts and the sets grid take the room; the boxes and buttons
    // keep theirs. The charts stand in a row above the grid, the draw setup
    // beside the grid, the buttons under both.
    void growsWithTheWindow_data()
    {
        QTest::addColumn<int>("picks");
        QTest::addColumn<int>("top");
        QTest::addRow("6 from 49") << 6 << 49;
        // The widest grid tested: ten picks from 60 make eleven columns, which must still fit at
        // the smallest size.
        QTest::addRow("10 from 60") << 10 << 60;
    }
    void growsWithTheWindow()
    {
        QFETCH(int, picks);
        QFETCH(int, top);
        AppState state;
        fill(state, 200, picks, top);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        window.show();
        auto* grid = window.findChild<QTableView*>(u"HCDGrid"_s);
        auto* setup = window.findChild<QGroupBox*>(u"Frame1"_s);
        QList<QSize> grids;
        QList<QSize> charts;
        for (const QSize size : {window.minimumSizeHint(), QSize(1900, 1100)}) {
            window.resize(size);
            QCoreApplication::processEvents();
            grids << grid->size();
            charts << window.chart("HotGraph1")->size();
            // Every set shows, and the columns fill the grid.
            const int last = MaxSets - 1;
            // The bottom edge of the last possible row lies within the viewport, so even a full
            // grid of MaxSets rows needs no scrolling at the smallest window size.
            QVERIFY(grid->rowViewportPosition(last) + grid->rowHeight(last) <=
                    grid->viewport()->height());
            // The columns together may fall one pixel short of the viewport, no more, so no empty
            // strip shows at the right.
            QVERIFY(grid->horizontalHeader()->length() >= grid->viewport()->width() - 1);
            const QRect hot = placeOf(window.chart("HotGraph1"), &window);
            const QRect cold = placeOf(window.chart("ColdGraph2"), &window);
            const QRect due = placeOf(window.chart("DueGraph3"), &window);
            QVERIFY(hot.right() < cold.left() && cold.right() < due.left());
            QCOMPARE(cold.size(), hot.size());
            const QRect sets = placeOf(grid, &window);
            QVERIFY(hot.bottom() < sets.top());
            QVERIFY(sets.right() < placeOf(setup, &window).left());
            for (const char* name :
                 {"ExitHotCold", "PrintHCD", "HCDClrall", "HelpHCD", "CalcHCD"}) {
                QPushButton* b = window.button(name);
                QVERIFY(placeOf(b, &window).top() > sets.bottom());
                // Buttons keep the height they ask for at both window sizes; the extra height goes
                // to the charts and the grid.
                QCOMPARE(b->height(), b->sizeHint().height());
            }
            for (const char* name : {"InLastDraw", "InNumPlays", "InHot", "InCold", "InDue"})
                QCOMPARE(window.field(name)->size(), window.field(name)->sizeHint());
            const QStringList faults = layoutFaults(&window);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
        // Index 0 is the smallest window and 1 the large one; both grid and charts must gain in
        // width and in height.
        QVERIFY(grids[1].width() > grids[0].width() && grids[1].height() > grids[0].height());
        QVERIFY(charts[1].width() > charts[0].width() && charts[1].height() > charts[0].height());
    }

    void helpTakesTheGridsPlace()
    {
        AppState state;
        fill(state, 200);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        window.show();
        auto* grid = window.findChild<QTableView*>(u"HCDGrid"_s);
        auto* help = window.findChild<QPlainTextEdit*>(u"TextHCD"_s);
        // Keyboard focus is reported only in an active window, so without this wait the hasFocus()
        // check below could fail for reasons of timing.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Noted while the grid is still visible, since the help must cover exactly this rectangle
        // once the grid is hidden.
        const QRect sets = placeOf(grid, &window);
        window.button("HelpHCD")->click();
        QVERIFY(help->isVisible() && !grid->isVisible());
        QCOMPARE(placeOf(help, &window), sets);
        QVERIFY(help->hasFocus());
        // The same button closes the help again and brings the grid back.
        window.button("HelpHCD")->click();
        QVERIFY(grid->isVisible() && !help->isVisible());
    }

    void tabOrder()
    {
        AppState state;
        fill(state, 200);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        window.show();
        const QStringList boxes = {u"InLastDraw"_s, u"InNumPlays"_s, u"InHot"_s, u"InCold"_s,
                                   u"InDue"_s};
        const QStringList buttons = {u"ExitHotCold"_s, u"PrintHCD"_s, u"HCDClrall"_s, u"HelpHCD"_s,
                                     u"CalcHCD"_s};
        // The period comes first; a game of one pool has no pool to choose.
        const QString period = u"PeriodChoice"_s;
        // With the help closed the grid follows the period, then come the fields and the buttons.
        QCOMPARE(focusChain(&window), (QStringList{period, u"HCDGrid"_s} + boxes + buttons));
        window.button("HelpHCD")->click();
        // Opening the help puts its text in the grid's position in the chain and moves nothing
        // else.
        QCOMPARE(focusChain(&window), (QStringList{period, u"TextHCD"_s} + boxes + buttons));
    }

    void longTitleIsShortened()
    {
        // A title as long as a file may hold does not widen the window.
        QList<int> widths;
        for (const QString& title : {u"Lotto"_s, QString(180, u'W')}) {
            AppState state;
            fill(state, 200);
            state.game.setTitle(title);
            TestServices t;
            RecordingHost host;
            HotColdWindow window(state, t.services, host);
            // The two windows differ only in the title, so equal minimum widths prove that the
            // title has no say in the size.
            widths << window.minimumSizeHint().width();
            auto* info = window.findChild<QLabel*>(u"InfoLabel2"_s);
            // The label may cut the title, so the tooltip has to carry it whole. For the label
            // itself only the fixed beginning is checked, as the cut depends on the font.
            QCOMPARE(info->toolTip(), title);
            QVERIFY(info->text().startsWith(u" File in Memory \n  "_s));
        }
        QCOMPARE(widths[1], widths[0]);
    }

    void calculates()
    {
        AppState state;
        fill(state, 200);
        TestServices t;
        // Takes the pauser's place in the services, so that the test does not wait and can look at
        // the status. It is declared before the window and so outlives it.
        RecordingPauser pauser;
        Services services{t.prompter, t.files, t.printer, t.clock, pauser, t.random};
        RecordingHost host;
        HotColdWindow window(state, services, host);
        // The label is made by the window, so it can be handed to the pauser only now, before the
        // click that causes the pauses.
        pauser.status = window.findChild<QLabel*>(u"Picture1"_s);
        // Follows the model's signals from here on, so a set added or cleared without proper
        // notice to the views makes the test fail.
        QAbstractItemModelTester tester(window.setsModel());

        // The help is opened first so that the end of the test can show Calculate closing it and
        // restoring the button's caption.
        window.button("HelpHCD")->click();
        QCOMPARE(window.button("HelpHCD")->text(), u"Close &Help"_s);
        QVERIFY(!window.findChild<QPlainTextEdit*>(u"TextHCD"_s)->isHidden());
        window.button("CalcHCD")->click();

        QVERIFY(t.prompter.messages.isEmpty());
        const SetsModel* model = window.setsModel();
        QCOMPARE(model->shownSets(), 4);
        QCOMPARE(model->index(3, 0).data().toString(), u"4"_s);
        // The rows past the last set still exist in the model; they only show nothing.
        QCOMPARE(model->index(4, 0).data().toString(), QString());
        // Strictly rising numbers mean the set is sorted and has no number twice. That also makes
        // the first and last enough to check the whole set against 1 to 49.
        for (int s = 0; s < 4; ++s) {
            const QList<int> set = setOf(model, s);
            for (int p = 1; p < set.size(); ++p)
                QVERIFY(set[p - 1] < set[p]);
            QVERIFY(set.first() >= 1 && set.last() <= 49);
        }
        // The window asked for 1600 ms of pauses in all; the pauser only adds them up.
        QCOMPARE(pauser.total, 1600);
        QCOMPARE(pauser.words.mid(0, 2), (QStringList{u"Shuffling"_s, u"Picking"_s}));
        // The status word is cleared once the sets are there.
        QCOMPARE(pauser.status->text(), QString());
        QCOMPARE(window.button("HelpHCD")->text(), u"Quick &Help"_s);
        QVERIFY(window.findChild<QPlainTextEdit*>(u"TextHCD"_s)->isHidden());

        window.button("HCDClrall")->click();
        // Clearing resets the count of shown sets and blanks the cells as well, not just one of
        // the two.
        QCOMPARE(model->shownSets(), 0);
        QCOMPARE(model->index(0, 1).data().toString(), QString());
    }

    // A combination may stay below the picks. One hot and two due numbers fill three of the six
    // columns, sorted, and the rest hold two blanks each.
    void blanksFollowTheNumbers()
    {
        AppState state;
        fill(state, 200);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        QVERIFY(typeInto(window.field("InHot"), u"1"_s));
        QVERIFY(typeInto(window.field("InCold"), u"0"_s));
        QVERIFY(typeInto(window.field("InDue"), u"2"_s));
        window.button("CalcHCD")->click();
        const SetsModel* model = window.setsModel();
        QCOMPARE(model->index(0, 4).data().toString(), u"  "_s);
        QCOMPARE(model->index(0, 6).data().toString(), u"  "_s);
        // setOf reads the blanks as 0, so the first three are checked for order and the last three
        // for being blank.
        const QList<int> set = setOf(model, 0);
        QVERIFY(set[0] < set[1] && set[1] < set[2]);
        QCOMPARE(set.mid(3), (QList<int>{0, 0, 0}));
    }

    void fieldRules()
    {
        AppState state;
        fill(state, 200);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        // Due alone may not exceed the picks: 7 out of 6 brings message 50 with the limit, and the
        // field falls back to 1.
        QVERIFY(typeInto(window.field("InDue"), u"7"_s));
        QCOMPARE(window.field("InDue")->text(), u"1"_s);
        // An empty field is refused as well: message 27 appears and the 4 entry forms come back.
        QVERIFY(typeInto(window.field("InNumPlays"), QString()));
        QCOMPARE(window.field("InNumPlays")->text(), u" 4"_s);
        // Nine draws are too few, while tooFewNumbers enters ten without this message. Message 49
        // names the 200 draws on file, and the field returns to 52, here with two blanks in front.
        QVERIFY(typeInto(window.field("InLastDraw"), u"9"_s));
        QCOMPARE(window.field("InLastDraw")->text(), u"  52"_s);
        QCOMPARE(t.prompter.messages, (QList<ScriptedPrompter::Shown>{
                                          {50, u" 6"_s, {}}, {27, {}, {}}, {49, u" 200"_s, {}}}));
        // Digits only, within the field's length, pasted text included.
        for (const char* name : {"InHot", "InNumPlays", "InLastDraw"}) {
            // insert() goes through the field's own input rules just like a paste. "-3" is refused
            // as a whole, so not even the 3 gets in, while "123456" is cut at the field's length.
            NumberBox* box = window.field(name);
            box->clear();
            box->insert(u"-3"_s);
            QCOMPARE(box->text(), QString());
            box->insert(u"123456"_s);
            QCOMPARE(box->text().size(), box->maxLength());
        }
        // A sum above the picks is refused at Calculate. The Tab out of
        // InLastDraw left the focus in InNumPlays, so clicking InHot checks
        // the 12 pasted there first: more sets than entry forms.
        t.prompter.clear();
        // Hot 5 is allowed by itself, but with cold at 2 and due at 1 the sum is 8, above the 6
        // picks. Only Calculate looks at the sum, so message 50 comes there, after the 27 from
        // InNumPlays.
        QVERIFY(typeInto(window.field("InHot"), u"5"_s));
        window.button("CalcHCD")->click();
        QCOMPARE(t.prompter.messageNumbers(), (QList<int>{27, 50}));
        // A refused Calculate picks nothing.
        QCOMPARE(window.setsModel()->shownSets(), 0);
    }

    void tooFewNumbers()
    {
        // One pick; the last ten draws hold only 1..9.
        AppState state;
        // Mainly for the entry forms; the database put in here is replaced below by the altered
        // one.
        fill(state, 40, 1, 49);
        DrawDatabase db = lotto(40, 1, 49);
        // Records count from 1, and cell 2 holds the single number drawn. Records 31 to 39 get 1
        // to 9 and record 40 starts over with 1, so the last ten draws hold nine different
        // numbers.
        for (int r = 31; r <= 40; ++r)
            db.record(r)[2] = Cell::number((r - 31) % 9 + 1);
        putDatabase(state, db);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        // On opening, the window takes all 40 draws, which hold enough different numbers, so
        // nothing is reported yet.
        QVERIFY(t.prompter.messages.isEmpty());
        // A copy, not a reference, so that it can be compared after the field has changed.
        const BarSeries cold = window.chart("ColdGraph2")->series();

        QVERIFY(typeInto(window.field("InLastDraw"), u"10"_s));
        // The message names how many different numbers there were, 9, one short of the ten a group
        // holds.
        QCOMPARE(t.prompter.messages, (QList<ScriptedPrompter::Shown>{{51, {}, u" 9"_s}}));
        // The hot chart already shows the ten draws, where 1 came twice and so leads with 2, but
        // the cold chart keeps its former bars.
        QCOMPARE(window.chart("ColdGraph2")->series(), cold);
        QCOMPARE(window.chart("HotGraph1")->series().values.first(), 2);
        // One hot number makes a valid combination for one pick, so the refusal at Calculate can
        // come only from the lack of numbers.
        QVERIFY(typeInto(window.field("InHot"), u"1"_s));
        QVERIFY(typeInto(window.field("InCold"), u"0"_s));
        QVERIFY(typeInto(window.field("InDue"), u"0"_s));
        t.prompter.clear();
        window.button("CalcHCD")->click();
        QCOMPARE(t.prompter.messages, (QList<ScriptedPrompter::Shown>{{51, {}, u" 9"_s}}));
        QCOMPARE(window.setsModel()->shownSets(), 0);

        // The last 25 draws reach back to record 16. Records 16 to 30 still hold their generated
        // numbers, several of them above 9, so there are enough to form the groups.
        QVERIFY(typeInto(window.field("InLastDraw"), u"25"_s));
        t.prompter.clear();
        window.button("CalcHCD")->click();
        QVERIFY(t.prompter.messages.isEmpty());
        QCOMPARE(window.setsModel()->shownSets(), 4);
    }

    void printsTheLastCalculate()
    {
        AppState state;
        fill(state, 200);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        // With no Calculate yet there is nothing to print: message 1 appears and the question is
        // not even asked.
        window.button("PrintHCD")->click();
        QCOMPARE(t.prompter.messageNumbers(), QList<int>{1});
        QVERIFY(t.prompter.questions.isEmpty());

        window.button("CalcHCD")->click();
        // Edited after the Calculate: the printout still tells what the
        // sets were picked from.
        QVERIFY(typeInto(window.field("InLastDraw"), u"20"_s));
        QVERIFY(typeInto(window.field("InHot"), u"3"_s));
        t.prompter.clear();
        window.button("PrintHCD")->click();
        QCOMPARE(t.prompter.questionNumbers(), QList<int>{1});
        QCOMPARE(t.printer.printouts.size(), 1);
        const QStringList lines = t.printer.printouts.first().lines();
        // The fields now say 20 draws and 3 hot, but the sets came from 52 draws and 2 hot. The
        // values of the Calculate must have been kept apart from the fields.
        QCOMPARE(lines.at(1), u" Picked from: Last 52 Draws, all draws"_s);
        QCOMPARE(lines.at(4), u" Hot = 2"_s);
        // Four sets: a numbers line, a rule and a blank line each.
        QCOMPARE(lines.size(), 15 + 4 * 3);
    }

    // Changing the pool rebuilds the whole window content: the columns, the proposed combination,
    // the groups in the charts and the heading of the printout all follow the second pool.
    void secondPoolHasItsOwnGroupsAndSets()
    {
        AppState state;
        GameRules rules = shapeRules("5/69+1/26");
        rules.secondName = u"Powerball"_s;
        state.game = generatedGame(rules, 80, 7);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        // Opens on the main pool: five picks and the "No." column.
        QCOMPARE(window.setsModel()->columnCount(), 6);
        window.poolChoice()->setCurrentIndex(1);
        // One Powerball a set, from the Powerball's own groups.
        QCOMPARE(window.setsModel()->columnCount(), 2);
        QCOMPARE(window.findChild<QLabel*>(u"Label6"_s)->text().right(2), u" 1"_s);
        // A single pick cannot be shared out, so hot gets it and due gets none.
        QCOMPARE(window.field("InHot")->text(), u"1"_s);
        QCOMPARE(window.field("InDue")->text(), u"0"_s);
        QCOMPARE(window.chart("HotGraph1")->series().title, u"Powerball Hot"_s);
        // Numbers above 26 exist only in the main pool, so one of them here would mean that the
        // groups were taken from the wrong pool.
        for (const QString& label : window.chart("DueGraph3")->series().labels)
            QVERIFY(label.toInt() >= 1 && label.toInt() <= 26);
        window.button("CalcHCD")->click();
        QVERIFY(t.prompter.messageNumbers().isEmpty());
        const SetsModel* sets = window.setsModel();
        // Without this the loop below would pass on zero rows and prove nothing.
        QVERIFY(sets->shownSets() > 0);
        for (int row = 0; row < sets->shownSets(); ++row) {
            const int n = sets->data(sets->index(row, 1)).toInt();
            QVERIFY2(n >= 1 && n <= 26, qPrintable(QString::number(n)));
        }
        window.button("PrintHCD")->click();
        QCOMPARE(t.printer.printouts.size(), 1);
        // The heading names the second pool, where the main numbers have just "Picked from". The
        // 80 draws allow the usual 52.
        QCOMPARE(t.printer.printouts.first().lines().at(1),
                 u" Powerball numbers picked from: Last 52 Draws, all draws"_s);
    }

    void periodBoundsTheLastDraws()
    {
        AppState state;
        fill(state, 200);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        QCOMPARE(window.periodDraws(), 52);
        // A period of 20 draws holds no more than 20 to pick from.
        const Game& game = state.game;
        // Both end dates count, so draws 100 to 119 make 20.
        window.periodChooser()->setBetween(game.date(100), game.date(119));
        QCOMPARE(window.periodDraws(), 20);
        // The field falls from 52 to 20 by itself, since the period holds no more draws than that.
        QCOMPARE(window.field("InLastDraw")->value(), 20);
        // The period goes into the shared state too, not only into this window.
        QCOMPARE(state.period, (Period{game.date(100), game.date(119)}));
        window.button("CalcHCD")->click();
        window.button("PrintHCD")->click();
        // The printout gives the dates of the period in place of "all draws".
        QCOMPARE(t.printer.printouts.first().lines().at(1),
                 u" Picked from: Last 20 Draws, "_s + game.date(100).toString(Qt::ISODate) +
                     u" to "_s + game.date(119).toString(Qt::ISODate));
    }

    void exitsToPickAWinner()
    {
        AppState state;
        fill(state, 200);
        TestServices t;
        RecordingHost host;
        HotColdWindow window(state, t.services, host);
        QSignalSpy closing(&window, &ChildWindow::closeRequested);
        // Leaving asks to be closed once and has the host show the Pick window; unlike the graph
        // window there is no caller to choose between.
        window.button("ExitHotCold")->click();
        QCOMPARE(closing.size(), 1);
        QCOMPARE(host.shown, QList<WindowId>{WindowId::Pick});
    }
};

QTEST_MAIN(TestHotColdWindow)
#include "tst_hotcoldwindow.moc"
