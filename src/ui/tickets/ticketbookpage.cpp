/*
 * Lists the game's tickets and edits one at a time in a form below the table. Choosing a row
 * copies its ticket into the form, and formTicket() turns the form back into a ticket for the add
 * and update handlers to put in the game's book. After a successful change, changed() marks the
 * state, rebuilds the table and emits bookChanged(). A row is tied to its ticket by the number in
 * its first cell, which chosenId() reads back, with 0 for no choice. Rebuilding the table or
 * clearing the selection blocks the table's signals, since the selection handler would otherwise
 * overwrite the form.
 */
#include "ui/tickets/ticketbookpage.h"

#include "core/common/appstate.h"
#include "core/common/clock.h"
#include "core/common/filepicker.h"
#include "core/common/numberlist.h"
#include "core/common/prompter.h"
#include "core/picking/wheeltext.h"
#include "core/tickets/prizelayouts.h"
#include "core/tickets/ticketcheck.h"
#include "core/tickets/ticketedit.h"
#include "ui/frame/services.h"
#include "ui/tickets/ticketsui.h"
#include "ui/widgets/buttonrow.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/look.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// Used directly as column indexes, so the order has to match the header labels given to
// ticketsTable() in the constructor.
enum Column { IdColumn, StateColumn, FromColumn, PlaysColumn, CostColumn, SetsColumn, NoteColumn };

// An end date takes precedence over the count. Without one, a count of 1 gives "1 draw" and a
// count of 8 gives "8 draws".
QString playsText(const Ticket& ticket)
{
    if (ticket.playsToDate())
        return QStringLiteral("to ") + ticket.to.toString(Qt::ISODate);
    return ticket.draws == 1 ? QStringLiteral("1 draw")
                             : QStringLiteral("%1 draws").arg(ticket.draws);
}

// The parent owns the field returned, so callers keep a plain pointer.
QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    setLookRole(edit, LookRole::Input);
    return edit;
}

QLineEdit* lineEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    setLookRole(edit, LookRole::Input);
    return edit;
}

} // namespace

TicketBookPage::TicketBookPage(AppState& state, Services& services, QWidget* parent)
    : QWidget(parent), m_state(state), m_services(services),
      m_needsGameFile(resultsLabel(this, "TicketNeedsGameFile")),
      m_table(
          ticketsTable(this, "TicketTable",
                       {QStringLiteral("No."), QStringLiteral("State"),
                        QStringLiteral("First draw"), QStringLiteral("Plays"),
                        QStringLiteral("Cost"), QStringLiteral("Sets"), QStringLiteral("Note")}))
{
    setObjectName(QStringLiteral("TicketBookPage"));
    m_needsGameFile->setFullText(needsGameFileText());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_needsGameFile);
    layout->addWidget(m_table, 1);
    layout->addWidget(buildForm());
    layout->addWidget(buildButtons());

    // Choosing a row replaces whatever the form holds. When find() gives no ticket, the form keeps
    // its text.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
        if (const Ticket* ticket = m_state.game.ticketBook().find(chosenId()))
            fillForm(*ticket);
    });
    // Has to come after buildForm(), which creates the fields it sets. It also checks the first
    // radio button, and so brings the count and date fields into their enabled and disabled
    // states.
    clearForm();
    refresh();
}

QWidget* TicketBookPage::buildForm()
{
    auto* box = new QGroupBox(QStringLiteral("Ticket"), this);
    box->setObjectName(QStringLiteral("TicketForm"));
    m_sets = new QPlainTextEdit(box);
    m_sets->setObjectName(QStringLiteral("TicketSets"));
    // Tab moves on to the next field instead of typing a tab into the sets.
    m_sets->setTabChangesFocus(true);
    m_sets->setToolTip(QStringLiteral("One set a line or separated by ';': its main numbers and, "
                                      "for a drum of its own, '+' and its numbers"));
    // Room for three lines, the frame above and below, and 8 pixels to spare: with a line spacing
    // of 16 and a frame of 1 that is 48 + 2 + 8 = 58.
    m_sets->setFixedHeight(m_sets->fontMetrics().lineSpacing() * 3 + 2 * m_sets->frameWidth() + 8);
    setLookRole(m_sets, LookRole::Input);
    m_from = dateEdit(box, "TicketFrom");

    auto* plays = new QWidget(box);
    m_byCount = new QRadioButton(QStringLiteral("&Draws:"), plays);
    m_byCount->setObjectName(QStringLiteral("TicketByCount"));
    m_draws = new QSpinBox(plays);
    m_draws->setObjectName(QStringLiteral("TicketDraws"));
    // The count starts at 1, which leaves 0 free for formTicket() to mean a ticket that plays up
    // to a date.
    m_draws->setRange(1, MaxTicketDraws);
    setLookRole(m_draws, LookRole::Input);
    m_byDate = new QRadioButton(QStringLiteral("&Up to:"), plays);
    m_byDate->setObjectName(QStringLiteral("TicketByDate"));
    m_to = dateEdit(plays, "TicketTo");
    auto* playsRow = new QHBoxLayout(plays);
    playsRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(m_byCount), static_cast<QWidget*>(m_draws),
                       static_cast<QWidget*>(m_byDate), static_cast<QWidget*>(m_to)})
        playsRow->addWidget(w);
    playsRow->addStretch();
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // choosing either one toggles this one.
    connect(m_byCount, &QRadioButton::toggled, this, [this](bool byCount) {
        m_draws->setEnabled(byCount);
        m_to->setEnabled(!byCount);
    });

    m_cost = lineEdit(box, "TicketCost");
    m_note = lineEdit(box, "TicketNote");
    m_note->setMaxLength(int(MaxTicketNoteLength));
    m_wheelSecond = lineEdit(box, "TicketWheelSecond");
    m_wheelSecond->setToolTip(QStringLiteral("The numbers of the other drum that every set of a "
                                             "wheel file plays"));

    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("&Sets:"), m_sets);
    form->addRow(QStringLiteral("&First draw:"), m_from);
    form->addRow(QStringLiteral("Plays:"), plays);
    form->addRow(QStringLiteral("&Cost per set per draw:"), m_cost);
    form->addRow(QStringLiteral("&Note:"), m_note);
    const QString second = m_state.game.rules().secondName.isEmpty()
                               ? QStringLiteral("second pool")
                               : m_state.game.rules().secondName;
    form->addRow(QStringLiteral("&Wheel sets' %1:").arg(second), m_wheelSecond);
    // Hides the label along with the field unless the second numbers come from a drum of their
    // own.
    form->setRowVisible(m_wheelSecond, m_state.game.rules().second == SecondPool::SeparateDrum);
    return box;
}

QWidget* TicketBookPage::buildButtons()
{
    static const StripButton<TicketBookPage> buttons[] = {
        {"TicketNew", "Ne&w", &TicketBookPage::clearForm},
        {"TicketAdd", "&Add Ticket", &TicketBookPage::onAddClicked},
        {"TicketUpdate", "Sa&ve Changes", &TicketBookPage::onUpdateClicked},
        {"TicketRemove", "&Remove Ticket", &TicketBookPage::onRemoveClicked},
        {"TicketSetsFromFile", "Sets from F&ile...", &TicketBookPage::onSetsFromFileClicked},
    };
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    addButtons<TicketBookPage>(row, this, buttons);
    row->addStretch();
    return strip;
}

void TicketBookPage::refresh()
{
    m_needsGameFile->setVisible(m_state.format != FileFormat::GameFile);
    const Game& game = m_state.game;
    const std::vector<Ticket>& tickets = game.ticketBook().tickets;
    const QString& symbol = m_state.settings.currencySymbol;
    // Read before the rows are rewritten, because it comes from the number cell of the current
    // row.
    const int chosen = chosenId();
    // Holds until the method returns. Without it, selectRow() below could set off the selection
    // handler, which would put the stored ticket over changes typed in the form and not yet saved.
    const QSignalBlocker block(m_table);
    m_table->setRowCount(int(tickets.size()));
    for (int r = 0; r < int(tickets.size()); ++r) {
        const Ticket& t = tickets[std::size_t(r)];
        setTableCell(m_table, r, IdColumn, QString::number(t.id), true);
        setTableCell(m_table, r, StateColumn, ticketStateText(ticketState(game, t)));
        setTableCell(m_table, r, FromColumn, t.from.toString(Qt::ISODate));
        setTableCell(m_table, r, PlaysColumn, playsText(t));
        setTableCell(m_table, r, CostColumn, moneyText(t.costCents, symbol), true);
        setTableCell(m_table, r, SetsColumn, ticketSetsText(t.sets));
        setTableCell(m_table, r, NoteColumn, t.note);
        // The choice is restored by ticket number, not by row, since a ticket may have moved to
        // another row.
        if (t.id == chosen)
            m_table->selectRow(r);
    }
}

int TicketBookPage::chosenId() const
{
    const int row = m_table->currentRow();
    // The selection is tested as well because clearing it leaves the current cell where it was:
    // after clearForm() the current row can still be 0 or more with nothing chosen.
    if (row < 0 || !m_table->item(row, IdColumn) || m_table->selectedItems().isEmpty())
        return 0;
    return m_table->item(row, IdColumn)->text().toInt();
}

// Writes the sets one a line, the form in which formTicket() parses them again. The wheel field
// isn't touched, as its numbers aren't stored as such in a ticket.
void TicketBookPage::fillForm(const Ticket& ticket)
{
    QStringList lines;
    for (const TicketSet& set : ticket.sets)
        lines << ticketSetText(set);
    m_sets->setPlainText(lines.join(QLatin1Char('\n')));
    m_from->setDate(ticket.from);
    // Qt doesn't let the checked button of an exclusive pair be unchecked, so the call that passes
    // true makes the switch. Which of the two that is depends on the ticket, hence both.
    m_byCount->setChecked(!ticket.playsToDate());
    m_byDate->setChecked(ticket.playsToDate());
    // The field that doesn't apply gets a harmless stand-by value: 1 draw for a ticket with an end
    // date, the first draw's date for one with a count. formTicket() reads just the field whose
    // button is checked.
    m_draws->setValue(ticket.playsToDate() ? 1 : ticket.draws);
    m_to->setDate(ticket.playsToDate() ? ticket.to : ticket.from);
    m_cost->setText(plainMoneyText(ticket.costCents));
    m_note->setText(ticket.note);
}

void TicketBookPage::clearForm()
{
    // A new ticket plays from the next draw on: the day after the last one.
    const Game& game = m_state.game;
    // Without draws there is no last date to count from, so the clock's current day is used.
    const QDate next =
        game.isEmpty() ? m_services.clock.now().date() : game.date(game.drawCount() - 1).addDays(1);
    {
        const QSignalBlocker block(m_table);
        // From here on chosenId() gives 0, so saving or removing asks for a ticket first. The
        // block ends with the inner scope, and later choices reach the handler again.
        m_table->clearSelection();
    }
    m_sets->clear();
    m_from->setDate(next);
    m_byCount->setChecked(true);
    m_draws->setValue(1);
    m_to->setDate(next);
    m_cost->clear();
    m_note->clear();
}

// Reports the first fault in the order sets, then cost. The ticket returned has no number set:
// onUpdateClicked() fills it in, while addTicket() hands one back for a new ticket.
Result<Ticket> TicketBookPage::formTicket() const
{
    const Result<std::vector<TicketSet>> sets = parseTicketSets(m_sets->toPlainText());
    if (!sets)
        return sets.failure();
    // Text can parse without a fault and still hold no set.
    if (sets->empty())
        return Failure::because(QStringLiteral("Type the ticket's sets first."));
    const std::optional<qint64> cost = parseMoney(m_cost->text());
    if (!cost || *cost < 0)
        return Failure::because(
            QStringLiteral("Type the cost of one set for one draw, such as 2 or 0.50."));
    Ticket ticket;
    ticket.sets = sets.value();
    ticket.from = m_from->date();
    // Count and end date exclude each other: 8 draws give draws = 8 and leave the end date unset,
    // while "Up to" gives draws = 0 and sets the date.
    ticket.draws = m_byCount->isChecked() ? m_draws->value() : 0;
    if (!m_byCount->isChecked())
        ticket.to = m_to->date();
    ticket.costCents = *cost;
    ticket.note = m_note->text();
    return ticket;
}

// Called after the book has been changed successfully. The signal goes last, so its receivers find
// the state marked and the table already rebuilt.
void TicketBookPage::changed()
{
    m_state.changed = true;
    refresh();
    emit bookChanged();
}

void TicketBookPage::onAddClicked()
{
    if (!mayKeepTickets(m_state, m_services.prompter))
        return;
    const Result<Ticket> ticket = formTicket();
    if (!ticket) {
        m_services.prompter.showPlain(ticket.failure().reason, MessageKind::Warning);
        return;
    }
    const Result<int> id = addTicket(m_state.game, ticket.value());
    if (!id) {
        m_services.prompter.showPlain(id.failure().reason, MessageKind::Warning);
        return;
    }
    changed();
    // Looks for the new ticket by its number, as its row isn't known. Signals are live again here,
    // so selecting the row also loads the stored ticket into the form, and saving afterwards
    // changes that ticket instead of adding another.
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (m_table->item(r, IdColumn)->text().toInt() == id.value())
            m_table->selectRow(r);
}

void TicketBookPage::onUpdateClicked()
{
    if (!mayKeepTickets(m_state, m_services.prompter))
        return;
    const int id = chosenId();
    if (id == 0) {
        m_services.prompter.showPlain(QStringLiteral("Choose the ticket to change first."),
                                      MessageKind::Information);
        return;
    }
    Result<Ticket> ticket = formTicket();
    if (!ticket) {
        m_services.prompter.showPlain(ticket.failure().reason, MessageKind::Warning);
        return;
    }
    // The form doesn't hold the number, so the chosen one is put in here; hence the Result isn't
    // const.
    ticket->id = id;
    if (const Status failed = updateTicket(m_state.game, ticket.value())) {
        m_services.prompter.showPlain(failed->reason, MessageKind::Warning);
        return;
    }
    // The number stays the same, so refresh() finds the ticket again and keeps it chosen.
    changed();
}

void TicketBookPage::onRemoveClicked()
{
    if (!mayKeepTickets(m_state, m_services.prompter))
        return;
    const int id = chosenId();
    if (id == 0) {
        m_services.prompter.showPlain(QStringLiteral("Choose the ticket to remove first."),
                                      MessageKind::Information);
        return;
    }
    if (const Status failed = removeTicket(m_state.game, id)) {
        m_services.prompter.showPlain(failed->reason, MessageKind::Warning);
        return;
    }
    // Clears the selection before changed() rebuilds the table, so that refresh() has no choice to
    // restore and the form no longer shows the removed ticket.
    clearForm();
    changed();
}

// Adds to the sets field and leaves the book alone, so it doesn't ask mayKeepTickets(); the sets
// reach the book when the ticket is added or saved.
void TicketBookPage::onSetsFromFileClicked()
{
    const QString path = m_services.files.choosePath(
        FileAction::Open, QStringLiteral("Sets from File"),
        m_state.chosenDir.isEmpty() ? m_state.programDir : m_state.chosenDir,
        QStringLiteral("Wheels and sets (*.txt *.TXT *.csv *.CSV);;All files (*)"));
    if (path.isEmpty())
        return;
    // A wheel file holds main numbers only: its sets all play the numbers of
    // the other drum typed beside it. A CSV of sets carries its own.
    const bool csv =
        QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0;
    // A CSV starts out as a failure to skip the wheel branch. Any other file that can't be read as
    // a wheel goes the same way to readTicketSetsFile(), so a text file of complete sets works
    // too, and a fault shown is the one from that second reading.
    const Result<NumberSets> wheel = csv ? Result<NumberSets>(Failure()) : readWheelFile(path);
    Result<std::vector<TicketSet>> sets = std::vector<TicketSet>{};
    if (wheel) {
        const Result<std::vector<int>> second =
            parseNumberList(m_wheelSecond->text(), 0, MaxGameNumber);
        QList<int> numbers;
        if (second)
            numbers = QList<int>(second->begin(), second->end());
        std::sort(numbers.begin(), numbers.end());
        sets = ticketSetsOf(wheel.value(), numbers);
    } else {
        sets = readTicketSetsFile(path);
    }
    if (!sets) {
        m_services.prompter.show(sets.failure());
        return;
    }
    QStringList lines;
    const QString typed = m_sets->toPlainText().trimmed();
    // Sets already typed stay on top, with those of the file below. An empty field adds no line,
    // which would otherwise leave a blank one at the start.
    if (!typed.isEmpty())
        lines << typed;
    for (const TicketSet& set : sets.value())
        lines << ticketSetText(set);
    m_sets->setPlainText(lines.join(QLatin1Char('\n')));
}
