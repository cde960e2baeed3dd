#pragma once

#include <QWidget>

struct AppState;
struct Services;
class PeriodChooser;
class ElidedLabel;
class QTableWidget;
class WindowHost;

// What the tickets won over a period: every win, spent against won per
// ticket and in total, and posting both to the money sheet.
class TicketResultsPage final : public QWidget {
    Q_OBJECT
public:
    TicketResultsPage(AppState& state, Services& services, WindowHost& host,
                      QWidget* parent = nullptr);

    void refresh();
    PeriodChooser* periodChooser() const { return m_period; }

private:
    void onPostClicked();

    AppState& m_state;
    Services& m_services;
    WindowHost& m_host;
    PeriodChooser* m_period;
    QTableWidget* m_wins;
    QTableWidget* m_tally;
    ElidedLabel* m_total;
};
