/*
 * Draws a bar chart, flat or with a 3-D look, through any QPainter: on a widget, into an image or
 * scaled onto a page. One layout function turns a rectangle, a series and a style into fonts and
 * positions; the painting, the label boxes and the search for a minimum size all go through it, so
 * they agree on where things stand. The widget holds a series, a style and a cached minimum size
 * and leaves the drawing to the free functions. A new series drops the cached size, which is
 * worked out again when next asked for.
 */
#include "ui/analysis/barchart.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

QFont chartFont(double pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points, so that text keeps its proportion to the rectangle whatever the device's
    // resolution. Qt refuses a pixel size of zero or less, hence the floor of 1.
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// The smallest of 1, 2, 5 times a power of ten that is at least `raw`.
int niceStep(double raw)
{
    // Also keeps zero away from log10 below, as when every value is zero.
    if (raw <= 1)
        return 1;
    // For 37.5 the magnitude is 10; 10 and 20 are too small, so the step is 50. For 7 it is 1, and
    // only the factor 10 reaches far enough.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= raw)
            return int(std::lround(m * magnitude));
    return int(std::lround(10 * magnitude));
}

// Filled by position in shadesOf, so a member added or moved here must be matched in both of its
// return lists.
struct Shades {
    QColor front, top, side, outline, wall, floor, grid, text;
};

// `towards` of the way from the paper to the ink.
QColor blend(const QColor& paper, const QColor& ink, double towards)
{
    // At 0 this gives the paper, at 1 the ink: from 255 to 0 at 0.25 it is 191. Any transparency
    // is dropped.
    const auto mix = [towards](double a, double b) {
        return int(std::lround(a + (b - a) * towards));
    };
    return QColor(mix(paper.red(), ink.red()), mix(paper.green(), ink.green()),
                  mix(paper.blue(), ink.blue()));
}

Shades shadesOf(ChartStyle style)
{
    const QColor front = barColour(style);
    const QColor& paper = style.paper;
    const QColor& ink = style.ink;
    if (style.colour) {
        // The walls take a touch of the bars' blue, on any paper.
        const QColor tint = blend(paper, front, 0.08);
        // The floor is mixed from the tinted wall, not from the bare paper, so it stays a step
        // closer to the ink than the wall.
        return {front, front.lighter(145),     front.darker(150),       front.darker(220),
                tint,  blend(tint, ink, 0.10), blend(paper, ink, 0.25), ink};
    }
    return {front,
            QColor(205, 205, 205),
            QColor(105, 105, 105),
            QColor(40, 40, 40),
            blend(paper, ink, 0.05),
            blend(paper, ink, 0.13),
            blend(paper, ink, 0.25),
            ink};
}

// Used both to measure the title and to draw it; with different flags the wrapped height would not
// match what is drawn.
constexpr int TitleFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// Where everything of a chart goes in its rectangle.
struct ChartGeometry {
    double unit = 0;
    double margin = 0;
    double tick = 0;
    double lineHeight = 0;
    QFont textFont;
    QFont titleFont;
    QFont labelFont;
    QRectF titleBox;
    int count = 0;
    int step = 1;
    // A multiple of step and at least one step, so yOf never divides by zero and the grid ends on
    // the top line.
    int axisMax = 1;
    // 1 or 2. With two rows, every second label hangs one line lower.
    int labelRows = 1;
    double plotLeft = 0;
    double plotRight = 0;
    double plotTop = 0;
    double plotBottom = 0;
    // The width given to one bar together with its gap.
    double slot = 0;
    // How far the back of the 3-D box lies to the right of its front and, with dy negative, above
    // it. Both are zero in the flat style.
    double dx = 0;
    double dy = 0;
    double barWidth = 0;
    bool showValues = false;
    // False when the title needs more lines than its box holds.
    bool titleFits = true;
    // False when the rectangle leaves no room for the bars.
    bool drawable = false;

    // Zero lands on plotBottom and axisMax on plotTop. With an axis to 100 between 220 and 20, a
    // value of 25 gives 170.
    double yOf(double v) const { return plotBottom - v / axisMax * (plotBottom - plotTop); }
    // Centres the front and its side face together. A slot of 40 with dx 6 and a bar of 22.44
    // leaves 5.78 free on each side.
    double barLeft(int k) const { return plotLeft + k * slot + (slot - barWidth - dx) / 2; }
};

// The order matters: the title fixes the top, the height left gives the ticks, the widest axis
// figure gives the left edge, then come the slots, the label rows and last the bottom of the plot.
// Without a device, Qt's default font metrics are used.
ChartGeometry layOut(const QRectF& rect, const BarSeries& series, ChartStyle style,
                     double largestText, const QPaintDevice* device)
{
    ChartGeometry g;
    // One text unit for every measure, from the rectangle: the screen, an
    // image and a scaled printer page all get the same proportions. Small
    // charts keep text that can still be read.
    g.unit = std::max(MinimumTextPixels, std::min(rect.width(), rect.height() * 1.5) / 52.0);
    // Zero or less means no cap. A cap under the readable minimum is raised to it, so the unit
    // never falls below MinimumTextPixels.
    if (largestText > 0)
        g.unit = std::min(g.unit, std::max(largestText, MinimumTextPixels));
    const double unit = g.unit;
    g.margin = unit * 0.6;
    g.tick = unit * 0.35;
    g.textFont = chartFont(unit);
    g.titleFont = chartFont(unit * 1.15, true);

    double top = rect.top() + g.margin;
    if (!series.title.isEmpty()) {
        g.titleBox =
            QRectF(rect.left() + g.margin, top, rect.width() - 2 * g.margin, rect.height() / 4);
        const QFontMetricsF titleMetrics =
            device ? QFontMetricsF(g.titleFont, device) : QFontMetricsF(g.titleFont);
        const QRectF used = titleMetrics.boundingRect(g.titleBox, TitleFlags, series.title);
        g.titleFits = used.height() <= g.titleBox.height();
        // A title too tall for its quarter of the height takes no more than that quarter from the
        // plot; titleFits reports it.
        top += std::min(used.height(), g.titleBox.height()) + g.margin;
    }

    const QFontMetricsF fm = device ? QFontMetricsF(g.textFont, device) : QFontMetricsF(g.textFont);
    g.lineHeight = fm.height();
    g.count = int(series.values.size());
    const int count = g.count;
    const int maxValue =
        count ? std::max(0, *std::max_element(series.values.begin(), series.values.end())) : 0;

    // The value axis: a tick every two lines of text or more.
    const double roughHeight = rect.bottom() - g.margin - 2 * g.lineHeight - top;
    // Rough, since two label rows are assumed before their number is known. A height of 340 with
    // lines of 15 allows 10 ticks; a largest value of 87 then gives a step of 10 and an axis up to
    // 90.
    const int ticks = std::max(1, int(roughHeight / (g.lineHeight * 2.2)));
    g.step = niceStep(double(maxValue) / ticks);
    g.axisMax = std::max(g.step, (maxValue + g.step - 1) / g.step * g.step);
    const double axisWidth = fm.horizontalAdvance(QString::number(g.axisMax)) + g.tick + unit * 0.4;

    g.plotLeft = rect.left() + g.margin + axisWidth;
    // The depth is a share of the slot, yet the slot shrinks by the depth, so a first slot is
    // worked out without it. std::clamp needs its lower limit not above the upper one, which asks
    // for a MinimumTextPixels of at least 1.25.
    const double roughSlot = (rect.right() - g.margin - g.plotLeft) / std::max(1, count);
    const double depth = style.threeD ? std::clamp(roughSlot * 0.3, 1.5, unit * 1.2) : 0.0;
    g.dx = depth;
    g.dy = -depth * 0.75;
    g.plotRight = rect.right() - g.margin - g.dx;
    g.slot = (g.plotRight - g.plotLeft) / std::max(1, count);

    double labelWidth = 0;
    for (const QString& label : series.labels)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(label));
    // One row if the widest label fits its slot with a small gap. Otherwise the labels are
    // staggered, which gives each the width of two slots.
    g.labelRows = labelWidth + unit * 0.3 <= g.slot ? 1 : 2;
    g.labelFont = g.textFont;
    // Still too wide for two slots: shrink the font in proportion. With a unit of 10, slots of 12
    // and a widest label of 42, the size becomes 10 * 21 / 42 = 5.
    if (g.labelRows == 2 && labelWidth > 0 && labelWidth + unit * 0.3 > 2 * g.slot)
        g.labelFont = chartFont(unit * (2 * g.slot - unit * 0.3) / labelWidth);

    double valueWidth = 0;
    for (int v : series.values)
        valueWidth = std::max(valueWidth, fm.horizontalAdvance(QString::number(v)));
    // All figures or none: a single one too wide for its slot hides the whole set.
    g.showValues = count > 0 && valueWidth <= g.slot * 0.95;

    g.plotBottom = rect.bottom() - g.margin - g.labelRows * g.lineHeight - g.tick;
    // dy is negative or zero, so this moves the front down to leave room for the raised back edge.
    // Half a line is kept even without figures, as the top axis figure rises that far above its
    // tick.
    g.plotTop = top - g.dy + (g.showValues ? g.lineHeight : g.lineHeight * 0.5);
    g.drawable = g.plotBottom - g.plotTop >= unit;
    // In 3-D the box's side takes part of the gap; the rest keeps the
    // boxes apart.
    g.barWidth = (g.slot - g.dx) * (count > 30 ? 0.72 : 0.66);
    return g;
}

} // namespace

QColor barColour(ChartStyle style)
{
    return style.colour ? QColor(35, 105, 205) : QColor(150, 150, 150);
}

void paintBarChart(QPainter& painter, const QRectF& rect, const BarSeries& series, ChartStyle style,
                   double largestText)
{
    // Clip, hints, pens and fonts all change below, so each way out must restore the painter, the
    // early return included.
    painter.save();
    painter.setClipRect(rect);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(rect, style.paper);
    const Shades shades = shadesOf(style);
    // Measured with the painter's own device, so that the text drawn takes the room the layout
    // gave it.
    const ChartGeometry g = layOut(rect, series, style, largestText, painter.device());
    const double unit = g.unit;

    if (!series.title.isEmpty()) {
        painter.setFont(g.titleFont);
        painter.setPen(shades.text);
        painter.drawText(g.titleBox, TitleFlags, series.title);
    }
    if (!g.drawable) {
        painter.restore();
        return;
    }
    painter.setFont(g.textFont);
    const double plotLeft = g.plotLeft;
    const double plotRight = g.plotRight;
    const double plotBottom = g.plotBottom;
    const double dx = g.dx;
    const double dy = g.dy;
    const double tick = g.tick;
    const double lineHeight = g.lineHeight;
    const double slot = g.slot;
    const auto yOf = [&g](double v) {
        return g.yOf(v);
    };

    const QPen gridPen(shades.grid, unit / 14);
    const QPen axisPen(shades.text, unit / 12);
    // Painted from back to front: walls and floor, then grid and axes, then the bars, each
    // covering what lies behind it.
    if (style.threeD) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(shades.wall);
        painter.drawRect(QRectF(QPointF(plotLeft + dx, yOf(g.axisMax) + dy),
                                QPointF(plotRight + dx, plotBottom + dy)));
        painter.setBrush(shades.floor);
        painter.drawPolygon(QPolygonF({{plotLeft, plotBottom},
                                       {plotRight, plotBottom},
                                       {plotRight + dx, plotBottom + dy},
                                       {plotLeft + dx, plotBottom + dy}}));
        painter.setBrush(shades.floor.lighter(106));
        painter.drawPolygon(QPolygonF({{plotLeft, yOf(g.axisMax)},
                                       {plotLeft + dx, yOf(g.axisMax) + dy},
                                       {plotLeft + dx, plotBottom + dy},
                                       {plotLeft, plotBottom}}));
    }
    // In 3-D each line climbs the left wall and crosses the back one. The flat style leaves out
    // the line at zero, where the axis is drawn.
    for (int v = 0; v <= g.axisMax; v += g.step) {
        const double y = yOf(v);
        painter.setPen(gridPen);
        if (style.threeD) {
            painter.drawLine(QPointF(plotLeft, y), QPointF(plotLeft + dx, y + dy));
            painter.drawLine(QPointF(plotLeft + dx, y + dy), QPointF(plotRight + dx, y + dy));
        } else if (v > 0) {
            painter.drawLine(QPointF(plotLeft, y), QPointF(plotRight, y));
        }
        painter.setPen(axisPen);
        painter.drawLine(QPointF(plotLeft - tick, y), QPointF(plotLeft, y));
        const QRectF box(rect.left(), y - lineHeight / 2,
                         plotLeft - tick - unit * 0.2 - rect.left(), lineHeight);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    painter.setPen(axisPen);
    painter.drawLine(QPointF(plotLeft, yOf(g.axisMax)), QPointF(plotLeft, plotBottom));
    painter.drawLine(QPointF(plotLeft, plotBottom), QPointF(plotRight + dx, plotBottom));

    const double barWidth = g.barWidth;
    // On narrow bars the outline thins to an eighth of their width, so that it does not swallow
    // the fill.
    const QPen outline(shades.outline, std::min(unit / 14, barWidth / 8));
    for (int k = 0; k < g.count; ++k) {
        // A negative value counts as zero, as in the layout's search for the largest.
        const int value = std::max(0, series.values.at(k));
        const double x = g.barLeft(k);
        const double y = yOf(value);
        // Zero gets no box, but still its tick, label and figure.
        if (value > 0) {
            painter.setPen(outline);
            painter.setBrush(shades.front);
            painter.drawRect(QRectF(x, y, barWidth, plotBottom - y));
            if (style.threeD) {
                painter.setBrush(shades.top);
                painter.drawPolygon(QPolygonF(
                    {{x, y}, {x + dx, y + dy}, {x + barWidth + dx, y + dy}, {x + barWidth, y}}));
                painter.setBrush(shades.side);
                painter.drawPolygon(QPolygonF({{x + barWidth, y},
                                               {x + barWidth + dx, y + dy},
                                               {x + barWidth + dx, plotBottom + dy},
                                               {x + barWidth, plotBottom}}));
            }
        }
        const double centre = x + barWidth / 2;
        // A slot without a label holds no number: no figure either.
        const bool labelled = k < series.labels.size() && !series.labels.at(k).isEmpty();
        if (g.showValues && labelled) {
            painter.setPen(shades.text);
            painter.setFont(g.textFont);
            // Stands above the raised back edge and is shifted by half the depth, so that it is
            // centred over the box as a whole.
            const QRectF box(centre + dx / 2 - slot / 2, y + dy - lineHeight, slot, lineHeight);
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, QString::number(value));
        }
        const int row = g.labelRows == 2 ? k % 2 : 0;
        painter.setPen(QPen(shades.text, unit / 14));
        // For the lower row the tick runs on past the upper labels, down to the label it belongs
        // to.
        painter.drawLine(QPointF(centre, plotBottom),
                         QPointF(centre, plotBottom + tick + row * lineHeight * 0.9));
        if (k < series.labels.size()) {
            painter.setFont(g.labelFont);
            // Two slots wide, matching the width the layout allows a staggered label.
            const QRectF box(centre - slot, plotBottom + tick + row * lineHeight, 2 * slot,
                             lineHeight);
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, series.labels.at(k));
        }
    }
    painter.restore();
}

BarLabels barChartLabels(const QRectF& rect, const BarSeries& series, ChartStyle style,
                         double largestText, const QPaintDevice* device)
{
    // Must follow the label positions in paintBarChart; a change to the rows there belongs here
    // too. The boxes hug the text rather than span two slots, so overlaps can be measured.
    const ChartGeometry g = layOut(rect, series, style, largestText, device);
    BarLabels out;
    if (!g.drawable)
        return out;
    out.pixelSize = g.labelFont.pixelSize();
    const QFontMetricsF fm =
        device ? QFontMetricsF(g.labelFont, device) : QFontMetricsF(g.labelFont);
    // Labels may be fewer than the values, and labels beyond the last value are not drawn, so the
    // shorter list decides.
    for (int k = 0; k < std::min(g.count, int(series.labels.size())); ++k) {
        const double centre = g.barLeft(k) + g.barWidth / 2;
        const int row = g.labelRows == 2 ? k % 2 : 0;
        const double width = fm.horizontalAdvance(series.labels.at(k));
        out.boxes.append(QRectF(centre - width / 2, g.plotBottom + g.tick + row * g.lineHeight,
                                width, fm.height()));
    }
    return out;
}

QSize barChartMinimumSize(const BarSeries& series, double largestText)
{
    // Wide enough that the labels keep the full text size and the bars stay
    // bars, and tall enough for the whole title and a few lines of bars; in
    // both styles, so that switching does not resize the window.
    const auto smallest = [&series](auto fits) {
        // A binary search, right only if every size above a fitting one fits too. When nothing
        // below the upper limit fits, that limit comes back untested.
        int low = 20;
        int high = 4000;
        while (low < high) {
            const int mid = (low + high) / 2;
            if (fits(mid))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    int width = 0;
    for (bool threeD : {false, true}) {
        // The height of 10000 is large enough that only the width and the cap on the text decide
        // the unit.
        width = std::max(width, smallest([&](int w) {
                             const ChartGeometry g = layOut(QRectF(0, 0, w, 10000), series,
                                                            {threeD, true}, largestText, nullptr);
                             return g.labelFont.pixelSize() >= g.textFont.pixelSize() &&
                                    g.barWidth >= g.unit * 0.4;
                         }));
    }
    int height = 0;
    for (bool threeD : {false, true}) {
        // Uses the width found above, since the wrapping of the title depends on it.
        height = std::max(height, smallest([&](int h) {
                              const ChartGeometry g = layOut(QRectF(0, 0, width, h), series,
                                                             {threeD, true}, largestText, nullptr);
                              return g.titleFits && g.drawable &&
                                     g.plotBottom - g.plotTop >= 5 * g.lineHeight;
                          }));
    }
    return {width, height};
}

void paintBarChartFitted(QPainter& painter, const QRectF& page, QSizeF design,
                         const BarSeries& series, ChartStyle style)
{
    // An empty design would mean a division by zero in the scale.
    if (design.isEmpty() || page.isEmpty())
        return;
    // The smaller ratio keeps the proportions. A design of 800 by 400 on a page of 1000 by 1000 is
    // scaled by 1.25 and left with 250 above and below.
    const double scale = std::min(page.width() / design.width(), page.height() / design.height());
    painter.save();
    // Moved before scaling, because the offset is in the page's units, not the design's.
    painter.translate(page.left() + (page.width() - design.width() * scale) / 2,
                      page.top() + (page.height() - design.height() * scale) / 2);
    painter.scale(scale, scale);
    paintBarChart(painter, QRectF(QPointF(0, 0), design), series, style);
    painter.restore();
}

BarChart::BarChart(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the widget before a paint, so paintEvent must cover it all; the paper
    // fill in paintBarChart does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Paints every pixel itself; marked so that layout checks see it.
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BarChart::setSeries(const BarSeries& series)
{
    if (series == m_series)
        return;
    m_series = series;
    // The axis and the labels decide the room the chart needs.
    m_minimum = QSize();
    updateGeometry();
    update();
}

void BarChart::setChartStyle(ChartStyle style)
{
    // No updateGeometry here: the minimum size is taken over both styles.
    m_style = style;
    update();
}

QSize BarChart::minimumSizeHint() const
{
    if (!m_minimum.isValid())
        m_minimum = barChartMinimumSize(m_series, largestText());
    return m_minimum;
}

// QFontInfo gives pixels even for a font set in points, where QFont::pixelSize() returns -1.
double BarChart::largestText() const
{
    // A little above the desktop's text: a large chart gives its room to
    // the bars, not to ever larger figures.
    return QFontInfo(font()).pixelSize() * 1.25;
}

QSize BarChart::sizeHint() const
{
    return minimumSizeHint();
}

QImage BarChart::render(QSize size) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Takes paper and ink from the stored style, not from the palette as on screen, so an image
    // does not follow the desktop's colours.
    paintBarChart(painter, QRectF(image.rect()), m_series, m_style, largestText());
    return image;
}

void BarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A copy, so that the palette's colours are read afresh at each paint and the stored style
    // keeps its own.
    ChartStyle style = m_style;
    style.paper = palette().color(QPalette::Base);
    style.ink = palette().color(QPalette::Text);
    paintBarChart(painter, QRectF(rect()), m_series, style, largestText());
}
