#pragma once

#include "ui/frame/childwindow.h"

#include "core/picking/wheel.h"
#include "core/picking/wheelcheck.h"

#include <QElapsedTimer>
#include <QFutureWatcher>

#include <atomic>
#include <functional>
#include <memory>

class NumberBox;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class WheelModel;

// Abbreviated wheels: sets of k from the chosen numbers with a proven
// "t if m" guarantee, built off the user-interface thread.
class WheelWindow final : public ChildWindow {
    Q_OBJECT
public:
    WheelWindow(AppState& state, Services& services, WindowHost& host, QWidget* parent = nullptr);
    ~WheelWindow() override;

    bool building() const { return m_watcher.isRunning(); }
    // Blocks until a running build has ended and its result is shown.
    void waitForBuild();
    const WheelModel* model() const { return m_model; }
    bool mayClose() override;
    void reactivated() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Job {
        bool ok = false;
        Failure failure;
        WheelBuild build;
        WheelCheck check;
        std::vector<int> numbers;
        WheelShape shape;
    };

    QWidget* buildSetupGroup();
    QWidget* buildSourceGroup(bool hasRecords);
    QLayout* buildResults();
    QWidget* buildButtonStrip();
    void connectControls();

    void startBuild();
    void cancelBuild();
    void print();
    void exitToPick();
    void onBuildFinished();
    void onProgress(const WheelProgress& progress);
    // The highest number of the game in memory, else of the settings.
    int topNumber() const;
    void showSource();
    void setBuilding(bool on);
    // The numbers the source asks for now, ascending, or why it cannot.
    Result<std::vector<int>> readNumbers() const;
    // The chosen numbers, ascending, or empty after a message.
    std::vector<int> chosenNumbers();
    // The wheel on show is marked once the boxes no longer ask for it.
    void markResult();
    QString summaryLine() const;
    QString guaranteeText() const;
    void save(bool csv);
    // The wheel's sets as one ticket of the game file.
    void keepAsTicket();

    NumberBox* m_inPicks = nullptr;
    NumberBox* m_inMatch = nullptr;
    NumberBox* m_inDrawn = nullptr;
    NumberBox* m_inMaxSets = nullptr;
    NumberBox* m_inSeconds = nullptr;
    QRadioButton* m_optTyped = nullptr;
    QRadioButton* m_optSorted = nullptr;
    QLineEdit* m_inNumbers = nullptr;
    NumberBox* m_inStartNo = nullptr;
    NumberBox* m_inEndNo = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QTableView* m_grid = nullptr;
    WheelModel* m_model;
    QLabel* m_setsLabel = nullptr;
    QLabel* m_boundLabel = nullptr;
    QLabel* m_bestKnownLabel = nullptr;
    QLabel* m_coverageLabel = nullptr;
    QLabel* m_verifiedLabel = nullptr;
    QLabel* m_staleLabel = nullptr;
    QPushButton* m_build = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer* m_clock;

    QFutureWatcher<std::shared_ptr<Job>> m_watcher;
    std::atomic<bool> m_cancelFlag{false};
    QElapsedTimer m_elapsed;
    int m_bestSoFar = 0;
    std::shared_ptr<Job> m_result;  // the wheel on show
    std::shared_ptr<Job> m_handled; // the last job whose end was handled
    std::int64_t m_bound = 0;
};
