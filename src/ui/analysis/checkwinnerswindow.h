#pragma once

#include "core/analysis/checkwinners.h"
#include "ui/frame/childwindow.h"

#include <array>
#include <optional>

class CheckHitsModel;
class ElidedLabel;
class NumberBox;
class PeriodChooser;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// Check Winners: lists every draw of a chosen period that holds at least a
// minimum of the numbers typed, newest first, and prints the list. For a
// game with a second pool its matches are counted apart ("5 + 1"), with an
// optional minimum of their own, and a separate drum's numbers are typed
// after the main ones. The grid of matching draws takes the room the boxes
// and buttons leave.
class CheckWinnersWindow final : public ChildWindow {
    Q_OBJECT
public:
    CheckWinnersWindow(AppState& state, Services& services, WindowHost& host,
                       QWidget* parent = nullptr);
    ~CheckWinnersWindow() override;

    NumberBox* minimumMatches() const { return m_minimumMatches; }
    NumberBox* numberBox(int index) const { return m_numberBoxes[std::size_t(index)]; }
    NumberBox* secondBox(int index) const { return m_secondBoxes[std::size_t(index)]; }
    NumberBox* secondMinimum() const { return m_secondMinimum; }
    PeriodChooser* periodChooser() const { return m_periodChooser; }
    CheckHitsModel* hitsModel() const { return m_model; }

private:
    QWidget* buildSearchSetup();
    QWidget* buildTitle();
    QLayout* buildPeriod();
    QLayout* buildNumberBoxes();
    QWidget* buildButtons();
    void buildHitsGrid();
    void clearGrid();
    void showHelp(bool shown);

    void onMinimumLeft();
    void onCheckClicked();
    void onClearAllClicked();
    void onPrintClicked();
    void onHelpClicked();
    void onExitClicked();

    int m_pickCount;
    // Second-pool numbers a player chooses: a separate drum's, else none.
    int m_secondPicks;
    NumberBox* m_minimumMatches = nullptr;
    // Shown for a game with a second pool; blank asks nothing of it.
    NumberBox* m_secondMinimum = nullptr;
    PeriodChooser* m_periodChooser = nullptr;
    ElidedLabel* m_title = nullptr;
    std::array<NumberBox*, MaxPicks> m_numberBoxes{};
    std::array<NumberBox*, MaxSecondCount> m_secondBoxes{};
    QTableView* m_hitsGrid;
    CheckHitsModel* m_model;
    QPlainTextEdit* m_helpText;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    // The last search: what the printout lists, until the next search.
    std::optional<CheckSearch> m_lastSearch;
};
