#pragma once

#include "core/game/poolstats.h"

#include <QAbstractTableModel>

class Game;

// The editor's record grid: every draw of the game, newest first, in the
// columns "Record", "Date", one per main pick and, when the game has a
// second pool, one per number of it headed by the pool's name. A change of the draws is
// shown by refill(), a model reset; the cells are read from the game as
// they are painted, so a history of any length costs nothing to show. A
// history longer than a .LTO database comes in as the user scrolls to its
// older draws, so the view keeps no row of its own for draws never shown.
class RecordsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsModel(const Game& game, QObject* parent = nullptr);

    void refill();
    // The record number shown in `row`, 0 when there is none.
    int recordAt(int row) const;
    // The main pool's columns: the second pool's follow them.
    int mainColumns() const { return m_mainColumns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const Game& m_game;
    // The draws when last refilled, and the newest of them shown so far.
    int m_draws = 0;
    int m_rows = 0;
    int m_mainColumns = 0;
    int m_columns = 0;
};

// One of the editor's count grids: the figures of 20 numbers (group 0
// holds 1..20, 1 holds 21..40, and so on to 81..100) under their headings.
// Numbers above the range show nothing. The second pool's grid holds its
// whole range from its lowest number (setFirst), as many columns as that.
class CountsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CountsModel(int group, QObject* parent = nullptr);
    // The grid of a range starting at `first`, of `columns` numbers.
    void setSpan(int first, int columns);

    void setCounts(const PoolFigures& figures, int topNumber);
    // Blanks the figures, keeping the headings.
    void blank(int topNumber);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    int numberAt(int column) const { return m_first + column; }

    int m_first;
    int m_columnCount = 20;
    int m_topNumber = 0;
    bool m_blank = true;
    PoolFigures m_figures;
};
