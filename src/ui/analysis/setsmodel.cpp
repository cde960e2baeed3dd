/*
 * Presents a fixed grid of MaxSets rows, of which the first m_shown carry numbers and the others
 * stay blank. Showing or clearing sets changes how many rows are filled, not how many there are,
 * so the grid keeps its size. Each change runs inside a model reset, and the pick count decides
 * the columns.
 */
#include "ui/analysis/setsmodel.h"

#include "core/common/textformat.h"
#include "ui/widgets/look.h"

#include <QBrush>
#include <QGuiApplication>

#include <algorithm>

// The limits hold the columns to between 2 and 11, and so the pick index used in data() to between
// 0 and 9.
SetsModel::SetsModel(int pickCount, QObject* parent)
    : QAbstractTableModel(parent), m_pickCount(std::clamp(pickCount, 1, 10))
{}

void SetsModel::setPickCount(int pickCount)
{
    beginResetModel();
    m_pickCount = std::clamp(pickCount, 1, 10);
    // The sets held were made for the earlier pick count, so they are no longer shown.
    m_shown = 0;
    endResetModel();
}

int SetsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : MaxSets;
}

int SetsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pickCount + 1;
}

QVariant SetsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // m_shown alone decides what is visible: clearSets() leaves the old numbers in m_sets, and
        // this test hides them.
        if (index.row() >= m_shown)
            return QString();
        if (index.column() == 0)
            return QString::number(index.row() + 1);
        // Column 0 is the set number, so column 1 reads pick 0.
        return fmt2(m_sets[std::size_t(index.row())][std::size_t(index.column() - 1)]);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (index.column() == 0)
            return QBrush(QGuiApplication::palette().color(QPalette::Button));
        return {};
    default:
        return {};
    }
}

QVariant SetsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The last pick's section equals m_pickCount, because section 0 is the set number; hence > and
    // not >=.
    if (orientation != Qt::Horizontal || section < 0 || section > m_pickCount)
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("No.") : numStr(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

void SetsModel::showSets(const SetTable& sets, int count)
{
    beginResetModel();
    m_sets = sets;
    // Keeps rows read in data() within the grid, whatever count is passed.
    m_shown = std::clamp(count, 0, MaxSets);
    endResetModel();
}

void SetsModel::clearSets()
{
    beginResetModel();
    m_shown = 0;
    endResetModel();
}
