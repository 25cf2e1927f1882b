/*
 * Turns the entries' first values into a smoothed curve and paints it with a fading fill, guides
 * and icons. Each drawing starts with computePoints(), which leaves the points and their entry
 * indexes in members; controlPoints() and the painting code then read that state, so the points
 * must be current before either runs. The clip set during drawing shapes the gradient, whose own
 * rectangle is far larger than the chart. Icons are painted before that clip, while the guides and
 * the curve come after it.
 */
#include "themes/ThemePreviewPlot.h"

#include "charts/UIChart.h"
#include "components/Tinting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

ThemePreviewPlot::ThemePreviewPlot(QList<Entry> data, int id, QSizeF size, QObject *parent)
    : Plot(parent)
    , m_data(std::move(data))
    , m_id(id)
    , m_initialFrame(QPointF(0, 0), size)
    , m_xValuesDistance(size.width() * 0.25 + 5)
{
    // A construction width of 100 gives a spacing of 100 * 0.25 + 5 = 30, so eight entries span 7
    // * 30 = 210.
    m_plotWidth = m_xValuesDistance * qreal(m_data.size() - 1);
}

void ThemePreviewPlot::computePoints(const QRectF &rect)
{
    m_points.clear();
    m_pointEntries.clear();
    // From here on plotFrameRect() returns the computed frame instead of the construction size,
    // even when no entry yields a point.
    m_drawn = true;
    const qreal height = rect.height();
    m_plotFrameRect = QRectF(rect.x(), rect.y(), m_xValuesDistance * qreal(m_data.size() - 1), height);

    QList<std::pair<qsizetype, double>> values;
    for (qsizetype i = 0; i < m_data.size(); ++i) {
        const QList<double> &y = m_data[i].yValues;
        // The index is kept with the value so that a skipped entry leaves a gap in x instead of
        // shifting later points. A NaN let through here would spoil the range and the coordinates.
        if (!y.isEmpty() && std::isfinite(y.constFirst()))
            values.append({i, y.constFirst()});
    }

    double low = 0;
    double high = 0;
    if (!values.isEmpty()) {
        low = high = values.constFirst().second;
        for (const auto &[index, value] : values) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    if (values.isEmpty() && low == 0)
        low = -1;
    // Equal values would make the range zero and the division below invalid. With 12 throughout,
    // low becomes 11, the bound below becomes 6, and each point lands at the top.
    if (high == low)
        low = high - 1;
    // A spread under 5 gets 5 more units below it, so small differences do not fill the full
    // height: 12 to 14 is scaled from 7, while 9 to 18 is scaled from 9.
    const double lowerBound = std::abs(high - low) < 5 ? low - 5 : low;

    const qreal strip = m_xInfoSize.height();
    for (const auto &[index, value] : values) {
        const qreal x = qreal(index) * m_xValuesDistance;
        // The highest value maps to y = 0 and the lower bound to the top of the icon strip. With
        // height 100, strip 15 and a range of 9 to 18, 18 gives 0, 9 gives 85 and 12 gives about
        // 56.7.
        const qreal y = height - ((value - lowerBound) / (high - lowerBound) * (height - strip) + strip);
        if (value == lowerBound)
            m_minY = height - y;
        else if (value == high)
            m_maxY = height - y;
        m_points.append({x, y});
        m_pointEntries.append(index);
    }
}

QList<ThemePreviewPlot::CurvedSegment> ThemePreviewPlot::controlPoints() const
{
    const QList<QPointF> &p = m_points;
    const qsizetype n = p.size();
    QList<CurvedSegment> segments;
    if (n < 2)
        return segments;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // The first handles lie on the straight line between neighbours, 30% in from each end.
        const QPointF d = (p[i + 1] - p[i]) * 0.3;
        segments.append({p[i] + d, p[i + 1] - d});
    }
    if (n > 2) {
        for (qsizetype j = 0; j + 2 < n; ++j) {
            // Both handles are read before either is written. The new pair is mirrored about the
            // shared point, so the curve passes it without a kink: for (0,0), (10,10), (20,0) the
            // handles (7,7) and (13,7) become (7,10) and (13,10), a level tangent at the peak.
            const QPointF a = segments[j].point2;
            const QPointF b = segments[j + 1].point1;
            segments[j].point2 = (a + 2 * p[j + 1] - b) * 0.5;
            segments[j + 1].point1 = (b + 2 * p[j + 1] - a) * 0.5;
        }
    }
    return segments;
}

void ThemePreviewPlot::drawGradient(QPainter &painter, const QRectF &rect, const QColor &accent) const
{
    const qreal end = rect.height() - m_xInfoSize.height();
    // A frame no taller than the strip leaves no room for the fade; the negated test also rejects
    // NaN.
    if (!(end > 0))
        return;
    QColor top = accent;
    top.setAlphaF(0.3);
    QColor bottom = accent;
    bottom.setAlphaF(0);
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, end));
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    gradient.setSpread(QGradient::PadSpread);
    painter.fillRect(QRectF(-1e4, -1e4, 2e4, 2e4), gradient);
}

void ThemePreviewPlot::draw(UIChart &chart, QPainter &painter, const QRectF &)
{
    // The points are computed for the chart's own frame.
    draw(painter, QRectF(0, 0, chart.width(), chart.height()),
         {chart.primaryColor(), chart.primaryAccentColor(), tintIcons});
}

void ThemePreviewPlot::draw(QPainter &painter, const QRectF &frame, const Colors &colors)
{
    computePoints(frame);
    // Returning before save() keeps the painter's save and restore calls paired.
    if (m_points.isEmpty())
        return;
    const qreal height = frame.height();
    const qreal strip = m_xInfoSize.height();
    const qsizetype n = m_points.size();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Guides and icons under the inner points; the icons are drawn before the clip is set.
    QPainterPath guides;
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const QPointF point = m_points[i];
        guides.moveTo(point.x(), height - strip);
        guides.lineTo(point);
        // Point and entry indexes differ once an entry has been skipped, so the icon is found
        // through m_pointEntries.
        const Entry &entry = m_data[m_pointEntries[i]];
        if (entry.icons && !entry.icons->isEmpty() && !entry.icons->constFirst().isNull()) {
            const QImage &icon = entry.icons->constFirst();
            const QRectF target(point.x() - strip * 0.5, height - strip, strip, strip);
            painter.drawImage(target, colors.tintIcons ? tinted(icon, colors.primary) : icon);
        }
    }

    QPainterPath curve;
    curve.moveTo(m_points[0]);
    const QList<CurvedSegment> segments = controlPoints();
    for (qsizetype i = 1; i < n; ++i)
        curve.cubicTo(segments[i - 1].point1, segments[i - 1].point2, m_points[i]);

    // The fill region reaches 6 points below the top of the icon strip; it also clips the guides
    // and the curve stroke drawn after it.
    QPainterPath region = curve;
    region.lineTo(m_plotFrameRect.width(), height - strip + 8 + 1);
    region.lineTo(0, height - strip + 8 + 1);
    region.lineTo(m_points[0]);
    painter.setClipPath(region, Qt::IntersectClip);

    drawGradient(painter, frame, colors.accent);

    QColor guideColor = colors.accent;
    guideColor.setAlphaF(0.25);
    painter.strokePath(guides, QPen(guideColor, 0.7));
    // The clip edge runs along the middle of this stroke, so the half above the curve is cut off.
    painter.strokePath(curve, QPen(colors.accent, m_lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.restore();
}
