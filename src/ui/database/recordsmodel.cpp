#include "ui/database/recordsmodel.h"

#include "core/common/textformat.h"
#include "core/database/drawdatabase.h"
#include "core/database/recordops.h"
#include "core/game/game.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace {

// The rows shown at first and the least each fetch adds: a whole .LTO
// database, so one shows every record at once as it always has.
constexpr int FetchRows = MaxRecords;

} // namespace

RecordsModel::RecordsModel(const Game& game, QObject* parent)
    : QAbstractTableModel(parent), m_game(game)
{
    refill();
}

void RecordsModel::refill()
{
    beginResetModel();
    m_draws = m_game.drawCount();
    m_rows = std::min(m_draws, FetchRows);
    const GameRules& rules = m_game.rules();
    int picks = 1;
    int second = 0;
    for (const Era& era : rules.eras) {
        picks = std::max(picks, era.mainCount);
        second = std::max(second, poolCount(rules, era, Pool::Second));
    }
    m_mainColumns = std::min(picks, MaxPicks);
    m_columns = FirstNumberColumn + m_mainColumns + second;
    endResetModel();
}

int RecordsModel::recordAt(int row) const
{
    // Rows are counted while the table may already have changed: stay inside it.
    const int r = m_draws - row;
    return row >= 0 && row < m_rows && r >= 1 && r <= m_game.drawCount() ? r : 0;
}

int RecordsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

bool RecordsModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_rows < m_draws;
}

void RecordsModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Doubling: the oldest of 100,000 draws are a few fetches away.
    const int more = std::min(std::max(m_rows, FetchRows), m_draws - m_rows);
    beginInsertRows({}, m_rows, m_rows + more - 1);
    m_rows += more;
    endInsertRows();
}

int RecordsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant RecordsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::BackgroundRole && index.column() == 0)
        return QBrush(QGuiApplication::palette().color(QPalette::Button));
    if (role != Qt::DisplayRole)
        return {};
    const int r = recordAt(index.row());
    if (r == 0)
        return {};
    switch (index.column()) {
    case 0:
        // Four digits as a .LTO database has them, more for a longer game.
        return rightAlign(QString::number(r), recordDigits(m_draws));
    case 1:
        return shortDate(m_game.date(r - 1));
    default: {
        const bool second = index.column() >= FirstNumberColumn + m_mainColumns;
        const std::span<const quint8> numbers =
            m_game.numbers(r - 1, second ? Pool::Second : Pool::Main);
        const std::size_t i =
            std::size_t(index.column() - FirstNumberColumn - (second ? m_mainColumns : 0));
        // The second pool may draw 0 (a Superzahl); only a main number is
        // ever missing.
        if (second)
            return i < numbers.size() ? rightAlign(formatPicture(numbers[i], u"##0"), 3)
                                      : QString();
        // 0 is a lenient draw's missing number: an empty cell.
        return i < numbers.size() && numbers[i] != 0
                   ? rightAlign(formatPicture(numbers[i], u"###"), 3)
                   : QString();
    }
    }
}

QVariant RecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const int second = section - FirstNumberColumn - m_mainColumns;
    if (second < 0)
        return recordColumnHeading(section);
    const QString name = secondPoolName(m_game.rules());
    return m_columns - FirstNumberColumn - m_mainColumns == 1
               ? name
               : QStringLiteral("%1 %2").arg(name).arg(second + 1);
}

CountsModel::CountsModel(int group, QObject* parent)
    : QAbstractTableModel(parent), m_first(20 * group + 1)
{}

void CountsModel::setSpan(int first, int columns)
{
    beginResetModel();
    m_first = first;
    m_columnCount = columns;
    endResetModel();
}

void CountsModel::setCounts(const PoolFigures& figures, int topNumber)
{
    beginResetModel();
    m_figures = figures;
    m_topNumber = topNumber;
    m_blank = false;
    endResetModel();
}

void CountsModel::blank(int topNumber)
{
    beginResetModel();
    m_topNumber = topNumber;
    m_blank = true;
    endResetModel();
}

int CountsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

int CountsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant CountsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const int n = numberAt(index.column());
    if (m_blank || n > m_topNumber)
        return {};
    return n <= MaxGameNumber ? QString::number(m_figures.figures[std::size_t(n)]) : QString();
}

QVariant CountsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const int n = numberAt(section);
    return n > m_topNumber ? QString() : numStr(n);
}
