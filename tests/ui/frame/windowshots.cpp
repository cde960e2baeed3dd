// Writes a picture of every window, in the desktop's light and dark palettes
// and in the classic colours, at a chosen size: windowshots OUTDIR [WxH]
// [scale]. Not a test: for looking at the windows as a user would.
#include "core/common/appstate.h"
#include "core/common/messages.h"
#include "core/game/gamerules.h"
#include "core/investment/invfile.h"
#include "core/tickets/prizelayouts.h"
#include "core/tickets/ticketedit.h"
#include "ui/analysis/backtestwindow.h"
#include "ui/database/csvimportdialog.h"
#include "ui/database/extractdialog.h"
#include "ui/database/recordoperationdialog.h"
#include "ui/dialogs/messagedialog.h"
#include "ui/dialogs/questiondialog.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/frame/mainframe.h"
#include "ui/investment/insertlinedialog.h"
#include "ui/investment/moneysheetwindow.h"
#include "ui/picking/filterdialog.h"
#include "ui/picking/keepticketdialog.h"
#include "ui/picking/pickwindow.h"
#include "ui/picking/wheelwindow.h"
#include "ui/tickets/ticketswindow.h"
#include "ui/tickets/whatifpage.h"
#include "ui/widgets/look.h"
#include "ui/widgets/numberbox.h"
#include "ui/widgets/periodchooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

#include "drawsfixture.h"
#include "historyfixture.h"
#include "testservices.h"

namespace {

// A replay of ten random sets a draw, so the backtest's tables and chart
// show; after it the window is pictured again.
void replayInto(QWidget* window)
{
    auto* backtest = qobject_cast<BacktestWindow*>(window);
    if (!backtest)
        return;
    backtest->findChild<QSpinBox*>(QStringLiteral("SetsPerDraw"))->setValue(10);
    backtest->periodChooser()->setChoice(PeriodChooser::Choice::AllDraws);
    QEventLoop loop;
    QObject::connect(backtest, &BacktestWindow::replayEnded, &loop, &QEventLoop::quit);
    backtest->button("RunBacktest")->click();
    // The button comes back when the replay has ended and shows.
    if (!backtest->button("RunBacktest")->isEnabled())
        loop.exec();
}

DrawDatabase sampleDatabase()
{
    QList<QList<int>> draws;
    for (int r = 0; r < 300; ++r) {
        QList<int> draw;
        for (int i = 0; i < 6; ++i)
            draw << (r * 7 + i * 11 + r / 5) % 49 + 1;
        draws << draw;
    }
    DrawDatabase db = drawsFixture(49, 6, draws, QDate(2020, 1, 4), 7);
    db.title = QStringLiteral("Sample 6 from 49");
    db.fileName = QStringLiteral("SAMPLE.LTO");
    db.setDrawDay(7, true);
    return db;
}

// A Powerball-shaped game file: 5 of 69 and 1 of 26, 300 draws.
Game powerballGame()
{
    Game game = Game::create(parseGameShape(QStringLiteral("5/69+1/26")).value()).value();
    game.setTitle(QStringLiteral("Powerball"));
    QDate date(2020, 1, 4);
    for (int r = 0; r < 300; ++r) {
        QList<int> main;
        for (int i = 0; i < 5; ++i)
            main << (r * 7 + i * 13 + r / 3) % 69 + 1;
        std::sort(main.begin(), main.end());
        main.erase(std::unique(main.begin(), main.end()), main.end());
        for (int n = 1; main.size() < 5; ++n)
            if (!main.contains(n))
                main << n;
        (void)game.addDraw(date, main, QList<int>{(r * 5) % 26 + 1});
        date = date.addDays(date.dayOfWeek() == Qt::Saturday ? 4 : 3);
    }
    return game;
}

// A money sheet of a few weeks with a Sub Total and an inserted blank line.
MoneySheet sampleSheet()
{
    MoneySheet sheet;
    const std::pair<const char*, qint64> rows[] = {
        {"Tickets, week 1", -1200},   {"Tickets, week 2", -1200},
        {"Win: three numbers", 1000}, {"Sub Total", 0},
        {"Tickets, week 3", -1200},   {"Syndicate share", -750},
        {"Win: four numbers", 5475},  {"Sub Total", 0}};
    for (std::size_t i = 0; i < std::size(rows); ++i)
        sheet.rows[i] = SheetRow{QString::fromUtf8(rows[i].first), rows[i].second};
    insertBlankLine(sheet, 5);
    return sheet;
}

// Tickets and the standard tiers with a few amounts, so every tab of the
// tickets window has something to show.
void addSampleTickets(Game& game)
{
    PrizeTable tiers = findPrizeLayout(u"powerball")->table;
    // Amounts in whole currency units by main matches, without and with
    // the Powerball.
    const qint64 amounts[5][2] = {{0, 4}, {0, 4}, {0, 7}, {7, 100}, {100, 50000}};
    for (PrizeTier& tier : tiers.tiers)
        if (tier.main < 5)
            tier.cents = amounts[tier.main][tier.second] * 100;
    (void)setGamePrizes(game, tiers);
    Ticket season;
    season.sets = {TicketSet{{3, 16, 29, 42, 55}, {6}}, TicketSet{{8, 21, 34, 47, 60}, {11}}};
    season.from = game.date(0);
    season.draws = 200;
    season.costCents = 200;
    season.note = QStringLiteral("Office syndicate");
    (void)addTicket(game, season);
    Ticket lastMonth;
    lastMonth.sets = {TicketSet{{1, 14, 27, 40, 53}, {5}}};
    lastMonth.from = game.date(game.drawCount() - 12);
    lastMonth.draws = 0;
    lastMonth.to = game.date(game.drawCount() - 1).addDays(20);
    lastMonth.costCents = 200;
    (void)addTicket(game, lastMonth);
}

void shootTicketTabs(MainFrame& frame, const QString& out, const QString& look)
{
    frame.showWindow(WindowId::Tickets);
    auto* window = qobject_cast<TicketsWindow*>(frame.window(WindowId::Tickets));
    if (!window)
        return;
    window->findChild<QLineEdit*>(QStringLiteral("OddsJackpot"))
        ->setText(QStringLiteral("40000000"));
    window->findChild<QPushButton*>(QStringLiteral("OddsWorkOut"))->click();
    window->findChild<QLineEdit*>(QStringLiteral("WhatIfSet"))
        ->setText(QStringLiteral("3 16 29 42 55 + 6"));
    window->findChild<QLineEdit*>(QStringLiteral("WhatIfCost"))->setText(QStringLiteral("2"));
    window->whatIfPage()->replay();
    const char* tabs[] = {"book", "prizes", "results", "odds", "whatif"};
    for (int t = 0; t < 5; ++t) {
        window->tabs()->setCurrentIndex(t);
        QApplication::processEvents();
        frame.grab().save(QDir(out).filePath(
            QStringLiteral("pb-tickets-%1-%2.png").arg(QLatin1String(tabs[t]), look)));
    }
}

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(55, 55, 58));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
    return p;
}

// A ticket from a Saturday, as "Keep as ticket" proposes one.
TicketTerms saturdayTerms()
{
    TicketTerms terms;
    terms.from = QDate(2026, 6, 13);
    return terms;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 3)
        qputenv("QT_SCALE_FACTOR", argv[3]);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QSize size(1280, 900);
    if (argc > 2) {
        const QStringList wh = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
        if (wh.size() == 2)
            size = QSize(wh[0].toInt(), wh[1].toInt());
    }
    QDir().mkpath(out);
    QTemporaryDir dir;
    const QPalette light = QApplication::palette();
    const struct {
        const char* name;
        bool classic;
        bool dark;
    } looks[] = {{"light", false, false}, {"dark", false, true}, {"classic", true, false}};
    const WindowId windows[] = {WindowId::Menu,    WindowId::Database,     WindowId::Pick,
                                WindowId::Graph,   WindowId::CheckWinners, WindowId::MoneySheet,
                                WindowId::HotCold, WindowId::Wheel,        WindowId::Randomness,
                                WindowId::Backtest};
    const char* names[] = {"menu",       "editor",  "pick",  "graph",      "check",
                           "moneysheet", "hotcold", "wheel", "randomness", "backtest"};
    for (const auto& look : looks) {
        QApplication::setPalette(look.dark ? darkPalette() : light);
        AppState state;
        state.programDir = dir.path();
        putDatabase(state, sampleDatabase());
        state.preferences.classicColours = look.classic;
        TestServices t;
        MainFrame frame(state, t.services);
        frame.resize(size);
        frame.show();
        for (std::size_t i = 0; i < std::size(windows); ++i) {
            if (windows[i] != WindowId::Menu)
                frame.showWindow(windows[i]);
            QApplication::processEvents();
            frame.grab().save(
                QDir(out).filePath(QStringLiteral("%1-%2.png")
                                       .arg(QLatin1String(names[i]), QLatin1String(look.name))));
            if (windows[i] == WindowId::Backtest) {
                replayInto(frame.window(windows[i]));
                QApplication::processEvents();
                frame.grab().save(QDir(out).filePath(
                    QStringLiteral("backtest-run-%1.png").arg(QLatin1String(look.name))));
            }
            if (auto* wheel = qobject_cast<WheelWindow*>(frame.window(windows[i]))) {
                // 22 numbers, 3 if 3: built at its best known size, proved.
                QStringList numbers;
                for (int n = 1; n <= 22; ++n)
                    numbers << QString::number(n);
                wheel->findChild<QLineEdit*>(QStringLiteral("InNumbers"))
                    ->setText(numbers.join(QLatin1Char(',')));
                wheel->findChild<NumberBox*>(QStringLiteral("InMatch"))->showValue(3);
                wheel->findChild<NumberBox*>(QStringLiteral("InDrawn"))->showValue(3);
                wheel->findChild<QPushButton*>(QStringLiteral("WBuild"))->click();
                wheel->waitForBuild();
                QApplication::processEvents();
                frame.grab().save(QDir(out).filePath(
                    QStringLiteral("wheel-built-%1.png").arg(QLatin1String(look.name))));
            }
            if (windows[i] == WindowId::Database) {
                // The editor's quick help, in the place of its grids.
                auto* help =
                    frame.window(windows[i])->findChild<QPushButton*>(QStringLiteral("DHelp"));
                help->click();
                QApplication::processEvents();
                frame.grab().save(QDir(out).filePath(
                    QStringLiteral("editorhelp-%1.png").arg(QLatin1String(look.name))));
                help->click();
            }
        }
        // The same windows over a Powerball-shaped game file.
        {
            AppState pb;
            pb.programDir = dir.path();
            pb.game = powerballGame();
            pb.fileName = QStringLiteral("POWERBALL.drawwise");
            pb.format = FileFormat::GameFile;
            pb.preferences.classicColours = look.classic;
            pb.preferences.ballAnimation = false;
            addSampleTickets(pb.game);
            TestServices pt;
            MainFrame pbFrame(pb, pt.services);
            pbFrame.resize(size);
            pbFrame.show();
            for (std::size_t i = 0; i < std::size(windows); ++i) {
                if (windows[i] == WindowId::MoneySheet)
                    continue;
                if (windows[i] != WindowId::Menu)
                    pbFrame.showWindow(windows[i]);
                QApplication::processEvents();
                pbFrame.grab().save(QDir(out).filePath(
                    QStringLiteral("pb-%1-%2.png")
                        .arg(QLatin1String(names[i]), QLatin1String(look.name))));
                if (windows[i] == WindowId::Pick) {
                    // Sets with their Powerball, under a filter.
                    auto* pick = qobject_cast<PickWindow*>(pbFrame.window(WindowId::Pick));
                    SetFilters odd;
                    odd.odd = NumberRange{2, 3};
                    pick->setFilters(odd);
                    pick->findChild<QPushButton*>(QStringLiteral("PCalc"))->click();
                    QApplication::processEvents();
                    pbFrame.grab().save(QDir(out).filePath(
                        QStringLiteral("pb-pick-sets-%1.png").arg(QLatin1String(look.name))));
                }
                if (windows[i] == WindowId::Backtest) {
                    replayInto(pbFrame.window(windows[i]));
                    QApplication::processEvents();
                    pbFrame.grab().save(QDir(out).filePath(
                        QStringLiteral("pb-backtest-run-%1.png").arg(QLatin1String(look.name))));
                }
            }
            FilterDialog filters(SetFilters{}, {5, 69}, {}, &pbFrame);
            filters.findChild<QCheckBox*>(QStringLiteral("FilterOdd"))->setChecked(true);
            filters.show();
            QApplication::processEvents();
            filters.grab().save(
                QDir(out).filePath(QStringLiteral("filters-%1.png").arg(QLatin1String(look.name))));
            KeepTicketDialog keep(saturdayTerms(), 5, QStringLiteral("$"),
                                  QStringLiteral("Powerball"), &pbFrame);
            keep.show();
            QApplication::processEvents();
            keep.grab().save(QDir(out).filePath(
                QStringLiteral("keepticket-%1.png").arg(QLatin1String(look.name))));
            shootTicketTabs(pbFrame, out, QLatin1String(look.name));
        }
        // The analyses of the Powerball itself, over a period between dates,
        // and a check that counts both pools.
        {
            AppState pb;
            pb.programDir = dir.path();
            pb.game = powerballGame();
            GameRules rules = pb.game.rules();
            rules.secondName = QStringLiteral("Powerball");
            (void)pb.game.setRules(rules);
            pb.period = Period{pb.game.date(100), pb.game.date(250)};
            pb.fileName = QStringLiteral("POWERBALL.drawwise");
            pb.format = FileFormat::GameFile;
            pb.preferences.classicColours = look.classic;
            TestServices pt;
            MainFrame pbFrame(pb, pt.services);
            pbFrame.resize(size);
            pbFrame.show();
            const struct {
                WindowId id;
                const char* name;
            } analyses[] = {{WindowId::Graph, "graph"},
                            {WindowId::HotCold, "hotcold"},
                            {WindowId::CheckWinners, "check"}};
            for (const auto& a : analyses) {
                pbFrame.showWindow(a.id);
                QWidget* window = pbFrame.window(a.id);
                if (auto* pools = window->findChild<QComboBox*>(QStringLiteral("PoolChoice")))
                    pools->setCurrentIndex(1);
                if (a.id == WindowId::CheckWinners) {
                    const QStringList typed{QStringLiteral("CInYourNum0"),
                                            QStringLiteral("CInYourNum1"),
                                            QStringLiteral("CInSecondNum0")};
                    const QStringList numbers{QStringLiteral("8"), QStringLiteral("21"),
                                              QStringLiteral("6")};
                    for (qsizetype k = 0; k < typed.size(); ++k)
                        window->findChild<QLineEdit*>(typed[k])->setText(numbers[k]);
                    window->findChild<QLineEdit*>(QStringLiteral("MatchNum"))
                        ->setText(QStringLiteral(" 1"));
                    window->findChild<QPushButton*>(QStringLiteral("CCalc"))->click();
                }
                QApplication::processEvents();
                pbFrame.grab().save(
                    QDir(out).filePath(QStringLiteral("pb-%1-second-%2.png")
                                           .arg(QLatin1String(a.name), QLatin1String(look.name))));
            }
        }
        // A new game: the second pool and the presets are there to set.
        {
            AppState fresh;
            fresh.programDir = dir.path();
            fresh.preferences.classicColours = look.classic;
            TestServices ft;
            MainFrame freshFrame(fresh, ft.services);
            freshFrame.resize(size);
            freshFrame.show();
            freshFrame.showWindow(WindowId::Database);
            QApplication::processEvents();
            freshFrame.grab().save(QDir(out).filePath(
                QStringLiteral("neweditor-%1.png").arg(QLatin1String(look.name))));
        }
        frame.showWindow(WindowId::MoneySheet);
        if (auto* tracker = qobject_cast<MoneySheetWindow*>(frame.window(WindowId::MoneySheet))) {
            const QString sheetPath = QDir(dir.path()).filePath(QStringLiteral("SHOTS.INV"));
            (void)writeInvFile(sheetPath, sampleSheet());
            tracker->openFile(sheetPath);
            // A row typed since: "Changes made, Calculate" shows.
            auto* grid = tracker->findChild<QTableView*>(QStringLiteral("IGrid"));
            grid->setCurrentIndex(grid->model()->index(9, 0));
            for (const QChar c : QStringLiteral("Tickets, week 4")) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(grid, &key);
            }
            QApplication::processEvents();
            frame.grab().save(QDir(out).filePath(
                QStringLiteral("moneysheet-filled-%1.png").arg(QLatin1String(look.name))));
            auto* help = tracker->findChild<QPushButton*>(QStringLiteral("IHelp"));
            help->click();
            QApplication::processEvents();
            frame.grab().save(QDir(out).filePath(
                QStringLiteral("moneysheet-help-%1.png").arg(QLatin1String(look.name))));
            help->click();
        }
        InsertLineDialog insertLine(3, &frame);
        insertLine.show();
        QApplication::processEvents();
        insertLine.grab().save(
            QDir(out).filePath(QStringLiteral("insertline-%1.png").arg(QLatin1String(look.name))));
        insertLine.hide();
        MessageDialog message(messageText(Message::NoRecordsToWorkWith), MessageKind::Information,
                              &frame);
        message.show();
        QApplication::processEvents();
        message.grab().save(
            QDir(out).filePath(QStringLiteral("message-%1.png").arg(QLatin1String(look.name))));
        QuestionDialog question(questionText(Question::EraseDatabase, QStringLiteral("WEEK.LTO")),
                                &frame);
        question.show();
        QApplication::processEvents();
        question.grab().save(
            QDir(out).filePath(QStringLiteral("question-%1.png").arg(QLatin1String(look.name))));
        SettingsDialog settings(state, t.prompter, frame, &frame);
        settings.show();
        QApplication::processEvents();
        settings.grab().save(
            QDir(out).filePath(QStringLiteral("settings-%1.png").arg(QLatin1String(look.name))));
        settings.hide();
        RecordOperationDialog operation(state, &frame);
        operation.show();
        QApplication::processEvents();
        operation.grab().save(
            QDir(out).filePath(QStringLiteral("recordop-%1.png").arg(QLatin1String(look.name))));
        operation.hide();
        ExtractDialog extract(state, t.services, frame, &frame);
        extract.show();
        QApplication::processEvents();
        extract.grab().save(
            QDir(out).filePath(QStringLiteral("extract-%1.png").arg(QLatin1String(look.name))));
        extract.hide();
        // A Powerball history as found, then refused whole for a .LTO.
        const QByteArray history = packedHistory(powerballGame());
        for (const FileFormat format : {FileFormat::GameFile, FileFormat::Lto}) {
            const Game empty;
            CsvImportDialog import(empty, MaxGameDraws, format, history,
                                   QStringLiteral("powerball.csv"), &frame);
            import.show();
            QApplication::processEvents();
            import.grab().save(QDir(out).filePath(
                QStringLiteral("historyimport%1-%2.png")
                    .arg(format == FileFormat::Lto ? QStringLiteral("-lto") : QString(),
                         QLatin1String(look.name))));
        }
    }
    return 0;
}
