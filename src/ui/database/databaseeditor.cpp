#include "ui/database/databaseeditor.h"

#include "core/common/appstate.h"
#include "core/common/clock.h"
#include "core/common/filepicker.h"
#include "core/common/helptexts.h"
#include "core/common/messages.h"
#include "core/common/prompter.h"
#include "core/common/textformat.h"
#include "core/database/countsummary.h"
#include "core/database/drawdates.h"
#include "core/game/gamecsv.h"
#include "core/game/gameedit.h"
#include "core/game/gameimport.h"
#include "core/game/ltoconvert.h"
#include "core/history/gamepresets.h"
#include "core/history/historytable.h"
#include "core/tickets/winswatch.h"
#include "ui/database/csvimportdialog.h"
#include "ui/database/databasehistory.h"
#include "ui/database/recordoperationdialog.h"
#include "ui/database/recordsmodel.h"
#include "ui/frame/services.h"
#include "ui/frame/waitcursor.h"
#include "ui/widgets/characterfilter.h"
#include "ui/widgets/look.h"
#include "ui/widgets/numberbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString DeleteAllStep = QStringLiteral("Delete All");

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A key that puts a character into a box (not a navigation key).
bool isCharacterKey(const QKeyEvent* key)
{
    const QString typed = key->text();
    return !typed.isEmpty() && typed.at(0).isPrint();
}

bool isEditKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
}

const QKeySequence RedoKeys[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                 QKeySequence(Qt::CTRL | Qt::Key_Y)};

// Ctrl+Z and the redo keys belong to the window's history, not to the undo
// of the one box that has the focus.
bool isHistoryKey(const QKeyEvent* key)
{
    const QKeySequence typed(key->keyCombination());
    return typed == QKeySequence(Qt::CTRL | Qt::Key_Z) || typed == RedoKeys[0] ||
           typed == RedoKeys[1];
}

void centre(QLineEdit* box)
{
    box->setAlignment(Qt::AlignCenter);
}

// The width a line edit needs to show `text` whole.
int editWidth(const QLineEdit* box, const QString& text)
{
    const QMargins m = box->textMargins();
    return box->fontMetrics().horizontalAdvance(text) + m.left() + m.right() +
           2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) + 10;
}

// The width a grid column needs for `text` in its heading or its cells:
// the text and the style's margins around it, a little to spare.
int columnWidth(const QTableView* grid, const QString& text)
{
    const QStyle* style = grid->style();
    const int cell = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int heading = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    return grid->fontMetrics().horizontalAdvance(text) + std::max(cell, heading) + 4;
}

int rowHeight(const QTableView* grid)
{
    return grid->fontMetrics().height() + 6;
}

// A date as wide as dates get in the short format.
QString widestDate()
{
    return shortDate(QDate(2000, 12, 28));
}

void shapeGrid(QTableView* grid)
{
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight(grid));
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

DatabaseEditor::DatabaseEditor(AppState& state, Services& services, WindowHost& host,
                               QWidget* parent)
    : ChildWindow(WindowId::Database, state, services, host, parent)
{
    setObjectName(QStringLiteral("LDbase"));
    setWindowTitle(QStringLiteral("Database"));

    // Set-up and draw days at the top, the New row over the record grid
    // with the CSV buttons and the duplicates switch beside it, the counts
    // below, the buttons at the bottom. The grid takes the room there is.
    QLayout* setup = buildSetup();
    buildRecordGrid();
    QWidget* band = buildButtons();
    auto* body = new QGridLayout;
    body->addWidget(buildNewRow(), 0, 0);
    body->addWidget(m_recordGrid, 1, 0);
    body->addWidget(buildSidePanel(), 1, 1);
    body->addWidget(buildCounts(), 2, 0, 1, 2);
    body->addWidget(buildHelp(), 1, 0, 2, 2);
    body->setRowStretch(1, 1);
    body->setColumnStretch(0, 1);
    // The help covers them without moving the New row.
    for (QWidget* covered : {static_cast<QWidget*>(m_recordGrid), m_sidePanel, m_countsPanel}) {
        QSizePolicy policy = covered->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        covered->setSizePolicy(policy);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(setup);
    layout->addLayout(body, 1);
    layout->addWidget(band);
    buildTabOrder();
    buildUndo();

    // Load: nothing is pending, and the counts start as times drawn.
    m_host.setFrameCaption(QStringLiteral("Database"));
    m_state.statsSummary = QStringList(4);
    m_state.editMode = RecordOperation::None;
    m_state.correctRecNum = 0;
    m_state.selectedRecNum = 0;
    m_state.countMode = CountMode::TimesDrawn;
    m_history->attach();
    // A game never loaded nor begun takes its shape from the settings; a
    // loaded one keeps its own, with or without draws.
    if (m_state.game.isEmpty() && m_state.fileName.isEmpty() &&
        m_state.game.rules().title.isEmpty())
        m_state.resetLotteryShape();
    showSetup();
    fillRecordGrid();
    m_history->adopt();
}

void DatabaseEditor::buildUndo()
{
    m_history = m_host.databaseHistory();
    if (!m_history)
        m_history = new DatabaseHistory(m_state, this);
    connect(m_history, &DatabaseHistory::restored, this, &DatabaseEditor::onHistoryRestored);

    auto* undo = new QAction(this);
    undo->setObjectName(QStringLiteral("DUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto* redo = new QAction(this);
    redo->setObjectName(QStringLiteral("DRedo"));
    redo->setShortcuts({RedoKeys[0], RedoKeys[1]});
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(undo, &QAction::triggered, this, &DatabaseEditor::onUndo);
    connect(redo, &QAction::triggered, this, &DatabaseEditor::onRedo);
    // The boxes would take the keys for their own text undo.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

void DatabaseEditor::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    // The frame activates the window after showing it; the New row is where
    // typing starts.
    if (!m_shownOnce) {
        m_shownOnce = true;
        QTimer::singleShot(0, m_newNumbers[0], [box = m_newNumbers[0]] { box->setFocus(); });
    }
}

DatabaseEditor::~DatabaseEditor()
{
    // A pending correction or insertion never outlives the editor.
    m_state.editMode = RecordOperation::None;
    m_state.correctRecNum = 0;
}

QLayout* DatabaseEditor::buildSetup()
{
    auto* setupBox = new QGroupBox(QStringLiteral(" Database setup "), this);
    setupBox->setObjectName(QStringLiteral("Frame1"));
    auto* rows = new QGridLayout(setupBox);
    rows->addWidget(label(setupBox, "Label1", QStringLiteral(" Title")), 0, 0);
    m_inFileName = new QLineEdit(setupBox);
    m_inFileName->setObjectName(QStringLiteral("InFileName"));
    m_inFileName->setMaxLength(32);
    refuseQuotes(m_inFileName);
    centre(m_inFileName);
    setLookRole(m_inFileName, LookRole::Input);
    m_inFileName->installEventFilter(this);
    m_inFileName->setMinimumWidth(editWidth(m_inFileName, QString(32, QLatin1Char('x'))));
    rows->addWidget(m_inFileName, 0, 1, 1, 2);

    struct ShapeBox {
        NumberBox* DatabaseEditor::*box;
        const char* name;
        const char* labelName;
        const char* caption;
        bool picks;
    };
    static constexpr ShapeBox ShapeBoxes[] = {
        {&DatabaseEditor::m_picksBox, "NumCol", "Label5",
         " Total number of Picks allowed in lottery", true},
        {&DatabaseEditor::m_topNumberBox, "HighNum", "Label6",
         " Numbers in the lottery Range from 1 to", false},
    };
    int row = 1;
    for (const ShapeBox& b : ShapeBoxes) {
        auto* box = new NumberBox(2, setupBox);
        box->setObjectName(QLatin1String(b.name));
        centre(box);
        rows->addWidget(label(setupBox, b.labelName, QString::fromUtf8(b.caption)), row, 0, 1, 2);
        rows->addWidget(box, row++, 2);
        connect(box, &NumberBox::left, this,
                [this, box, picks = b.picks] { onSetupBoxLeft(box, picks); });
        this->*b.box = box;
    }
    rows->setColumnStretch(1, 1);
    m_picksBox->setNextFocus(m_topNumberBox);

    auto* daysBox = new QGroupBox(QStringLiteral("Auto Date Advanced"), this);
    daysBox->setObjectName(QStringLiteral("Frame2"));
    auto* days = new QGridLayout(daysBox);
    static constexpr const char* DayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 7; ++i) {
        auto* box = new QCheckBox(QLatin1String(DayNames[i]), daysBox);
        box->setObjectName(QStringLiteral("DaysofWeek%1").arg(i));
        days->addWidget(box, i / 4, i % 4);
        connect(box, &QCheckBox::toggled, this,
                [this, i](bool ticked) { onDaysofWeekToggled(i, ticked); });
        m_daysofWeek[std::size_t(i)] = box;
    }

    auto* setup = new QHBoxLayout;
    setup->addWidget(setupBox);
    setup->addWidget(daysBox);
    setup->addWidget(buildGameSetup());
    setup->addStretch();
    return setup;
}

QWidget* DatabaseEditor::buildGameSetup()
{
    m_gameBox = new QGroupBox(QStringLiteral("Game"), this);
    m_gameBox->setObjectName(QStringLiteral("GameSetup"));
    auto* rows = new QGridLayout(m_gameBox);

    m_presetBox = new QComboBox(m_gameBox);
    m_presetBox->setObjectName(QStringLiteral("GamePreset"));
    m_presetBox->addItem(QStringLiteral("Rules as typed"));
    m_presets = builtInGamePresets();
    for (const GamePreset& preset : std::as_const(m_presets))
        m_presetBox->addItem(preset.title());
    m_presetBox->setToolTip(QStringLiteral("A well-known game to start a new one from"));
    auto* presetLabel = label(m_gameBox, "PresetLabel", QStringLiteral("S&tart from"));
    presetLabel->setBuddy(m_presetBox);
    rows->addWidget(presetLabel, 0, 0);
    rows->addWidget(m_presetBox, 0, 1, 1, 5);

    m_secondKindBox = new QComboBox(m_gameBox);
    m_secondKindBox->setObjectName(QStringLiteral("SecondKind"));
    // In the order of SecondPool.
    m_secondKindBox->addItems({QStringLiteral("No second pool"), QStringLiteral("Separate drum"),
                               QStringLiteral("Bonus from the same drum")});
    auto* kindLabel = label(m_gameBox, "SecondKindLabel", QStringLiteral("Second &pool"));
    kindLabel->setBuddy(m_secondKindBox);
    rows->addWidget(kindLabel, 1, 0);
    rows->addWidget(m_secondKindBox, 1, 1, 1, 5);

    struct SecondBox {
        NumberBox* DatabaseEditor::*box;
        const char* name;
        const char* labelName;
        const char* caption;
    };
    static constexpr SecondBox SecondBoxes[] = {
        {&DatabaseEditor::m_secondCountBox, "SecondCount", "SecondCountLabel", "Picks"},
        {&DatabaseEditor::m_secondLowBox, "SecondLow", "SecondLowLabel", "from"},
        {&DatabaseEditor::m_secondHighBox, "SecondHigh", "SecondHighLabel", "to"},
    };
    int column = 0;
    for (const SecondBox& b : SecondBoxes) {
        auto* box = new NumberBox(2, m_gameBox);
        box->setObjectName(QLatin1String(b.name));
        centre(box);
        rows->addWidget(label(m_gameBox, b.labelName, QString::fromUtf8(b.caption)), 2, column++);
        rows->addWidget(box, 2, column++);
        connect(box, &NumberBox::left, this, [this, box] { onSecondBoxLeft(box); });
        this->*b.box = box;
    }
    m_secondCountBox->setNextFocus(m_secondLowBox);
    m_secondLowBox->setNextFocus(m_secondHighBox);

    m_secondNameBox = new QLineEdit(m_gameBox);
    m_secondNameBox->setObjectName(QStringLiteral("SecondName"));
    m_secondNameBox->setMaxLength(int(MaxPoolNameLength));
    refuseQuotes(m_secondNameBox);
    setLookRole(m_secondNameBox, LookRole::Input);
    m_secondNameBox->setMinimumWidth(editWidth(m_secondNameBox, QStringLiteral("Powerball")));
    m_secondNameBox->setPlaceholderText(QStringLiteral("Name"));
    auto* nameLabel = label(m_gameBox, "SecondNameLabel", QStringLiteral("Na&me"));
    nameLabel->setBuddy(m_secondNameBox);
    rows->addWidget(nameLabel, 3, 0);
    rows->addWidget(m_secondNameBox, 3, 1, 1, 5);

    // The eras as the game holds them: imported or from a file, never typed.
    m_eraList = new QComboBox(m_gameBox);
    m_eraList->setObjectName(QStringLiteral("EraList"));
    // As wide as a shape and its date; the list shows each whole.
    m_eraList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_eraList->setMinimumContentsLength(24);
    auto* eraLabel = label(m_gameBox, "EraLabel", QStringLiteral("&Eras"));
    eraLabel->setBuddy(m_eraList);
    rows->addWidget(eraLabel, 4, 0);
    rows->addWidget(m_eraList, 4, 1, 1, 5);
    rows->setColumnStretch(5, 1);

    connect(m_presetBox, &QComboBox::activated, this, &DatabaseEditor::onPresetChosen);
    connect(m_secondKindBox, &QComboBox::activated, this, &DatabaseEditor::onSecondKindChosen);
    connect(m_secondNameBox, &QLineEdit::editingFinished, this, &DatabaseEditor::commitSecondName);
    return m_gameBox;
}

void DatabaseEditor::buildRecordGrid()
{
    m_records = new RecordsModel(m_state.game, this);
    m_recordGrid = new QTableView(this);
    m_recordGrid->setObjectName(QStringLiteral("DGrid1"));
    shapeGrid(m_recordGrid);
    m_recordGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_recordGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_recordGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_recordGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_recordGrid->setModel(m_records);
    // A reset of the model puts every column back to the default width.
    connect(m_records, &QAbstractItemModel::modelReset, this, &DatabaseEditor::alignColumns);
    m_recordGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_recordGrid->setMinimumHeight(m_recordGrid->horizontalHeader()->sizeHint().height() +
                                   3 * rowHeight(m_recordGrid) + 2 * m_recordGrid->frameWidth());
    connect(m_recordGrid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        m_state.selectedRecNum = m_records->recordAt(index.row());
    });
}

QWidget* DatabaseEditor::buildHelp()
{
    m_helpText = new QPlainTextEdit(this);
    m_helpText->setObjectName(QStringLiteral("DTextBox"));
    m_helpText->setReadOnly(true);
    m_helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLookRole(m_helpText, LookRole::Display);
    m_helpText->installEventFilter(this);
    // Shown in the place of the grids; it does not size the window.
    m_helpText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_helpText->hide();
    return m_helpText;
}

QWidget* DatabaseEditor::buildNewRow()
{
    auto* newRow = new QWidget(this);
    auto* boxes = new QHBoxLayout(newRow);
    boxes->setSpacing(0);
    // Over the grid's columns: inside its frame, short of its scroll bar.
    const int frame = m_recordGrid->frameWidth();
    boxes->setContentsMargins(frame, 0,
                              frame + m_recordGrid->verticalScrollBar()->sizeHint().width(), 0);

    m_rowMode = new QLineEdit(QStringLiteral("New"), newRow);
    m_rowMode->setObjectName(QStringLiteral("InNew"));
    m_rowMode->setMaxLength(6);
    // Display only: it names what "&Add Record" will do.
    m_rowMode->setReadOnly(true);
    m_rowMode->setFocusPolicy(Qt::NoFocus);
    centre(m_rowMode);
    setLookRole(m_rowMode, LookRole::Display);
    m_rowMode->setFixedWidth(std::max({editWidth(m_rowMode, QStringLiteral("Insert")),
                                       editWidth(m_rowMode, QStringLiteral("0000")),
                                       columnWidth(m_recordGrid, recordColumnHeading(0)),
                                       columnWidth(m_recordGrid, QStringLiteral("0000"))}));
    boxes->addWidget(m_rowMode);

    m_newDate = new QLineEdit(newRow);
    m_newDate->setObjectName(QStringLiteral("InDate"));
    // Ten characters fit every numeric short date with a four-digit year.
    m_newDate->setMaxLength(qMax(10, int(widestDate().size())));
    centre(m_newDate);
    setLookRole(m_newDate, LookRole::Input);
    m_newDate->installEventFilter(this);
    // Pasted and dropped text meets the same characters as the key filter.
    m_newDate->setValidator(new CharacterFilter(
        [](QStringView text) {
            return std::all_of(text.begin(), text.end(), [](QChar c) {
                return isAsciiDigit(c) || c == u'.' || c == u'/' || c == u'-';
            });
        },
        m_newDate));
    m_newDate->setFixedWidth(std::max({editWidth(m_newDate, widestDate()),
                                       columnWidth(m_recordGrid, recordColumnHeading(1)),
                                       columnWidth(m_recordGrid, widestDate())}));
    boxes->addWidget(m_newDate);

    for (int i = 0; i < MaxPicks; ++i) {
        auto* box = new NumberBox(2, newRow);
        box->setObjectName(QStringLiteral("DYourNumIn%1").arg(i));
        centre(box);
        // The numbers' columns share the width the grid is given.
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setMinimumWidth(
            std::max({box->sizeHint().width(),
                      columnWidth(m_recordGrid, recordColumnHeading(MaxColumns - 1)),
                      columnWidth(m_recordGrid, QStringLiteral("000"))}));
        boxes->addWidget(box, 1);
        m_newNumbers[std::size_t(i)] = box;
    }
    for (int i = 0; i < MaxSecondCount; ++i) {
        auto* box = new NumberBox(2, newRow);
        box->setObjectName(QStringLiteral("DSecondIn%1").arg(i));
        centre(box);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setMinimumWidth(std::max(m_newNumbers[0]->minimumWidth(),
                                      columnWidth(m_recordGrid, QStringLiteral("Powerball"))));
        boxes->addWidget(box, 1);
        m_newSecond[std::size_t(i)] = box;
    }
    for (QLineEdit* box : newRow->findChildren<QLineEdit*>())
        box->installEventFilter(this);
    m_topNumberBox->setNextFocus(m_newNumbers[0]);
    return newRow;
}

QWidget* DatabaseEditor::buildSidePanel()
{
    m_sidePanel = new QWidget(this);
    auto* csv = new QVBoxLayout;
    csv->addStretch();
    csv->addWidget(m_importButton);
    csv->addWidget(m_exportButton);
    csv->addWidget(m_ticketsButton);
    csv->addStretch();

    auto* duplicates = new QVBoxLayout;
    QLabel* caption = label(m_sidePanel, "Label10", QStringLiteral("Allow\nduplicates."));
    caption->setAlignment(Qt::AlignCenter);
    duplicates->addWidget(caption);
    m_allowDuplicatesBox = new QCheckBox(m_sidePanel);
    m_allowDuplicatesBox->setObjectName(QStringLiteral("Duponoff"));
    duplicates->addWidget(m_allowDuplicatesBox, 0, Qt::AlignHCenter);
    duplicates->addStretch();
    connect(m_allowDuplicatesBox, &QCheckBox::toggled, this,
            [this](bool ticked) { m_allowDuplicates = ticked; });

    auto* side = new QHBoxLayout(m_sidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    side->addLayout(csv);
    side->addLayout(duplicates);
    return m_sidePanel;
}

QWidget* DatabaseEditor::buildCounts()
{
    m_countsPanel = new QWidget(this);
    auto* counts = new QVBoxLayout(m_countsPanel);
    counts->setContentsMargins(0, 0, 0, 0);

    m_timesDrawnBox = new QCheckBox(m_countsPanel);
    m_timesDrawnBox->setObjectName(QStringLiteral("WhichCnt"));
    m_timesDrawnBox->setChecked(true);
    connect(m_timesDrawnBox, &QCheckBox::toggled, this, &DatabaseEditor::onWhichCntToggled);
    m_countsCaption =
        label(m_countsPanel, "Label4", QStringLiteral("Showing the number of times drawn"));
    m_countsCaption->setAlignment(Qt::AlignCenter);
    auto* caption = new QHBoxLayout;
    caption->addWidget(m_timesDrawnBox);
    caption->addWidget(m_countsCaption, 1);
    counts->addLayout(caption);

    for (int g = 0; g < int(m_counts.size()); ++g) {
        auto* model = new CountsModel(g, this);
        auto* grid = new QTableView(m_countsPanel);
        grid->setObjectName(QStringLiteral("DGrid%1").arg(g + 2));
        shapeGrid(grid);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        grid->setFocusPolicy(Qt::NoFocus);
        grid->setModel(model);
        // All twenty numbers in view at any width: the figures of a full
        // database, the headings up to the highest number allowed.
        QHeaderView* header = grid->horizontalHeader();
        const int column = std::max(columnWidth(grid, QString::number(MaxRecords)),
                                    columnWidth(grid, QString::number(MaxTopNumber)));
        header->setMinimumSectionSize(column);
        header->setSectionResizeMode(QHeaderView::Stretch);
        grid->setMinimumWidth(20 * column + 2 * grid->frameWidth());
        grid->setFixedHeight(header->sizeHint().height() + rowHeight(grid) +
                             2 * grid->frameWidth());
        counts->addWidget(grid);
        m_countGrids[std::size_t(g)] = grid;
        m_counts[std::size_t(g)] = model;
    }

    m_secondCountsCaption = label(m_countsPanel, "SecondCountsCaption", QString());
    counts->addWidget(m_secondCountsCaption);
    m_secondCounts = new CountsModel(0, this);
    m_secondCountGrid = new QTableView(m_countsPanel);
    m_secondCountGrid->setObjectName(QStringLiteral("SecondCounts"));
    shapeGrid(m_secondCountGrid);
    m_secondCountGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_secondCountGrid->installEventFilter(this);
    m_secondCountGrid->setSelectionMode(QAbstractItemView::NoSelection);
    m_secondCountGrid->setFocusPolicy(Qt::NoFocus);
    m_secondCountGrid->setModel(m_secondCounts);
    const int column = m_countGrids[0]->horizontalHeader()->minimumSectionSize();
    m_secondCountGrid->horizontalHeader()->setMinimumSectionSize(column);
    m_secondCountGrid->horizontalHeader()->setDefaultSectionSize(column);
    m_secondCountGrid->setMinimumWidth(m_countGrids[0]->minimumWidth());
    fitSecondCounts();
    counts->addWidget(m_secondCountGrid);
    return m_countsPanel;
}

QWidget* DatabaseEditor::buildButtons()
{
    struct Button {
        QPushButton* DatabaseEditor::*button;
        const char* name;
        const char* caption;
        void (DatabaseEditor::*clicked)();
        bool inBand;
    };
    // The band's buttons from left to right, then the two beside the grid.
    static constexpr Button Buttons[] = {
        {&DatabaseEditor::m_exitButton, "DExit", "E&xit to Menu", &DatabaseEditor::onDExitClicked,
         true},
        {&DatabaseEditor::m_deleteAllButton, "DDeleteAll", "&Delete All",
         &DatabaseEditor::onDDeleteAllClicked, true},
        {&DatabaseEditor::m_correctButton, "DCorrectRec", "Correct &Record",
         &DatabaseEditor::onDCorrectRecClicked, true},
        {&DatabaseEditor::m_graphsButton, "DGraphs", "&Show Graph",
         &DatabaseEditor::onDGraphsClicked, true},
        {&DatabaseEditor::m_helpButton, "DHelp", "Quick &Help", &DatabaseEditor::onDHelpClicked,
         true},
        {&DatabaseEditor::m_addButton, "DCalc", "&Add Record", &DatabaseEditor::onDCalcClicked,
         true},
        // Draw histories published as CSV come in and go out beside the grid.
        {&DatabaseEditor::m_importButton, "DImport", "&Import CSV...",
         &DatabaseEditor::onDImportClicked, false},
        {&DatabaseEditor::m_exportButton, "DExport", "Ex&port CSV...",
         &DatabaseEditor::onDExportClicked, false},
        {&DatabaseEditor::m_ticketsButton, "DTickets", "Tic&kets...",
         &DatabaseEditor::onDTicketsClicked, false},
    };
    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("Label3"));
    setLookRole(band, LookRole::Panel);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    for (const Button& b : Buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption),
                                       b.inBand ? static_cast<QWidget*>(band) : this);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoDefault(b.inBand);
        connect(button, &QPushButton::clicked, this, b.clicked);
        this->*b.button = button;
        if (!b.inBand)
            continue;
        // Spread over the width, each at its own size.
        if (row->count() > 0)
            row->addStretch();
        row->addWidget(button);
    }
    return band;
}

void DatabaseEditor::fitSecondCounts()
{
    // The range fills the width like the main grids where it fits; a wider
    // one (a bonus from a drum of 99) scrolls.
    QTableView* grid = m_secondCountGrid;
    QHeaderView* header = grid->horizontalHeader();
    const int room = grid->width() - 2 * grid->frameWidth();
    const bool fits = m_secondCounts->columnCount() * header->minimumSectionSize() <= room;
    header->setSectionResizeMode(fits ? QHeaderView::Stretch : QHeaderView::Fixed);
    grid->setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    const int bar = fits ? 0 : grid->horizontalScrollBar()->sizeHint().height();
    grid->setFixedHeight(header->sizeHint().height() + rowHeight(grid) + bar +
                         2 * grid->frameWidth());
}

void DatabaseEditor::buildTabOrder()
{
    // Tab follows the layout: set-up, draw days, New row, then the actions.
    QWidget* previous = m_inFileName;
    auto chain = [&previous](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    chain(m_picksBox);
    chain(m_topNumberBox);
    for (QCheckBox* day : m_daysofWeek)
        chain(day);
    for (QWidget* box : std::initializer_list<QWidget*>{
             m_presetBox, m_secondKindBox, m_secondCountBox, m_secondLowBox, m_secondHighBox,
             m_secondNameBox, m_eraList})
        chain(box);
    chain(m_newDate);
    for (NumberBox* box : m_newNumbers)
        chain(box);
    for (NumberBox* box : m_newSecond)
        chain(box);
    chain(m_addButton);
    chain(m_recordGrid);
    chain(m_allowDuplicatesBox);
    chain(m_timesDrawnBox);
    chain(m_correctButton);
    chain(m_graphsButton);
    chain(m_deleteAllButton);
    chain(m_helpButton);
    chain(m_exitButton);
    chain(m_importButton);
    chain(m_exportButton);
    chain(m_ticketsButton);
}

bool DatabaseEditor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A box of the New row has a new width: its column follows.
    if (type == QEvent::Resize && watched->parent() == m_rowMode->parent()) {
        alignColumns();
        return false;
    }
    if (type == QEvent::Resize && watched == m_secondCountGrid) {
        fitSecondCounts();
        return false;
    }
    if (type == QEvent::ShortcutOverride && isHistoryKey(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    if (watched == m_inFileName) {
        if (type == QEvent::MouseButtonPress) {
            m_titleCleared = true;
        } else if (type == QEvent::FocusIn) {
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
                m_titleCleared = false;
        } else if (type == QEvent::FocusOut) {
            commitTitle();
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isEnter(key)) {
                m_newNumbers[0]->setFocus(Qt::TabFocusReason);
                return true;
            }
            // The first key typed into a box entered from the keyboard replaces the title.
            if (!m_titleCleared && (isCharacterKey(key) || isEditKey(key)) &&
                key->text() != QStringLiteral("\"")) {
                m_inFileName->clear();
                m_titleCleared = true;
            }
        }
        return false;
    }
    if (watched == m_newDate) {
        if (type == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                checkNewDate();
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isEnter(key)) {
                m_newNumbers[0]->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (isCharacterKey(key) &&
                !QStringLiteral("0123456789.-/").contains(key->text().at(0))) {
                QApplication::beep();
                return true;
            }
        }
        return false;
    }
    if (watched == m_helpText && type == QEvent::KeyPress) {
        // The help text is read-only: it scrolls, nothing else.
        auto* key = static_cast<QKeyEvent*>(event);
        if (isCharacterKey(key) || isEditKey(key) || isEnter(key)) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    return ChildWindow::eventFilter(watched, event);
}

void DatabaseEditor::checkNewDate()
{
    // An empty box is refused by "&Add Record"; leaving it empty must stay
    // possible so that "E&xit to Menu" can abandon an insertion.
    if (m_checkingDate || m_newDate->text().trimmed().isEmpty())
        return;
    m_checkingDate = true;
    const QDate typed = parseUserDate(m_newDate->text());
    if (typed.isValid()) {
        m_newDate->setText(shortDate(typed));
        // A date of an older era takes that era's numbers.
        const GameRules& rules = m_state.game.rules();
        showRowBoxes(rules.eras[std::size_t(eraIndexAt(rules, typed.toJulianDay()))]);
    } else {
        m_services.prompter.showMessage(Message::ImproperDate);
        m_newDate->setFocus(Qt::OtherFocusReason);
    }
    m_checkingDate = false;
}

void DatabaseEditor::commitTitle()
{
    if (m_inFileName->text() == m_state.game.rules().title)
        return;
    changeRules(QStringLiteral("Title"),
                [title = m_inFileName->text()](GameRules& rules) { rules.title = title; });
}

void DatabaseEditor::changeRules(const QString& text, const std::function<void(GameRules&)>& change)
{
    m_history->catchUp();
    GameRules rules = m_state.game.rules();
    change(rules);
    const GameRules before = m_state.game.rules();
    GameEdit edit;
    // Texts and draw days rest on no draw: the rules are always taken.
    if (!m_state.game.setRules(std::move(rules)))
        edit.rulesChanged(before, m_state.game.rules());
    record(text, std::move(edit));
}

void DatabaseEditor::record(const QString& text, GameEdit edit)
{
    m_history->record(text, std::move(edit));
}

void DatabaseEditor::showSetup()
{
    const GameRules& rules = m_state.game.rules();
    m_inFileName->setText(rules.title);
    for (int i = 0; i < 7; ++i) {
        const QSignalBlocker block(m_daysofWeek[std::size_t(i)]);
        m_daysofWeek[std::size_t(i)]->setChecked(rules.isDrawDay(i + 1));
    }
    showGameSetup();
}

bool DatabaseEditor::showsGameSetup() const
{
    const GameRules& rules = m_state.game.rules();
    return m_state.format == FileFormat::GameFile || rules.hasSecondPool() ||
           rules.eras.size() > 1 || (m_state.fileName.isEmpty() && m_state.game.isEmpty());
}

void DatabaseEditor::showGameSetup()
{
    m_gameBox->setVisible(showsGameSetup());
    const GameRules& rules = m_state.game.rules();
    const Era& era = rules.currentEra();
    const bool empty = m_state.game.isEmpty();
    m_fillingGameSetup = true;
    m_presetBox->setCurrentIndex(0);
    for (int i = 1; i < m_presetBox->count(); ++i) {
        if (sameShape(rules, m_presets.at(i - 1).rules))
            m_presetBox->setCurrentIndex(i);
    }
    // The shape rests on the draws: it changes only while there are none.
    m_presetBox->setEnabled(empty);
    m_secondKindBox->setCurrentIndex(int(rules.second));
    m_secondKindBox->setEnabled(empty);
    const bool drum = rules.second == SecondPool::SeparateDrum;
    m_secondCountBox->setText(rules.hasSecondPool() ? fmt2(poolCount(rules, era, Pool::Second))
                                                    : QString());
    // A Superzahl runs from 0, which fmt2 leaves blank.
    m_secondLowBox->setText(drum ? QString::number(era.secondLow) : QString());
    m_secondHighBox->setText(drum ? QString::number(era.secondHigh) : QString());
    m_secondCountBox->setEnabled(empty && rules.hasSecondPool());
    m_secondLowBox->setEnabled(empty && drum);
    m_secondHighBox->setEnabled(empty && drum);
    m_secondNameBox->setText(rules.secondName);
    m_secondNameBox->setEnabled(rules.hasSecondPool());
    m_eraList->clear();
    for (int e = 0; e < int(rules.eras.size()); ++e) {
        const Era& at = rules.eras[std::size_t(e)];
        const QString from = at.from.isValid() ? QStringLiteral("From ") + shortDate(at.from)
                                               : QStringLiteral("From the first draw");
        m_eraList->addItem(QStringLiteral("%1: %2 (%3 draws)")
                               .arg(from, eraShapeText(rules, at))
                               .arg(m_state.game.eraDraws(e).size()));
    }
    m_eraList->setCurrentIndex(m_eraList->count() - 1);
    m_fillingGameSetup = false;
}

void DatabaseEditor::followFormat()
{
    if (m_state.fileName.isEmpty())
        m_state.format = fittingFormat(m_state.game);
}

void DatabaseEditor::changeShape(const QString& text, const std::function<void(GameRules&)>& change)
{
    if (!m_state.game.isEmpty()) {
        m_services.prompter.showMessage(Message::ShapeLocked);
        showGameSetup();
        return;
    }
    m_history->catchUp();
    GameRules rules = m_state.game.rules();
    change(rules);
    // A named .LTO database holds one pool of 1..60 only.
    if (!m_state.fileName.isEmpty() && m_state.format == FileFormat::Lto) {
        Result<Game> shaped = Game::create(rules);
        if (shaped) {
            if (const Status misfit = checkFitsDatabase(shaped.value())) {
                m_services.prompter.show(*misfit);
                showGameSetup();
                return;
            }
        }
    }
    const GameRules before = m_state.game.rules();
    if (const Status fault = m_state.game.setRules(std::move(rules))) {
        m_services.prompter.show(*fault);
        showGameSetup();
        return;
    }
    GameEdit edit;
    edit.rulesChanged(before, m_state.game.rules());
    followFormat();
    showGameSetup();
    m_picksBox->setText(fmt2(pickCount()));
    m_topNumberBox->setText(fmt2(topNumber()));
    setupRecordGrid();
    recount();
    record(text, std::move(edit));
}

void DatabaseEditor::onPresetChosen(int index)
{
    if (m_fillingGameSetup || index <= 0)
        return;
    const GamePreset preset = m_presets.at(index - 1);
    changeShape(QStringLiteral("Preset"), [&preset, this](GameRules& rules) {
        // The title typed and the draw days stay; the rest is the preset's.
        GameRules shaped = preset.rules;
        shaped.title =
            rules.title.isEmpty() ? preset.title().left(m_inFileName->maxLength()) : rules.title;
        shaped.drawDays = rules.drawDays;
        rules = std::move(shaped);
    });
    showSetup();
}

void DatabaseEditor::onSecondKindChosen(int index)
{
    if (m_fillingGameSetup || index == int(m_state.game.rules().second))
        return;
    changeShape(QStringLiteral("Second Pool"), [index](GameRules& rules) {
        rules.second = SecondPool(index);
        for (Era& era : rules.eras) {
            era.secondCount = index == int(SecondPool::None) ? 0 : std::max(1, era.secondCount);
            const bool drum = index == int(SecondPool::SeparateDrum);
            era.secondLow = drum ? 1 : 0;
            era.secondHigh = drum ? std::max(era.secondHigh, 10) : 0;
        }
        if (index == int(SecondPool::None))
            rules.secondName.clear();
        else if (rules.secondName.isEmpty())
            rules.secondName = index == int(SecondPool::SameDrumBonus) ? QStringLiteral("Bonus")
                                                                       : QStringLiteral("Second");
    });
}

void DatabaseEditor::onSecondBoxLeft(NumberBox* box)
{
    if (!box->fieldCleared())
        return;
    box->setFieldCleared(false);
    const int value = box->value();
    changeShape(QStringLiteral("Second Pool"), [this, box, value](GameRules& rules) {
        Era& era = rules.eras.back();
        if (box == m_secondCountBox)
            era.secondCount = value;
        else if (box == m_secondLowBox)
            era.secondLow = value;
        else
            era.secondHigh = value;
    });
}

void DatabaseEditor::commitSecondName()
{
    const QString name = m_secondNameBox->text().trimmed();
    if (m_fillingGameSetup || name == m_state.game.rules().secondName)
        return;
    // A name rests on no draw: it changes whenever the game has the pool.
    changeRules(QStringLiteral("Second Pool Name"),
                [name](GameRules& rules) { rules.secondName = name; });
    m_records->refill();
    showGameSetup();
    showCounts();
}

int DatabaseEditor::secondCount() const
{
    const GameRules& rules = m_state.game.rules();
    return poolCount(rules, rules.currentEra(), Pool::Second);
}

void DatabaseEditor::onUndo()
{
    NumberBox::commitFocused(this);
    commitTitle();
    commitSecondName();
    m_history->undo();
}

void DatabaseEditor::onRedo()
{
    NumberBox::commitFocused(this);
    commitTitle();
    commitSecondName();
    m_history->redo();
}

void DatabaseEditor::onHistoryRestored(const QString& text, bool undone)
{
    // A pending correction names a record that may have moved or gone.
    m_state.editMode = RecordOperation::None;
    m_state.correctRecNum = 0;
    m_state.selectedRecNum = 0;
    showCommands();
    followFormat();
    showSetup();
    fillRecordGrid();
    if (!undone && text == DeleteAllStep) {
        // Looks as "&Delete All" left it.
        m_state.poolFigures = {};
        m_state.statsSummary = QStringList(4);
        m_countsCaption->clear();
        for (CountsModel* model : m_counts)
            model->blank(topNumber());
        m_secondCounts->blank(
            poolRange(m_state.game.rules(), m_state.game.rules().currentEra(), Pool::Second).high);
    }
    m_history->adopt();
}

void DatabaseEditor::fillRecordGrid()
{
    const WaitCursor wait;
    m_picksBox->setText(fmt2(pickCount()));
    m_topNumberBox->setText(fmt2(topNumber()));
    setupRecordGrid();
    nextDrawDate();
    m_rowMode->setText(QStringLiteral("New"));
    for (NumberBox* box : m_newNumbers)
        box->clear();
    for (NumberBox* box : m_newSecond)
        box->clear();
    recount();
}

void DatabaseEditor::setupRecordGrid()
{
    showRowBoxes(m_state.game.rules().currentEra());
    m_records->refill();
    // As many count grids as the range needs, three at least.
    const int groups = std::max(3, (topNumber() + 19) / 20);
    for (std::size_t g = 0; g < m_countGrids.size(); ++g)
        m_countGrids[g]->setVisible(int(g) < groups);
}

void DatabaseEditor::showRowBoxes(const Era& era)
{
    const GameRules& rules = m_state.game.rules();
    const int picks = poolCount(rules, era, Pool::Main);
    const int second = poolCount(rules, era, Pool::Second);
    QWidget* afterMain = second > 0 ? static_cast<QWidget*>(m_newSecond[0]) : m_addButton;
    for (int i = 0; i < MaxPicks; ++i) {
        NumberBox* box = m_newNumbers[std::size_t(i)];
        box->setVisible(i < picks);
        box->setNextFocus(i + 1 < picks ? m_newNumbers[std::size_t(i + 1)] : afterMain);
    }
    for (int i = 0; i < MaxSecondCount; ++i) {
        NumberBox* box = m_newSecond[std::size_t(i)];
        box->setVisible(i < second);
        box->setNextFocus(i + 1 < second ? static_cast<QWidget*>(m_newSecond[std::size_t(i + 1)])
                                         : m_addButton);
    }
}

int DatabaseEditor::pickCount() const
{
    return m_state.game.rules().currentEra().mainCount;
}

int DatabaseEditor::topNumber() const
{
    return m_state.game.rules().currentEra().mainTop;
}

void DatabaseEditor::alignColumns()
{
    m_recordGrid->setColumnWidth(0, m_rowMode->width());
    m_recordGrid->setColumnWidth(1, m_newDate->width());
    const int mainEnd = FirstNumberColumn + m_records->mainColumns();
    for (int c = FirstNumberColumn; c < m_records->columnCount(); ++c) {
        const NumberBox* box = c < mainEnd ? m_newNumbers[std::size_t(c - FirstNumberColumn)]
                                           : m_newSecond[std::size_t(c - mainEnd)];
        // A column an older era has but the New row does not shows at its
        // own width.
        m_recordGrid->setColumnWidth(c, box->isHidden() ? box->minimumWidth() : box->width());
    }
}

void DatabaseEditor::nextDrawDate()
{
    const QDate today = m_services.clock.today();
    if (markTodayIfNoDrawDay(m_state.game, today)) {
        const int day = drawWeekday(today.dayOfWeek());
        const QSignalBlocker block(m_daysofWeek[std::size_t(day - 1)]);
        m_daysofWeek[std::size_t(day - 1)]->setChecked(true);
    }
    m_nextDate = ::nextDrawDate(m_state.game, today);
    m_newDate->setText(shortDate(m_nextDate));
}

void DatabaseEditor::recount()
{
    ::recount(m_state, Pool::Main);
    if (m_state.game.rules().hasSecondPool())
        ::recount(m_state, Pool::Second);
    showCounts();
}

void DatabaseEditor::showCounts()
{
    m_state.statsSummary = QStringList(4);
    const PoolFigures& figures = sharedFigures(m_state, Pool::Main);
    for (CountsModel* model : m_counts)
        model->setCounts(figures, figures.range.high);
    const bool second = m_state.game.rules().hasSecondPool();
    m_secondCountsCaption->setVisible(second);
    m_secondCountGrid->setVisible(second);
    if (second) {
        const PoolFigures& pool = sharedFigures(m_state, Pool::Second);
        m_secondCounts->setSpan(pool.range.low, pool.range.size());
        m_secondCounts->setCounts(pool, pool.range.high);
        fitSecondCounts();
        m_secondCountsCaption->setText(QStringLiteral("%1: %2").arg(
            secondPoolName(m_state.game.rules()), m_state.countMode == CountMode::TimesDrawn
                                                      ? QStringLiteral("times drawn")
                                                      : QStringLiteral("draws since")));
    }
    std::vector<NumberFigure>& sorted = m_state.sortedFigures[std::size_t(Pool::Main)];
    sorted = sortPool(figures, m_state.sortNumberOrder);
    const CountSummary summary = countSummary(sorted, pickCount(), m_state.countMode);
    if (!summary.any)
        return;
    m_state.statsSummary[1] = summary.heading;
    m_state.statsSummary[2] = summary.topNumbers;
    m_countsCaption->setText(summary.caption);
}

NewRow DatabaseEditor::newRow() const
{
    NewRow row;
    row.date = parseUserDate(m_newDate->text());
    // As many as the era of the row's date draws: core takes those.
    const GameRules& rules = m_state.game.rules();
    const Era& era = row.date.isValid()
                         ? rules.eras[std::size_t(eraIndexAt(rules, row.date.toJulianDay()))]
                         : rules.currentEra();
    for (int i = 0; i < poolCount(rules, era, Pool::Main); ++i)
        row.numbers.append(m_newNumbers[std::size_t(i)]->text());
    for (int i = 0; i < poolCount(rules, era, Pool::Second); ++i)
        row.second.append(m_newSecond[std::size_t(i)]->text());
    return row;
}

void DatabaseEditor::showNumbers(const QList<int>& numbers)
{
    for (int i = 0; i < MaxPicks; ++i)
        m_newNumbers[std::size_t(i)]->showValue(i < numbers.size() ? numbers.at(i) : 0);
}

void DatabaseEditor::hideCommands()
{
    m_deleteAllButton->hide();
    m_correctButton->hide();
    m_graphsButton->hide();
}

void DatabaseEditor::showCommands()
{
    m_deleteAllButton->show();
    m_correctButton->show();
    m_graphsButton->show();
}

void DatabaseEditor::endOperation()
{
    m_state.editMode = RecordOperation::None;
    m_state.correctRecNum = 0;
    showCommands();
    fillRecordGrid();
}

void DatabaseEditor::closeHelp()
{
    if (!m_helpText->isHidden())
        showHelp(false);
}

void DatabaseEditor::showHelp(bool shown)
{
    m_helpButton->setText(shown ? QStringLiteral("Close &Help") : QStringLiteral("Quick &Help"));
    for (QWidget* covered : {static_cast<QWidget*>(m_recordGrid), m_sidePanel, m_countsPanel})
        covered->setVisible(!shown);
    m_helpText->setVisible(shown);
}

void DatabaseEditor::onDCalcClicked()
{
    NumberBox::commitFocused(this);
    commitTitle();
    closeHelp();
    const NewRow row = newRow();
    Game& game = m_state.game;
    const RecordOperation mode = m_state.editMode;
    m_history->catchUp();
    const WinsWatch wins(game);
    GameEdit edit;
    Status failure;
    if (mode == RecordOperation::Correct)
        failure = correctDraw(game, m_state.correctRecNum, row, m_allowDuplicates, edit);
    else if (mode == RecordOperation::Insert)
        failure = insertDraw(game, row, m_allowDuplicates, drawLimit(m_state), edit);
    else
        failure = appendDraw(game, row, m_allowDuplicates, drawLimit(m_state), edit);
    record(mode == RecordOperation::Correct  ? QStringLiteral("Correct Record")
           : mode == RecordOperation::Insert ? QStringLiteral("Insert Record")
                                             : QStringLiteral("Add Record"),
           std::move(edit));
    if (failure)
        m_services.prompter.show(*failure);
    else
        wins.tell(m_state, m_services.prompter);
    if (failure && failure->message == Message::ImproperDate)
        m_newDate->setFocus();
    if (mode == RecordOperation::Correct || mode == RecordOperation::Insert) {
        if (!failure || !refusesNewRow(*failure))
            endOperation();
        return;
    }
    if (failure)
        return;
    fillRecordGrid();
    m_newNumbers[0]->setFocus();
}

void DatabaseEditor::onDCorrectRecClicked()
{
    NumberBox::commitFocused(this);
    commitTitle();
    Game& game = m_state.game;
    if (game.isEmpty()) {
        m_services.prompter.showMessage(Message::NoRecordToCorrect);
        return;
    }
    RecordOperationDialog::run(m_state, this);
    if (m_state.correctRecNum == 0) {
        m_state.editMode = RecordOperation::None;
        return;
    }
    if (m_state.correctRecNum > game.drawCount()) {
        m_services.prompter.showMessage(Message::NoSuchRecord);
        m_state.editMode = RecordOperation::None;
        m_state.correctRecNum = 0;
        return;
    }
    switch (m_state.editMode) {
    case RecordOperation::Correct: {
        hideCommands();
        const int draw = m_state.correctRecNum - 1;
        m_rowMode->setText(QString::number(m_state.correctRecNum));
        m_newDate->setText(shortDate(game.date(draw)));
        QList<int> numbers;
        for (const quint8 n : game.mainNumbers(draw))
            numbers.append(n);
        showRowBoxes(game.era(draw));
        showNumbers(numbers);
        const std::span<const quint8> second = game.secondNumbers(draw);
        for (int i = 0; i < MaxSecondCount; ++i) {
            NumberBox* box = m_newSecond[std::size_t(i)];
            // The second pool may draw 0, which showValue leaves blank.
            if (i < int(second.size()))
                box->setText(QString::number(second[std::size_t(i)]));
            else
                box->clear();
        }
        m_newNumbers[0]->setFocus();
        break;
    }
    case RecordOperation::Insert:
        hideCommands();
        m_rowMode->setText(QStringLiteral("Insert"));
        m_newDate->clear();
        m_newDate->setFocus();
        break;
    case RecordOperation::Delete: {
        m_history->catchUp();
        GameEdit edit;
        if (m_services.prompter.ask(Question::DeleteRecord)) {
            if (Status failure = deleteDraw(game, m_state.correctRecNum, edit))
                m_services.prompter.showMessage(failure->message, failure->param1, failure->param2);
        }
        endOperation();
        record(QStringLiteral("Delete Record"), std::move(edit));
        break;
    }
    case RecordOperation::Sort:
        // A game keeps its draws in date order: the sort finds them so.
        endOperation();
        break;
    case RecordOperation::None:
        m_state.editMode = RecordOperation::None;
        m_state.correctRecNum = 0;
        break;
    }
}

void DatabaseEditor::onDDeleteAllClicked()
{
    if (m_services.prompter.ask(Question::EraseDatabase, m_state.fileName))
        return;
    m_history->catchUp();
    GameEdit edit;
    deleteAllDraws(m_state.game, edit);
    m_state.fileName.clear();
    m_state.poolFigures = {};
    m_state.statsSummary = QStringList(4);
    m_inFileName->clear();
    m_countsCaption->clear();
    setupRecordGrid();
    for (CountsModel* model : m_counts)
        model->blank(topNumber());
    m_secondCounts->blank(
        poolRange(m_state.game.rules(), m_state.game.rules().currentEra(), Pool::Second).high);
    showGameSetup();
    record(DeleteAllStep, std::move(edit));
}

void DatabaseEditor::onDExitClicked()
{
    NumberBox::commitFocused(this);
    commitTitle();
    m_state.editMode = RecordOperation::None;
    m_state.correctRecNum = 0;
    m_host.refreshMenuInfo();
    m_host.setFrameCaption(QStringLiteral("Drawwise Menu"));
    emit closeRequested();
}

void DatabaseEditor::onDGraphsClicked()
{
    commitTitle();
    m_state.graphCaller = GraphCaller::Editor;
    m_host.showWindow(WindowId::Graph);
}

void DatabaseEditor::onDImportClicked()
{
    NumberBox::commitFocused(this);
    commitTitle();
    if (m_state.editMode != RecordOperation::None)
        return; // a pending correction or insertion names a record first
    const QString path = m_services.files.choosePath(
        FileAction::Open, QStringLiteral("Import CSV"),
        m_state.chosenDir.isEmpty() ? m_state.programDir : m_state.chosenDir,
        QStringLiteral("Draw histories (*.csv *.CSV *.txt *.TXT *.json *.JSON);;All files (*)"));
    if (path.isEmpty())
        return;
    const Result<QByteArray> bytes = readHistoryBytes(path);
    if (!bytes) {
        m_services.prompter.show(bytes.failure());
        return;
    }
    // A .LTO database in memory keeps a new game a .LTO unless the user
    // chooses a game file; a game not saved yet may be either.
    const FileFormat format = m_state.fileName.isEmpty() ? FileFormat::GameFile : m_state.format;
    std::optional<CsvImportDialog::Imported> imported = CsvImportDialog::run(
        this, m_state.game, drawLimit(m_state), format, bytes.value(), QFileInfo(path).fileName());
    if (!imported)
        return;
    // Unsaved draws the import would lose: ask first, as opening a file does.
    if (m_state.changed && importDropsDraws(m_state.game, imported->game) &&
        m_services.prompter.ask(Question::EraseDatabase, m_state.fileName))
        return;
    m_history->catchUp();
    const WinsWatch wins(m_state.game);
    GameEdit edit = GameEdit::between(m_state.game, imported->game);
    m_state.game = std::move(imported->game);
    // A new game is a file not saved yet, of the format it fits.
    if (!imported->appended) {
        const bool named = !m_state.fileName.isEmpty();
        m_state.fileName.clear();
        m_state.format = named ? imported->format : fittingFormat(m_state.game);
    }
    m_state.changed = true;
    showSetup();
    fillRecordGrid();
    record(QStringLiteral("Import CSV"), std::move(edit));
    wins.tell(m_state, m_services.prompter);
}

void DatabaseEditor::onDTicketsClicked()
{
    NumberBox::commitFocused(this);
    commitTitle();
    m_host.showWindow(WindowId::Tickets);
}

void DatabaseEditor::onDExportClicked()
{
    NumberBox::commitFocused(this);
    if (m_state.game.isEmpty()) {
        m_services.prompter.showMessage(Message::NoRecords);
        return;
    }
    QString name = m_state.fileName.isEmpty()
                       ? QStringLiteral("draws.csv")
                       : QFileInfo(m_state.fileName).completeBaseName() + QStringLiteral(".csv");
    const QString start =
        QDir(m_state.chosenDir.isEmpty() ? m_state.programDir : m_state.chosenDir).filePath(name);
    const QString path =
        m_services.files.choosePath(FileAction::Save, QStringLiteral("Export CSV"), start,
                                    QStringLiteral("CSV files (*.csv *.CSV)"));
    if (path.isEmpty())
        return;
    if (const Status failed = saveGameCsvFile(m_state.game, path))
        m_services.prompter.show(*failed);
}

void DatabaseEditor::onDHelpClicked()
{
    if (!m_helpText->isHidden()) {
        closeHelp();
        return;
    }
    m_helpText->setPlainText(helpText(HelpText::Editor));
    showHelp(true);
    m_helpText->setFocus();
}

void DatabaseEditor::onWhichCntToggled(bool ticked)
{
    m_state.countMode = ticked ? CountMode::TimesDrawn : CountMode::DrawsSince;
    for (CountsModel* model : m_counts)
        model->blank(topNumber());
    // Only the counts change: a New row being typed or a pending correction stays.
    recount();
}

void DatabaseEditor::onDaysofWeekToggled(int i, bool ticked)
{
    changeRules(QStringLiteral("Draw Days"),
                [i, ticked](GameRules& rules) { rules.setDrawDay(i + 1, ticked); });
}

void DatabaseEditor::onSetupBoxLeft(NumberBox* box, bool picks)
{
    if (!box->fieldCleared())
        return;
    const int value = box->value();
    box->setText(fmt2(value));
    box->setFieldCleared(false);
    const int draws = m_state.game.drawCount();
    // A new game not saved yet may become a game file, of ranges to 99.
    const int limit = m_state.fileName.isEmpty() ? MaxMainTop : numberLimit(m_state);
    const Status failure = picks ? checkPicks(value, draws) : checkTopNumber(value, draws, limit);
    if (failure) {
        m_services.prompter.show(*failure);
        box->setText(fmt2(picks ? pickCount() : topNumber()));
        return;
    }
    m_history->catchUp();
    GameEdit edit;
    (void)setMainShape(m_state.game, picks ? value : pickCount(), picks ? topNumber() : value,
                       edit);
    followFormat();
    showGameSetup();
    setupRecordGrid();
    if (!picks)
        recount();
    record(picks ? QStringLiteral("Picks") : QStringLiteral("Range"), std::move(edit));
}

void DatabaseEditor::reactivated()
{
    m_host.setFrameCaption(QStringLiteral("Database"));
    {
        const QSignalBlocker block(m_timesDrawnBox);
        m_timesDrawnBox->setChecked(m_state.countMode == CountMode::TimesDrawn);
    }
    recount();
}
