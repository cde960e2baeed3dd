#include "core/tickets/winswatch.h"

#include "core/common/appstate.h"
#include "core/common/prompter.h"

WinsWatch::WinsWatch(const Game& game)
{
    if (!game.ticketBook().tickets.empty())
        m_before = checkTickets(game);
}

QStringList WinsWatch::addedWins(const Game& game, const QString& currencySymbol, int most) const
{
    if (game.ticketBook().tickets.empty())
        return {};
    const std::vector<TicketWin> wins =
        winsAdded(m_before.value_or(TicketReport{}), checkTickets(game));
    QStringList lines;
    for (const TicketWin& win : wins) {
        if (lines.size() == most) {
            const qsizetype more = qsizetype(wins.size()) - most;
            lines << (more == 1 ? QStringLiteral("and 1 more win")
                                : QStringLiteral("and %1 more wins").arg(more));
            break;
        }
        lines << winSummaryLine(game.rules(), win, currencySymbol);
    }
    return lines;
}

void WinsWatch::tell(const AppState& state, Prompter& prompter) const
{
    const QStringList lines = addedWins(state.game, state.settings.currencySymbol);
    if (lines.isEmpty())
        return;
    prompter.showPlain(QStringLiteral("Your tickets won:\n") + lines.join(QLatin1Char('\n')),
                       MessageKind::Information);
}
