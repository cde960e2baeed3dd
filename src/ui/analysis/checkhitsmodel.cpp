#include "ui/analysis/checkhitsmodel.h"

#include "core/common/textformat.h"
#include "core/database/drawdatabase.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr int MinimumGridRows = 20;
constexpr int SpareRows = 10;

QString field(int value, int width, QStringView pattern)
{
    return rightAlign(formatPicture(value, pattern), width);
}

} // namespace

CheckHitsModel::CheckHitsModel(int pickCount, bool secondPool, QObject* parent)
    : QAbstractTableModel(parent), m_pickCount(qBound(1, pickCount, MaxPicks)),
      m_secondPool(secondPool)
{}

int CheckHitsModel::matchesColumn() const
{
    return m_secondPool ? m_pickCount + FirstNumberColumn : -1;
}

void CheckHitsModel::showHits(std::vector<MatchHit> hits)
{
    beginResetModel();
    m_hits = std::move(hits);
    m_noMatches = m_hits.empty();
    m_gridRows = qMax(MinimumGridRows, int(m_hits.size()) + SpareRows);
    endResetModel();
}

void CheckHitsModel::clear()
{
    beginResetModel();
    m_hits.clear();
    m_noMatches = false;
    endResetModel();
}

int CheckHitsModel::gridRows() const
{
    return m_gridRows;
}

int CheckHitsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_gridRows - 1;
}

int CheckHitsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pickCount + FirstNumberColumn + (m_secondPool ? 1 : 0);
}

QVariant CheckHitsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == 0 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignCenter);
    if (role == Qt::BackgroundRole && column == 0)
        return QGuiApplication::palette().color(QPalette::Button);
    if (role != Qt::DisplayRole)
        return {};
    if (m_noMatches && row == 0 && column == 1)
        return QStringLiteral("No Matches");
    if (row >= int(m_hits.size()))
        return {};
    const MatchHit& hit = m_hits[std::size_t(row)];
    if (column == 0)
        return field(hit.recordNumber, 4, u"####");
    if (column == 1)
        return shortDate(hit.date);
    if (column == matchesColumn())
        return QStringLiteral("%1 + %2").arg(hit.mainMatches).arg(hit.secondMatches);
    return field(hit.numbers[std::size_t(column - FirstNumberColumn)], 3, u"###");
}

QVariant CheckHitsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (section == matchesColumn())
        return QStringLiteral("Matched");
    return recordColumnHeading(section);
}
