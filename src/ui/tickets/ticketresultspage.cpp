#include "ui/tickets/ticketresultspage.h"

#include "core/common/appstate.h"
#include "core/common/prompter.h"
#include "core/tickets/ticketcheck.h"
#include "core/tickets/ticketposting.h"
#include "ui/frame/childwindow.h"
#include "ui/frame/services.h"
#include "ui/investment/moneysheetwindow.h"
#include "ui/tickets/ticketsui.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/periodchooser.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

QString unknownText(int unknown)
{
    if (unknown == 0)
        return {};
    return unknown == 1 ? QStringLiteral(" (1 win has no amount set)")
                        : QStringLiteral(" (%1 wins have no amount set)").arg(unknown);
}

} // namespace

TicketResultsPage::TicketResultsPage(AppState& state, Services& services, WindowHost& host,
                                     QWidget* parent)
    : QWidget(parent), m_state(state), m_services(services), m_host(host),
      m_period(new PeriodChooser(this)),
      m_wins(
          ticketsTable(this, "ResultsWins",
                       {QStringLiteral("Ticket"), QStringLiteral("Set"), QStringLiteral("Date"),
                        QStringLiteral("Result"), QStringLiteral("Tier"), QStringLiteral("Prize")},
                       4)),
      m_tally(ticketsTable(this, "ResultsTally",
                           {QStringLiteral("Ticket"), QStringLiteral("State"),
                            QStringLiteral("Draws played"), QStringLiteral("Spent"),
                            QStringLiteral("Won"), QStringLiteral("Wins")},
                           1)),
      m_total(resultsLabel(this, "ResultsTotal"))
{
    setObjectName(QStringLiteral("TicketResultsPage"));
    m_period->setObjectName(QStringLiteral("ResultsPeriod"));
    m_period->setGame(m_state.game);
    // A ticket's results count from its first draw: all draws unless told.
    m_period->setChoice(PeriodChooser::Choice::AllDraws);
    auto* post = new QPushButton(QStringLiteral("&Post to Money Sheet"), this);
    post->setObjectName(QStringLiteral("ResultsPost"));
    post->setAutoDefault(false);
    post->setToolTip(QStringLiteral("Add the spend and the winnings of the period, not posted "
                                    "before, to the money sheet with a Sub Total"));

    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("P&eriod:"), this);
    caption->setBuddy(m_period);
    top->addWidget(caption);
    top->addWidget(m_period, 1);
    top->addWidget(post);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_wins, 2);
    layout->addWidget(m_tally, 1);
    layout->addWidget(m_total);

    connect(m_period, &PeriodChooser::periodChanged, this, &TicketResultsPage::refresh);
    connect(post, &QPushButton::clicked, this, &TicketResultsPage::onPostClicked);
    refresh();
}

void TicketResultsPage::refresh()
{
    const Game& game = m_state.game;
    const GameRules& rules = game.rules();
    const QString& symbol = m_state.settings.currencySymbol;
    const TicketReport report = checkTickets(game, m_period->period());
    m_wins->setRowCount(int(report.wins.size()));
    for (int r = 0; r < int(report.wins.size()); ++r) {
        const TicketWin& win = report.wins[std::size_t(r)];
        setTableCell(m_wins, r, 0, QString::number(win.ticket), true);
        setTableCell(m_wins, r, 1, QString::number(win.set), true);
        setTableCell(m_wins, r, 2, win.date.toString(Qt::ISODate));
        setTableCell(m_wins, r, 3, matchesText(rules, win.matches.main, win.matches.second));
        setTableCell(m_wins, r, 4, win.tier < 0 ? QString() : win.tierName);
        setTableCell(m_wins, r, 5,
                     win.prizeCents ? moneyText(*win.prizeCents, symbol)
                                    : QStringLiteral("amount not set"),
                     true);
    }
    m_tally->setRowCount(int(report.tickets.size()));
    for (int r = 0; r < int(report.tickets.size()); ++r) {
        const TicketTally& t = report.tickets[std::size_t(r)];
        setTableCell(m_tally, r, 0, QString::number(t.ticket), true);
        setTableCell(m_tally, r, 1, ticketStateText(t.state));
        setTableCell(m_tally, r, 2, QString::number(t.drawsPlayed), true);
        setTableCell(m_tally, r, 3, moneyText(t.spentCents, symbol), true);
        setTableCell(m_tally, r, 4, moneyText(t.wonCents, symbol), true);
        setTableCell(m_tally, r, 5, QString::number(t.wins), true);
    }
    m_total->setFullText(
        QStringLiteral("%1: spent %2, won %3%4")
            .arg(periodText(m_period->period(), rules), moneyText(report.spentCents, symbol),
                 moneyText(report.wonCents, symbol), unknownText(report.unknownPrizes)));
}

void TicketResultsPage::onPostClicked()
{
    if (!mayKeepTickets(m_state, m_services.prompter))
        return;
    // Rows posted to the open sheet but not saved yet are not posted again.
    const auto* open = qobject_cast<MoneySheetWindow*>(m_host.window(WindowId::MoneySheet));
    const SheetPosting posting =
        open ? planPosting(m_state.game, m_period->period(), open->unsavedPostings())
             : planPosting(m_state.game, m_period->period());
    if (posting.isEmpty()) {
        m_services.prompter.showPlain(
            QStringLiteral("Every draw the tickets played in this period is on a money sheet "
                           "already."),
            MessageKind::Information);
        return;
    }
    // The money sheet open, or a new one; saving it with the rows marks
    // the draws posted in the ticket book.
    m_host.showWindow(WindowId::MoneySheet);
    auto* sheet = qobject_cast<MoneySheetWindow*>(m_host.window(WindowId::MoneySheet));
    if (sheet)
        sheet->post(posting);
}
