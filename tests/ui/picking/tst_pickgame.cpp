/*
 * Drives the picking, filter and wheel windows through their own widgets, found by object name,
 * and checks the grid, the messages and the game state that result. A fixture ties together an
 * application state, recording test services and a pick window, so a test clicks a button and then
 * reads what the window wrote to the shared state. Modal dialogs are answered by a timer that must
 * be armed before the click that opens them. Several tests run once per row of a data table, and
 * expected set counts are exact combination counts.
 */
#include "core/common/appstate.h"
#include "core/database/drawdates.h"
#include "core/game/gamerules.h"
#include "ui/picking/filterdialog.h"
#include "ui/picking/pickgridmodel.h"
#include "ui/picking/pickwindow.h"
#include "ui/picking/wheelmodel.h"
#include "ui/picking/wheelwindow.h"
#include "ui/widgets/numberbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include "gamefixtures.h"
#include "recordinghost.h"
#include "testlocale.h"
#include "testservices.h"

namespace {

// A game of `shape` ("5/69+1/26") with `draws` draws, its second pool
// named `second`, held in a game file.
AppState gameState(const char* shape, int draws, const char* second = "")
{
    // `shape` has to parse, since value() is taken without a check. With `draws` at 0 the game is
    // created with its rules and no history, the case a test needs when statistics have nothing to
    // count.
    AppState state;
    GameRules rules = parseGameShape(QString::fromLatin1(shape)).value();
    rules.title = QStringLiteral("Test game");
    rules.secondName = QString::fromLatin1(second);
    state.game = draws > 0 ? generatedGame(rules, draws, 6) : Game::create(rules).value();
    state.format = FileFormat::GameFile;
    state.fileName = QStringLiteral("TEST.drawwise");
    // PCalc gives this many sets unless a test changes the row count, so tests expect 5 after a
    // plain click.
    state.settings.entryForms = 5;
    // Tests read the grid as soon as click() returns, with no wait for an animation.
    state.preferences.ballAnimation = false;
    return state;
}

// Owns everything one pick window needs, so each test or data row starts from a fresh state. Tests
// read `state` after a click to see what the window changed in it.
struct Fixture {
    explicit Fixture(AppState s) : state(std::move(s)) {}
    template <typename T> T* find(const char* name)
    {
        // Gives null when no child has that name and type. click() uses the result unchecked, so
        // it needs a button that exists.
        return window.findChild<T*>(QLatin1String(name));
    }
    void click(const char* name) { find<QPushButton>(name)->click(); }
    // Cell texts of the sets shown, row by row, from column `from` on.
    QList<QStringList> sets(int from = 1)
    {
        // Column 0 is left out by default. Main numbers start at column 1 and drum numbers follow
        // them: in a 5/69+1/26 game, `from` = 6 leaves just the drum number. A cell with no number
        // comes back as an empty string, which is how a short set can be recognised.
        const PickGridModel* m = window.gridModel();
        QList<QStringList> out;
        for (int r = 0; r < m->contents().shownSets; ++r) {
            QStringList row;
            for (int c = from; c < m->columnCount(); ++c)
                row << m->data(m->index(r, c)).toString().trimmed();
            out << row;
        }
        return out;
    }

    AppState state;
    TestServices t;
    RecordingHost host;
    // Declared last because members are built in declaration order and destroyed in reverse: the
    // state, services and host must exist before the window is given them and must outlive it.
    PickWindow window{state, t.services, host};
};

// Works the next modal dialog once it is open: `fill` sets its controls,
// then it is accepted (or rejected when `accept` is false).
void answerDialog(const std::function<void(QDialog*)>& fill, bool accept = true)
{
    // A modal dialog blocks the click that opens it, so the answer has to be queued beforehand;
    // the zero timer fires once the dialog's own event loop runs. `fill` is captured by copy
    // because this function has returned by then. Locals that `fill` itself captures by reference
    // stay valid as long as the click follows in the same scope.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        fill(dialog);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

template <typename T> T* in(QDialog* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

int odd(const QStringList& set)
{
    // Adds the remainder of each number, so {3, 8, 11} gives 2. A blank cell converts to 0 and
    // counts as even, so short sets are kept out of the comparisons.
    int count = 0;
    for (const QString& n : set)
        count += n.toInt() % 2;
    return count;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a `_data` partner once for each row
// that partner adds. Nothing is carried over between tests, since each builds its own state.
class TestPickGame : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots. Expected texts such as "13,983,816" and "33.3%" contain
    // separators that vary with the locale.
    void initTestCase() { fixTestLocale(); }

    // A separate drum is picked after the main numbers, under its own name,
    // by Calculate and by Select All; a same-drum bonus is not picked.
    void secondPoolIsPicked_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("secondHeadings");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addRow("Powerball") << "5/69+1/26"
                                   << "Powerball" << QStringList{u"Powerball"_qs} << 1 << 26;
        // Two numbers from one drum get numbered headings, while a single one takes the bare name.
        QTest::addRow("two stars") << "5/50+2/12"
                                   << "Star" << QStringList{u"Star 1"_qs, u"Star 2"_qs} << 1 << 12;
        // An unnamed drum falls back to "Second". The range starts at 0, so a blank cell, which
        // also converts to 0, has to be ruled out separately.
        QTest::addRow("Superzahl from 0") << "6/49+1/0-9"
                                          << "" << QStringList{u"Second"_qs} << 0 << 9;
        // With no headings expected, the rows read past the main numbers are empty, so the 0 and 0
        // limits are not compared with anything.
        QTest::addRow("same-drum bonus") << "6/59+bonus1"
                                         << "Bonus" << QStringList() << 0 << 0;
    }
    void secondPoolIsPicked()
    {
        QFETCH(QString, shape);
        QFETCH(QString, name);
        QFETCH(QStringList, secondHeadings);
        QFETCH(int, low);
        QFETCH(int, high);
        Fixture f(gameState(qPrintable(shape), 30, qPrintable(name)));
        const Era& era = f.state.game.rules().currentEra();
        // The window is not shown here, so isVisible() would be false in every case; isVisibleTo()
        // tells whether the box would appear if the window did.
        QCOMPARE(f.find<QCheckBox>("SecondBand")->isVisibleTo(&f.window),
                 !secondHeadings.isEmpty());
        for (const char* button : {"PCalc", "CalcAllNum"}) {
            f.click(button);
            QVERIFY2(f.t.prompter.messages.isEmpty(),
                     qPrintable(QString::number(f.t.prompter.messageNumbers().value(0)) +
                                QLatin1String(button)));
            const PickGridModel* m = f.window.gridModel();
            // One leading column, then the main numbers, then the drum's: 1 + 5 + 1 = 7 for
            // 5/69+1/26, and 1 + 6 + 0 = 7 for 6/59+bonus1.
            QCOMPARE(m->columnCount(), 1 + era.mainCount + int(secondHeadings.size()));
            for (int i = 0; i < secondHeadings.size(); ++i)
                QCOMPARE(m->headerData(1 + era.mainCount + i, Qt::Horizontal).toString(),
                         secondHeadings[i]);
            const QList<QStringList> sets = f.sets(1 + era.mainCount);
            QCOMPARE(sets.size(), qstrcmp(button, "PCalc") == 0 ? 5 : m->contents().shownSets);
            for (const QStringList& second : sets)
                for (const QString& n : second)
                    QVERIFY2(n.toInt() >= low && n.toInt() <= high && !n.isEmpty(), qPrintable(n));
        }
    }

    // The drum's band takes its numbers from the top of its own statistics.
    void secondPoolBand()
    {
        Fixture f(gameState("5/69+1/26", 60, "Powerball"));
        QCheckBox* band = f.find<QCheckBox>("SecondBand");
        QVERIFY(!f.find<NumberBox>("InSecondEnd")->isEnabled());
        band->click();
        QVERIFY(f.find<NumberBox>("InSecondEnd")->isEnabled());
        f.find<NumberBox>("InSecondEnd")->showValue(2);
        f.click("PCalc");
        QVERIFY(f.t.prompter.messages.isEmpty());
        // Ranks the drum independently over the same period and count mode as the window's state.
        // With the band ending at position 2, a picked drum number has to be one of the first two
        // ranked.
        const std::vector<NumberFigure> ranked = sortPool(
            countPool(f.state.game, Pool::Second, analysisPeriod(f.state), f.state.countMode),
            false);
        const QStringList top{QString::number(ranked[0].number), QString::number(ranked[1].number)};
        for (const QStringList& second : f.sets(6))
            QVERIFY2(top.contains(second.value(0)), qPrintable(second.value(0)));
        QVERIFY(f.window.lastResult().secondSource.contains(u"sorted position 1 to 2"_qs));

        // With no draws there is nothing to rank, so ticking the band brings up message 44 and the
        // box goes back to unticked.
        Fixture empty(gameState("5/69+1/26", 0, "Powerball"));
        empty.find<QCheckBox>("SecondBand")->click();
        QCOMPARE(empty.t.prompter.messageNumbers(), QList<int>{44});
        QVERIFY(!empty.find<QCheckBox>("SecondBand")->isChecked());
    }

    // The dialog counts what its filters keep at each change, and refuses
    // what no set can meet.
    void filterShare_data()
    {
        QTest::addColumn<std::function<void(FilterDialog&)>>("set");
        QTest::addColumn<QString>("share");
        QTest::addColumn<bool>("accepts");
        using Set = std::function<void(FilterDialog&)>;
        // Ticks a filter and sets its bounds through the naming pattern name, nameFrom, nameTo.
        // The upper box is optional, so its lookup is checked before use.
        const auto tick = [](FilterDialog& d, const char* name, int from, int to) {
            d.findChild<QCheckBox*>(QLatin1String(name))->setChecked(true);
            d.findChild<QSpinBox*>(QLatin1String(name) + u"From"_qs)->setValue(from);
            if (auto* high = d.findChild<QSpinBox*>(QLatin1String(name) + u"To"_qs))
                high->setValue(to);
        };
        // All 6-number sets from 49: C(49,6) = 13,983,816. The explicit Set wrapper is needed
        // because a row value must have exactly the column's type, and a bare lambda has its own.
        QTest::addRow("none") << Set([](FilterDialog&) {})
                              << "Keeps 13,983,816 of 13,983,816 sets (100.0%)" << true;
        // 1 to 49 holds 25 odd and 24 even numbers, so three of each gives C(25,3) × C(24,3) =
        // 2,300 × 2,024 = 4,655,200.
        QTest::addRow("three odd") << Set([=](FilterDialog& d) { tick(d, "FilterOdd", 3, 3); })
                                   << "Keeps 4,655,200 of 13,983,816 sets (33.3%)" << true;
        // Same count as for three odd, since 24 low and 25 high numbers split the pool in the same
        // proportions.
        QTest::addRow("three low of 1-24")
            << Set([=](FilterDialog& d) { tick(d, "FilterLow", 3, 3); })
            << "Keeps 4,655,200 of 13,983,816 sets (33.3%)" << true;
        // With 7 fixed and three numbers barred, the other five come from 49 - 4 = 45 numbers:
        // C(45,5) = 1,221,759.
        QTest::addRow("7 in, 1 2 3 out") << Set([](FilterDialog& d) {
            d.findChild<QLineEdit*>(u"FilterIn"_qs)->setText(u"7"_qs);
            d.findChild<QLineEdit*>(u"FilterOut"_qs)->setText(u"1 2 3"_qs);
        }) << "Keeps 1,221,759 of 13,983,816 sets (8.7%)"
                                         << true;
        // Just one past set is removed. Rounding the share to one decimal would give 100.0%, so
        // the text says "over 99.9%" to show that something is excluded.
        QTest::addRow("not past") << Set([](FilterDialog& d) {
            d.findChild<QCheckBox*>(u"FilterNotPast"_qs)->setChecked(true);
        }) << "Keeps 13,983,815 of 13,983,816 sets (over 99.9%)"
                                  << true;
        // The empty share means the label is not compared; this row checks just that OK is
        // disabled.
        QTest::addRow("in and out") << Set([](FilterDialog& d) {
            d.findChild<QLineEdit*>(u"FilterIn"_qs)->setText(u"7"_qs);
            d.findChild<QLineEdit*>(u"FilterOut"_qs)->setText(u"7"_qs);
        }) << "" << false;
        QTest::addRow("not a number") << Set([](FilterDialog& d) {
            d.findChild<QLineEdit*>(u"FilterIn"_qs)->setText(u"50"_qs);
        }) << "Numbers in or out are whole numbers from 1 to 49, each once."
                                      << false;
    }
    void filterShare()
    {
        QFETCH(std::function<void(FilterDialog&)>, set);
        QFETCH(QString, share);
        QFETCH(bool, accepts);
        // The single past draw, which accounts for the one set missing in the "not past" row.
        PastSets past{setMask(std::vector<int>{1, 2, 3, 4, 5, 6})};
        FilterDialog dialog(SetFilters{}, {6, 49}, past);
        set(dialog);
        QLabel* shown = dialog.findChild<QLabel*>(u"FilterShare"_qs);
        if (accepts)
            QCOMPARE(shown->text(),
                     share + u";\nevery set kept has the same odds as any other."_qs);
        else if (!share.isEmpty())
            QCOMPARE(shown->text(), share);
        QCOMPARE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled(),
                 accepts);
        // What the dialog gives back reads as it was set, and back again.
        FilterDialog again(dialog.filters(), {6, 49}, past);
        if (accepts)
            QCOMPARE(again.filters(), dialog.filters());
    }

    // Filters chosen in the dialog hold every set picked, and the window
    // says what they keep.
    void filtersHoldThePicks()
    {
        Fixture f(gameState("6/49", 30));
        answerDialog([](QDialog* d) {
            in<QCheckBox>(d, "FilterOdd")->setChecked(true);
            in<QSpinBox>(d, "FilterOddFrom")->setValue(3);
            in<QSpinBox>(d, "FilterOddTo")->setValue(3);
        });
        f.click("PFilters");
        QCOMPARE(f.window.filterSummary(),
                 u"Filters: odd=3. Keeps 4,655,200 of 13,983,816 sets (33.3%); every set kept "
                 "has the same odds as any other."_qs);
        // Replaces the 5 sets the fixture starts with, so the filter is held over a larger batch.
        f.window.findChild<NumberBox*>(u"InNumRows"_qs)->showValue(10);
        f.click("PCalc");
        QCOMPARE(f.sets().size(), 10);
        for (const QStringList& set : f.sets())
            QCOMPARE(odd(set), 3);
        f.click("CalcAllNum");
        // Dealing 49 numbers by six gives 8 full sets and one number over. Eight sets of three odd
        // use 24 of the 25 odd numbers and all 24 even ones, so the filter can hold in each full
        // set but not in the leftover, which is why just the first 8 rows are checked.
        const QList<QStringList> dealt = f.sets();
        for (const QStringList& set : dealt.mid(0, 8))
            QCOMPARE(odd(set), 3);
        QVERIFY(f.t.prompter.messages.isEmpty() && f.t.prompter.plain.isEmpty());

        // Select All cannot hold a number in every set.
        SetFilters seven;
        // Set directly on the window, without the dialog. The message expected below is the first
        // one recorded, as both message lists were just found empty.
        seven.in = {7};
        f.window.setFilters(seven);
        f.click("CalcAllNum");
        QCOMPARE(f.t.prompter.plain.value(0),
                 u"Select All deals every number once: numbers in or out do not apply."_qs);
    }

    // Pick-a-Winner's sets go to the ticket book of a game file, on the
    // terms asked; a .LTO has no book and is told so before anything is
    // asked.
    void keepAsTicket_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("button");
        QTest::addColumn<FileFormat>("format");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("tickets");
        QTest::addColumn<QString>("joining");
        QTest::addRow("game file")
            << "5/69+1/26"
            << "PCalc" << FileFormat::GameFile << true << 1 << "5 sets join the ticket book.";
        QTest::addRow("cancelled")
            << "5/69+1/26"
            << "PCalc" << FileFormat::GameFile << false << 0 << "5 sets join the ticket book.";
        QTest::addRow(".LTO") << "5/69+1/26"
                              << "PCalc" << FileFormat::Lto << true << 0 << "";
        // 6/49 leaves one number after 8 full sets, so the dialog offers 8 and says that the ninth
        // is dropped.
        QTest::addRow("Select All, short last set")
            << "6/49"
            << "CalcAllNum" << FileFormat::GameFile << true << 1
            << "8 sets join the ticket book; the short last set is left out.";
    }
    void keepAsTicket()
    {
        QFETCH(QString, shape);
        QFETCH(QString, button);
        QFETCH(FileFormat, format);
        QFETCH(bool, accept);
        QFETCH(int, tickets);
        QFETCH(QString, joining);
        AppState state = gameState(qPrintable(shape), 30, "Powerball");
        state.format = format;
        Fixture f(std::move(state));
        f.click(qPrintable(button));
        // Filled in from inside the dialog and read again only after the early return for rows
        // that keep no ticket.
        QDate proposed;
        if (format == FileFormat::GameFile)
            answerDialog(
                [&](QDialog* d) {
                    QCOMPARE(in<QLabel>(d, "KeepSets")->text(), joining);
                    proposed = in<QDateEdit>(d, "KeepFrom")->date();
                    // The picked sets already carry their drum numbers, or the game has no drum,
                    // so the dialog has no field to ask for them.
                    QVERIFY(!in<QLineEdit>(d, "KeepSecond"));
                    in<QSpinBox>(d, "KeepDraws")->setValue(3);
                    in<QLineEdit>(d, "KeepCost")->setText(u"2.50"_qs);
                },
                accept);
        f.click("PKeep");
        const TicketBook& book = f.state.game.ticketBook();
        QCOMPARE(int(book.tickets.size()), tickets);
        // Cancelling or being refused must leave the state unmarked; only a ticket actually added
        // counts as a change.
        QCOMPARE(f.state.changed, tickets > 0);
        if (format == FileFormat::Lto)
            QVERIFY(f.t.prompter.plain.value(0).startsWith(
                u"Tickets and prize tiers are kept in a game file"_qs));
        if (tickets == 0)
            return;
        // The next draw day after the last draw.
        QCOMPARE(proposed, nextDrawDate(f.state.game, f.t.clock.today()));
        const Ticket& ticket = book.tickets.front();
        QCOMPARE(ticket.from, proposed);
        QCOMPARE(ticket.draws, 3);
        // The cost typed as 2.50 is stored in whole cents.
        QCOMPARE(ticket.costCents, 250);
        QList<QStringList> kept;
        // Main numbers followed by drum numbers is the grid's column order, so each kept set can
        // be compared directly with a row of sets().
        for (const TicketSet& set : ticket.sets) {
            QStringList shown;
            for (int n : set.main + set.second)
                shown << QString::number(n);
            kept << shown;
        }
        QList<QStringList> full = f.sets();
        // Drops rows with a blank cell, leaving the 8 full sets of the 6/49 deal. The kept sets
        // must then match in both content and order.
        full.removeIf([](const QStringList& set) { return set.contains(QString()); });
        QCOMPARE(kept, full);
        QCOMPARE(f.t.prompter.plain.value(0),
                 u"The sets are kept as ticket 1 in the game's ticket book."_qs);
    }

    // A wheel's sets have no drum numbers: the dialog asks for them once.
    void wheelKeepsItsSetsWithTheDrum()
    {
        AppState state = gameState("5/69+1/26", 30, "Powerball");
        TestServices t;
        RecordingHost host;
        // Created after the state, services and host it is given, so it is destroyed before them.
        WheelWindow wheel(state, t.services, host);
        wheel.findChild<QLineEdit*>(u"InNumbers"_qs)->setText(u"3 9 14 20 27 33 41"_qs);
        wheel.findChild<NumberBox*>(u"InPicks"_qs)->showValue(5);
        wheel.findChild<NumberBox*>(u"InMatch"_qs)->showValue(3);
        wheel.findChild<NumberBox*>(u"InDrawn"_qs)->showValue(3);
        wheel.findChild<QPushButton*>(u"WBuild"_qs)->click();
        // The build has to finish before the model is read or the sets are kept; otherwise the
        // count taken next could be that of an unfinished wheel.
        wheel.waitForBuild();
        const std::size_t sets = wheel.model()->sets().size();
        QVERIFY(sets > 0);
        // 26 is the top of the drum's range. The one answer is expected on every set of the
        // ticket, however many sets the wheel has.
        answerDialog([](QDialog* d) { in<QLineEdit>(d, "KeepSecond")->setText(u"26"_qs); });
        wheel.findChild<QPushButton*>(u"WKeep"_qs)->click();
        QCOMPARE(state.game.ticketBook().tickets.size(), std::size_t(1));
        const Ticket& ticket = state.game.ticketBook().tickets.front();
        QCOMPARE(ticket.sets.size(), sets);
        for (const TicketSet& set : ticket.sets)
            QCOMPARE(set.second, QList<int>{26});
        QVERIFY(state.changed);
    }
};

// Supplies main() with a QApplication, which widgets require. The .moc include after it is needed
// because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(TestPickGame)
#include "tst_pickgame.moc"
