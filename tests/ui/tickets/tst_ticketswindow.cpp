#include "core/common/appstate.h"
#include "core/tickets/prizelayouts.h"
#include "core/tickets/ticketcheck.h"
#include "core/tickets/ticketposting.h"
#include "ui/frame/mainframe.h"
#include "ui/tickets/oddspage.h"
#include "ui/tickets/prizespage.h"
#include "ui/tickets/ticketbookpage.h"
#include "ui/tickets/ticketresultspage.h"
#include "ui/tickets/ticketswindow.h"
#include "ui/tickets/whatifpage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "recordinghost.h"
#include "testlocale.h"
#include "testservices.h"
#include "ticketfixtures.h"

#include <memory>

namespace {

// The star game in memory as a game file, with its tickets and tiers.
AppState starState(bool gameFile = true)
{
    AppState state;
    state.game = starGameWithTickets(true);
    state.format = gameFile ? FileFormat::GameFile : FileFormat::Lto;
    state.fileName = QStringLiteral("STARS.drawwise");
    return state;
}

template <typename T> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void click(QWidget* window, const char* name)
{
    child<QPushButton>(window, name)->click();
}

QStringList column(const QTableWidget* table, int c)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return out;
}

} // namespace

class TestTicketsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // A ticket typed into the form: kept as typed, or refused with the
    // reason and the book left alone.
    void addTypedTicket_data()
    {
        QTest::addColumn<QString>("sets");
        QTest::addColumn<bool>("byCount");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("refusal"); // empty: kept
        QTest::addRow("two sets, three draws") << "1 2 3 + 1\n4 5 6 + 2" << true << "1.50"
                                               << "";
        QTest::addRow("to a date") << "3 9 1 + 4" << false << "2"
                                   << "";
        QTest::addRow("no sets") << "" << true << "1"
                                 << "No set";
        QTest::addRow("a cost that is no amount") << "1 2 3 + 1" << true << "two"
                                                  << "Type the cost of one set for one draw";
        QTest::addRow("a number out of range") << "1 2 11 + 1" << true << "1"
                                               << "11";
        QTest::addRow("without the Star") << "1 2 3" << true << "1"
                                          << "Set 1";
    }
    void addTypedTicket()
    {
        QFETCH(QString, sets);
        QFETCH(bool, byCount);
        QFETCH(QString, cost);
        QFETCH(QString, refusal);
        TestServices t;
        RecordingHost host;
        AppState state = starState();
        TicketsWindow window(state, t.services, host);
        QWidget* book = window.bookPage();
        click(book, "TicketNew");
        child<QPlainTextEdit>(book, "TicketSets")->setPlainText(sets);
        child<QDateEdit>(book, "TicketFrom")->setDate(QDate(2026, 1, 24));
        child<QRadioButton>(book, byCount ? "TicketByCount" : "TicketByDate")->setChecked(true);
        child<QSpinBox>(book, "TicketDraws")->setValue(3);
        child<QDateEdit>(book, "TicketTo")->setDate(QDate(2026, 2, 28));
        child<QLineEdit>(book, "TicketCost")->setText(cost);
        child<QLineEdit>(book, "TicketNote")->setText(QStringLiteral("office"));
        click(book, "TicketAdd");
        const std::vector<Ticket>& tickets = state.game.ticketBook().tickets;
        if (!refusal.isEmpty()) {
            QCOMPARE(t.prompter.plain.size(), 1);
            QVERIFY2(t.prompter.plain.first().contains(refusal),
                     qPrintable(t.prompter.plain.first()));
            QCOMPARE(tickets.size(), std::size_t(4));
            QVERIFY(!state.changed);
            return;
        }
        QVERIFY(t.prompter.plain.isEmpty());
        QCOMPARE(tickets.size(), std::size_t(5));
        const Ticket& added = tickets.back();
        QCOMPARE(added.id, 5);
        QCOMPARE(ticketSetsText(added.sets), ticketSetsText(parseTicketSets(sets).value()));
        QCOMPARE(added.from, QDate(2026, 1, 24));
        QCOMPARE(added.draws, byCount ? 3 : 0);
        QCOMPARE(added.to, byCount ? QDate() : QDate(2026, 2, 28));
        QCOMPARE(added.costCents, parseMoney(cost).value());
        QCOMPARE(added.note, QStringLiteral("office"));
        QVERIFY(state.changed);
        // The table shows it, waiting for its draws.
        const auto* table = child<QTableWidget>(book, "TicketTable");
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->item(4, 1)->text(), QStringLiteral("waiting"));
    }

    // Choosing a ticket fills the form; Save Changes keeps it under its
    // number, Remove takes it away.
    void changeAndRemove()
    {
        TestServices t;
        RecordingHost host;
        AppState state = starState();
        TicketsWindow window(state, t.services, host);
        QWidget* book = window.bookPage();
        auto* table = child<QTableWidget>(book, "TicketTable");
        table->selectRow(1);
        QCOMPARE(child<QPlainTextEdit>(book, "TicketSets")->toPlainText(),
                 QStringLiteral("1 2 7 + 2"));
        QVERIFY(child<QRadioButton>(book, "TicketByDate")->isChecked());
        child<QLineEdit>(book, "TicketCost")->setText(QStringLiteral("3"));
        click(book, "TicketUpdate");
        QCOMPARE(state.game.ticketBook().find(2)->costCents, qint64(300));
        QCOMPARE(state.game.ticketBook().find(2)->to, QDate(2026, 1, 14));
        table->selectRow(0);
        click(book, "TicketRemove");
        QVERIFY(!state.game.ticketBook().find(1));
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2"));
        QVERIFY(t.prompter.plain.isEmpty());
    }

    // A .LTO cannot keep tickets or tiers: every change says so and the
    // game stays as it was.
    void ltoNeedsGameFile()
    {
        TestServices t;
        RecordingHost host;
        AppState state = starState(false);
        const Game before = state.game;
        TicketsWindow window(state, t.services, host);
        window.show();
        QVERIFY(child<QLabel>(window.bookPage(), "TicketNeedsGameFile")->isVisible());
        child<QTableWidget>(window.bookPage(), "TicketTable")->selectRow(0);
        for (const char* name : {"TicketAdd", "TicketUpdate", "TicketRemove"})
            click(window.bookPage(), name);
        click(window.prizesPage(), "PrizeApply");
        click(window.resultsPage(), "ResultsPost");
        QCOMPARE(t.prompter.plain.size(), 5);
        for (const QString& text : std::as_const(t.prompter.plain))
            QVERIFY(text.contains(QStringLiteral("game file")));
        QVERIFY(state.game == before);
        QVERIFY(!state.changed);
    }

    void setsFromFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("star");
        QTest::addColumn<QString>("sets");
        QTest::addRow("CSV with its own Stars")
            << "sets.csv" << QByteArray("main1,main2,main3,+,star\n1,2,3,+,4\n5,6,7,+,1\n") << ""
            << "1 2 3 + 4\n5 6 7 + 1";
        QTest::addRow("wheel with the Star typed beside")
            << "wheel.txt" << QByteArray("1 2 3\n4 5 6\n") << "2"
            << "1 2 3 + 2\n4 5 6 + 2";
    }
    void setsFromFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, star);
        QFETCH(QString, sets);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        TestServices t;
        t.files.paths = {path};
        RecordingHost host;
        AppState state = starState();
        TicketsWindow window(state, t.services, host);
        child<QLineEdit>(window.bookPage(), "TicketWheelSecond")->setText(star);
        click(window.bookPage(), "TicketSetsFromFile");
        QVERIFY2(t.prompter.plain.isEmpty(), qPrintable(t.prompter.plain.join(QLatin1Char('\n'))));
        QCOMPARE(child<QPlainTextEdit>(window.bookPage(), "TicketSets")->toPlainText(), sets);
    }

    // A standard layout fills the table; Keep Tiers stores it; a typed
    // amount that is none is refused naming the tier.
    void prizeTiers()
    {
        TestServices t;
        RecordingHost host;
        AppState state;
        state.game = Game::create(parseGameShape(QStringLiteral("5/69+1/26")).value()).value();
        state.format = FileFormat::GameFile;
        TicketsWindow window(state, t.services, host);
        QWidget* prizes = window.prizesPage();
        QCOMPARE(child<QComboBox>(prizes, "PrizeLayouts")->currentData().toString(),
                 QStringLiteral("powerball"));
        click(prizes, "PrizeUseLayout");
        auto* table = child<QTableWidget>(prizes, "PrizeTable");
        QCOMPARE(table->rowCount(), 9);
        table->item(8, 4)->setText(QStringLiteral("4"));
        click(prizes, "PrizeApply");
        QVERIFY(t.prompter.plain.isEmpty());
        const PrizeTable& kept = state.game.prizeTable();
        QCOMPARE(kept.tiers.size(), std::size_t(9));
        QCOMPARE(kept.tiers.front().name, QStringLiteral("Match 5 + Powerball"));
        QCOMPARE(kept.tiers[std::size_t(kept.find(0, 1))].cents, std::optional<qint64>(400));
        // The odds follow the tiers kept.
        QCOMPARE(column(window.oddsPage()->table(), 4).first(), QStringLiteral("1 in 292,201,338"));

        table->item(0, 4)->setText(QStringLiteral("lots"));
        click(prizes, "PrizeApply");
        QCOMPARE(t.prompter.plain.size(), 1);
        QVERIFY(t.prompter.plain.first().startsWith(QStringLiteral("Tier 1:")));
        QCOMPARE(state.game.prizeTable(), kept);
    }

    // Every win of the star game's tickets, and spent against won with the
    // currency symbol of the settings.
    void results()
    {
        TestServices t;
        RecordingHost host;
        AppState state = starState();
        state.settings.currencySymbol = QStringLiteral("£");
        TicketsWindow window(state, t.services, host);
        const TicketReport report = checkTickets(state.game);
        auto* wins = child<QTableWidget>(window.resultsPage(), "ResultsWins");
        QCOMPARE(wins->rowCount(), int(report.wins.size()));
        QVERIFY(wins->rowCount() > 0);
        QStringList prizes;
        for (const TicketWin& win : report.wins)
            prizes << (win.prizeCents ? moneyText(*win.prizeCents, QStringLiteral("£"))
                                      : QStringLiteral("amount not set"));
        QCOMPARE(column(wins, 5), prizes);
        const QString total = child<QLabel>(window.resultsPage(), "ResultsTotal")->text();
        QVERIFY2(total.contains(QStringLiteral("spent £%1").arg(plainMoneyText(report.spentCents))),
                 qPrintable(total));
        QCOMPARE(child<QTableWidget>(window.resultsPage(), "ResultsTally")->rowCount(), 4);
    }

    // Post to Money Sheet: the rows and a Sub Total land on the open sheet;
    // the same draws are not posted twice, and the ticket book records them
    // as posted only once the sheet is saved with them.
    void postToMoneySheet_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addRow("sheet saved") << true;
        QTest::addRow("sheet set aside") << false;
    }
    void postToMoneySheet()
    {
        QFETCH(bool, saved);
        QTemporaryDir dir;
        TestServices t;
        AppState state = starState();
        MainFrame frame(state, t.services);
        frame.showWindow(WindowId::Tickets);
        auto* window = qobject_cast<TicketsWindow*>(frame.window(WindowId::Tickets));
        QVERIFY(window);
        const SheetPosting planned = planPosting(state.game);
        click(window->resultsPage(), "ResultsPost");
        QWidget* sheet = frame.window(WindowId::MoneySheet);
        QVERIFY(sheet);
        auto* grid = child<QTableView>(sheet, "IGrid");
        QStringList shown;
        for (int r = 0; r < int(planned.rows.size()); ++r)
            shown << grid->model()->index(r, 0).data().toString();
        QStringList expected;
        for (const SheetRow& row : planned.rows)
            expected << row.description;
        QCOMPARE(shown, expected);
        QCOMPARE(expected.last(), QStringLiteral("Sub Total"));
        QVERIFY(!state.changed);
        frame.showWindow(WindowId::Tickets);
        click(window->resultsPage(), "ResultsPost");
        QCOMPARE(t.prompter.plain.size(), 1);
        QVERIFY(t.prompter.plain.first().contains(QStringLiteral("already")));

        frame.showWindow(WindowId::MoneySheet);
        if (saved) {
            t.files.choices << ScriptedFilePicker::pick(dir.path(), QStringLiteral("TICKETS.INV"));
            click(sheet, "ISaveFile");
            QVERIFY(QFile::exists(dir.filePath(QStringLiteral("TICKETS.INV"))));
        } else {
            t.prompter.answers << false; // erase the unsaved sheet
            click(sheet, "IExit");
        }
        QCOMPARE(planPosting(state.game).isEmpty(), saved);
        QCOMPARE(state.changed, saved);
    }

    // What-if over the star game's five draws: a typed set, a ticket, and
    // a set the game cannot play.
    void whatIf_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("hits"); // of the tiers, best first
        QTest::addColumn<bool>("refused");
        // 1 2 3 + 1 against the five draws: 3+1, 0+0, 2+0, 1+1, 2+0; ticket
        // 1 adds 4 5 6 + 3: 0+0, 3+0, 0+0, 1+0, 1+1.
        QTest::addRow("typed set") << int(WhatIfPage::Source::Set) << "1 2 3 + 1"
                                   << "1 0 0 1 0" << false;
        QTest::addRow("ticket 1, both sets") << int(WhatIfPage::Source::Ticket) << ""
                                             << "1 1 0 2 0" << false;
        QTest::addRow("out of range") << int(WhatIfPage::Source::Set) << "1 2 12 + 1"
                                      << "" << true;
    }
    void whatIf()
    {
        QFETCH(int, source);
        QFETCH(QString, set);
        QFETCH(QString, hits);
        QFETCH(bool, refused);
        TestServices t;
        RecordingHost host;
        AppState state = starState();
        TicketsWindow window(state, t.services, host);
        QWidget* page = window.whatIfPage();
        auto* sources = child<QComboBox>(page, "WhatIfSource");
        sources->setCurrentIndex(sources->findData(source));
        child<QLineEdit>(page, "WhatIfSet")->setText(set);
        child<QComboBox>(page, "PeriodChoice")->setCurrentIndex(1); // all draws
        click(page, "WhatIfReplay");
        if (refused) {
            QCOMPARE(t.prompter.plain.size() + t.prompter.messages.size(), qsizetype(1));
            QCOMPARE(window.whatIfPage()->table()->rowCount(), 0);
            return;
        }
        QVERIFY(t.prompter.plain.isEmpty());
        QCOMPARE(column(window.whatIfPage()->table(), 2).join(QLatin1Char(' ')), hits);
    }
};

QTEST_MAIN(TestTicketsWindow)
#include "tst_ticketswindow.moc"
