/*
 * Answers a table view's questions from one Contents value, whose arrays are read from index 1, so
 * view row 0 is set 1. The shape has to be set before showSets, which takes neither picks nor rows
 * from the result and cuts the sets shown to the rows already there. New contents go in between
 * beginResetModel and endResetModel, which makes attached views read everything again; a new text
 * colour is announced by a plain dataChanged instead.
 */
#include "ui/picking/pickgridmodel.h"

#include "core/common/textformat.h"
#include "ui/widgets/look.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>

PickGridModel::PickGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void PickGridModel::setShape(int picks, int rows)
{
    beginResetModel();
    m_contents.picks = std::clamp(picks, 0, MaxPicks);
    // Sets are looked up from index 1, so arrays of SetRows entries have room for SetRows - 1
    // sets.
    m_contents.rows = std::clamp(rows, 0, SetRows - 1);
    m_contents.shownSets = 0;
    m_contents.sets = {};
    m_contents.repeats = {};
    // columnCount adds secondPicks, so columns of an earlier second pool would stay on if this
    // kept its value.
    m_contents.secondPicks = 0;
    m_contents.second = {};
    endResetModel();
}

// The second pool's columns and numbers are left in m_contents; data blanks them because shownSets
// is 0.
void PickGridModel::clear()
{
    beginResetModel();
    m_contents.shownSets = 0;
    m_contents.sets = {};
    m_contents.repeats = {};
    endResetModel();
}

void PickGridModel::showSets(const PickResult& result)
{
    beginResetModel();
    m_contents.sets = result.sets;
    m_contents.repeats = result.repeats;
    m_contents.secondPicks = std::clamp(result.secondPicks, 0, MaxSecondCount);
    m_contents.second = result.second;
    m_contents.secondName = result.secondName;
    // With 10 rows, a result of 12 entry forms shows the first 10 sets.
    m_contents.shownSets = std::clamp(result.entryForms, 0, m_contents.rows);
    endResetModel();
}

void PickGridModel::setTextColour(const QColor& colour)
{
    m_contents.textColour = colour;
    // Column 0 does not take this colour, so the changed range starts at column 1; the test avoids
    // asking for cells that do not exist.
    if (rowCount() > 0 && columnCount() > 1)
        emit dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

void PickGridModel::restore(const Contents& contents)
{
    beginResetModel();
    m_contents = contents;
    endResetModel();
}

int PickGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_contents.rows;
}

int PickGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_contents.picks + 1 + m_contents.secondPicks;
}

QVariant PickGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int set = index.row() + 1;
    const int column = index.column();
    // 1.. within the second pool's columns, 0 for the others.
    const int secondColumn = column > m_contents.picks ? column - m_contents.picks : 0;
    // The mark is looked up last, after the tests have ruled out blank rows, the set number and
    // the second pool. With 6 picks, column 7 is the second pool's first number and carries no
    // mark.
    const bool repeat = set <= m_contents.shownSets && column > 0 && secondColumn == 0 &&
                        m_contents.repeats[std::size_t(set)][std::size_t(column)];
    switch (role) {
    case Qt::DisplayRole:
        if (set > m_contents.shownSets)
            return QString();
        if (column == 0)
            return QString::number(set);
        if (secondColumn > 0)
            // A drum may start at 0.
            return QString::number(m_contents.second[std::size_t(set)][std::size_t(secondColumn)]);
        return QString(fmt2(m_contents.sets[std::size_t(set)][std::size_t(column)]) +
                       (repeat ? QStringLiteral("*") : QString()));
    case Qt::FontRole:
        if (repeat) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case Qt::ToolTipRole:
        return repeat ? QVariant(repeatsNote()) : QVariant();
    case Qt::TextAlignmentRole:
        return column == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (column > 0 && m_contents.textColour.isValid())
            return m_contents.textColour;
        return {};
    case Qt::BackgroundRole:
        // The set-number column is fixed, like the heading row.
        return column == 0 ? QVariant(QGuiApplication::palette().color(QPalette::Button))
                           : QVariant();
    default:
        return {};
    }
}

QVariant PickGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // With 6 picks and 2 second picks, section 7 is the name with 1 and section 8 the name with 2;
    // a lone second pick gets the bare name.
    if (role == Qt::DisplayRole && section > m_contents.picks) {
        const QString name =
            m_contents.secondName.isEmpty() ? QStringLiteral("Second") : m_contents.secondName;
        return m_contents.secondPicks == 1
                   ? name
                   : name + QLatin1Char(' ') + QString::number(section - m_contents.picks);
    }
    if (role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("No.") : numStr(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    return {};
}
