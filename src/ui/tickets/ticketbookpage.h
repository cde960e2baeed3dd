#pragma once

#include "core/common/result.h"
#include "core/game/ticketbook.h"

#include <QWidget>

struct AppState;
struct Services;
class QDateEdit;
class ElidedLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// The ticket book of the game in memory: every ticket in a table, and a
// form to type a new one or change the one chosen. Sets are typed, or come
// from a wheel or CSV file.
class TicketBookPage final : public QWidget {
    Q_OBJECT
public:
    TicketBookPage(AppState& state, Services& services, QWidget* parent = nullptr);

    // Shows the book as the game holds it now.
    void refresh();
    QTableWidget* table() const { return m_table; }

signals:
    // A ticket was added, changed or removed.
    void bookChanged();

private:
    QWidget* buildForm();
    QWidget* buildButtons();
    void fillForm(const Ticket& ticket);
    void clearForm();
    // The ticket the form describes, or why it does not describe one.
    Result<Ticket> formTicket() const;
    // The id of the ticket chosen in the table, or 0.
    int chosenId() const;
    void changed();

    void onAddClicked();
    void onUpdateClicked();
    void onRemoveClicked();
    void onSetsFromFileClicked();

    AppState& m_state;
    Services& m_services;
    ElidedLabel* m_needsGameFile;
    QTableWidget* m_table;
    QPlainTextEdit* m_sets = nullptr;
    QDateEdit* m_from = nullptr;
    QRadioButton* m_byCount = nullptr;
    QSpinBox* m_draws = nullptr;
    QRadioButton* m_byDate = nullptr;
    QDateEdit* m_to = nullptr;
    QLineEdit* m_cost = nullptr;
    QLineEdit* m_note = nullptr;
    QLineEdit* m_wheelSecond = nullptr;
    QWidget* m_wheelSecondRow = nullptr;
};
