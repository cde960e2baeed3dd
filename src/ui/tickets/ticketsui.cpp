#include "ui/tickets/ticketsui.h"

#include "core/common/appstate.h"
#include "core/common/prompter.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/look.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

QTableWidget* ticketsTable(QWidget* parent, const char* name, const QStringList& headings,
                           int stretch)
{
    auto* table = new QTableWidget(0, int(headings.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(headings);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(
        stretch < 0 ? int(headings.size()) - 1 : stretch, QHeaderView::Stretch);
    table->setWordWrap(false);
    return table;
}

void setTableCell(QTableWidget* table, int row, int column, const QString& text, bool figure)
{
    auto* item = new QTableWidgetItem(text);
    if (figure)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

ElidedLabel* resultsLabel(QWidget* parent, const char* name)
{
    auto* label = new ElidedLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setLookRole(label, LookRole::Display);
    return label;
}

QString needsGameFileText()
{
    return QStringLiteral("Tickets and prize tiers are kept in a game file (.drawwise), which a "
                          ".LTO database cannot hold: save the draws as a game file first.");
}

bool mayKeepTickets(const AppState& state, Prompter& prompter)
{
    if (state.format == FileFormat::GameFile)
        return true;
    prompter.showPlain(needsGameFileText(), MessageKind::Information);
    return false;
}

QString matchesText(const GameRules& rules, int main, int second)
{
    if (!rules.hasSecondPool())
        return QString::number(main);
    return QStringLiteral("%1 + %2").arg(main).arg(second);
}
