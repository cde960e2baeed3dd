#pragma once

#include "core/analysis/barseries.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QWidget>

class QPaintDevice;
class QPainter;

struct ChartStyle {
    bool threeD = false;
    // False paints in greys, for monochrome printing.
    bool colour = true;
    // The paper and the ink: white and black for print, the window's Base
    // and Text on screen so that a dark desktop gets a dark chart.
    QColor paper = Qt::white;
    QColor ink = Qt::black;
};

// The smallest text a chart draws, in pixels: a small chart keeps labels
// that can be read.
constexpr double MinimumTextPixels = 10;

// Paints a bar chart into `rect`: the title on top, the value axis on the
// left, one bar per value with its label below (labels alternate on two rows
// when one row has no room). Text sizes follow the rectangle, so the same
// call serves the screen, an image and a printer page; `largestText`, when
// above 0, caps them (in the rectangle's units).
void paintBarChart(QPainter& painter, const QRectF& rect, const BarSeries& series, ChartStyle style,
                   double largestText = 0);

// Paints the chart as it looks at `design` size, scaled to fit `page` and
// centred on it.
void paintBarChartFitted(QPainter& painter, const QRectF& page, QSizeF design,
                         const BarSeries& series, ChartStyle style);

// The labels under the bars of a chart painted into `rect` on `device` (the
// screen when null): the box each label's text takes, and its font size.
struct BarLabels {
    QList<QRectF> boxes;
    int pixelSize = 0;
};
BarLabels barChartLabels(const QRectF& rect, const BarSeries& series, ChartStyle style,
                         double largestText = 0, const QPaintDevice* device = nullptr);

// The smallest chart of `series`, in either style, whose labels keep the
// full text size, with room for a few lines of bars. With `largestText`,
// text stops growing there as it does on the screen, so that more bars than
// sixty (a range to 99) find their width.
QSize barChartMinimumSize(const BarSeries& series, double largestText = 0);

// The bar colour of a style's front faces, for whoever needs to find bars.
QColor barColour(ChartStyle style);

// The chart control of the graph and hot/cold/due windows.
class BarChart final : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);

    void setSeries(const BarSeries& series);
    const BarSeries& series() const { return m_series; }
    void setChartStyle(ChartStyle style);
    ChartStyle chartStyle() const { return m_style; }

    // The chart alone, as it shows, at `size`.
    QImage render(QSize size) const;

    // Grows with its window; never smaller than its labels need.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The cap of its text sizes on screen, in pixels.
    double largestText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BarSeries m_series;
    ChartStyle m_style;
    mutable QSize m_minimum;
};
