#pragma once

#include "core/analysis/hotcold.h"
#include "ui/frame/childwindow.h"

class BarChart;
class NumberBox;
class PeriodChooser;
class QComboBox;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class SetsModel;

// Hot, cold and due numbers of a pool over a chosen period as three charts,
// and sets to play drawn from chosen counts of each group. The charts and the
// sets grid share the room the choices, the draw setup and the buttons leave.
class HotColdWindow final : public ChildWindow {
    Q_OBJECT
public:
    HotColdWindow(AppState& state, Services& services, WindowHost& host, QWidget* parent = nullptr);

    QPushButton* button(const char* name) const;
    NumberBox* field(const char* name) const;
    BarChart* chart(const char* name) const;
    SetsModel* setsModel() const { return m_model; }
    int periodDraws() const { return m_periodDraws; }
    PeriodChooser* periodChooser() const { return m_periodChooser; }
    QComboBox* poolChoice() const { return m_poolChoice; }

private:
    QWidget* buildChoices();
    QLayout* buildSide();
    QWidget* buildDrawSetup();
    QWidget* buildButtons();
    void buildSetsGrid();
    void fitSetNumberColumn();
    void connectFields();

    Pool pool() const;
    // Draws of the analysis period.
    int drawsInPeriod() const;
    void computeGroups();
    void clearSets();
    void showShuffling();
    void showHelp(bool shown);
    Combination combination() const;

    void onPeriodChanged();
    void onPoolChanged();
    void onGroupFieldLeft(NumberBox* box);
    void onSetCountLeft();
    void onPeriodLeft();
    void onCalculateClicked();
    void onClearAllClicked();
    void onPrintClicked();
    void onHelpClicked();
    void onExitClicked();

    int m_pickCount;
    int m_periodDraws = 0;
    bool m_notEnoughData = false;
    QString m_distinctText;
    GroupTable m_groups{};
    PickedSets m_picked;

    BarChart* m_hotChart;
    BarChart* m_coldChart;
    BarChart* m_dueChart;
    // The sets grid, or the quick help in its place.
    QStackedWidget* m_setsArea;
    QTableView* m_setsGrid;
    SetsModel* m_model;
    QPlainTextEdit* m_helpText;
    QLabel* m_fileInfo;
    QLabel* m_shuffleStatus;
    PeriodChooser* m_periodChooser = nullptr;
    QComboBox* m_poolChoice = nullptr;
    QLabel* m_totalLabel = nullptr;
    NumberBox* m_periodBox = nullptr;
    NumberBox* m_setCountBox = nullptr;
    NumberBox* m_hotBox = nullptr;
    NumberBox* m_coldBox = nullptr;
    NumberBox* m_dueBox = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_calculateButton = nullptr;
};
