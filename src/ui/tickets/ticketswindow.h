#pragma once

#include "ui/frame/childwindow.h"

class OddsPage;
class PrizesPage;
class QTabWidget;
class TicketBookPage;
class TicketResultsPage;
class WhatIfPage;

// The player's tickets and what they are worth, in one window of tabs so
// a change to the book or the tiers shows at once in the results, the odds
// and the what-if: the ticket book, the prize tiers, the results, the odds
// and value, and what-if replays.
class TicketsWindow final : public ChildWindow {
    Q_OBJECT
public:
    enum Tab { BookTab, PrizesTab, ResultsTab, OddsTab, WhatIfTab };

    TicketsWindow(AppState& state, Services& services, WindowHost& host, QWidget* parent = nullptr);

    void reactivated() override;

    QTabWidget* tabs() const { return m_tabs; }
    TicketBookPage* bookPage() const { return m_book; }
    PrizesPage* prizesPage() const { return m_prizes; }
    TicketResultsPage* resultsPage() const { return m_results; }
    OddsPage* oddsPage() const { return m_odds; }
    WhatIfPage* whatIfPage() const { return m_whatIf; }

private:
    // The book or the tiers changed: every page shows it.
    void refreshAll();
    void onExitClicked();

    QTabWidget* m_tabs;
    TicketBookPage* m_book;
    PrizesPage* m_prizes;
    TicketResultsPage* m_results;
    OddsPage* m_odds;
    WhatIfPage* m_whatIf;
};
