#pragma once

#include "core/picking/picker.h"

#include <QAbstractTableModel>
#include <QColor>

// The sets of Pick-a-Winner as the grid shows them: column 0 the set
// number, columns 1..picks its numbers, then a separate drum's numbers
// under the pool's name, one row per possible set. Cleared
// rows keep their shape and show blanks. Numbers repeated to complete Select
// All's last set show a mark.
class PickGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // What the grid shows, as one value, so a failed action can put the
    // grid back as it was.
    struct Contents {
        int picks = 6;
        int rows = 10;
        int shownSets = 0;
        PickSets sets{};
        PickMarks repeats{};
        int secondPicks = 0;
        PickSecondSets second{};
        QString secondName;
        // No colour: the palette's.
        QColor textColour;
    };

    explicit PickGridModel(QObject* parent = nullptr);

    // `picks` number columns and `rows` set rows, all blank.
    void setShape(int picks, int rows);
    // Blanks every cell; the shape stays.
    void clear();
    // Shows sets 1..result.entryForms.
    void showSets(const PickResult& result);
    void setTextColour(const QColor& colour);

    int picks() const { return m_contents.picks; }
    const Contents& contents() const { return m_contents; }
    void restore(const Contents& contents);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    Contents m_contents;
};
