#pragma once

#include "core/common/result.h"
#include "core/game/ticketbook.h"

#include <QWidget>

#include <vector>

struct AppState;
struct Services;
class ElidedLabel;
class PeriodChooser;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QTableWidget;

// What-if: a typed set, a ticket of the book or a wheel file replayed over
// a period of the history, each tier's hits, winnings and cost beside what
// the odds expected of the same draws.
class WhatIfPage final : public QWidget {
    Q_OBJECT
public:
    enum class Source { Set, Ticket, Wheel };

    WhatIfPage(AppState& state, Services& services, QWidget* parent = nullptr);

    // The book's tickets to choose from, the game's dates.
    void refresh();
    void replay();
    QTableWidget* table() const { return m_table; }

private:
    void showSource();
    void chooseWheel();
    // The sets and cost per set to replay, or why there are none.
    Result<std::pair<std::vector<TicketSet>, qint64>> chosenSets() const;

    AppState& m_state;
    Services& m_services;
    QFormLayout* m_form;
    QComboBox* m_source;
    QLineEdit* m_set;
    QComboBox* m_ticket;
    QLineEdit* m_wheel;
    QWidget* m_wheelRow;
    QLineEdit* m_cost;
    PeriodChooser* m_period;
    QTableWidget* m_table;
    ElidedLabel* m_summary;
};
