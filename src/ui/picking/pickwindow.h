#pragma once

#include "core/game/setfilter.h"
#include "core/picking/pickboxes.h"
#include "core/picking/picker.h"
#include "ui/frame/childwindow.h"

#include <QHash>

#include <array>

class BallSurface;
class ElidedLabel;
class NumberBox;
class PickGridModel;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
struct PickSheet;

// Pick-a-Winner: random sets from the full range or from a band of the
// sorted statistics (a separate drum from a band of its own), under set
// filters, Select All, the help text, the printout and "Keep as ticket".
class PickWindow final : public ChildWindow {
    Q_OBJECT
public:
    PickWindow(AppState& state, Services& services, WindowHost& host, QWidget* parent = nullptr);
    ~PickWindow() override;

    // Not while the balls are rolling: the click that started them is
    // still running.
    bool mayClose() override { return !m_animating; }
    void reactivated() override;

    // The sets of the last Calculate or Select All, as the printout sees them.
    const PickResult& lastResult() const { return m_last; }
    PickGridModel* gridModel() const { return m_model; }
    QPushButton* button(const char* name) const;
    const SetFilters& filters() const { return m_filters; }
    void setFilters(const SetFilters& filters);
    // The filters and the share of sets they keep, as the window shows them.
    QString filterSummary() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* buildSetupGroups();
    QLayout* buildPoolCaptions();
    QGridLayout* buildSetsArea();
    QWidget* buildButtonStrip();
    void connectControls();

    void calculate();
    void selectAll();
    void print();
    void clearAll();
    void toggleHelp();
    void exitToMenu();
    void showHotColdDue();
    void showWheel();
    void chooseFilters();
    void keepAsTicket();
    void showFilterSummary();
    // Sets of the boxes' shape, as the filters count them.
    SetShape filterShape() const;
    void useSecondBand(bool on);
    void useFullRange();
    void useSortedBand();
    void setCountMode(bool timesDrawn);
    void onBoxLeft(NumberBox* box, PickBox which);

    // Runs the leave check of a box that still has the focus and hands the
    // focus to `target`, as a click on it would.
    void takeFocus(QPushButton* target);
    PickBoxes boxValues() const;
    void applyRepairs(const BoxRepairs& repairs);
    void showMessages(const QList<Failure>& messages);
    void selectFullRange();
    void setupGrid(int picks, int rows);
    void clearGrid();
    void showSets();
    void showCandidates(const QString& title, const QString& text);
    void drawBalls();
    void rollBalls();
    void closeHelp();

    PickSheet sheet() const;
    // Puts back the sheet a window left for Hot/Cold/Due, if it was left for
    // the database in memory.
    void restoreSheet();

    PickMode m_pickMode = PickMode::FullRange;
    bool m_allowFewerPicks = false;
    bool m_animating = false;
    PickResult m_last;
    // The value a box held when it took the focus: leaving it unchanged
    // keeps the sets.
    QHash<const NumberBox*, int> m_enteredValues;
    SetFilters m_filters;

    NumberBox* m_picksBox = nullptr;
    NumberBox* m_highestBox = nullptr;
    NumberBox* m_entryFormsBox = nullptr;
    NumberBox* m_leftBox = nullptr;
    NumberBox* m_rightBox = nullptr;
    // A separate drum's own band; shown only for a game that draws one.
    QCheckBox* m_secondBand = nullptr;
    NumberBox* m_secondLeftBox = nullptr;
    NumberBox* m_secondRightBox = nullptr;
    QLabel* m_secondToRight = nullptr;
    ElidedLabel* m_filterSummary = nullptr;
    QRadioButton* m_fullRange = nullptr;
    QRadioButton* m_sortedBand = nullptr;
    QCheckBox* m_countMode = nullptr;
    QCheckBox* m_allowFewer = nullptr;
    QCheckBox* m_completeLastSet = nullptr;
    QLabel* m_needsDatabase = nullptr;
    QLabel* m_poolTitle = nullptr;
    QLabel* m_poolNumbers = nullptr;
    QLabel* m_fileInfo = nullptr;
    QLineEdit* m_animationStatus = nullptr;
    std::array<BallSurface*, 6> m_balls{};
    QStackedWidget* m_gridPages = nullptr;
    QTableView* m_grid = nullptr;
    PickGridModel* m_model = nullptr;
    QPlainTextEdit* m_helpText = nullptr;
    QPushButton* m_helpButton = nullptr;
    // The buttons that rest while the balls roll.
    QList<QPushButton*> m_buttons;
};
