#include "ui/database/csvpreviewmodel.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

CsvPreviewModel::CsvPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void CsvPreviewModel::show(const HistoryTable& table, const HistoryImport& import)
{
    beginResetModel();
    m_headings = table.headings;
    m_rows = table.rows.mid(0, PreviewRows);
    m_uses = import.columns;
    m_mainColumns = import.mainColumns;
    m_secondColumns = import.secondColumns;
    m_columns = std::max(table.columnCount(), int(import.columns.size()));
    endResetModel();
}

ColumnUse CsvPreviewModel::useOf(int column) const
{
    for (const HistoryColumn& c : m_uses)
        if (c.index == column)
            return c.use;
    return ColumnUse::LeftOut;
}

int CsvPreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CsvPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CsvPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns)
        return {};
    const ColumnUse use = useOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return m_rows[index.row()].fields.value(index.column());
    case Qt::FontRole: {
        if (use == ColumnUse::LeftOut)
            return {};
        QFont font;
        font.setBold(true);
        font.setItalic(use == ColumnUse::Second);
        return font;
    }
    case Qt::ForegroundRole:
        return use == ColumnUse::LeftOut ? QVariant(QBrush(QGuiApplication::palette().color(
                                               QPalette::Disabled, QPalette::Text)))
                                         : QVariant();
    default:
        return {};
    }
}

QVariant CsvPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section < m_rows.size() ? QVariant(m_rows[section].line) : QVariant();
    QString text = QString::number(section + 1);
    switch (useOf(section)) {
    case ColumnUse::Date:
        text += QStringLiteral(" date");
        break;
    case ColumnUse::Main:
        text += m_mainColumns.size() > 1
                    ? QStringLiteral(" #%1").arg(m_mainColumns.indexOf(section) + 1)
                    : QStringLiteral(" numbers");
        break;
    case ColumnUse::Second:
        text += QStringLiteral(" second");
        break;
    case ColumnUse::LeftOut:
        break;
    }
    const QString heading = m_headings.value(section);
    return heading.isEmpty() ? text : text + QLatin1Char('\n') + heading;
}
