#pragma once

#include "core/analysis/backtest.h"

#include <QWidget>

#include <vector>

class QPainter;

// The value range a running-mean chart shows: the first draws' means swing
// far and would flatten the rest, so the range is taken from the draws
// after the first twentieth (and always holds the final expectation and
// its interval). {0, 1} without points.
std::pair<double, double> runningMeanRange(const std::vector<RunningMean>& points);

// Paints the running mean of a backtest into `rect`: the 95% interval of
// chance as a shaded band, chance's mean as a dashed line, the strategy's
// running mean as a solid one, values on the left, the first and last
// dates below and a key on top.
void paintRunningMean(QPainter& painter, const QRectF& rect, const std::vector<RunningMean>& points,
                      const QPalette& palette);

// The running-mean chart of the backtest window.
class RunningMeanChart final : public QWidget {
    Q_OBJECT
public:
    explicit RunningMeanChart(QWidget* parent = nullptr);

    void setPoints(std::vector<RunningMean> points);
    const std::vector<RunningMean>& points() const { return m_points; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<RunningMean> m_points;
};
