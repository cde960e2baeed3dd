/*
 * Draws a backtest's running mean against the band and mean expected by chance, and wraps that
 * drawing in a widget. runningMeanRange() picks the value axis, paintRunningMean() maps points to
 * pixels with it, and the widget holds the points and passes them on with its palette. Painting
 * goes from back to front: band, chance line, strategy line, then axes and key. All spacing is in
 * units of the font height, so the chart scales with the font.
 */
#include "ui/analysis/runningmeanchart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Used only to measure the key for minimumSizeHint(). The words drawn are spelled out again in
// paintRunningMean(), so change both together.
const QString KeyText = QStringLiteral("running mean   chance   95% of chance");

QString valueText(double v)
{
    return QString::number(v, 'f', 3);
}

} // namespace

std::pair<double, double> runningMeanRange(const std::vector<RunningMean>& points)
{
    if (points.empty())
        return {0, 1};
    // With 1000 points the scan starts at index 50; with fewer than 20 it starts at 0 and takes in
    // every point.
    const std::size_t from = std::min(points.size() - 1, points.size() / 20);
    double low = points.back().low;
    double high = points.back().high;
    for (std::size_t i = from; i < points.size(); ++i) {
        const RunningMean& p = points[i];
        low = std::min({low, p.mean, p.low, p.expected});
        high = std::max({high, p.mean, p.high, p.expected});
    }
    // Adds 8% of the span at each end, and at least 0.001, so that a flat series still gets a
    // range with some height; the painter divides by it. A span of 0.5 to 1.0 becomes 0.46 to
    // 1.04. The lower end is not let below zero.
    const double pad = std::max((high - low) * 0.08, 1e-3);
    return {std::max(0.0, low - pad), high + pad};
}

void paintRunningMean(QPainter& painter, const QRectF& rect, const std::vector<RunningMean>& points,
                      const QPalette& palette)
{
    // Each return below restores the painter first, so the caller gets it back with its own pen
    // and hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, palette.color(QPalette::Base));
    const QColor text = palette.color(QPalette::Text);
    const QColor line = palette.color(QPalette::Highlight);
    painter.setPen(text);
    if (points.empty()) {
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Run a strategy to see its mean."));
        painter.restore();
        return;
    }
    const QFontMetricsF metrics(painter.font());
    const double h = metrics.height();
    const double left = metrics.horizontalAdvance(QStringLiteral("0.0000"));
    // Leaves 1.8 line heights above for the key and 1.6 below for the dates, with room for the
    // values on the left and one line height free on the right.
    const QRectF plot(rect.left() + left, rect.top() + h * 1.8, rect.width() - left - h,
                      rect.height() - h * 3.4);
    if (plot.width() <= 2 || plot.height() <= 2) {
        painter.restore();
        return;
    }
    const auto [low, high] = runningMeanRange(points);
    const std::size_t n = points.size();
    const auto x = [&](std::size_t i) {
        // A single point sits in the middle, as n - 1 would be a division by zero.
        return n == 1 ? plot.center().x() : plot.left() + plot.width() * double(i) / double(n - 1);
    };
    const auto y = [&](double v) {
        // Pixels count downwards, so the low value lands on the bottom edge and the high one on
        // the top.
        return plot.bottom() - plot.height() * (v - low) / (high - low);
    };

    // The band of chance, then its mean, then the strategy's.
    QPainterPath band;
    // The outline runs left to right along the upper limits and back along the lower ones, which
    // makes one closed shape to fill.
    band.moveTo(x(0), y(points[0].high));
    for (std::size_t i = 1; i < n; ++i)
        band.lineTo(x(i), y(points[i].high));
    // The test comes before the decrement, so the unsigned index runs from n - 1 down to 0 and
    // stops without wrapping.
    for (std::size_t i = n; i-- > 0;)
        band.lineTo(x(i), y(points[i].low));
    band.closeSubpath();
    QColor bandColour = palette.color(QPalette::Mid);
    bandColour.setAlphaF(0.35f);
    // Early points left out of the range can lie far above or below it. The clip keeps their lines
    // off the labels, and the matching restore() lifts it before the axes are drawn.
    painter.save();
    painter.setClipRect(plot);
    painter.fillPath(band, bandColour);
    QPolygonF chance;
    QPolygonF mean;
    for (std::size_t i = 0; i < n; ++i) {
        chance << QPointF(x(i), y(points[i].expected));
        mean << QPointF(x(i), y(points[i].mean));
    }
    painter.setPen(QPen(text, 1, Qt::DashLine));
    painter.drawPolyline(chance);
    painter.setPen(QPen(line, 2));
    painter.drawPolyline(mean);
    painter.restore();

    // The axes and their values.
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawRect(plot);
    painter.setPen(text);
    constexpr int Ticks = 4;
    for (int t = 0; t <= Ticks; ++t) {
        // Five values from low to high, both ends included: a range of 0 to 2 is labelled 0, 0.5,
        // 1, 1.5 and 2.
        const double v = low + (high - low) * t / Ticks;
        painter.drawText(QRectF(rect.left(), y(v) - h / 2, left - h / 4, h),
                         Qt::AlignRight | Qt::AlignVCenter, valueText(v));
    }
    const QRectF dates(plot.left(), plot.bottom() + h * 0.2, plot.width(), h * 1.2);
    painter.drawText(dates, Qt::AlignLeft | Qt::AlignTop,
                     points.front().date.toString(Qt::ISODate));
    painter.drawText(dates, Qt::AlignRight | Qt::AlignTop,
                     points.back().date.toString(Qt::ISODate));

    // The key: a stroke of each line before its words.
    double kx = plot.left();
    const double ky = rect.top() + h * 0.8;
    // Each call moves kx on past its own entry, so the order of the calls is the order of the key
    // from left to right.
    const auto key = [&](const QString& words, const QPen& pen, bool fill) {
        if (fill)
            painter.fillRect(QRectF(kx, ky - h * 0.3, h * 1.5, h * 0.6), bandColour);
        else {
            painter.setPen(pen);
            painter.drawLine(QPointF(kx, ky), QPointF(kx + h * 1.5, ky));
        }
        kx += h * 1.8;
        painter.setPen(text);
        // Text drawn at a point stands on its baseline; going down half the ascent centres it on
        // the stroke.
        painter.drawText(QPointF(kx, ky + metrics.ascent() / 2 - 1), words);
        kx += metrics.horizontalAdvance(words) + h;
    };
    key(QStringLiteral("running mean"), QPen(line, 2), false);
    key(QStringLiteral("chance"), QPen(text, 1, Qt::DashLine), false);
    key(QStringLiteral("95% of chance"), {}, true);
    painter.restore();
}

RunningMeanChart::RunningMeanChart(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RunningMeanChart::setPoints(std::vector<RunningMean> points)
{
    m_points = std::move(points);
    update();
}

QSize RunningMeanChart::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    const int h = metrics.height();
    // Besides its words each of the three key entries takes 1.8 line heights before them and one
    // after, 8.4 in all, which the ten line heights cover.
    return {metrics.horizontalAdvance(KeyText) + h * 10, h * 10};
}

QSize RunningMeanChart::sizeHint() const
{
    return minimumSizeHint() * 3 / 2;
}

void RunningMeanChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRunningMean(painter, QRectF(rect()), m_points, palette());
}
