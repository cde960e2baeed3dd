#include "ui/frame/mainframe.h"

#include "core/common/appstate.h"
#include "core/common/messages.h"
#include "core/common/prompter.h"
#include "ui/analysis/backtestwindow.h"
#include "ui/analysis/checkwinnerswindow.h"
#include "ui/analysis/graphwindow.h"
#include "ui/analysis/hotcoldwindow.h"
#include "ui/analysis/randomnesswindow.h"
#include "ui/database/databaseeditor.h"
#include "ui/database/databasehistory.h"
#include "ui/frame/mainmenu.h"
#include "ui/frame/services.h"
#include "ui/investment/moneysheetwindow.h"
#include "ui/picking/pickwindow.h"
#include "ui/picking/wheelwindow.h"
#include "ui/tickets/ticketswindow.h"
#include "ui/widgets/look.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QUndoStack>

MainFrame::MainFrame(AppState& state, Services& services, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_services(services), m_stack(new QStackedWidget(this)),
      m_history(new DatabaseHistory(state, this)),
      m_look(new LookKeeper(state.preferences.classicColours, this)), m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("MDIContainer"));
    setWindowTitle(QStringLiteral("Drawwise Menu"));
    setCentralWidget(m_stack);
    m_status->setObjectName(QStringLiteral("FileStatus"));
    statusBar()->addWidget(m_status, 1);

    m_menu = new MainMenu(m_state, m_services, *this);
    connect(m_menu, &MainMenu::exitRequested, this, [this] {
        if (confirmExit()) {
            m_exiting = true;
            close();
        }
    });
    buildMenuBar();
    addChild(m_menu);
    connect(&m_history->stack(), &QUndoStack::indexChanged, this, &MainFrame::refreshMenuInfo);
    connect(m_stack, &QStackedWidget::currentChanged, this, &MainFrame::refreshMenuInfo);
    placeOnScreen();
    refreshMenuInfo();
}

MainFrame::~MainFrame()
{
    // The children go after this frame has stopped being a MainFrame: their
    // last signals (the history clearing, the stack losing its pages) must
    // not reach it.
    disconnect(&m_history->stack(), nullptr, this, nullptr);
    disconnect(m_stack, nullptr, this, nullptr);
}

void MainFrame::buildMenuBar()
{
    // The menu titles take no Alt letters: the windows' buttons use them
    // all (Alt+H is every window's Quick Help), and the menu bar is still
    // a key away with F10 or Alt alone.
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    auto add = [this](QMenu* menu, const char* name, const QString& text, QKeySequence keys,
                      auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            // The frame's shortcuts work whichever window is on top.
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(file, "OpenAction", QStringLiteral("&Open..."), QKeySequence::Open,
        [this] { m_menu->openDatabase(); });
    m_recentMenu = file->addMenu(QStringLiteral("Open &Recent"));
    m_recentMenu->setObjectName(QStringLiteral("RecentMenu"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainFrame::fillRecentMenu);
    fillRecentMenu();
    add(file, "SaveAction", QStringLiteral("&Save..."), QKeySequence::Save,
        [this] { m_menu->saveDatabase(); });
    add(file, "PrintAction", QStringLiteral("&Print..."), QKeySequence::Print,
        [this] { m_menu->printDatabase(); });
    file->addSeparator();
    add(file, "QuitAction", QStringLiteral("&Quit"), QKeySequence::Quit, [this] { close(); });

    QMenu* go = menuBar()->addMenu(QStringLiteral("Windows"));
    go->setObjectName(QStringLiteral("WindowsMenu"));
    add(go, "DatabaseAction", QStringLiteral("&View and Edit Database"), {},
        [this] { m_menu->openFeature(WindowId::Database); });
    add(go, "PickAction", QStringLiteral("&Pick-a-Winner"), {},
        [this] { m_menu->openFeature(WindowId::Pick); });
    add(go, "CheckWinnersAction", QStringLiteral("Check &Winners"), {},
        [this] { m_menu->openFeature(WindowId::CheckWinners); });
    add(go, "GraphAction", QStringLiteral("Show &Graphs"), {},
        [this] { m_menu->openFeature(WindowId::Graph); });
    add(go, "ExtractAction", QStringLiteral("&Extract between two Dates..."), {},
        [this] { m_menu->extractRecords(); });
    add(go, "MoneySheetAction", QStringLiteral("&Investment Tracker"), {},
        [this] { m_menu->openFeature(WindowId::MoneySheet); });
    add(go, "TicketsAction", QStringLiteral("&Tickets, Prizes and Odds"), {},
        [this] { m_menu->openFeature(WindowId::Tickets); });
    add(go, "RandomnessAction", QStringLiteral("&Randomness of the Draws"), {},
        [this] { m_menu->openFeature(WindowId::Randomness); });
    add(go, "BacktestAction", QStringLiteral("&Backtest a Strategy"), {},
        [this] { m_menu->openFeature(WindowId::Backtest); });
    go->addSeparator();
    add(go, "SettingsAction", QStringLiteral("Persona&lize Settings..."), {},
        [this] { m_menu->showSettings(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    add(help, "GuideAction", QStringLiteral("How to &Use the Program"), QKeySequence::HelpContents,
        [this] { m_menu->showUserGuide(); });
    add(help, "AboutAction", QStringLiteral("&About Drawwise"), {}, [this] {
        QMessageBox::about(this, QStringLiteral("About Drawwise"),
                           QStringLiteral("Drawwise %1\nKeeps the winning draws of a number "
                                          "lottery and works with them.")
                               .arg(QCoreApplication::applicationVersion()));
    });
}

void MainFrame::fillRecentMenu()
{
    m_recentMenu->clear();
    for (const QString& path : std::as_const(m_state.preferences.recentFiles)) {
        QAction* action = m_recentMenu->addAction(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { emit recentFileChosen(path); });
    }
    m_recentMenu->setEnabled(!m_state.preferences.recentFiles.isEmpty());
}

void MainFrame::noteRecentFile(const QString& path)
{
    addRecentFile(m_state.preferences, QFileInfo(path).absoluteFilePath());
    fillRecentMenu();
    (void)writePreferences(m_state.preferencesPath, m_state.preferences);
}

void MainFrame::applyPreferences()
{
    m_look->setClassic(m_state.preferences.classicColours);
    (void)writePreferences(m_state.preferencesPath, m_state.preferences);
}

ChildWindow* MainFrame::createWindow(WindowId id)
{
    switch (id) {
    case WindowId::Database:
        return new DatabaseEditor(m_state, m_services, *this);
    case WindowId::Pick:
        return new PickWindow(m_state, m_services, *this);
    case WindowId::MoneySheet:
        return new MoneySheetWindow(m_state, m_services, *this);
    case WindowId::CheckWinners:
        return new CheckWinnersWindow(m_state, m_services, *this);
    case WindowId::Graph:
        return new GraphWindow(m_state, m_services, *this);
    case WindowId::HotCold:
        return new HotColdWindow(m_state, m_services, *this);
    case WindowId::Wheel:
        return new WheelWindow(m_state, m_services, *this);
    case WindowId::Tickets:
        return new TicketsWindow(m_state, m_services, *this);
    case WindowId::Randomness:
        return new RandomnessWindow(m_state, m_services, *this);
    case WindowId::Backtest:
        return new BacktestWindow(m_state, m_services, *this);
    case WindowId::Menu:
        break; // the menu is made once and stays
    }
    return nullptr;
}

void MainFrame::showWindow(WindowId id)
{
    for (ChildWindow* child : std::as_const(m_open)) {
        if (child->id() == id) {
            activate(child);
            return;
        }
    }
    if (ChildWindow* child = createWindow(id))
        addChild(child);
}

QWidget* MainFrame::window(WindowId id) const
{
    for (ChildWindow* child : m_open)
        if (child->id() == id)
            return child;
    return nullptr;
}

ChildWindow* MainFrame::activeWindow() const
{
    return qobject_cast<ChildWindow*>(m_stack->currentWidget());
}

void MainFrame::addChild(ChildWindow* child)
{
    m_stack->addWidget(child);
    m_open.append(child);
    connect(child, &ChildWindow::closeRequested, this, [this, child] { removeChild(child); });
    activate(child);
}

void MainFrame::activate(ChildWindow* child)
{
    m_stack->setCurrentWidget(child);
    // A window the user asked for takes the keyboard at once.
    if (!child->isAncestorOf(QApplication::focusWidget()))
        child->setFocus();
}

void MainFrame::removeChild(ChildWindow* child)
{
    if (!m_open.removeOne(child))
        return;
    m_stack->removeWidget(child);
    child->deleteLater();
    // The window beneath becomes active again: the one opened last.
    if (!m_open.isEmpty()) {
        ChildWindow* below = m_open.last();
        activate(below);
        below->reactivated();
    }
}

void MainFrame::setFrameCaption(const QString& caption)
{
    setWindowTitle(caption);
}

QString MainFrame::fileStatus() const
{
    const Game& game = m_state.game;
    const QString& title = game.rules().title;
    if (game.isEmpty() && title.isEmpty())
        return QStringLiteral("No database in memory");
    const QString name =
        m_state.fileName.isEmpty() ? QStringLiteral("not saved yet") : m_state.fileName;
    const int n = game.drawCount();
    return QStringLiteral("%1 (%2): %3 %4%5")
        .arg(title.isEmpty() ? QStringLiteral("Untitled") : title, name)
        .arg(n)
        .arg(n == 1 ? QStringLiteral("draw") : QStringLiteral("draws"),
             m_state.changed ? QStringLiteral(", unsaved changes") : QString());
}

void MainFrame::refreshMenuInfo()
{
    m_menu->refreshInfo();
    m_menu->refreshName();
    m_status->setText(fileStatus());
}

void MainFrame::placeOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const QRect saved = m_state.preferences.frameGeometry;
    if (saved.isValid() && available.intersects(saved)) {
        resize(saved.size().boundedTo(available.size()));
        move(saved.topLeft());
    } else {
        // Three quarters of the screen: room for every grid, yet a window.
        const QSize size(available.width() * 3 / 4, available.height() * 3 / 4);
        resize(size.expandedTo(minimumSizeHint()).boundedTo(available.size()));
        move(available.center() - rect().center());
    }
    if (m_state.preferences.frameMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainFrame::rememberPlace()
{
    m_state.preferences.frameMaximized = isMaximized();
    if (!isMaximized() && !isFullScreen())
        m_state.preferences.frameGeometry = QRect(pos(), size());
    (void)writePreferences(m_state.preferencesPath, m_state.preferences);
}

bool MainFrame::confirmExit()
{
    for (ChildWindow* child : std::as_const(m_open))
        if (!child->mayClose())
            return false;
    if (m_state.changed && !m_state.game.isEmpty() &&
        m_services.prompter.ask(Question::EraseDatabase, m_state.fileName))
        return false;
    m_state.changed = false;
    return true;
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    if (m_exiting || confirmExit()) {
        m_exiting = true;
        rememberPlace();
        event->accept();
        return;
    }
    event->ignore();
}
