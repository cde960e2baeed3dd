#pragma once

#include "core/game/game.h"
#include "core/tickets/ticketcheck.h"

#include <QStringList>

#include <optional>

struct AppState;
class Prompter;

// Tells what draws just added won: made before the draws come in (typed or
// imported), it keeps what the tickets had won, so afterwards only the wins
// of the new draws are told, never one twice.
class WinsWatch {
public:
    explicit WinsWatch(const Game& game);

    // One line a win the draws added since won (winSummaryLine), at most
    // `most` and then how many more; empty when they won nothing.
    QStringList addedWins(const Game& game, const QString& currencySymbol = {},
                          int most = 20) const;
    // The lines as an information message; nothing when there are none.
    void tell(const AppState& state, Prompter& prompter) const;

private:
    // Empty for a game without tickets: nothing to check, nothing to count.
    std::optional<TicketReport> m_before;
};
