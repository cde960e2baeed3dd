#pragma once

#include "core/game/ticketbook.h"
#include "core/tickets/ticketedit.h"

#include <QDialog>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
struct AppState;
struct Services;

// "Keep as ticket": asks the first draw date, the number of draws and the
// cost per set per draw of the sets about to join the ticket book (and a
// separate drum's numbers when the sets come without them).
class KeepTicketDialog final : public QDialog {
    Q_OBJECT
public:
    // `shortSets`: sets left out as too short to play (Select All's last).
    KeepTicketDialog(const TicketTerms& defaults, int sets, const QString& currency,
                     const QString& secondName, QWidget* parent = nullptr, int shortSets = 0);

    // The terms as typed; the cost only when it reads as money.
    std::optional<TicketTerms> terms() const;

private:
    void check();

    QDateEdit* m_from = nullptr;
    QSpinBox* m_draws = nullptr;
    QLineEdit* m_cost = nullptr;
    QLineEdit* m_second = nullptr; // null when the sets carry their own
    QLineEdit* m_note = nullptr;
    QPushButton* m_ok = nullptr;
};

// Keeps `sets` as one ticket of the game in memory, after asking its terms:
// refused with the reason for a .LTO (no ticket book) or sets the game
// cannot play; the game is marked changed once the ticket is in.
void keepSetsAsTicket(AppState& state, Services& services, std::vector<TicketSet> sets,
                      QWidget* parent, int shortSets = 0);
