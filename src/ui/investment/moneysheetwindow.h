#pragma once

#include "core/investment/celleditor.h"
#include "core/investment/moneysheet.h"
#include "core/tickets/ticketposting.h"
#include "ui/frame/childwindow.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QUndoStack;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class SheetModel;

// The investment tracker: a money sheet of what tickets cost and what they
// won, with Sub Total rows, its .INV file and the printed statement.
class MoneySheetWindow final : public ChildWindow {
    Q_OBJECT
public:
    MoneySheetWindow(AppState& state, Services& services, WindowHost& host,
                     QWidget* parent = nullptr);

    // Asks whether to go back and save a sheet with unsaved changes.
    bool mayClose() override;
    // Opens the money sheet at `path` as "&Open File" does, without the file
    // dialog (a sheet given at start or chosen from Open Recent); false when
    // it did not load.
    bool openFile(const QString& path);
    // Adds the tickets' spend and winnings after the last used row, as one
    // undo step; false (and told) when the rows do not fit. The ticket book
    // records the draws as posted when the sheet is saved with the rows.
    bool post(const SheetPosting& posting);
    // Postings made since the sheet was last saved.
    const std::vector<SheetPosting>& unsavedPostings() const { return m_unsavedPostings; }

    // What undo puts back: the sheet and its "Changes made, Calculate" note;
    // for a load also the file it came from.
    struct SheetState {
        MoneySheet sheet;
        std::array<SheetRow, SheetRows> savedRows{};
        QString fileName;
        bool changeShown = false;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpGrid();
    QWidget* buildSheetArea(QPushButton* insertButton);
    QFrame* buildButtonStrip();
    void addUndoActions();

    // The visible button whose mnemonic `key` is, if any.
    void chooseCell(const QModelIndex& current);
    bool sheetKeyPressed(QKeyEvent* key);
    void insertLine();
    void exitToMenu();
    void printStatement();
    void toggleHelp();
    void chooseAndOpen();
    void chooseAndSave();
    bool loadFile(const QString& path, const QString& fileName);
    void calculate();
    // The sheet was saved: the postings still on it are kept in the book.
    void keepSavedPostings();

    void apply(const KeyOutcome& outcome, int row, const SheetRow& before, bool changeShownBefore);
    SheetState sheetState() const;
    // Records the change from `before` to the sheet as it is now.
    void recordSheet(const QString& text, const SheetState& before, bool withFile = false);
    void putSheet(const SheetState& state, bool withFile);
    void putRow(int row, const SheetRow& content, bool changeShown);
    void afterRestore();
    void showSheet();
    void closeHelp();
    // True when the sheet holds entries that differ from the file they were
    // loaded from or saved to (or that were never saved).
    bool hasUnsavedChanges() const;
    // The unsaved-sheet question: false when the user goes back to save.
    bool maySetSheetAside();

    MoneySheet m_sheet;
    std::vector<SheetPosting> m_unsavedPostings;
    // The rows as last loaded or saved.
    std::array<SheetRow, SheetRows> m_savedRows{};
    CellEditor m_editor{m_sheet};
    SheetModel* m_model;
    QTableView* m_grid;
    // "Changes made, Calculate": typed since the last Calculate.
    QLabel* m_changeNote;
    QPlainTextEdit* m_helpText;
    QPushButton* m_helpButton = nullptr;
    QUndoStack* m_undo;
    // Keys typed into one cell since it was selected make one undo step.
    int m_typingRun = 0;

    friend class SheetStep;
    friend class CellStep;
};
