#pragma once

#include "core/analysis/honestreport.h"
#include "ui/frame/childwindow.h"

#include <optional>

class ElidedLabel;
class PairHeatMap;
class PeriodChooser;
class QComboBox;
class QPushButton;
class QTabWidget;
class ReportTableModel;

// Whether the draws of a period depart from chance, pool by pool: the
// counts test, the numbers far from their expected count, the gaps, and
// the pairs as a heat map. The figures follow the period and pool as they
// are chosen; they print and export as they show.
class RandomnessWindow final : public ChildWindow {
    Q_OBJECT
public:
    RandomnessWindow(AppState& state, Services& services, WindowHost& host,
                     QWidget* parent = nullptr);

    PeriodChooser* periodChooser() const { return m_period; }
    QComboBox* poolChoice() const { return m_pool; }
    PairHeatMap* heatMap() const { return m_heatMap; }
    ReportTableModel* figures() const { return m_figures; }
    ReportTableModel* gaps() const { return m_gaps; }
    ReportTableModel* pairs() const { return m_pairs; }
    QString summary() const;
    QPushButton* button(const char* name) const;
    // The result as printed and exported; none when the choice holds no
    // draws to test.
    const std::optional<HonestReport>& report() const { return m_report; }

    void reactivated() override;

private:
    QWidget* buildSetup();
    QWidget* buildButtons();
    Pool chosenPool() const;
    void analyse();
    void onPrintClicked();
    void onCsvClicked();

    PeriodChooser* m_period;
    QComboBox* m_pool = nullptr;
    ElidedLabel* m_summary;
    ElidedLabel* m_coverage;
    QTabWidget* m_tables;
    ReportTableModel* m_figures;
    ReportTableModel* m_gaps;
    ReportTableModel* m_pairs;
    PairHeatMap* m_heatMap;
    std::optional<HonestReport> m_report;
};
