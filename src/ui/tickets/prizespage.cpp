/*
 * Edits the game's prize tiers in a table that serves as a draft. The game's tiers or a standard
 * layout fill it through showTable() and addRow(), and nothing typed there reaches the game until
 * typedTable() has read, checked and sorted the rows and onApplyClicked() has passed them to
 * setGamePrizes(). A payout goes another way: onSetPayoutClicked() writes it straight to a tier
 * the game already keeps, so a new shared tier has to be kept first. Both writes ask
 * mayKeepTickets() beforehand, and on success mark the state as changed and emit tiersChanged().
 */
#include "ui/tickets/prizespage.h"

#include "core/common/appstate.h"
#include "core/common/prompter.h"
#include "core/tickets/prizelayouts.h"
#include "core/tickets/ticketcheck.h"
#include "core/tickets/ticketedit.h"
#include "ui/frame/services.h"
#include "ui/tickets/ticketsui.h"
#include "ui/widgets/buttonrow.h"
#include "ui/widgets/look.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// These values are used directly as column indexes, so their order has to match the header labels,
// and their number the 5 columns, set in the constructor.
enum Column { MainColumn, SecondColumn, NameColumn, KindColumn, AmountColumn };

// A tier without an amount gives an empty cell, which typedTable() reads back as no amount. An
// amount of zero is still written out, so the two stay apart.
QString amountText(const PrizeTier& tier)
{
    return tier.cents ? plainMoneyText(*tier.cents) : QString();
}

} // namespace

PrizesPage::PrizesPage(AppState& state, Services& services, QWidget* parent)
    : QWidget(parent), m_state(state), m_services(services), m_table(new QTableWidget(0, 5, this))
{
    setObjectName(QStringLiteral("PrizesPage"));
    m_table->setObjectName(QStringLiteral("PrizeTable"));
    setLookRole(m_table, LookRole::Input);
    const QString second = state.game.rules().secondName.isEmpty() ? QStringLiteral("Second")
                                                                   : state.game.rules().secondName;
    m_table->setHorizontalHeaderLabels({QStringLiteral("Main"), second, QStringLiteral("Tier"),
                                        QStringLiteral("Prize"), QStringLiteral("Amount")});
    // Hidden rather than left out, so the Column indexes hold for every game. addRow() fills the
    // cells all the same, and onSetPayoutClicked() reads them for its lookup.
    m_table->setColumnHidden(SecondColumn, !state.game.rules().hasSecondPool());
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call above, which sets the mode of all sections and would overwrite this
    // one.
    m_table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_table->setToolTip(QStringLiteral("An amount such as 50 or 1000000.00; a shared tier may "
                                       "hold its average, or nothing"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(buildButtons());
    layout->addWidget(buildPayout());
    refresh();
}

QWidget* PrizesPage::buildButtons()
{
    auto* strip = new QWidget(this);
    m_layouts = new QComboBox(strip);
    m_layouts->setObjectName(QStringLiteral("PrizeLayouts"));
    // The id travels as item data beside the name shown, and onUseLayoutClicked() finds the layout
    // by it.
    for (const PrizeLayout* layout : layoutsFor(m_state.game.rules()))
        m_layouts->addItem(layout->name, layout->id);
    static const StripButton<PrizesPage> layoutButton[] = {
        {"PrizeUseLayout", "Use &Layout", &PrizesPage::onUseLayoutClicked},
    };
    static const StripButton<PrizesPage> tierButtons[] = {
        {"PrizeAddTier", "Add &Tier", &PrizesPage::onAddTierClicked},
        {"PrizeRemoveTier", "Re&move Tier", &PrizesPage::onRemoveTierClicked},
        {"PrizeApply", "&Keep Tiers", &PrizesPage::onApplyClicked},
    };
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("&Standard layout:"), strip);
    caption->setBuddy(m_layouts);
    row->addWidget(caption);
    row->addWidget(m_layouts);
    QPushButton* useLayout = addButtons<PrizesPage>(row, this, layoutButton).front();
    // When no layout suits the game's rules the list is empty, and both the button and the box are
    // disabled.
    useLayout->setEnabled(m_layouts->count() > 0);
    m_layouts->setEnabled(m_layouts->count() > 0);
    row->addStretch();
    addButtons<PrizesPage>(row, this, tierButtons);
    return strip;
}

QWidget* PrizesPage::buildPayout()
{
    auto* box = new QGroupBox(QStringLiteral("What the chosen shared tier paid on one draw"), this);
    box->setObjectName(QStringLiteral("PrizePayout"));
    m_payoutDate = new QDateEdit(box);
    m_payoutDate->setObjectName(QStringLiteral("PayoutDate"));
    m_payoutDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_payoutDate->setCalendarPopup(true);
    setLookRole(m_payoutDate, LookRole::Input);
    const Game& game = m_state.game;
    // Starts at the latest draw. A game without draws has no index drawCount() - 1, so the field
    // then keeps its own default date.
    if (!game.isEmpty())
        m_payoutDate->setDate(game.date(game.drawCount() - 1));
    m_payoutAmount = new QLineEdit(box);
    m_payoutAmount->setObjectName(QStringLiteral("PayoutAmount"));
    setLookRole(m_payoutAmount, LookRole::Input);
    auto* set = new QPushButton(QStringLiteral("Set &Amount"), box);
    set->setObjectName(QStringLiteral("PayoutSet"));
    set->setAutoDefault(false);
    connect(set, &QPushButton::clicked, this, &PrizesPage::onSetPayoutClicked);
    auto* row = new QHBoxLayout(box);
    auto* dateCaption = new QLabel(QStringLiteral("&Draw:"), box);
    dateCaption->setBuddy(m_payoutDate);
    auto* amountCaption = new QLabel(QStringLiteral("Am&ount:"), box);
    amountCaption->setBuddy(m_payoutAmount);
    // The casts give the braced list one element type; with mixed pointer types the loop could not
    // deduce it.
    for (QWidget* w : {static_cast<QWidget*>(dateCaption), static_cast<QWidget*>(m_payoutDate),
                       static_cast<QWidget*>(amountCaption), static_cast<QWidget*>(m_payoutAmount),
                       static_cast<QWidget*>(set)})
        row->addWidget(w);
    row->addStretch();
    return box;
}

void PrizesPage::refresh()
{
    showTable(m_state.game.prizeTable());
}

void PrizesPage::showTable(const PrizeTable& table)
{
    // Dropping to no rows also removes the kind boxes, which belong to the table as cell widgets,
    // so each row is built afresh.
    m_table->setRowCount(0);
    for (const PrizeTier& tier : table.tiers)
        addRow(tier);
}

// Appends one row to the draft and leaves the game alone. It serves both the tiers shown by
// showTable() and the blank one of onAddTierClicked().
void PrizesPage::addRow(const PrizeTier& tier)
{
    const int r = m_table->rowCount();
    m_table->insertRow(r);
    setTableCell(m_table, r, MainColumn, QString::number(tier.main), true);
    setTableCell(m_table, r, SecondColumn, QString::number(tier.second), true);
    setTableCell(m_table, r, NameColumn, tier.name);
    auto* kind = new QComboBox(m_table);
    kind->addItem(QStringLiteral("fixed"), int(PrizeKind::Fixed));
    kind->addItem(QStringLiteral("shared"), int(PrizeKind::Shared));
    // Index 1 means shared, following the order of the two items above. typedTable() tests that
    // index and not the item data, so the order can't change in one place alone.
    kind->setCurrentIndex(tier.kind == PrizeKind::Shared ? 1 : 0);
    m_table->setCellWidget(r, KindColumn, kind);
    setTableCell(m_table, r, AmountColumn, amountText(tier), true);
}

// Stops at the first row at fault and names it counted from 1, so row 0 is reported as "Tier 1".
// Rows that read well one by one can still fail checkPrizeTable() as a whole. The result is sorted
// and may therefore differ from the order on screen.
Result<PrizeTable> PrizesPage::typedTable() const
{
    PrizeTable table;
    const PrizeTable& kept = m_state.game.prizeTable();
    // A cell may have no item at all; it then reads as empty text.
    auto text = [this](int r, int c) {
        const QTableWidgetItem* item = m_table->item(r, c);
        return item ? item->text().trimmed() : QString();
    };
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const QString row = QStringLiteral("Tier %1: ").arg(r + 1);
        PrizeTier tier;
        bool mainOk = false;
        // Starts as true because a game without a second pool skips that cell, and its tier.second
        // keeps the default.
        bool secondOk = true;
        tier.main = text(r, MainColumn).toInt(&mainOk);
        if (m_state.game.rules().hasSecondPool())
            tier.second = text(r, SecondColumn).toInt(&secondOk);
        if (!mainOk || !secondOk)
            return Failure::because(row + QStringLiteral("type its matches as whole numbers."));
        tier.name = text(r, NameColumn);
        const auto* kind = qobject_cast<const QComboBox*>(m_table->cellWidget(r, KindColumn));
        tier.kind = kind && kind->currentIndex() == 1 ? PrizeKind::Shared : PrizeKind::Fixed;
        const QString amount = text(r, AmountColumn);
        if (!amount.isEmpty()) {
            tier.cents = parseMoney(amount);
            // Zero is accepted; text that is no amount, or one below zero, is not.
            if (!tier.cents || *tier.cents < 0)
                return Failure::because(row + QStringLiteral("type its amount such as 50 or "
                                                             "1000000.00, or nothing."));
        }
        // What a shared tier paid draw by draw stays with its matches.
        if (const int old = kept.find(tier.main, tier.second);
            old >= 0 && tier.kind == PrizeKind::Shared)
            tier.payouts = kept.tiers[std::size_t(old)].payouts;
        // A row turned to fixed, or given matches that no kept tier has, goes in without recorded
        // payouts. Keeping the table then drops those of the tier it replaced.
        table.tiers.push_back(std::move(tier));
    }
    // A Status is true when it holds a failure, the reverse of a Result, which is true on success.
    if (const Status fault = checkPrizeTable(table))
        return *fault;
    sortTiers(table);
    return table;
}

void PrizesPage::onAddTierClicked()
{
    PrizeTier tier;
    tier.name = QStringLiteral("New tier");
    addRow(tier);
    // addRow() appends, so the new row is the last one. It becomes the current row, and its first
    // cell opens for typing.
    m_table->setCurrentCell(m_table->rowCount() - 1, MainColumn);
    m_table->editItem(m_table->item(m_table->rowCount() - 1, MainColumn));
}

void PrizesPage::onRemoveTierClicked()
{
    // With no current row this is -1 and nothing happens. A removed row leaves the game's own tier
    // in place until the tiers are kept.
    const int r = m_table->currentRow();
    if (r >= 0)
        m_table->removeRow(r);
}

void PrizesPage::onUseLayoutClicked()
{
    // Replaces all rows on show, typed ones included, but not yet the game's tiers. An id that
    // isn't found leaves the table as it is.
    if (const PrizeLayout* layout = findPrizeLayout(m_layouts->currentData().toString()))
        showTable(layout->table);
}

// Each failure returns before refresh(), so the rows stay as typed and can be corrected.
void PrizesPage::onApplyClicked()
{
    if (!mayKeepTickets(m_state, m_services.prompter))
        return;
    const Result<PrizeTable> table = typedTable();
    if (!table) {
        m_services.prompter.showPlain(table.failure().reason, MessageKind::Warning);
        return;
    }
    if (const Status failed = setGamePrizes(m_state.game, table.value())) {
        m_services.prompter.showPlain(failed->reason, MessageKind::Warning);
        return;
    }
    m_state.changed = true;
    // Shows the tiers as the game now holds them, in sorted order.
    refresh();
    emit tiersChanged();
}

void PrizesPage::onSetPayoutClicked()
{
    if (!mayKeepTickets(m_state, m_services.prompter))
        return;
    const int r = m_table->currentRow();
    const PrizeTable& kept = m_state.game.prizeTable();
    const QTableWidgetItem* main = r >= 0 ? m_table->item(r, MainColumn) : nullptr;
    const QTableWidgetItem* second = r >= 0 ? m_table->item(r, SecondColumn) : nullptr;
    // Looks for the row's matches among the tiers the game keeps, not among the rows. A row typed
    // over from 4 to 3 main numbers is thus looked up as 3, and gives -1 if the game has no such
    // tier yet.
    const int tier = main && second ? kept.find(main->text().toInt(), second->text().toInt()) : -1;
    // The kind comes from the kept tier too: choosing "shared" in the row's box doesn't count
    // until the tiers are kept.
    if (tier < 0 || kept.tiers[std::size_t(tier)].kind != PrizeKind::Shared) {
        m_services.prompter.showPlain(
            QStringLiteral("Choose a shared tier the game keeps (Keep Tiers first)."),
            MessageKind::Information);
        return;
    }
    const std::optional<qint64> cents = parseMoney(m_payoutAmount->text());
    if (!cents || *cents < 0) {
        m_services.prompter.showPlain(QStringLiteral("Type the amount such as 1250.40."),
                                      MessageKind::Warning);
        return;
    }
    const PrizeTier& chosen = kept.tiers[std::size_t(tier)];
    if (const Status failed =
            setTierPayout(m_state.game, chosen.main, chosen.second, m_payoutDate->date(), *cents)) {
        m_services.prompter.showPlain(failed->reason, MessageKind::Warning);
        return;
    }
    m_state.changed = true;
    // The table isn't rebuilt here: it shows no payouts, and a refresh() would drop rows typed and
    // not yet kept. The date and the chosen row also stay, ready for another amount.
    m_payoutAmount->clear();
    emit tiersChanged();
}
