#pragma once

#include "core/analysis/checkwinners.h"

#include <QAbstractTableModel>

#include <vector>

// The rows of the Check Numbers grid: the hits of a search, newest first,
// under the headings Record, Date and the drawn positions, and for a game
// with a second pool the matches of both ("5 + 1") under "Matched". The grid
// keeps at least 20 rows with its heading, and ten spare rows below the hits.
class CheckHitsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CheckHitsModel(int pickCount, bool secondPool = false, QObject* parent = nullptr);

    // Shows `hits`; an empty list shows "No Matches".
    void showHits(std::vector<MatchHit> hits);
    // The column of "5 + 1", after the drawn positions; -1 without a
    // second pool.
    int matchesColumn() const;
    // Blanks every cell; the number of rows stays.
    void clear();

    // Rows of the grid counting its heading row.
    int gridRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    int m_pickCount;
    bool m_secondPool;
    int m_gridRows = 20;
    bool m_noMatches = false;
    std::vector<MatchHit> m_hits;
};
