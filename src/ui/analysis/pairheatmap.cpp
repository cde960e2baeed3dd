#include "ui/analysis/pairheatmap.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// The two ends of the ramp; the middle is the palette's own base colour.
const QColor Fewer(49, 130, 189);
const QColor More(222, 45, 38);
constexpr double FullAt = 3.0;

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Where the square of cells goes in `rect`, and the size of one cell.
struct Grid {
    QRectF cells;
    double cell = 0;
    double labelRoom = 0;
    double keyRoom = 0;
    int step = 1;
};

Grid gridOf(const QRectF& rect, const QFontMetricsF& metrics, int n)
{
    Grid g;
    g.labelRoom = metrics.horizontalAdvance(QStringLiteral("99")) + metrics.averageCharWidth();
    g.keyRoom = metrics.height() * 2.5;
    const double side =
        std::min(rect.width() - g.labelRoom, rect.height() - g.labelRoom - g.keyRoom);
    g.cell = n > 0 ? std::max(0.0, side) / n : 0;
    g.cells = QRectF(rect.left() + g.labelRoom, rect.top() + g.labelRoom, g.cell * n, g.cell * n);
    // Label every number that leaves room for its digits.
    for (const int step : {1, 2, 5, 10, 20}) {
        g.step = step;
        if (g.cell * step >= metrics.horizontalAdvance(QStringLiteral("99")) * 1.2)
            break;
    }
    return g;
}

} // namespace

QColor heatColour(double z, const QColor& base)
{
    const double t = std::clamp(z / FullAt, -1.0, 1.0);
    return t < 0 ? mix(base, Fewer, -t) : mix(base, More, t);
}

void paintPairHeatMap(QPainter& painter, const QRectF& rect, const PairTest& pairs,
                      const QPalette& palette)
{
    painter.save();
    painter.fillRect(rect, palette.color(QPalette::Base));
    painter.setPen(palette.color(QPalette::Text));
    const int n = pairs.range.size();
    if (!pairs.testable || n < 2 || pairs.matrix.size() != std::size_t(n) * std::size_t(n)) {
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("No pairs: one number a draw."));
        painter.restore();
        return;
    }
    const QFontMetricsF metrics(painter.font());
    const Grid g = gridOf(rect, metrics, n);
    const QColor base = palette.color(QPalette::Base);
    const QColor diagonal = palette.color(QPalette::Mid);
    painter.setPen(Qt::NoPen);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const QRectF cell(g.cells.left() + c * g.cell, g.cells.top() + r * g.cell, g.cell,
                              g.cell);
            if (r == c) {
                painter.fillRect(cell, diagonal);
                continue;
            }
            const int count = pairs.matrix[std::size_t(r) * std::size_t(n) + std::size_t(c)];
            const double z = pairs.sd > 0 ? (count - pairs.expected) / pairs.sd : 0.0;
            painter.fillRect(cell, heatColour(z, base));
        }
    }
    painter.setPen(palette.color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(g.cells);

    // The numbers along the top and the left.
    painter.setPen(palette.color(QPalette::Text));
    for (int i = 0; i < n; ++i) {
        const int number = pairs.range.low + i;
        if (number % g.step != 0)
            continue;
        const QString text = QString::number(number);
        const double centre = i * g.cell + g.cell / 2;
        painter.drawText(
            QRectF(g.cells.left() + centre - g.labelRoom, rect.top(), 2 * g.labelRoom, g.labelRoom),
            Qt::AlignHCenter | Qt::AlignBottom, text);
        painter.drawText(QRectF(rect.left(), g.cells.top() + centre - g.labelRoom,
                                g.labelRoom - metrics.averageCharWidth() / 2, 2 * g.labelRoom),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // The key: the ramp from fewer through chance to more.
    const double keyTop = g.cells.bottom() + metrics.height() * 0.5;
    const double keyWidth = std::max(
        g.cells.width(), metrics.horizontalAdvance(QStringLiteral("fewer  as chance gives  more")));
    const QRectF ramp(g.cells.left(), keyTop, keyWidth, metrics.height() * 0.6);
    QLinearGradient gradient(ramp.topLeft(), ramp.topRight());
    gradient.setColorAt(0, heatColour(-FullAt, base));
    gradient.setColorAt(0.5, base);
    gradient.setColorAt(1, heatColour(FullAt, base));
    painter.fillRect(ramp, gradient);
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawRect(ramp);
    painter.setPen(palette.color(QPalette::Text));
    const QRectF words(ramp.left(), ramp.bottom(), ramp.width(), metrics.height() * 1.4);
    painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("fewer"));
    painter.drawText(words, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("as chance gives"));
    painter.drawText(words, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("more"));
    painter.restore();
}

PairHeatMap::PairHeatMap(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
}

void PairHeatMap::setPairs(const PairTest& pairs)
{
    m_pairs = pairs;
    update();
}

std::pair<int, int> PairHeatMap::pairAt(QPoint pos) const
{
    const int n = m_pairs.range.size();
    if (!m_pairs.testable || n < 2)
        return {0, 0};
    const Grid g = gridOf(QRectF(rect()), QFontMetricsF(font()), n);
    if (g.cell <= 0 || !g.cells.contains(pos))
        return {0, 0};
    const int c = std::min(n - 1, int((pos.x() - g.cells.left()) / g.cell));
    const int r = std::min(n - 1, int((pos.y() - g.cells.top()) / g.cell));
    if (r == c)
        return {0, 0};
    return {m_pairs.range.low + std::min(r, c), m_pairs.range.low + std::max(r, c)};
}

QSize PairHeatMap::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    // Room for the key's words and a square that still shows its cells.
    const int side = metrics.horizontalAdvance(QStringLiteral("fewer  as chance gives  more")) +
                     metrics.horizontalAdvance(QStringLiteral("999"));
    return {side, side + metrics.height() * 3};
}

QSize PairHeatMap::sizeHint() const
{
    return minimumSizeHint() * 3 / 2;
}

bool PairHeatMap::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto [a, b] = pairAt(help->pos());
        if (a == 0) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("%1 and %2: drawn together %3 times; chance gives "
                                              "%4")
                                   .arg(a)
                                   .arg(b)
                                   .arg(m_pairs.count(a, b))
                                   .arg(QString::number(m_pairs.expected, 'f', 1)),
                               this);
        }
        return true;
    }
    return QWidget::event(event);
}

void PairHeatMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPairHeatMap(painter, QRectF(rect()), m_pairs, palette());
}
