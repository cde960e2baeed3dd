#pragma once

#include "core/analysis/hotcold.h"

#include <QAbstractTableModel>

// The sets grid of the hot/cold/due window: column 0 the set number, then
// one column per pick; rows past the shown sets are blank.
class SetsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SetsModel(int pickCount, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The picks of a set, as the pool shown draws them; blanks the grid.
    void setPickCount(int pickCount);
    // Shows the first `count` sets of `sets`.
    void showSets(const SetTable& sets, int count);
    void clearSets();
    int shownSets() const { return m_shown; }

private:
    int m_pickCount;
    SetTable m_sets{};
    int m_shown = 0;
};
