/*
 * Fills a table with the odds of each prize tier under the rules' current era and, below it, works
 * out what one set returns on average. The constructor builds the widgets and ends with refresh(),
 * which rebuilds the rows from the game in the shared state and then calls showValue(). That
 * second step reads the two inputs and fills the last column, so it relies on the rows being there
 * already. The button and the Return key in either input run the same refresh(), which keeps odds
 * and return in step.
 */
#include "ui/tickets/oddspage.h"

#include "core/common/appstate.h"
#include "core/tickets/odds.h"
#include "core/tickets/prizelayouts.h"
#include "core/tickets/ticketcheck.h"
#include "ui/tickets/ticketsui.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/look.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace {

QString groupedCount(const QString& digits)
{
    QString grouped = digits;
    // Works from the right, so a comma put in never shifts the places still to come: "1234567"
    // gets one at 4, giving "1234,567", then one at 1, giving "1,234,567". Three digits or fewer
    // start at 0 or below and stay as they are.
    for (qsizetype at = grouped.size() - 3; at > 0; at -= 3)
        grouped.insert(at, QLatin1Char(','));
    return grouped;
}

} // namespace

OddsPage::OddsPage(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state),
      m_table(ticketsTable(this, "OddsTable",
                           {QStringLiteral("Tier"), QStringLiteral("Matches"),
                            QStringLiteral("Ways"), QStringLiteral("Of"), QStringLiteral("Odds"),
                            QStringLiteral("Adds to return")},
                           0)),
      m_anyPrize(resultsLabel(this, "OddsAnyPrize")), m_jackpot(new QLineEdit(this)),
      m_coWinners(new QLineEdit(this)), m_value(resultsLabel(this, "OddsValue"))
{
    setObjectName(QStringLiteral("OddsPage"));
    m_jackpot->setObjectName(QStringLiteral("OddsJackpot"));
    m_jackpot->setToolTip(QStringLiteral("The jackpot of the draw to come; empty: the amount of "
                                         "the best tier"));
    m_coWinners->setObjectName(QStringLiteral("OddsCoWinners"));
    m_coWinners->setToolTip(QStringLiteral("How many other winners the jackpot is expected to be "
                                           "shared with, such as 0.5"));
    for (QLineEdit* edit : {m_jackpot, m_coWinners})
        setLookRole(edit, LookRole::Input);
    auto* work = new QPushButton(QStringLiteral("&Work Out"), this);
    work->setObjectName(QStringLiteral("OddsWorkOut"));
    // In a dialog an auto-default button could be pressed by Return as well, while returnPressed
    // of the inputs already runs refresh().
    work->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Jackpot:"), m_jackpot);
    form->addRow(QStringLiteral("Expected &co-winners:"), m_coWinners);
    auto* inputs = new QHBoxLayout;
    inputs->addLayout(form);
    inputs->addWidget(work, 0, Qt::AlignBottom);
    inputs->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_anyPrize);
    layout->addLayout(inputs);
    layout->addWidget(m_value);

    connect(work, &QPushButton::clicked, this, &OddsPage::refresh);
    connect(m_jackpot, &QLineEdit::returnPressed, this, &OddsPage::refresh);
    connect(m_coWinners, &QLineEdit::returnPressed, this, &OddsPage::refresh);
    // Both inputs are still empty here, so the first return shown rests on the defaults of
    // ValueOptions.
    refresh();
}

void OddsPage::refresh()
{
    const GameRules& rules = m_state.game.rules();
    const Era& era = rules.currentEra();
    const PrizeTable& tiers = m_state.game.prizeTable();
    const GameOdds odds = gameOdds(rules, era, tiers);
    m_table->setRowCount(int(odds.tiers.size()));
    for (int r = 0; r < int(odds.tiers.size()); ++r) {
        const TierOdds& t = odds.tiers[std::size_t(r)];
        setTableCell(m_table, r, 0, t.name);
        setTableCell(m_table, r, 1, matchesText(rules, t.main, t.second));
        setTableCell(m_table, r, 2, groupedCount(t.ways), true);
        setTableCell(m_table, r, 3, groupedCount(t.total), true);
        setTableCell(m_table, r, 4, oneInText(t), true);
        // Blanks the return column, so that when showValue() stops early no amounts of an earlier
        // calculation stay beside the new odds.
        setTableCell(m_table, r, 5, QString());
    }
    m_anyPrize->setFullText(QStringLiteral("Any prize: %1").arg(oneInText(odds.anyPrize)));
    showValue();
}

// Each early return leaves its message in m_value and the last column blank, as refresh() left it.
// An input that is empty or holds just spaces is no fault: its option keeps its default.
void OddsPage::showValue()
{
    const GameRules& rules = m_state.game.rules();
    const QString& symbol = m_state.settings.currencySymbol;
    ValueOptions options;
    if (!m_jackpot->text().trimmed().isEmpty()) {
        const std::optional<qint64> jackpot = parseMoney(m_jackpot->text());
        if (!jackpot || *jackpot < 0) {
            m_value->setFullText(
                QStringLiteral("Type the jackpot as an amount, such as 20000000."));
            return;
        }
        options.jackpotCents = jackpot;
    }
    if (!m_coWinners->text().trimmed().isEmpty()) {
        bool ok = false;
        // The C locale makes the decimal sign a point whatever the system's language, as the
        // tooltip's 0.5 shows.
        options.coWinners = QLocale::c().toDouble(m_coWinners->text().trimmed(), &ok);
        if (!ok || options.coWinners < 0 || options.coWinners > 1e6) {
            m_value->setFullText(QStringLiteral("Type the co-winners as a number, such as 0.5."));
            return;
        }
    }
    const Result<SetValue> value =
        expectedReturn(rules, rules.currentEra(), m_state.game.prizeTable(), options);
    if (!value) {
        m_value->setFullText(QStringLiteral("Expected return: set the prize tiers first."));
        return;
    }
    // Row r takes entry r of tierCents, and the loop stops at the shorter of the two. Dividing by
    // 100.0 keeps fractions, and four decimals keep small shares visible: 5 cents show as 0.0500
    // after the symbol.
    for (int r = 0; r < m_table->rowCount() && r < int(value->tierCents.size()); ++r)
        setTableCell(m_table, r, 5,
                     symbol + QString::number(value->tierCents[std::size_t(r)] / 100.0, 'f', 4),
                     true);
    QString text = QStringLiteral("Expected return of one set: %1%2").arg(symbol, value->expected);
    if (!value->unpriced.isEmpty())
        text +=
            QStringLiteral(" (counted as 0: %1)").arg(value->unpriced.join(QStringLiteral(", ")));
    m_value->setFullText(text);
}
