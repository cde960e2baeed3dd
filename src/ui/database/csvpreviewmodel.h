#pragma once

#include "core/history/historyimport.h"
#include "core/history/historytable.h"

#include <QAbstractTableModel>

// The first records of a history as the import reads them: headings from
// the file, line numbers down the side, the date and the numbers read in
// bold (the second pool's in italics too), the columns left out greyed.
class CsvPreviewModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PreviewRows = 25;

    explicit CsvPreviewModel(QObject* parent = nullptr);

    // Shows the start of `table` with the uses `import` gives its columns
    // (a model reset).
    void show(const HistoryTable& table, const HistoryImport& import);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ColumnUse useOf(int column) const;

    QStringList m_headings;
    QList<HistoryRow> m_rows;
    QList<HistoryColumn> m_uses;
    QList<int> m_mainColumns;
    QList<int> m_secondColumns;
    int m_columns = 0;
};
