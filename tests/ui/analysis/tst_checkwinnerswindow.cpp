#include "core/common/appstate.h"
#include "recordinghost.h"
#include "ui/analysis/checkhitsmodel.h"
#include "ui/analysis/checkwinnerswindow.h"
#include "ui/frame/mainframe.h"
#include "ui/frame/mainmenu.h"
#include "ui/widgets/numberbox.h"
#include "ui/widgets/periodchooser.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "drawsfixture.h"
#include "focuschain.h"
#include "gamefixtures.h"
#include "layoutcheck.h"
#include "testlocale.h"
#include "testservices.h"

namespace {

// The frame with the fixture database and Check Winners opened from the menu.
struct Opened {
    explicit Opened(DrawDatabase db = checkFixture())
    {
        putDatabase(state, db);
        frame.menu()->button("CheckWin")->click();
        window = qobject_cast<CheckWinnersWindow*>(frame.window(WindowId::CheckWinners));
    }
    void type(const QStringList& numbers)
    {
        for (int i = 0; i < numbers.size(); ++i)
            window->numberBox(i)->setText(numbers.at(i));
    }
    void click(const char* name) { window->findChild<QPushButton*>(QLatin1String(name))->click(); }
    QString cell(int row, int column) const
    {
        const CheckHitsModel* m = window->hitsModel();
        return m->data(m->index(row, column)).toString();
    }

    QWidget* child(const char* name) const
    {
        return window->findChild<QWidget*>(QLatin1String(name));
    }
    QRect placeOf(const char* name) const
    {
        const QWidget* w = child(name);
        return {w->mapTo(window, QPoint(0, 0)), w->size()};
    }
    QTableView* grid() const { return window->findChild<QTableView*>(QStringLiteral("CGrid")); }
    // Rows of the grid shown whole.
    int wholeRows() const
    {
        const QTableView* g = grid();
        int rows = 0;
        while (rows < g->model()->rowCount() &&
               g->rowViewportPosition(rows) + g->rowHeight(rows) <= g->viewport()->height())
            ++rows;
        return rows;
    }

    AppState state;
    TestServices t;
    MainFrame frame{state, t.services};
    CheckWinnersWindow* window = nullptr;
};

} // namespace

class TestCheckWinnersWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void opensFromMenuAndReturns()
    {
        Opened o;
        QVERIFY(o.window);
        QCOMPARE(o.frame.windowTitle(), QStringLiteral("Check Numbers"));
        QCOMPARE(o.window->findChild<QLabel*>(QStringLiteral("TitleCheck"))->text(),
                 QStringLiteral("Test Lotto"));
        QCOMPARE(o.window->minimumMatches()->text(), QStringLiteral(" 3"));
        QVERIFY(!o.window->numberBox(5)->isHidden());
        QVERIFY(o.window->numberBox(6)->isHidden());
        QCOMPARE(o.window->hitsModel()->rowCount(), 19);
        o.click("CExit");
        QCOMPARE(o.frame.windowTitle(), QStringLiteral("Drawwise Menu"));
        QVERIFY(!o.frame.window(WindowId::CheckWinners));
    }

    // The grid takes the room in both directions: more matches show, and
    // the number columns share the width. The boxes and buttons keep their
    // size, in the order the window reads.
    void gridGrowsWithTheWindow_data()
    {
        QTest::addColumn<int>("picks");
        QTest::addRow("6 picks") << 6;
        QTest::addRow("10 picks") << 10;
    }
    void gridGrowsWithTheWindow()
    {
        QFETCH(int, picks);
        DrawDatabase db = checkFixture();
        db.columnCount = picks + FirstNumberColumn;
        Opened o(db);
        o.frame.show();
        QList<QSize> grids;
        QList<int> rows;
        for (const QSize size : {o.frame.minimumSizeHint(), QSize(1900, 1150)}) {
            o.frame.resize(size);
            QCoreApplication::processEvents();
            QTableView* grid = o.grid();
            grids << grid->size();
            rows << o.wholeRows();
            const QHeaderView* columns = grid->horizontalHeader();
            QVERIFY(columns->length() >= grid->viewport()->width() - 1);
            QVERIFY(columns->sectionSize(1) >=
                    grid->fontMetrics().horizontalAdvance(QStringLiteral("12/31/2026")));
            for (int c = FirstNumberColumn + 1; c < columns->count(); ++c)
                QVERIFY(std::abs(columns->sectionSize(c) - columns->sectionSize(c - 1)) <= 1);
            for (NumberBox* box : {o.window->minimumMatches(), o.window->numberBox(0)})
                QCOMPARE(box->size(), box->sizeHint());
            const QRect setup = o.placeOf("Frame1");
            QVERIFY(setup.right() < o.placeOf("Frame2").left());
            QVERIFY(setup.bottom() < o.placeOf("CInYourNum0").top());
            QVERIFY(o.placeOf("CInYourNum0").bottom() < o.placeOf("CGrid").top());
            for (const char* name : {"CExit", "CPrinter", "CClearAll", "CHelp", "CCalc"})
                QVERIFY(o.placeOf(name).top() > o.placeOf("CGrid").bottom());
            const QStringList faults = layoutFaults(o.window);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
        QVERIFY(grids[1].width() > grids[0].width() && grids[1].height() > grids[0].height());
        QVERIFY(rows[1] > rows[0]);
    }

    void helpLeavesTheFirstMatchesInSight()
    {
        Opened o;
        o.frame.show();
        o.frame.resize(o.frame.minimumSizeHint());
        o.type({u"6"_qs, u"12"_qs, u"23"_qs});
        o.click("CCalc");
        o.click("CHelp");
        QCoreApplication::processEvents();
        QVERIFY(o.child("CTextBox")->isVisible());
        QVERIFY(o.placeOf("CTextBox").top() > o.placeOf("CGrid").bottom());
        QVERIFY(o.wholeRows() >= 3);
        QCOMPARE(o.cell(1, 0), u"   1"_qs);
    }

    // handCountedGame (two stars at most a draw) and a same-drum bonus game:
    // the matches of both pools apart, the second minimum, the period.
    void secondPool_data()
    {
        QTest::addColumn<bool>("bonus");
        QTest::addColumn<QString>("stars"); // typed into the first star box
        QTest::addColumn<QString>("secondMinimum");
        QTest::addColumn<bool>("allDraws");
        QTest::addColumn<QStringList>("matched"); // record: Matched cell
        QTest::addColumn<QString>("refusal");
        QTest::addRow("all draws")
            << false << u"0"_qs << QString() << true
            << QStringList{u"4: 2 + 1"_qs, u"2: 2 + 0"_qs, u"1: 3 + 1"_qs} << QString();
        QTest::addRow("second minimum") << false << u"0"_qs << u"1"_qs << true
                                        << QStringList{u"4: 2 + 1"_qs, u"1: 3 + 1"_qs} << QString();
        QTest::addRow("current era")
            << false << u"0"_qs << QString() << false << QStringList{u"4: 2 + 1"_qs} << QString();
        QTest::addRow("star out of range") << false << u"7"_qs << QString() << true << QStringList()
                                           << u"Star 7 is outside 0 to 5."_qs;
        QTest::addRow("bonus") << true << QString() << u"1"_qs << true
                               << QStringList{u"2: 1 + 1"_qs} << QString();
    }
    void secondPool()
    {
        QFETCH(bool, bonus);
        QFETCH(QString, stars);
        QFETCH(QString, secondMinimum);
        QFETCH(bool, allDraws);
        QFETCH(QStringList, matched);
        QFETCH(QString, refusal);
        AppState state;
        if (bonus) {
            GameRules rules = shapeRules("3/9+bonus1");
            state.game = fixtureGame(
                rules, {{QDate(2026, 1, 3), {1, 2, 3}, {4}}, {QDate(2026, 1, 10), {5, 6, 7}, {1}}});
        } else {
            state.game = handCountedGame();
        }
        TestServices t;
        RecordingHost host;
        CheckWinnersWindow window(state, t.services, host);
        window.show();
        // A bonus is not chosen: no boxes for it, but its minimum.
        QCOMPARE(window.secondBox(0)->isVisible(), !bonus);
        QCOMPARE(window.secondBox(1)->isVisible(), !bonus);
        QVERIFY(!window.secondBox(2)->isVisible());
        QVERIFY(window.secondMinimum()->isVisible());
        const QStringList main =
            bonus ? QStringList{u"1"_qs, u"5"_qs} : QStringList{u"1"_qs, u"2"_qs, u"3"_qs};
        for (int i = 0; i < main.size(); ++i)
            window.numberBox(i)->setText(main.at(i));
        window.minimumMatches()->setText(bonus ? u" 1"_qs : u" 2"_qs);
        if (!bonus)
            window.secondBox(0)->setText(stars);
        window.secondMinimum()->setText(secondMinimum);
        if (allDraws)
            window.periodChooser()->setChoice(PeriodChooser::Choice::AllDraws);
        window.findChild<QPushButton*>(u"CCalc"_qs)->click();
        QCOMPARE(t.prompter.plain, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        const CheckHitsModel* m = window.hitsModel();
        QCOMPARE(m->headerData(m->matchesColumn(), Qt::Horizontal).toString(), u"Matched"_qs);
        QStringList shown;
        for (int row = 0; row < m->rowCount() && !m->data(m->index(row, 0)).toString().isEmpty();
             ++row)
            shown << m->data(m->index(row, 0)).toString().trimmed() + u": "_qs +
                         m->data(m->index(row, m->matchesColumn())).toString();
        QCOMPARE(shown, matched);
        const QStringList faults = layoutFaults(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void tabOrder()
    {
        Opened o;
        o.frame.show();
        // A game of one pool shows neither a second minimum nor its boxes.
        QStringList boxes{u"MatchNum"_qs, u"PeriodChoice"_qs};
        for (int i = 0; i < 6; ++i)
            boxes << QStringLiteral("CInYourNum%1").arg(i);
        const QStringList buttons{u"CExit"_qs, u"CPrinter"_qs, u"CClearAll"_qs, u"CHelp"_qs,
                                  u"CCalc"_qs};
        const QStringList chain = boxes + QStringList{u"CGrid"_qs} + buttons;
        QCOMPARE(focusChain(o.window), chain);
        o.click("CHelp");
        const QStringList withHelp = boxes + QStringList{u"CGrid"_qs, u"CTextBox"_qs} + buttons;
        QCOMPARE(focusChain(o.window), withHelp);
    }

    void longTitleIsShortened()
    {
        // A title as long as a file may hold does not widen the window.
        QList<int> widths;
        for (const QString& title : {u"Lotto"_qs, QString(180, u'W')}) {
            DrawDatabase db = checkFixture();
            db.title = title;
            Opened o(db);
            widths << o.window->minimumSizeHint().width();
            const auto* label = o.window->findChild<QLabel*>(QStringLiteral("TitleCheck"));
            QCOMPARE(label->text(), title);
            QCOMPARE(label->toolTip(), title);
        }
        QCOMPARE(widths[1], widths[0]);
    }

    void recordColumnFollowsTheLook()
    {
        const QPalette saved = QGuiApplication::palette();
        QPalette shaded = saved;
        shaded.setColor(QPalette::Button, QColor(10, 120, 30));
        QGuiApplication::setPalette(shaded);
        CheckHitsModel model(6);
        const QVariant shade = model.index(0, 0).data(Qt::BackgroundRole);
        QGuiApplication::setPalette(saved);
        QCOMPARE(shade.value<QColor>(), QColor(10, 120, 30));
    }

    void fewPicksStartWithMinimumOne()
    {
        DrawDatabase db = checkFixture();
        db.columnCount = 5;
        Opened o(db);
        QCOMPARE(o.window->minimumMatches()->text(), QStringLiteral(" 1"));
    }

    void matchNumRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("messages");
        QTest::addRow("in range") << u"4"_qs << false << u" 4"_qs << QList<int>{};
        QTest::addRow("above picks") << u"9"_qs << false << u" 6"_qs << QList<int>{17};
        QTest::addRow("zero") << u"0"_qs << false << u" 6"_qs << QList<int>{17};
        QTest::addRow("pasted above picks") << u"77"_qs << true << u" 6"_qs << QList<int>{17};
    }
    void matchNumRange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        QFETCH(QList<int>, messages);
        Opened o;
        o.frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&o.frame));
        NumberBox* box = o.window->minimumMatches();
        box->setFocus(Qt::TabFocusReason);
        if (pasted) {
            QGuiApplication::clipboard()->setText(typed);
            box->selectAll();
            box->paste();
        } else {
            QTest::keyClicks(box, typed);
        }
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), shown);
        QCOMPARE(o.t.prompter.messageNumbers(), messages);
        if (!messages.isEmpty())
            QCOMPARE(o.t.prompter.messages.first().param1, QStringLiteral(" 6"));
    }

    void searchListsNewestFirst()
    {
        Opened o;
        o.type({u"6"_qs, u"12"_qs, u"49"_qs});
        o.window->minimumMatches()->setText(u" 2"_qs);
        o.click("CCalc");
        QCOMPARE(o.t.prompter.messageNumbers(), QList<int>{});
        const QStringList row0 = {o.cell(0, 0), o.cell(0, 1), o.cell(0, 2),
                                  o.cell(0, 3), o.cell(0, 4), o.cell(0, 7)};
        QCOMPARE(row0, (QStringList{u"   5"_qs, u"1/31/2026"_qs, u"   "_qs, u" 12"_qs, u"  6"_qs,
                                    u"   "_qs}));
        QCOMPARE(o.cell(2, 0), u"   1"_qs);
        QCOMPARE(o.cell(2, 7), u" 49"_qs);
        QCOMPARE(o.cell(3, 0), QString());
    }

    void failureLeavesGridBlank_data()
    {
        QTest::addColumn<bool>("damagedTable");
        QTest::addColumn<int>("message");
        QTest::addRow("refused numbers") << false << 37;
        QTest::addRow("failed search") << true << 21;
    }
    void failureLeavesGridBlank()
    {
        QFETCH(bool, damagedTable);
        QFETCH(int, message);
        Opened o;
        o.type({u"6"_qs, u"12"_qs, u"23"_qs});
        o.click("CCalc");
        QCOMPARE(o.cell(0, 0), u"   5"_qs);
        // A game of fewer picks put in memory under the window's boxes.
        if (damagedTable)
            o.state.game = drawsGame(9, 3, {{1, 2, 3}});
        else
            o.type({u"6"_qs, u"6"_qs});
        o.click("CCalc");
        QCOMPARE(o.t.prompter.messageNumbers(), QList<int>{message});
        QCOMPARE(o.cell(0, 0), QString());
        QCOMPARE(o.cell(0, 1), QString());
        o.click("CPrinter");
        QCOMPARE(o.t.prompter.messageNumbers(), (QList<int>{message, 1}));
    }

    void noMatches()
    {
        Opened o;
        o.type({u"13"_qs, u"14"_qs, u"15"_qs});
        o.click("CCalc");
        QCOMPARE(o.cell(0, 1), QStringLiteral("No Matches"));
        o.click("CPrinter");
        QCOMPARE(o.t.prompter.messageNumbers(), QList<int>{1});
    }

    void manyHitsGrowTheGrid()
    {
        DrawDatabase db = checkFixture();
        db.records().resize(34, db.records().front()); // 30 hits
        Opened o(db);
        o.type({u"6"_qs, u"12"_qs, u"23"_qs});
        o.click("CCalc");
        QCOMPARE(o.window->hitsModel()->gridRows(), 40);
        QCOMPARE(o.window->hitsModel()->rowCount(), 39);
        QAbstractItemModelTester tester(o.window->hitsModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        o.click("CClearAll");
        o.click("CCalc");
    }

    void printsTheLastSearchAfterClearAll()
    {
        Opened o;
        o.type({u"6"_qs, u"12"_qs, u"23"_qs});
        o.click("CCalc");
        o.click("CClearAll");
        QCOMPARE(o.cell(0, 0), QString());
        o.type({u"40"_qs});
        o.window->minimumMatches()->setText(u" 1"_qs);
        o.click("CPrinter");
        QCOMPARE(o.t.prompter.questionNumbers(), QList<int>{1});
        QCOMPARE(o.t.printer.printouts.size(), 1);
        const QStringList lines = o.t.printer.printouts.first().lines();
        QCOMPARE(lines.at(5), u"    Period: all draws"_qs);
        QCOMPARE(lines.at(7), u"    Search each record for minimum matches of:  3"_qs);
        QVERIFY(lines.at(9).startsWith(u"    Enter numbers to check:   6  12  23"_qs));
        QCOMPARE(lines.size(), 18);
    }

    void helpToggles()
    {
        Opened o;
        o.frame.show();
        auto* help = o.window->findChild<QPlainTextEdit*>(QStringLiteral("CTextBox"));
        auto* button = o.window->findChild<QPushButton*>(QStringLiteral("CHelp"));
        o.click("CHelp");
        QVERIFY(help->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Close &Help"));
        QVERIFY(help->toPlainText().startsWith(QString(50, QLatin1Char(' ')) +
                                               u"How to use Check Winners"_qs));
        QVERIFY(help->toPlainText().endsWith(u"All records where 6 was drawn will be shown."_qs));
        o.type({u"6"_qs, u"12"_qs, u"23"_qs});
        o.click("CCalc");
        QVERIFY(!help->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Quick &Help"));
    }
};

QTEST_MAIN(TestCheckWinnersWindow)
#include "tst_checkwinnerswindow.moc"
