#pragma once

#include "core/database/recordops.h"
#include "core/game/gameedit.h"
#include "ui/frame/childwindow.h"

#include <QDate>

#include <array>
#include <functional>

struct GameRules;

class CountsModel;
class DatabaseHistory;
class NumberBox;
class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class RecordsModel;

// The database editor: the lottery set-up and draw days, the New row where
// the next draw is typed in, every draw of the game newest first, and the
// figure of every number. Starts the record operations and the graph window.
class DatabaseEditor final : public ChildWindow {
    Q_OBJECT
public:
    DatabaseEditor(AppState& state, Services& services, WindowHost& host,
                   QWidget* parent = nullptr);
    ~DatabaseEditor() override;

    // Back from the graph window: its count mode is the one shown now.
    void reactivated() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* buildSetup();
    QWidget* buildNewRow();
    QWidget* buildSidePanel();
    QWidget* buildCounts();
    QWidget* buildButtons();
    void buildTabOrder();
    void buildUndo();
    void buildRecordGrid();
    QWidget* buildHelp();

    void fillRecordGrid();
    void setupRecordGrid();
    // The record grid's columns take the widths of the New row's boxes
    // above them, so that each box stands over its column.
    void alignColumns();
    void showHelp(bool shown);
    void nextDrawDate();
    void recount();
    void showCounts();
    void showNumbers(const QList<int>& numbers);
    NewRow newRow() const;
    void commitTitle();
    void endOperation();
    void hideCommands();
    void showCommands();
    void closeHelp();
    // Records what the editor just changed as a step of the history.
    void record(const QString& text, GameEdit edit);
    // Changes the rules (texts, draw days) as the step `text`.
    void changeRules(const QString& text, const std::function<void(GameRules&)>& change);
    // The title and the draw days as the game has them.
    void showSetup();
    // The current era's picks and highest number.
    int pickCount() const;
    int topNumber() const;
    void onUndo();
    void onRedo();
    void onHistoryRestored(const QString& text, bool undone);

    void onDCalcClicked();
    void onDCorrectRecClicked();
    void onDDeleteAllClicked();
    void onDExitClicked();
    void onDGraphsClicked();
    void onDImportClicked();
    void onDExportClicked();
    void onDTicketsClicked();
    void onDHelpClicked();
    void onWhichCntToggled(bool ticked);
    void onDaysofWeekToggled(int i, bool ticked);
    void onSetupBoxLeft(NumberBox* box, bool picks);
    void checkNewDate();

    // The title box; its object name is the older "InFileName".
    QLineEdit* m_inFileName = nullptr;
    NumberBox* m_picksBox = nullptr;
    NumberBox* m_topNumberBox = nullptr;
    std::array<QCheckBox*, 7> m_daysofWeek{};
    // "New", "Insert" or the number of the record being corrected.
    QLineEdit* m_rowMode = nullptr;
    QLineEdit* m_newDate = nullptr;
    std::array<NumberBox*, 10> m_newNumbers{};
    QTableView* m_recordGrid = nullptr;
    RecordsModel* m_records = nullptr;
    QCheckBox* m_allowDuplicatesBox = nullptr;
    // Ticked: times drawn; clear: draws since last drawn.
    QCheckBox* m_timesDrawnBox = nullptr;
    QLabel* m_countsCaption = nullptr;
    // Three grids of twenty for ranges to 60, five for ranges to 99.
    std::array<QTableView*, 5> m_countGrids{};
    std::array<CountsModel*, 5> m_counts{};
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_deleteAllButton = nullptr;
    QPushButton* m_correctButton = nullptr;
    QPushButton* m_graphsButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_ticketsButton = nullptr;
    // What the help text covers while it is shown.
    QWidget* m_sidePanel = nullptr;
    QWidget* m_countsPanel = nullptr;
    QPlainTextEdit* m_helpText = nullptr;
    // The frame's, so it outlives the window; the window's own when tested alone.
    DatabaseHistory* m_history = nullptr;

    bool m_allowDuplicates = false;
    QDate m_nextDate;
    bool m_titleCleared = false;
    bool m_checkingDate = false;
    bool m_shownOnce = false;
};
