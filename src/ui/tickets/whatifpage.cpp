#include "ui/tickets/whatifpage.h"

#include "core/common/appstate.h"
#include "core/common/filepicker.h"
#include "core/common/numberlist.h"
#include "core/common/prompter.h"
#include "core/picking/wheeltext.h"
#include "core/tickets/prizelayouts.h"
#include "core/tickets/replay.h"
#include "core/tickets/ticketcheck.h"
#include "core/tickets/ticketedit.h"
#include "ui/frame/services.h"
#include "ui/tickets/ticketsui.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/look.h"
#include "ui/widgets/periodchooser.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

QString chanceText(double chance)
{
    if (chance >= 0.995)
        return QStringLiteral("usual");
    if (chance < 0.00001)
        return QStringLiteral("under 0.001%");
    return QStringLiteral("%1%").arg(chance * 100, 0, 'f', chance < 0.01 ? 3 : 1);
}

} // namespace

WhatIfPage::WhatIfPage(AppState& state, Services& services, QWidget* parent)
    : QWidget(parent), m_state(state), m_services(services), m_form(new QFormLayout),
      m_source(new QComboBox(this)), m_set(new QLineEdit(this)), m_ticket(new QComboBox(this)),
      m_wheel(new QLineEdit(this)), m_wheelRow(new QWidget(this)), m_cost(new QLineEdit(this)),
      m_period(new PeriodChooser(this)),
      m_table(
          ticketsTable(this, "WhatIfTable",
                       {QStringLiteral("Tier"), QStringLiteral("Matches"), QStringLiteral("Hits"),
                        QStringLiteral("Expected"), QStringLiteral("Won"),
                        QStringLiteral("This many or more"), QStringLiteral("This many or fewer")},
                       0)),
      m_summary(resultsLabel(this, "WhatIfSummary"))
{
    setObjectName(QStringLiteral("WhatIfPage"));
    m_source->setObjectName(QStringLiteral("WhatIfSource"));
    m_source->addItem(QStringLiteral("A set"), int(Source::Set));
    m_source->addItem(QStringLiteral("A ticket"), int(Source::Ticket));
    m_source->addItem(QStringLiteral("A wheel file"), int(Source::Wheel));
    m_set->setObjectName(QStringLiteral("WhatIfSet"));
    m_set->setToolTip(QStringLiteral("Main numbers and, for a drum of its own, '+' and its "
                                     "numbers; for a wheel file, '+' and the numbers every set "
                                     "plays"));
    m_ticket->setObjectName(QStringLiteral("WhatIfTicket"));
    m_wheel->setObjectName(QStringLiteral("WhatIfWheel"));
    m_wheel->setReadOnly(true);
    setLookRole(m_wheel, LookRole::Display);
    m_cost->setObjectName(QStringLiteral("WhatIfCost"));
    m_cost->setToolTip(QStringLiteral("Cost of one set for one draw (a ticket has its own)"));
    for (QLineEdit* edit : {m_set, m_cost})
        setLookRole(edit, LookRole::Input);
    m_period->setObjectName(QStringLiteral("WhatIfPeriod"));
    m_period->setGame(state.game);

    auto* choose = new QPushButton(QStringLiteral("C&hoose..."), m_wheelRow);
    choose->setObjectName(QStringLiteral("WhatIfChooseWheel"));
    choose->setAutoDefault(false);
    auto* wheelRow = new QHBoxLayout(m_wheelRow);
    wheelRow->setContentsMargins(0, 0, 0, 0);
    m_wheel->setParent(m_wheelRow);
    wheelRow->addWidget(m_wheel, 1);
    wheelRow->addWidget(choose);

    auto* run = new QPushButton(QStringLiteral("&Replay"), this);
    run->setObjectName(QStringLiteral("WhatIfReplay"));
    run->setAutoDefault(false);

    m_form->addRow(QStringLiteral("Re&play:"), m_source);
    m_form->addRow(QStringLiteral("&Set:"), m_set);
    m_form->addRow(QStringLiteral("&Ticket:"), m_ticket);
    m_form->addRow(QStringLiteral("Wheel &file:"), m_wheelRow);
    m_form->addRow(QStringLiteral("&Cost per set:"), m_cost);
    m_form->addRow(QStringLiteral("P&eriod:"), m_period);
    auto* top = new QHBoxLayout;
    top->addLayout(m_form, 1);
    top->addWidget(run, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_summary);

    connect(m_source, &QComboBox::currentIndexChanged, this, &WhatIfPage::showSource);
    connect(choose, &QPushButton::clicked, this, &WhatIfPage::chooseWheel);
    connect(run, &QPushButton::clicked, this, &WhatIfPage::replay);
    connect(m_set, &QLineEdit::returnPressed, this, &WhatIfPage::replay);
    refresh();
    showSource();
}

void WhatIfPage::refresh()
{
    const int chosen = m_ticket->currentData().toInt();
    m_ticket->clear();
    for (const Ticket& ticket : m_state.game.ticketBook().tickets)
        m_ticket->addItem(QStringLiteral("%1: %2").arg(ticket.id).arg(ticketSetsText(ticket.sets)),
                          ticket.id);
    m_ticket->setCurrentIndex(std::max(0, m_ticket->findData(chosen)));
    m_period->setGame(m_state.game);
}

void WhatIfPage::showSource()
{
    const Source source = Source(m_source->currentData().toInt());
    m_form->setRowVisible(m_set, source != Source::Ticket);
    m_form->setRowVisible(m_ticket, source == Source::Ticket);
    m_form->setRowVisible(m_wheelRow, source == Source::Wheel);
    m_form->setRowVisible(m_cost, source != Source::Ticket);
}

void WhatIfPage::chooseWheel()
{
    const QString path = m_services.files.choosePath(
        FileAction::Open, QStringLiteral("Wheel File"),
        m_state.chosenDir.isEmpty() ? m_state.programDir : m_state.chosenDir,
        QStringLiteral("Wheels (*.txt *.TXT *.csv *.CSV);;All files (*)"));
    if (!path.isEmpty())
        m_wheel->setText(path);
}

Result<std::pair<std::vector<TicketSet>, qint64>> WhatIfPage::chosenSets() const
{
    const Source source = Source(m_source->currentData().toInt());
    if (source == Source::Ticket) {
        const Ticket* ticket = m_state.game.ticketBook().find(m_ticket->currentData().toInt());
        if (!ticket)
            return Failure::because(QStringLiteral("The game has no ticket to replay."));
        return std::pair(ticket->sets, ticket->costCents);
    }
    qint64 cost = 0;
    if (!m_cost->text().trimmed().isEmpty()) {
        const std::optional<qint64> typed = parseMoney(m_cost->text());
        if (!typed || *typed < 0)
            return Failure::because(
                QStringLiteral("Type the cost of one set for one draw, such as 2 or 0.50."));
        cost = *typed;
    }
    const Result<std::vector<TicketSet>> typed = parseTicketSets(m_set->text());
    if (!typed)
        return typed.failure();
    if (source == Source::Set) {
        if (typed->size() != 1)
            return Failure::because(QStringLiteral("Type one set, such as 3 9 17 22 40 + 5."));
        return std::pair(typed.value(), cost);
    }
    if (m_wheel->text().isEmpty())
        return Failure::because(QStringLiteral("Choose the wheel file first."));
    const Result<NumberSets> wheel = readWheelFile(m_wheel->text());
    if (!wheel)
        return wheel.failure();
    // Every set of the wheel plays the other drum's numbers typed after '+'.
    const QList<int> second = typed->empty() ? QList<int>() : typed->front().second;
    return std::pair(ticketSetsOf(wheel.value(), second), cost);
}

void WhatIfPage::replay()
{
    const auto chosen = chosenSets();
    if (!chosen) {
        m_services.prompter.show(chosen.failure());
        return;
    }
    const Game& game = m_state.game;
    const Result<Replay> result =
        replaySets(game, chosen->first, chosen->second, game.prizeTable(), m_period->period());
    if (!result) {
        m_services.prompter.show(result.failure());
        return;
    }
    const QString& symbol = m_state.settings.currencySymbol;
    const Replay& r = result.value();
    m_table->setRowCount(int(r.tiers.size()));
    for (int i = 0; i < int(r.tiers.size()); ++i) {
        const ReplayTier& t = r.tiers[std::size_t(i)];
        setTableCell(m_table, i, 0, t.name);
        setTableCell(m_table, i, 1, matchesText(game.rules(), t.main, t.second));
        setTableCell(m_table, i, 2, QString::number(t.hits), true);
        setTableCell(m_table, i, 3, QString::number(t.expectedHits, 'f', 2), true);
        setTableCell(m_table, i, 4,
                     t.tier < 0 ? QString()
                                : moneyText(t.wonCents, symbol) +
                                      (t.unknownPrizes > 0 ? QStringLiteral(" + ?") : QString()),
                     true);
        setTableCell(m_table, i, 5, chanceText(t.chanceOfAtLeast), true);
        setTableCell(m_table, i, 6, chanceText(t.chanceOfAtMost), true);
    }
    m_summary->setFullText(
        QStringLiteral("%1 draws, %2 %3: cost %4, won %5; the odds expected %6 (%7)")
            .arg(r.draws)
            .arg(r.sets)
            .arg(r.sets == 1 ? QStringLiteral("set") : QStringLiteral("sets"),
                 moneyText(r.costCents, symbol), moneyText(r.wonCents, symbol),
                 moneyText(qRound64(r.expectedWonCents), symbol),
                 periodText(m_period->period(), game.rules())));
}
