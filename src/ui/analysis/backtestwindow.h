#pragma once

#include "core/analysis/honestreport.h"
#include "ui/frame/childwindow.h"

#include <QFutureWatcher>

#include <atomic>
#include <optional>

class ElidedLabel;
class PeriodChooser;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class ReportTableModel;
class RunningMeanChart;

// A strategy replayed over the draws of a period, each draw played from the
// draws before it alone, against what chance gives: the mean matches, the
// prize tiers, the running mean as a chart. A long replay runs off the
// window's thread with its progress and a Cancel.
class BacktestWindow final : public ChildWindow {
    Q_OBJECT
public:
    BacktestWindow(AppState& state, Services& services, WindowHost& host,
                   QWidget* parent = nullptr);
    ~BacktestWindow() override;

    QComboBox* strategyChoice() const { return m_strategy; }
    QSpinBox* lookbackBox() const { return m_lookback; }
    QSpinBox* bandFromBox() const { return m_bandFrom; }
    QSpinBox* bandToBox() const { return m_bandTo; }
    QLineEdit* fixedSetBox() const { return m_fixedSet; }
    QSpinBox* setsBox() const { return m_sets; }
    QLineEdit* seedBox() const { return m_seed; }
    PeriodChooser* periodChooser() const { return m_period; }
    RunningMeanChart* chart() const { return m_chart; }
    ReportTableModel* figures() const { return m_figures; }
    ReportTableModel* tiers() const { return m_tiers; }
    QString summary() const;
    QPushButton* button(const char* name) const;
    // From Run until the result shows: the replay's thread may be done a
    // moment before its result has been taken in.
    bool running() const { return m_running; }
    const std::optional<HonestReport>& report() const { return m_report; }

    // The request the controls make, or why they make none.
    Result<BacktestRequest> request() const;

    bool mayClose() override;
    void reactivated() override;

signals:
    // A replay has ended: shown, refused or cancelled.
    void replayEnded();

private:
    QWidget* buildSetup();
    QWidget* buildRunRow();
    QWidget* buildButtons();
    void followStrategy();
    void setRunning(bool running);
    void stopReplay();

    void onRunClicked();
    void onReplayFinished();
    void onNewSeedClicked();
    void onPrintClicked();
    void onCsvClicked();

    QComboBox* m_strategy = nullptr;
    QSpinBox* m_lookback = nullptr;
    QSpinBox* m_bandFrom = nullptr;
    QSpinBox* m_bandTo = nullptr;
    QLineEdit* m_fixedSet = nullptr;
    QSpinBox* m_sets = nullptr;
    QLineEdit* m_seed = nullptr;
    PeriodChooser* m_period;
    QProgressBar* m_progress = nullptr;
    ElidedLabel* m_summary;
    ReportTableModel* m_figures;
    ReportTableModel* m_tiers;
    RunningMeanChart* m_chart;
    QTimer* m_progressTimer;
    std::optional<HonestReport> m_report;

    QFutureWatcher<Result<BacktestResult>> m_watcher;
    bool m_running = false;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_done{0};
    std::atomic<int> m_total{0};
    // What the replay running now was asked, for its heading.
    ReportContext m_runContext;
};
