#pragma once

#include <QAbstractTableModel>

#include <vector>

// The sets of a wheel for the result grid: column 0 the set's number, then
// one column per pick.
class WheelModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSets(std::vector<std::vector<int>> sets, int picks);
    const std::vector<std::vector<int>>& sets() const { return m_sets; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<std::vector<int>> m_sets;
    int m_picks = 0;
};
