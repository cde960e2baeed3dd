#include "core/common/appstate.h"
#include "core/common/messages.h"
#include "core/tickets/prizelayouts.h"
#include "core/tickets/ticketedit.h"
#include "ui/database/csvimportdialog.h"
#include "ui/database/extractdialog.h"
#include "ui/database/recordoperationdialog.h"
#include "ui/dialogs/filedialog.h"
#include "ui/dialogs/messagedialog.h"
#include "ui/dialogs/questiondialog.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/frame/mainframe.h"
#include "ui/investment/insertlinedialog.h"
#include "ui/picking/filterdialog.h"
#include "ui/picking/keepticketdialog.h"
#include "ui/tickets/ticketswindow.h"

#include <QTabWidget>

#include <QTemporaryDir>
#include <QTest>

#include "drawsfixture.h"
#include "historyfixture.h"
#include "layoutcheck.h"
#include "testlocale.h"
#include "testservices.h"

#include <functional>

Q_DECLARE_METATYPE(WindowId)

namespace {

// A 6/49 database of 300 weekly draws: enough to fill every grid.
DrawDatabase sampleDatabase()
{
    QList<QList<int>> draws;
    for (int r = 0; r < 300; ++r) {
        QList<int> draw;
        for (int i = 0; i < 6; ++i)
            draw << (r * 7 + i * 11) % 49 + 1;
        draws << draw;
    }
    DrawDatabase db = drawsFixture(49, 6, draws, QDate(2020, 1, 4), 7);
    db.title = QStringLiteral("Sample 6 from 49");
    db.fileName = QStringLiteral("SAMPLE.LTO");
    return db;
}

// A Powerball-shaped game file of 300 draws: 5 of 69 and 1 of 26.
Game powerballGame()
{
    Game game = Game::create(parseGameShape(QStringLiteral("5/69+1/26")).value()).value();
    game.setTitle(QStringLiteral("Powerball"));
    QDate date(2020, 1, 4);
    for (int r = 0; r < 300; ++r) {
        QList<int> main;
        for (int i = 0; i < 5; ++i)
            main << (r * 7 + i * 13) % 69 + 1;
        (void)game.addDraw(date, main, QList<int>{r % 26 + 1});
        date = date.addDays(7);
    }
    return game;
}

// The Powerball's rules as they changed: 5/59 + 1/1-39, then 5/69 + 1/1-26
// from 7 October 2015; 200 draws on each side.
Game twoEraGame()
{
    GameRules rules;
    rules.title = QStringLiteral("Powerball since 2010");
    rules.second = SecondPool::SeparateDrum;
    rules.secondName = QStringLiteral("Powerball");
    rules.eras = {Era{QDate(), 5, 59, 1, 1, 39}, Era{QDate(2015, 10, 7), 5, 69, 1, 1, 26}};
    Game game = Game::create(rules).value();
    QDate date(2011, 11, 19);
    for (int r = 0; r < 400; ++r) {
        const Era& era = rules.eras[std::size_t(eraIndexAt(rules, date.toJulianDay()))];
        QList<int> main;
        for (int i = 0; i < 5; ++i)
            main << (r * 7 + i * 11) % era.mainTop + 1;
        (void)game.addDraw(date, main, QList<int>{r % era.secondHigh + 1});
        date = date.addDays(7);
    }
    return game;
}

QString faultText(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

// A ticket from a Saturday, as "Keep as ticket" proposes one.
TicketTerms saturdayTerms()
{
    TicketTerms terms;
    terms.from = QDate(2026, 6, 13);
    return terms;
}

} // namespace

// Every window at its smallest allowed size and at a large one: no control
// lies on another, none is cut off, every text fits. The suite runs once at
// 1x and once with QT_SCALE_FACTOR=2.
class TestWindowLayouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixTestLocale();
        m_state.programDir = m_dir.path();
        putDatabase(m_state, sampleDatabase());
        m_powerball.programDir = m_dir.path();
        m_powerball.game = powerballGame();
        m_powerball.fileName = QStringLiteral("POWERBALL.drawwise");
        m_powerball.format = FileFormat::GameFile;
        m_eras.programDir = m_dir.path();
        m_eras.game = twoEraGame();
        m_eras.fileName = QStringLiteral("ERAS.drawwise");
        m_eras.format = FileFormat::GameFile;
    }

    void childWindows_data()
    {
        QTest::addColumn<WindowId>("id");
        // 0: a .LTO database, 1: a Powerball-shaped game file, 2: one of two eras.
        QTest::addColumn<int>("game");
        const struct {
            const char* name;
            WindowId id;
        } windows[] = {{"main menu", WindowId::Menu},
                       {"database editor", WindowId::Database},
                       {"investment tracker", WindowId::MoneySheet},
                       {"graph", WindowId::Graph},
                       {"hot cold due", WindowId::HotCold},
                       {"check winners", WindowId::CheckWinners},
                       {"pick-a-winner", WindowId::Pick},
                       {"wheel", WindowId::Wheel},
                       {"tickets", WindowId::Tickets},

                       {"randomness", WindowId::Randomness},
                       {"backtest", WindowId::Backtest}};
        for (const auto& w : windows)
            QTest::addRow("%s", w.name) << w.id << 0;
        // A range to 69 and a second pool: more count grids and bars.
        for (const auto& w : windows)
            if (w.id != WindowId::MoneySheet)
                QTest::addRow("%s, Powerball game", w.name) << w.id << 1;
        // The editor's list of eras.
        QTest::addRow("database editor, two eras") << WindowId::Database << 2;
    }
    void childWindows()
    {
        QFETCH(WindowId, id);
        QFETCH(int, game);
        TestServices t;
        AppState& state = game == 0 ? m_state : game == 1 ? m_powerball : m_eras;
        MainFrame frame(state, t.services);
        frame.show();
        if (id != WindowId::Menu)
            frame.showWindow(id);
        QVERIFY(frame.activeWindow() && frame.activeWindow()->id() == id);
        QCoreApplication::processEvents();
        for (const QSize size : {frame.minimumSizeHint(), QSize(1900, 1150)}) {
            frame.resize(size);
            QCoreApplication::processEvents();
            const QStringList faults = layoutFaults(frame.activeWindow());
            QVERIFY2(
                faults.isEmpty(),
                qPrintable(QStringLiteral("at %1x%2:\n").arg(frame.width()).arg(frame.height()) +
                           faultText(faults)));
        }
    }

    // Each tab of the tickets window, over a .LTO and over a Powerball game
    // with tickets, tiers and results.
    void ticketTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("powerball");
        const char* tabs[] = {"book", "prizes", "results", "odds", "what-if"};
        for (int t = 0; t < 5; ++t) {
            QTest::addRow("%s", tabs[t]) << t << false;
            QTest::addRow("%s, Powerball game", tabs[t]) << t << true;
        }
    }
    void ticketTabs()
    {
        QFETCH(int, tab);
        QFETCH(bool, powerball);
        TestServices t;
        AppState state;
        state.programDir = m_dir.path();
        if (powerball) {
            state.game = m_powerball.game;
            state.format = FileFormat::GameFile;
            QVERIFY(!setGamePrizes(state.game, findPrizeLayout(u"powerball")->table));
            Ticket ticket;
            ticket.sets = {TicketSet{{1, 14, 27, 40, 53}, {5}},
                           TicketSet{{2, 9, 30, 44, 61}, {12}}};
            ticket.from = state.game.date(0);
            ticket.draws = 300;
            ticket.costCents = 200;
            ticket.note = QStringLiteral("Office syndicate");
            QVERIFY(addTicket(state.game, ticket));
        } else {
            putDatabase(state, sampleDatabase());
        }
        MainFrame frame(state, t.services);
        frame.show();
        frame.showWindow(WindowId::Tickets);
        auto* window = qobject_cast<TicketsWindow*>(frame.activeWindow());
        QVERIFY(window);
        window->tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        for (const QSize size : {frame.minimumSizeHint(), QSize(1900, 1150)}) {
            frame.resize(size);
            QCoreApplication::processEvents();
            const QStringList faults = layoutFaults(window);
            QVERIFY2(
                faults.isEmpty(),
                qPrintable(QStringLiteral("at %1x%2:\n").arg(frame.width()).arg(frame.height()) +
                           faultText(faults)));
        }
    }

    // The analysis windows with a period between dates, whose date boxes
    // widen the period chooser, beside the pool chooser of a two-pool game.
    void analysisPeriods_data()
    {
        QTest::addColumn<WindowId>("id");
        QTest::addRow("graph") << WindowId::Graph;
        QTest::addRow("hot cold due") << WindowId::HotCold;
        QTest::addRow("check winners") << WindowId::CheckWinners;
    }
    void analysisPeriods()
    {
        QFETCH(WindowId, id);
        TestServices t;
        AppState state = m_powerball;
        state.period = Period{state.game.date(10), state.game.date(200)};
        MainFrame frame(state, t.services);
        frame.show();
        frame.showWindow(id);
        QVERIFY(frame.activeWindow() && frame.activeWindow()->id() == id);
        for (const QSize size : {frame.minimumSizeHint(), QSize(1900, 1150)}) {
            frame.resize(size);
            QCoreApplication::processEvents();
            const QStringList faults = layoutFaults(frame.activeWindow());
            QVERIFY2(
                faults.isEmpty(),
                qPrintable(QStringLiteral("at %1x%2:\n").arg(frame.width()).arg(frame.height()) +
                           faultText(faults)));
        }
    }

    void dialogs_data()
    {
        QTest::addColumn<std::function<QWidget*(AppState&, TestServices&, WindowHost&)>>("make");
        using Make = std::function<QWidget*(AppState&, TestServices&, WindowHost&)>;
        QTest::addRow("message") << Make([](AppState&, TestServices&, WindowHost&) -> QWidget* {
            return new MessageDialog(messageText(Message::NoRecordsToWorkWith),
                                     MessageKind::Information, nullptr);
        });
        QTest::addRow("question") << Make([](AppState&, TestServices&, WindowHost&) -> QWidget* {
            return new QuestionDialog(questionText(Question::EraseDatabase), nullptr);
        });
        QTest::addRow("settings") << Make([](AppState& s, TestServices& t, WindowHost& h) {
            return new SettingsDialog(s, t.prompter, h);
        });
        QTest::addRow("file dialog") << Make([](AppState& s, TestServices& t, WindowHost&) {
            return new FileDialog(FileKind::Database, FileAction::Open, QString(), s.programDir,
                                  t.prompter);
        });
        QTest::addRow("record operation") << Make(
            [](AppState& s, TestServices&, WindowHost&) { return new RecordOperationDialog(s); });
        QTest::addRow("extract") << Make([](AppState& s, TestServices& t, WindowHost& h) {
            return new ExtractDialog(s, t.services, h);
        });
        QTest::addRow("insert line") << Make([](AppState&, TestServices&, WindowHost&) -> QWidget* {
            return new InsertLineDialog(104);
        });
        // Detected and shown for confirmation; refused whole for a .LTO.
        for (const FileFormat format : {FileFormat::GameFile, FileFormat::Lto}) {
            QTest::addRow("history import, %s",
                          format == FileFormat::Lto ? "refused for a .LTO" : "game file")
                << Make([format](AppState& s, TestServices&, WindowHost&) -> QWidget* {
                       return new CsvImportDialog(s.game, drawLimit(s), format,
                                                  packedHistory(twoEraGame()),
                                                  QStringLiteral("powerball.csv"));
                   });
        }
        // The widest game: sums to three digits, numbers to 99.
        QTest::addRow("set filters") << Make([](AppState&, TestServices&, WindowHost&) -> QWidget* {
            return new FilterDialog(SetFilters{}, {10, 99}, {});
        });
        QTest::addRow("keep as ticket")
            << Make([](AppState&, TestServices&, WindowHost&) -> QWidget* {
                   return new KeepTicketDialog(saturdayTerms(), 10, QStringLiteral("$"),
                                               QStringLiteral("Powerball"));
               });
    }
    void dialogs()
    {
        QFETCH(std::function<QWidget*(AppState&, TestServices&, WindowHost&)>, make);
        TestServices t;
        MainFrame frame(m_state, t.services);
        std::unique_ptr<QWidget> dialog(make(m_state, t, frame));
        dialog->show();
        // Hints settle once the shown window has been polished.
        QCoreApplication::processEvents();
        for (const QSize size : {dialog->minimumSizeHint(), dialog->minimumSizeHint() * 2}) {
            dialog->resize(size);
            QCoreApplication::processEvents();
            const QStringList faults = layoutFaults(dialog.get());
            QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
        }
    }

private:
    QTemporaryDir m_dir;
    AppState m_state;
    AppState m_powerball;
    AppState m_eras;
};

QTEST_MAIN(TestWindowLayouts)
#include "tst_windowlayouts.moc"
