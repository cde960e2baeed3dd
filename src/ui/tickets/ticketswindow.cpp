#include "ui/tickets/ticketswindow.h"

#include "core/common/appstate.h"
#include "ui/tickets/oddspage.h"
#include "ui/tickets/prizespage.h"
#include "ui/tickets/ticketbookpage.h"
#include "ui/tickets/ticketresultspage.h"
#include "ui/tickets/whatifpage.h"
#include "ui/widgets/periodchooser.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>

TicketsWindow::TicketsWindow(AppState& state, Services& services, WindowHost& host, QWidget* parent)
    : ChildWindow(WindowId::Tickets, state, services, host, parent), m_tabs(new QTabWidget(this)),
      m_book(new TicketBookPage(state, services, m_tabs)),
      m_prizes(new PrizesPage(state, services, m_tabs)),
      m_results(new TicketResultsPage(state, services, host, m_tabs)),
      m_odds(new OddsPage(state, m_tabs)), m_whatIf(new WhatIfPage(state, services, m_tabs))
{
    setObjectName(QStringLiteral("LTickets"));
    setWindowTitle(QStringLiteral("Tickets, Prizes and Odds"));
    m_host.setFrameCaption(QStringLiteral("Tickets, Prizes and Odds"));
    m_tabs->setObjectName(QStringLiteral("TicketTabs"));
    m_tabs->addTab(m_book, QStringLiteral("&Book"));
    m_tabs->addTab(m_prizes, QStringLiteral("Pri&zes"));
    m_tabs->addTab(m_results, QStringLiteral("Resul&ts"));
    m_tabs->addTab(m_odds, QStringLiteral("&Odds and Value"));
    m_tabs->addTab(m_whatIf, QStringLiteral("What-&if"));

    auto* exit = new QPushButton(QStringLiteral("E&xit to Menu"), this);
    exit->setObjectName(QStringLiteral("TicketsExit"));
    exit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    connect(m_book, &TicketBookPage::bookChanged, this, &TicketsWindow::refreshAll);
    connect(m_prizes, &PrizesPage::tiersChanged, this, &TicketsWindow::refreshAll);
    connect(exit, &QPushButton::clicked, this, &TicketsWindow::onExitClicked);
}

void TicketsWindow::reactivated()
{
    // Draws may have come in, or another window kept a ticket.
    m_host.setFrameCaption(QStringLiteral("Tickets, Prizes and Odds"));
    m_prizes->refresh();
    m_results->periodChooser()->setGame(m_state.game);
    refreshAll();
}

void TicketsWindow::refreshAll()
{
    m_book->refresh();
    m_results->refresh();
    m_odds->refresh();
    m_whatIf->refresh();
}

void TicketsWindow::onExitClicked()
{
    m_host.setFrameCaption(QStringLiteral("Drawwise Menu"));
    emit closeRequested();
}
