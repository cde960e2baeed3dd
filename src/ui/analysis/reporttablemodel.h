#pragma once

#include "core/analysis/honestreport.h"

#include <QAbstractTableModel>

// One table of a randomness or backtest result, read-only, its numbers
// right-aligned.
class ReportTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(const ReportTable& table);
    // Keeps the headings, drops the rows.
    void clearRows();
    const ReportTable& table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    ReportTable m_table;
};

class QTableView;
class QWidget;
struct AppState;
struct Services;

// A read-only grid of `model` that grows with its window, named `name`.
QTableView* makeReportView(QWidget* parent, const char* name, ReportTableModel* model);

// Asks where to export `report` (through the file-dialog seam) and writes
// it there as CSV; a failed save is shown with its reason.
void exportReportCsv(AppState& state, Services& services, const HonestReport& report,
                     const QString& proposedName);
