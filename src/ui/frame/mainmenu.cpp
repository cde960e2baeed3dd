#include "ui/frame/mainmenu.h"

#include "core/common/appstate.h"
#include "core/common/messages.h"
#include "core/common/programdir.h"
#include "core/common/prompter.h"
#include "ui/database/extractdialog.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/frame/databasefiles.h"
#include "ui/frame/helpviewer.h"
#include "ui/frame/services.h"
#include "ui/widgets/look.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The buttons in their rows and columns; the last one stands alone in the
// middle of its row.
struct MenuButton {
    const char* name;
    const char* caption;
    int row;
    int column; // 0 left, 1 right, -1 both
};
constexpr MenuButton Buttons[] = {
    {"LoadFile", "&Open a File from Disk", 0, 0},
    {"SaveFile", "&Save File to Disk", 0, 1},
    {"PickForm", "&Pick-a-Winner", 1, 0},
    {"CheckWin", "Check &Winners", 1, 1},
    {"DBaseForm", "&View and Edit Database", 2, 0},
    {"HowtoUse", "How to &Use the Program", 2, 1},
    {"ShowGraph1", "Show &Graphs", 3, 0},
    {"SelectRec", "&Extract between two Dates", 4, 0},
    {"PrintDbase", "Print &Current Database", 4, 1},
    {"InvTrack", "&Investment Tracker", 5, 0},
    {"PtrFnt", "Persona&lize Settings", 5, 1},
    {"Exit1Butt", "E&xit from Program", 6, -1},
};

QLabel* infoLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMargin(4);
    setLookRole(label, LookRole::Display);
    label->hide();
    return label;
}

} // namespace

MainMenu::MainMenu(AppState& state, Services& services, WindowHost& host, QWidget* parent)
    : ChildWindow(WindowId::Menu, state, services, host, parent),
      m_infoLabel(infoLabel(this, "InfoLabel")), m_myName(infoLabel(this, "MyName"))
{
    setObjectName(QStringLiteral("LotoMenu"));
    setWindowTitle(QStringLiteral(" Drawwise Menu"));

    // Panels are frames: a label holding a layout would not report the
    // room its buttons need.
    auto* outer = new QFrame(this);
    outer->setObjectName(QStringLiteral("Label3"));
    setLookRole(outer, LookRole::Panel);
    auto* banner = new QLabel(QStringLiteral("Drawwise System Win3"), outer);
    banner->setObjectName(QStringLiteral("Label2"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setMargin(6);
    setLookRole(banner, LookRole::Banner);
    auto* buttonPanel = new QFrame(outer);
    buttonPanel->setObjectName(QStringLiteral("Label4"));
    setLookRole(buttonPanel, LookRole::Display);

    auto* grid = new QGridLayout(buttonPanel);
    grid->setHorizontalSpacing(48);
    grid->setVerticalSpacing(14);
    grid->setContentsMargins(32, 20, 32, 20);
    for (const MenuButton& b : Buttons) {
        QPushButton* button = addButton(b.name, QString::fromUtf8(b.caption));
        if (b.column < 0)
            grid->addWidget(button, b.row, 0, 1, 2, Qt::AlignHCenter);
        else
            grid->addWidget(button, b.row, b.column);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* panelLayout = new QVBoxLayout(outer);
    panelLayout->addWidget(banner);
    panelLayout->addWidget(buttonPanel, 1);

    auto* info = new QHBoxLayout;
    info->addStretch();
    auto* infoColumn = new QVBoxLayout;
    infoColumn->addWidget(m_infoLabel);
    infoColumn->addWidget(m_myName);
    info->addLayout(infoColumn);
    info->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(outer, 6);
    centred->addStretch(1);
    layout->addLayout(centred, 6);
    layout->addLayout(info);
    layout->addStretch(1);

    connect(button("LoadFile"), &QPushButton::clicked, this, &MainMenu::openDatabase);
    connect(button("SaveFile"), &QPushButton::clicked, this, &MainMenu::saveDatabase);
    connect(button("PickForm"), &QPushButton::clicked, this,
            [this] { openFeature(WindowId::Pick); });
    connect(button("CheckWin"), &QPushButton::clicked, this,
            [this] { openFeature(WindowId::CheckWinners); });
    connect(button("DBaseForm"), &QPushButton::clicked, this,
            [this] { openFeature(WindowId::Database); });
    connect(button("HowtoUse"), &QPushButton::clicked, this, &MainMenu::showUserGuide);
    connect(button("ShowGraph1"), &QPushButton::clicked, this,
            [this] { openFeature(WindowId::Graph); });
    connect(button("SelectRec"), &QPushButton::clicked, this, &MainMenu::extractRecords);
    connect(button("PrintDbase"), &QPushButton::clicked, this, &MainMenu::printDatabase);
    connect(button("InvTrack"), &QPushButton::clicked, this,
            [this] { openFeature(WindowId::MoneySheet); });
    connect(button("PtrFnt"), &QPushButton::clicked, this, &MainMenu::showSettings);
    connect(button("Exit1Butt"), &QPushButton::clicked, this, &MainMenu::exitRequested);

    refreshName();
    refreshInfo();
}

QPushButton* MainMenu::addButton(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setMinimumHeight(b->sizeHint().height() * 5 / 4);
    return b;
}

QPushButton* MainMenu::button(const char* name) const
{
    return findChild<QPushButton*>(QLatin1String(name));
}

void MainMenu::requireRecords(const std::function<void()>& action)
{
    if (m_state.game.isEmpty()) {
        m_services.prompter.showMessage(Message::NoRecordsToWorkWith);
        return;
    }
    action();
}

void MainMenu::openFeature(WindowId id)
{
    switch (id) {
    case WindowId::CheckWinners:
        requireRecords([this] { m_host.showWindow(WindowId::CheckWinners); });
        return;
    case WindowId::Randomness:
    case WindowId::Backtest:
        requireRecords([this, id] { m_host.showWindow(id); });
        return;
    case WindowId::Graph:
        requireRecords([this] {
            m_state.graphCaller = GraphCaller::Menu;
            m_host.showWindow(WindowId::Graph);
        });
        return;
    case WindowId::Pick:
        m_host.showWindow(WindowId::Pick);
        if (QWidget* pick = m_host.window(WindowId::Pick))
            if (auto* grid = pick->findChild<QWidget*>(QStringLiteral("PGrid")))
                grid->setFocus();
        return;
    default:
        m_host.showWindow(id);
        return;
    }
}

void MainMenu::refreshInfo()
{
    const QString& title = m_state.game.rules().title;
    m_infoLabel->setText(QStringLiteral(" File in Memory \n  ") + title + QStringLiteral("  "));
    m_infoLabel->setVisible(!title.isEmpty());
}

void MainMenu::refreshName()
{
    const QString& name = m_state.settings.userName;
    m_myName->setText(name);
    m_myName->setVisible(!name.isEmpty());
}

void MainMenu::openDatabase()
{
    DatabaseFiles(m_state, m_services, m_host).load();
}

void MainMenu::saveDatabase()
{
    DatabaseFiles(m_state, m_services, m_host).save();
}

void MainMenu::printDatabase()
{
    DatabaseFiles(m_state, m_services, m_host).print();
}

void MainMenu::extractRecords()
{
    requireRecords([this] {
        // The extract replaces the database in memory.
        if (m_state.changed && m_services.prompter.ask(Question::EraseDatabase, m_state.fileName))
            return;
        ExtractDialog::run(m_state, m_services, m_host, this);
        m_host.showWindow(WindowId::Database);
    });
}

void MainMenu::showSettings()
{
    SettingsDialog dialog(m_state, m_services.prompter, m_host, this);
    dialog.exec();
}

void MainMenu::showUserGuide()
{
    const QString dir = m_state.programDir.isEmpty() ? QDir::currentPath() : m_state.programDir;
    // Puts the guide back if it was removed from the program's directory.
    putFirstStartFiles(dir);
    openUserGuide(QDir(dir).filePath(HelpFileName), window(), m_desktopOpener);
}
