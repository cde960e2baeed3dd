#include "ui/picking/keepticketdialog.h"

#include "core/common/appstate.h"
#include "core/common/clock.h"
#include "core/common/prompter.h"
#include "core/game/gamepick.h"
#include "core/game/gamerules.h"
#include "core/tickets/prizelayouts.h"
#include "ui/frame/services.h"
#include "ui/tickets/ticketsui.h"
#include "ui/widgets/look.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QList<int> readNumbers(const QString& text)
{
    QList<int> numbers;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = word.toInt(&ok);
        if (!ok)
            return {};
        numbers << n;
    }
    return numbers;
}

} // namespace

KeepTicketDialog::KeepTicketDialog(const TicketTerms& defaults, int sets, const QString& currency,
                                   const QString& secondName, QWidget* parent, int shortSets)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KeepTicketDialog"));
    setWindowTitle(QStringLiteral("Keep as ticket"));
    auto* form = new QFormLayout;
    QString joining = sets == 1 ? QStringLiteral("1 set joins the ticket book")
                                : QStringLiteral("%1 sets join the ticket book").arg(sets);
    if (shortSets > 0)
        joining += QStringLiteral("; the short last set is left out");
    auto* what = new QLabel(joining + QLatin1Char('.'), this);
    what->setObjectName(QStringLiteral("KeepSets"));
    form->addRow(what);
    m_from = new QDateEdit(defaults.from, this);
    m_from->setObjectName(QStringLiteral("KeepFrom"));
    m_from->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_from->setCalendarPopup(true);
    setLookRole(m_from, LookRole::Input);
    form->addRow(QStringLiteral("&First draw date:"), m_from);
    m_draws = new QSpinBox(this);
    m_draws->setObjectName(QStringLiteral("KeepDraws"));
    m_draws->setRange(1, MaxTicketDraws);
    m_draws->setValue(std::max(defaults.draws, 1));
    setLookRole(m_draws, LookRole::Input);
    form->addRow(QStringLiteral("Number of &draws:"), m_draws);
    m_cost = new QLineEdit(QString::number(double(defaults.costCents) / 100.0, 'f', 2), this);
    m_cost->setObjectName(QStringLiteral("KeepCost"));
    setLookRole(m_cost, LookRole::Input);
    form->addRow(QStringLiteral("&Cost per set per draw (%1):").arg(currency), m_cost);
    if (!secondName.isEmpty()) {
        m_second = new QLineEdit(this);
        m_second->setObjectName(QStringLiteral("KeepSecond"));
        setLookRole(m_second, LookRole::Input);
        form->addRow(QStringLiteral("%1 for every set:").arg(secondName), m_second);
        connect(m_second, &QLineEdit::textChanged, this, &KeepTicketDialog::check);
    }
    m_note = new QLineEdit(defaults.note, this);
    m_note->setObjectName(QStringLiteral("KeepNote"));
    m_note->setMaxLength(int(MaxTicketNoteLength));
    setLookRole(m_note, LookRole::Input);
    form->addRow(QStringLiteral("&Note:"), m_note);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_cost, &QLineEdit::textChanged, this, &KeepTicketDialog::check);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    check();
}

std::optional<TicketTerms> KeepTicketDialog::terms() const
{
    const std::optional<qint64> cents = parseMoney(m_cost->text());
    if (!cents || *cents < 0)
        return std::nullopt;
    TicketTerms t;
    t.from = m_from->date();
    t.draws = m_draws->value();
    t.costCents = *cents;
    t.note = m_note->text();
    if (m_second) {
        t.second = readNumbers(m_second->text());
        if (t.second.isEmpty())
            return std::nullopt;
    }
    return t;
}

void KeepTicketDialog::check()
{
    m_ok->setEnabled(terms().has_value());
}

void keepSetsAsTicket(AppState& state, Services& services, std::vector<TicketSet> sets,
                      QWidget* parent, int shortSets)
{
    if (sets.empty()) {
        services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    if (!mayKeepTickets(state, services.prompter))
        return;
    // A wheel's sets come without a separate drum's numbers: asked once.
    const bool needsSecond = std::any_of(sets.begin(), sets.end(),
                                         [](const TicketSet& s) { return s.second.isEmpty(); }) &&
                             picksSecondPool(state.game.rules());
    KeepTicketDialog dialog(defaultTicketTerms(state.game, services.clock.today()),
                            int(sets.size()), state.settings.currencySymbol,
                            needsSecond ? secondPoolName(state.game.rules()) : QString(), parent,
                            shortSets);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<TicketTerms> terms = dialog.terms();
    if (!terms)
        return;
    const Result<int> id = keepAsTicket(state.game, std::move(sets), *terms);
    if (!id) {
        services.prompter.show(id.failure());
        return;
    }
    state.changed = true;
    services.prompter.showPlain(
        QStringLiteral("The sets are kept as ticket %1 in the game's ticket book.").arg(id.value()),
        MessageKind::Information);
}
