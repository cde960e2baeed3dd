#pragma once

#include "core/analysis/randomness.h"

#include <QWidget>

class QPainter;

// The colour of a pair drawn `z` standard deviations from what chance
// gives, over `base` (the palette's Base): the base itself at chance, cool
// below, warm above, full at 3 sd. Mixing with the base keeps the ramp
// readable on light and dark palettes alike.
QColor heatColour(double z, const QColor& base);

// Paints the pair counts of `pairs` into `rect`: a square of cells, row
// and column by number, each cell coloured by how far the pair's count
// lies from chance, numbers along the top and left, and a key below.
void paintPairHeatMap(QPainter& painter, const QRectF& rect, const PairTest& pairs,
                      const QPalette& palette);

// The pairs heat map of the randomness window. Hovering a cell names the
// pair and its count.
class PairHeatMap final : public QWidget {
    Q_OBJECT
public:
    explicit PairHeatMap(QWidget* parent = nullptr);

    void setPairs(const PairTest& pairs);
    const PairTest& pairs() const { return m_pairs; }

    // The pair under `pos`, or {0, 0}.
    std::pair<int, int> pairAt(QPoint pos) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PairTest m_pairs;
};
