/*
 * Serves one report table to Qt's views, and adds two helpers: one sets up a read-only grid, the
 * other saves a whole report as CSV. The model holds its own copy of the table and replaces or
 * empties it inside a model reset, so attached views drop what they knew of the old rows. Cells
 * are plain strings; alignment is worked out from their text.
 */
#include "ui/analysis/reporttablemodel.h"

#include "core/common/appstate.h"
#include "core/common/filepicker.h"
#include "core/common/prompter.h"
#include "core/common/textformat.h"
#include "ui/frame/services.h"

#include <QDir>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

// A figure: digits, after an optional minus sign, with any points among them.
bool isFigure(QStringView cell)
{
    if (cell.startsWith(u'-'))
        cell = cell.mid(1);
    // The emptiness test comes first because front() needs a character; it also makes a lone "-" a
    // word. "-1.25" and "12" pass, ".5" and "12%" do not.
    if (cell.isEmpty() || !isAsciiDigit(cell.front()))
        return false;
    return std::all_of(cell.begin(), cell.end(),
                       [](QChar c) { return isAsciiDigit(c) || c == u'.'; });
}

} // namespace

void ReportTableModel::setTable(const ReportTable& table)
{
    // A full reset, since the new table may differ in columns as well as rows.
    beginResetModel();
    m_table = table;
    endResetModel();
}

void ReportTableModel::clearRows()
{
    beginResetModel();
    m_table.rows.clear();
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows; the same holds for columns.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.heading.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const QStringList& row = m_table.rows[index.row()];
    // A row may be shorter than the heading; its missing cells read as empty instead of running
    // past the list.
    const QString cell = index.column() < row.size() ? row[index.column()] : QString();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cell;
    case Qt::TextAlignmentRole: {
        // Figures line up on the right, words on the left.
        return int((isFigure(cell) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= m_table.heading.size())
        return {};
    return m_table.heading[section];
}

QTableView* makeReportView(QWidget* parent, const char* name, ReportTableModel* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    // The view does not take ownership of the model, which has to be kept alive by its own parent.
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setWordWrap(false);
    // The last column takes up the spare width, while the others fit their contents.
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return view;
}

void exportReportCsv(AppState& state, Services& services, const HonestReport& report,
                     const QString& proposedName)
{
    // Without a program directory the bare name is proposed, with no folder before it.
    const QString start =
        state.programDir.isEmpty() ? proposedName : QDir(state.programDir).filePath(proposedName);
    const QString path = services.files.choosePath(
        FileAction::Save, QStringLiteral("Export %1 as CSV").arg(report.title.toLower()), start,
        QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // A Status is true when it holds a failure, so the branch runs on error only.
    if (const Status failed = saveHonestCsv(path, report))
        services.prompter.show(*failed);
}
