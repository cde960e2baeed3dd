#include "ui/investment/moneysheetwindow.h"

#include "core/common/appstate.h"
#include "core/common/clock.h"
#include "core/common/filepicker.h"
#include "core/common/helptexts.h"
#include "core/common/messages.h"
#include "core/common/prompter.h"
#include "core/common/textformat.h"
#include "core/investment/invfile.h"
#include "core/investment/statementprintout.h"
#include "core/tickets/ticketposting.h"
#include "ui/frame/services.h"
#include "ui/investment/insertlinedialog.h"
#include "ui/investment/sheetmodel.h"
#include "ui/printing/printing.h"
#include "ui/widgets/look.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <utility>

namespace {

bool hasInvExtension(const QString& fileName)
{
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot >= 0 && fileName.mid(dot).compare(QLatin1String(".INV"), Qt::CaseInsensitive) == 0;
}

bool sameSheet(const MoneySheet& a, const MoneySheet& b)
{
    return a.rows == b.rows && a.rowCount == b.rowCount && a.total == b.total;
}

constexpr int CellStepId = 1;

} // namespace

// A change of the whole sheet: Calculate, Insert, load.
class SheetStep final : public QUndoCommand {
public:
    SheetStep(MoneySheetWindow& window, const QString& text, MoneySheetWindow::SheetState before,
              MoneySheetWindow::SheetState after, bool withFile)
        : QUndoCommand(text), m_window(window), m_before(std::move(before)),
          m_after(std::move(after)), m_withFile(withFile)
    {}
    void undo() override { m_window.putSheet(m_before, m_withFile); }
    void redo() override
    {
        if (std::exchange(m_done, false))
            return;
        m_window.putSheet(m_after, m_withFile);
    }

private:
    MoneySheetWindow& m_window;
    MoneySheetWindow::SheetState m_before;
    MoneySheetWindow::SheetState m_after;
    bool m_withFile;
    bool m_done = true;
};

// Keys typed into one cell, or the Delete key: just that row before and after.
class CellStep final : public QUndoCommand {
public:
    CellStep(MoneySheetWindow& window, int row, int column, int run, SheetRow before,
             SheetRow after, bool changeShownBefore)
        : QUndoCommand(QStringLiteral("Typing")), m_window(window), m_row(row), m_column(column),
          m_run(run), m_before(std::move(before)), m_after(std::move(after)),
          m_changeShownBefore(changeShownBefore)
    {}
    int id() const override { return CellStepId; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const CellStep*>(other);
        if (next->m_row != m_row || next->m_column != m_column || next->m_run != m_run)
            return false;
        m_after = next->m_after;
        return true;
    }
    void undo() override { m_window.putRow(m_row, m_before, m_changeShownBefore); }
    void redo() override
    {
        if (std::exchange(m_done, false))
            return;
        m_window.putRow(m_row, m_after, true);
    }

private:
    MoneySheetWindow& m_window;
    int m_row;
    int m_column;
    int m_run;
    SheetRow m_before;
    SheetRow m_after;
    bool m_changeShownBefore;
    bool m_done = true;
};

MoneySheetWindow::MoneySheetWindow(AppState& state, Services& services, WindowHost& host,
                                   QWidget* parent)
    : ChildWindow(WindowId::MoneySheet, state, services, host, parent),
      m_model(new SheetModel(m_sheet, state.settings.currencySymbol, this)),
      m_grid(new QTableView(this)), m_changeNote(new QLabel(this)),
      m_helpText(new QPlainTextEdit(this)), m_undo(new QUndoStack(this))
{
    setObjectName(QStringLiteral("LInvTrack"));
    m_host.setFrameCaption(QStringLiteral("Investment Tracker"));
    setUpGrid();

    auto* insertButton = new QPushButton(QStringLiteral("&Insert blank line"), this);
    insertButton->setObjectName(QStringLiteral("InsertAss"));
    connect(insertButton, &QPushButton::clicked, this, &MoneySheetWindow::insertLine);

    m_changeNote->setObjectName(QStringLiteral("IChange"));
    m_changeNote->setText(QStringLiteral("Changes made, Calculate"));
    // Showing and hiding the note must not move the button beside it.
    QSizePolicy notePolicy = m_changeNote->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    m_changeNote->setSizePolicy(notePolicy);
    m_changeNote->hide();

    m_helpText->setObjectName(QStringLiteral("ITextBox"));
    m_helpText->setReadOnly(true);
    m_helpText->hide();

    auto* layout = new QVBoxLayout(this);
    // The sheet keeps its top rows in sight above the help text.
    layout->addWidget(buildSheetArea(insertButton), 1);
    layout->addWidget(m_helpText, 2);
    // Room between the sheet's own button and the window's.
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(buildButtonStrip());

    addUndoActions();
    // Every control that takes the keyboard, for the buttons' letters.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls)
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);
    calculateSheet(m_sheet);
    showSheet();
    m_grid->setFocus();
}

void MoneySheetWindow::setUpGrid()
{
    m_grid->setObjectName(QStringLiteral("IGrid"));
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab go from cell to cell, as in a spreadsheet.
    m_grid->setTabKeyNavigation(true);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // The row numbers are the line numbers "Insert blank line" asks for.
    QHeaderView* rows = m_grid->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(m_grid->fontMetrics().height() + 4);
    rows->setSectionsClickable(false);
    rows->setHighlightSections(true);

    QHeaderView* columns = m_grid->horizontalHeader();
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setMinimumSectionSize(m_grid->fontMetrics().averageCharWidth() * 8);
    // The description takes what the amount leaves, up to a full one.
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    columns->setSectionResizeMode(1, QHeaderView::Fixed);
    columns->setStretchLastSection(false);
    const QFontMetrics metrics = m_grid->fontMetrics();
    // Room for the cells' margins.
    const int padding = 2 * metrics.averageCharWidth();
    // Amounts of twelve typed digits, and a Total as wide with a
    // two-character currency symbol.
    const int amountWidth =
        qMax(metrics.horizontalAdvance(QStringLiteral("$$-999,999,999,999.00")),
             metrics.horizontalAdvance(
                 m_model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString())) +
        padding;
    columns->resizeSection(1, amountWidth);

    const int chrome = 2 * m_grid->frameWidth() + rows->sizeHint().width() +
                       m_grid->verticalScrollBar()->sizeHint().width();
    m_grid->setMinimumWidth(chrome + amountWidth + metrics.averageCharWidth() * 12);
    m_grid->setMaximumWidth(chrome + amountWidth +
                            metrics.averageCharWidth() * MaxDescriptionLength + padding);

    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MoneySheetWindow::chooseCell);
    // Clicking the current cell again starts its typing afresh too.
    connect(m_grid, &QTableView::clicked, this, &MoneySheetWindow::chooseCell);
}

QWidget* MoneySheetWindow::buildSheetArea(QPushButton* insertButton)
{
    // The sheet stands in the middle: as tall as the window lets it, as wide
    // as a full description.
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("SheetColumn"));
    column->setMaximumWidth(m_grid->maximumWidth());
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(m_grid, 1);
    auto* underSheet = new QHBoxLayout;
    underSheet->addWidget(insertButton);
    underSheet->addStretch(1);
    underSheet->addWidget(m_changeNote);
    columnLayout->addLayout(underSheet);

    auto* area = new QWidget(this);
    auto* centred = new QHBoxLayout(area);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(1);
    centred->addWidget(column, 100);
    centred->addStretch(1);
    return area;
}

QFrame* MoneySheetWindow::buildButtonStrip()
{
    struct StripButton {
        const char* name;
        const char* caption;
        void (MoneySheetWindow::*action)();
    };
    static constexpr StripButton Buttons[] = {
        {"IExit", "E&xit to Menu", &MoneySheetWindow::exitToMenu},
        {"IPrinter", "To &Printer", &MoneySheetWindow::printStatement},
        {"IHelp", "Quick &Help", &MoneySheetWindow::toggleHelp},
        {"ILoadFile", "&Open File", &MoneySheetWindow::chooseAndOpen},
        {"ISaveFile", "&Save File", &MoneySheetWindow::chooseAndSave},
        {"ICalc", "&Calculate", &MoneySheetWindow::calculate},
    };
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Label1"));
    setLookRole(strip, LookRole::Panel);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    for (const StripButton& b : Buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), strip);
        button->setObjectName(QLatin1String(b.name));
        connect(button, &QPushButton::clicked, this, b.action);
        row->addWidget(button);
        if (b.action == &MoneySheetWindow::toggleHelp)
            m_helpButton = button;
    }
    row->addStretch(1);
    return strip;
}

void MoneySheetWindow::addUndoActions()
{
    // Undo and redo lead no buttons of their own: the usual keys.
    auto* undo = new QAction(this);
    undo->setObjectName(QStringLiteral("IUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto* redo = new QAction(this);
    redo->setObjectName(QStringLiteral("IRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(undo, &QAction::triggered, this, [this] {
        if (m_undo->canUndo()) {
            m_undo->undo();
            afterRestore();
        }
    });
    connect(redo, &QAction::triggered, this, [this] {
        if (m_undo->canRedo()) {
            m_undo->redo();
            afterRestore();
        }
    });
}

MoneySheetWindow::SheetState MoneySheetWindow::sheetState() const
{
    return {m_sheet, m_savedRows, m_state.invFileName, m_changeNote->isVisibleTo(this)};
}

void MoneySheetWindow::recordSheet(const QString& text, const SheetState& before, bool withFile)
{
    SheetState after = sheetState();
    if (sameSheet(before.sheet, after.sheet) && before.changeShown == after.changeShown &&
        (!withFile || (before.savedRows == after.savedRows && before.fileName == after.fileName)))
        return;
    m_undo->push(new SheetStep(*this, text, before, std::move(after), withFile));
}

void MoneySheetWindow::putSheet(const SheetState& state, bool withFile)
{
    m_sheet = state.sheet;
    if (withFile) {
        m_savedRows = state.savedRows;
        m_state.invFileName = state.fileName;
    }
    m_changeNote->setVisible(state.changeShown);
}

void MoneySheetWindow::putRow(int row, const SheetRow& content, bool changeShown)
{
    m_sheet.row(row) = content;
    m_changeNote->setVisible(changeShown);
}

void MoneySheetWindow::afterRestore()
{
    // What is typed next starts afresh in the current cell.
    ++m_typingRun;
    if (m_editor.hasCurrent())
        m_editor.select(m_editor.row(), m_editor.column());
    showSheet();
}

bool MoneySheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_grid)
            return sheetKeyPressed(key);
        if (watched == m_helpText && !key->text().isEmpty() && !key->matches(QKeySequence::Copy) &&
            !key->matches(QKeySequence::SelectAll)) {
            QApplication::beep();
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void MoneySheetWindow::chooseCell(const QModelIndex& current)
{
    if (current.isValid()) {
        m_editor.select(SheetModel::sheetRow(current), current.column());
        ++m_typingRun;
    }
}

bool MoneySheetWindow::sheetKeyPressed(QKeyEvent* key)
{
    QString typed;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        // Ctrl+Tab goes on to the buttons; Tab stays in the sheet, and
        // stops at its first and last cells rather than wrap round.
        if (key->modifiers() & Qt::ControlModifier) {
            focusNextPrevChild(forward);
            return true;
        }
        const QModelIndex at = m_grid->currentIndex();
        return forward ? at == m_model->cell(GridRows, 1) : at == m_model->cell(1, 0);
    }
    case Qt::Key_Delete: {
        if (!m_editor.hasCurrent())
            m_grid->setCurrentIndex(m_model->cell(1, 0));
        const int row = m_editor.row();
        const bool inSheet = row <= SheetRows;
        const SheetRow before = inSheet ? m_sheet.row(row) : SheetRow();
        const bool changeShown = m_changeNote->isVisibleTo(this);
        const KeyOutcome outcome = m_editor.erase();
        // A Delete on its own is a step of its own.
        ++m_typingRun;
        apply(outcome, row, before, changeShown);
        ++m_typingRun;
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        typed = QStringLiteral("\r");
        break;
    case Qt::Key_Backspace:
        typed = QStringLiteral("\b");
        break;
    default:
        typed = key->text();
        if (typed.isEmpty() || !typed.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false; // moving about the grid
        break;
    }
    if (!m_editor.hasCurrent())
        m_grid->setCurrentIndex(m_model->cell(1, 0));
    const int row = m_editor.row();
    const SheetRow before = row <= SheetRows ? m_sheet.row(row) : SheetRow();
    const bool changeShown = m_changeNote->isVisibleTo(this);
    apply(m_editor.type(typed), row, before, changeShown);
    return true;
}

void MoneySheetWindow::apply(const KeyOutcome& outcome, int row, const SheetRow& before,
                             bool changeShownBefore)
{
    if (outcome.changed && row <= SheetRows)
        m_undo->push(new CellStep(*this, row, m_editor.column(), m_typingRun, before,
                                  m_sheet.row(row), changeShownBefore));
    if (outcome.message != Message::None)
        m_services.prompter.showMessage(outcome.message);
    if (outcome.beep)
        QApplication::beep();
    if (outcome.moveDown && m_editor.row() < GridRows)
        m_grid->setCurrentIndex(m_model->cell(m_editor.row() + 1, m_editor.column()));
    if (outcome.changed) {
        m_model->cellChanged(m_editor.row(), m_editor.column());
        m_changeNote->show();
    }
}

void MoneySheetWindow::showSheet()
{
    m_model->refill();
    if (m_editor.hasCurrent())
        m_grid->setCurrentIndex(m_model->cell(m_editor.row(), m_editor.column()));
}

void MoneySheetWindow::closeHelp()
{
    m_helpButton->setText(QStringLiteral("Quick &Help"));
    m_helpText->hide();
}

bool MoneySheetWindow::hasUnsavedChanges() const
{
    return m_sheet.hasEntries() && m_sheet.rows != m_savedRows;
}

bool MoneySheetWindow::maySetSheetAside()
{
    return !hasUnsavedChanges() ||
           !m_services.prompter.ask(Question::EraseSheet, m_state.invFileName);
}

bool MoneySheetWindow::mayClose()
{
    return maySetSheetAside();
}

void MoneySheetWindow::calculate()
{
    closeHelp();
    const SheetState before = sheetState();
    calculateSheet(m_sheet);
    showSheet();
    m_changeNote->hide();
    recordSheet(QStringLiteral("Calculate"), before);
}

bool MoneySheetWindow::post(const SheetPosting& posting)
{
    closeHelp();
    const SheetState before = sheetState();
    if (const Status failed = appendPosting(m_sheet, posting)) {
        m_services.prompter.show(*failed);
        return false;
    }
    showSheet();
    m_changeNote->hide();
    recordSheet(QStringLiteral("Post Tickets"), before);
    m_unsavedPostings.push_back(posting);
    return true;
}

void MoneySheetWindow::keepSavedPostings()
{
    for (const SheetPosting& posting : m_unsavedPostings) {
        if (!sheetHolds(m_sheet, posting))
            continue;
        markPosted(m_state.game, posting);
        m_state.changed = true;
    }
    m_unsavedPostings.clear();
}

void MoneySheetWindow::insertLine()
{
    const QString answer = InsertLineDialog::askLine(m_editor.row(), this);
    const SheetState before = sheetState();
    const InsertOutcome outcome = insertBlankLine(m_sheet, leadingValue(answer));
    if (outcome == InsertOutcome::SheetFull)
        m_services.prompter.showMessage(Message::SheetRowLimit);
    if (outcome == InsertOutcome::Inserted) {
        showSheet();
        recordSheet(QStringLiteral("Insert blank line"), before);
    }
}

void MoneySheetWindow::exitToMenu()
{
    if (!maySetSheetAside())
        return;
    m_state.invFileName.clear();
    m_host.setFrameCaption(QStringLiteral("Drawwise Menu"));
    emit closeRequested();
}

void MoneySheetWindow::printStatement()
{
    // Rows typed since the last Calculate would print beside an old Total.
    if (m_changeNote->isVisible())
        calculate();
    if (m_sheet.rowCount == 0) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    const QString heading = statementHeading(m_state.settings.userName, m_services.clock.today());
    askAndPrint(m_services,
                [&] { return buildStatement(m_sheet, m_state.settings.currencySymbol, heading); });
}

void MoneySheetWindow::toggleHelp()
{
    if (m_helpText->isVisible()) {
        closeHelp();
        return;
    }
    m_helpButton->setText(QStringLiteral("Close &Help"));
    m_helpText->setPlainText(helpText(HelpText::MoneySheet));
    m_helpText->show();
    m_helpText->setFocus();
}

void MoneySheetWindow::chooseAndOpen()
{
    if (!maySetSheetAside())
        return;
    const FileChoice choice = m_services.files.choose(FileKind::Sheet, FileAction::Open,
                                                      m_state.invFileName, m_state.chosenDir);
    if (choice.cancelled)
        return;
    m_state.chosenDir = choice.dir;
    loadFile(choice.path(), choice.file);
}

bool MoneySheetWindow::openFile(const QString& path)
{
    if (!maySetSheetAside())
        return false;
    const QFileInfo info(path);
    m_state.chosenDir = info.absolutePath() + QLatin1Char('/');
    return loadFile(info.absoluteFilePath(), info.fileName());
}

bool MoneySheetWindow::loadFile(const QString& path, const QString& fileName)
{
    Result<MoneySheet> loaded = readInvFile(path);
    if (!loaded) {
        m_services.prompter.showMessage(loaded.failure().message);
        return false;
    }
    const SheetState before = sheetState();
    m_sheet = std::move(loaded.value());
    calculateSheet(m_sheet);
    m_savedRows = m_sheet.rows;
    m_state.invFileName = fileName;
    m_host.noteRecentFile(path);
    m_changeNote->hide();
    showSheet();
    recordSheet(QStringLiteral("Open File"), before, true);
    m_grid->setFocus();
    return true;
}

void MoneySheetWindow::chooseAndSave()
{
    if (!m_sheet.hasEntries()) {
        m_services.prompter.showMessage(Message::NoRecords);
        return;
    }
    const FileChoice choice = m_services.files.choose(FileKind::Sheet, FileAction::Save,
                                                      m_state.invFileName, m_state.chosenDir);
    if (choice.cancelled || choice.file.isEmpty())
        return;
    m_state.chosenDir = choice.dir;
    if (!hasInvExtension(choice.file)) {
        m_services.prompter.showMessage(Message::BadSheetName);
        return;
    }
    if (const Status failed = writeInvFile(choice.path(), m_sheet)) {
        m_services.prompter.show(*failed);
        return;
    }
    m_savedRows = m_sheet.rows;
    m_state.invFileName = choice.file;
    m_host.noteRecentFile(choice.path());
    keepSavedPostings();
}
