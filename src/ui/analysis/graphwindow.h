#pragma once

#include "core/game/gamerules.h"
#include "ui/analysis/barchart.h"
#include "ui/frame/childwindow.h"

class PeriodChooser;
class QComboBox;
class QPushButton;

// The graph window: the statistics of every number of a pool over a period
// as a bar chart, sorted or in number order, in two or three dimensions, and
// printed as one page. The chart takes all the room its choices and buttons
// leave.
class GraphWindow final : public ChildWindow {
    Q_OBJECT
public:
    GraphWindow(AppState& state, Services& services, WindowHost& host, QWidget* parent = nullptr);

    BarChart* chart() const { return m_chart; }
    QPushButton* button(const char* name) const;
    PeriodChooser* periodChooser() const { return m_periodChooser; }
    QComboBox* poolChoice() const { return m_poolChoice; }

    // The size the chart is laid out at on the printed page: the page looks
    // the same whatever size the window has.
    static QSize printDesign();

private:
    QWidget* buildChoices();
    Pool pool() const;
    // Counts the pool shown over the period chosen into the shared figures.
    void recountShown();
    // The shared figures in the order the graph shows.
    void sortFigures();
    void redraw();

    void onChoiceChanged();
    void onCountModeClicked();
    void onSortClicked();
    void onDimensionsClicked();
    void onPrintClicked();
    void onExitClicked();

    BarChart* m_chart;
    PeriodChooser* m_periodChooser = nullptr;
    QComboBox* m_poolChoice = nullptr;
    QPushButton* m_countModeButton = nullptr;
    QPushButton* m_sortButton = nullptr;
    QPushButton* m_dimensionsButton = nullptr;
    bool m_printInColour = false;
};
