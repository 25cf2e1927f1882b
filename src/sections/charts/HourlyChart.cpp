#include "HourlyChart.h"

#include "ChartFonts.h"
#include "FrameClock.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QStaticText>
#include <QQuickWindow>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>

#include <cmath>

using namespace HourlyChartGeometry;

namespace {

// A software-rendered tile is one image; keep each under the texture limit of every backend.
constexpr double maxTileDevicePixels = 4096;
constexpr double preferredTileWidth = 1024;
// How far a point's drawing reaches to either side of it: its labels, icon and marker.
constexpr double pointReach = 60;

class HourlyChartTile final : public QQuickPaintedItem
{
public:
    HourlyChartTile(HourlyChart *chart, QQuickItem *layerItem, HourlyChart::Layer layer)
        : QQuickPaintedItem(layerItem)
        , m_chart(chart)
        , m_layer(layer)
    {
        setAntialiasing(true);
    }

    HourlyChart::Layer layer() const { return m_layer; }
    /** Only the plot's tiles are used while the chart shows every layer in them. */
    bool inUse() const { return m_layer == HourlyChart::Layer::plot || m_chart->isLayered(); }

    void paint(QPainter *painter) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::TextAntialiasing);
        painter->translate(-x(), -y());
        // The painter arrives clipped to the part asked for (see repaint()).
        m_chart->paintLayer(*painter, QRectF(x(), y(), width(), height()), m_layer);
    }

    /** The drawing of all of it is out of date. */
    void invalidate() { m_validFrom = m_validTo = 0; }
    bool isStale() const { return inUse() && (m_validFrom > 0 || m_validTo < width()); }

    /**
     * Brings the part [from, to) (own x) up to date and keeps it so. A part that joins the one
     * already up to date extends it; otherwise the new part replaces it.
     */
    void repaint(double from, double to)
    {
        if (!inUse())
            return;
        from = std::max(0.0, std::floor(from));
        to = std::min(width(), std::ceil(to));
        if (to <= from || (from >= m_validFrom && to <= m_validTo))
            return;
        const bool joins = m_validTo > m_validFrom && from <= m_validTo && to >= m_validFrom;
        if (!joins) {
            m_validFrom = from;
            m_validTo = to;
            updatePart(from, to);
            return;
        }
        if (from < m_validFrom)
            updatePart(from, m_validFrom);
        if (to > m_validTo)
            updatePart(m_validTo, to);
        m_validFrom = std::min(m_validFrom, from);
        m_validTo = std::max(m_validTo, to);
    }

    void repaintAll() { repaint(0, width()); }

private:
    void updatePart(double from, double to)
    {
        update(QRectF(from, 0, to - from, height()).toAlignedRect());
    }

    HourlyChart *m_chart;
    HourlyChart::Layer m_layer;
    double m_validFrom = 0;
    double m_validTo = 0;
};

HourlyChartTile *asTile(QQuickPaintedItem *item)
{
    return static_cast<HourlyChartTile *>(item);
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

QColor faded(QColor color, double percent)
{
    color.setAlphaF(float(std::clamp(color.alphaF() * percent, 0.0, 1.0)));
    return color;
}

} // namespace

void DefaultIconChart::draw(QPainter &painter, const QImage &image, const HourlyChartAbstractData &,
                            const QRectF &rect) const
{
    if (!image.isNull() && rect.width() > 0 && rect.height() > 0)
        painter.drawImage(rect, image);
}

HourlyChart::HourlyChart(QQuickItem *parent)
    : QQuickItem(parent)
    , xValuesFont(chartFont(QStringLiteral("Inter-Regular"), 14))
    , yValuesFont(chartFont(QStringLiteral("Metropolis-SemiBold"), 14))
    , valuesLevelsFont(chartFont(QStringLiteral("Metropolis-Medium"), 14))
    , unitsFont(chartFont(QStringLiteral("Inter-Regular"), 12))
{
    setFlag(ItemHasContents, false);
    // The layers in painting order: hour labels and icons below what is drawn over them.
    for (QQuickItem *&layerItem : m_layerItems)
        layerItem = new QQuickItem(this);
    for (const Layer layer : {Layer::hourLabels, Layer::icons})
        m_layerItems[int(layer)]->setVisible(false);
    m_prepaintTimer = new QTimer(this);
    m_prepaintTimer->setSingleShot(true);
    m_prepaintTimer->setInterval(16);
    connect(m_prepaintTimer, &QTimer::timeout, this, &HourlyChart::prepaintNextTile);
    // A tap on the chart has no effect, so it takes no mouse buttons and the strip scrolls freely.
    setAcceptedMouseButtons(Qt::NoButton);
}

HourlyChart::~HourlyChart() = default;

void HourlyChart::setAnimationPercent(double percent)
{
    if (!std::isfinite(percent))
        percent = 0;
    if (m_animationPercent == percent)
        return;
    m_animationPercent = percent;
    Q_EMIT animationPercentChanged();
    m_frameValid = false;
    Q_EMIT dataChanged();
    updateLayerOpacities();
    // Hour labels and icons only fade, unless value levels move the points sideways.
    invalidateTiles(showValueLevels || !m_layered);
}

void HourlyChart::setNeedsDisplay()
{
    m_frameValid = false;
    m_linePictures.clear(); // colours or data may have changed where the points did not
    Q_EMIT dataChanged();
    updateLayerOpacities();
    if (labelBandTop() != m_labelBandTop)
        layoutTiles(); // comes back here with the band in place
    else
        invalidateTiles(true);
}

void HourlyChart::setLayered(bool layered)
{
    if (m_layered == layered)
        return;
    m_layered = layered;
    for (const Layer layer : {Layer::hourLabels, Layer::icons})
        m_layerItems[int(layer)]->setVisible(layered);
    invalidateTiles(true);
}

void HourlyChart::invalidateTiles(bool labelsToo)
{
    // What the window shows is repainted now, the rest of the strip later.
    for (QQuickPaintedItem *tile : std::as_const(m_tiles)) {
        if (labelsToo || asTile(tile)->layer() == Layer::plot)
            asTile(tile)->invalidate();
    }
    repaintVisibleTiles();
}

double HourlyChart::layerOpacity(Layer layer) const
{
    const double percent = std::clamp(m_animationPercent, 0.0, 1.0);
    switch (layer) {
    case Layer::icons: return percent;
    case Layer::hourLabels: {
        // The labels' colour fades with the percent on top of the step's own fading.
        const double alpha = xValuesTextColor.alphaF();
        return alpha > 0 ? percent * std::clamp(alpha * m_animationPercent, 0.0, 1.0) / alpha : 0.0;
    }
    case Layer::plot: break;
    }
    return 1;
}

void HourlyChart::updateLayerOpacities()
{
    for (const Layer layer : {Layer::hourLabels, Layer::icons})
        m_layerItems[int(layer)]->setOpacity(layerOpacity(layer));
}

double HourlyChart::labelBandTop() const
{
    // The icons' squares sit on the hour labels; a rotated icon stays inside its square.
    return std::clamp(std::floor(height() - QFontMetricsF(xValuesFont).height() - 2 * iconWidth) - 2, 0.0,
                      std::max(0.0, height()));
}

void HourlyChart::setVisibleRange(double x, double width)
{
    if (m_visibleX == x && m_visibleWidth == width)
        return;
    m_visibleX = x;
    m_visibleWidth = width;
    repaintVisibleTiles();
}

void HourlyChart::repaintVisibleTiles()
{
    for (QQuickPaintedItem *tile : std::as_const(m_tiles)) {
        // A negative width stands for "all of it is visible".
        if (m_visibleWidth < 0)
            asTile(tile)->repaintAll();
        else
            asTile(tile)->repaint(m_visibleX - tile->x(), m_visibleX + m_visibleWidth - tile->x());
    }
    schedulePrepaint();
}

bool HourlyChart::hasStaleTiles() const
{
    return std::any_of(m_tiles.cbegin(), m_tiles.cend(),
                       [](QQuickPaintedItem *tile) { return asTile(tile)->isStale(); });
}

void HourlyChart::schedulePrepaint()
{
    // While the chart animates, every frame redraws what is visible; the rest waits for the end.
    if (m_animating || m_prepaintTimer->isActive() || !hasStaleTiles())
        return;
    m_prepaintTimer->start();
}

void HourlyChart::prepaintNextTile()
{
    if (m_animating)
        return;
    const double centre = m_visibleX + std::max(0.0, m_visibleWidth) / 2;
    QQuickPaintedItem *nearest = nullptr;
    double nearestDistance = 0;
    for (QQuickPaintedItem *tile : std::as_const(m_tiles)) {
        if (!asTile(tile)->isStale())
            continue;
        const double distance = std::abs(tile->x() + tile->width() / 2 - centre);
        if (!nearest || distance < nearestDistance) {
            nearest = tile;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return;
    asTile(nearest)->repaintAll();
    schedulePrepaint();
}

double HourlyChart::labelHeight() const
{
    return QFontMetricsF(xValuesFont).boundingRect(QStringLiteral("10")).height();
}

double HourlyChart::levelLabelsWidth(const QList<ValueLevel> &levels) const
{
    const QFontMetricsF metrics(valuesLevelsFont);
    double widest = 0;
    for (const ValueLevel &level : levels)
        widest = std::max(widest, metrics.horizontalAdvance(level.label));
    return widest;
}

HourlyChart::Frame HourlyChart::computeFrame(bool wholePaths) const
{
    Frame frame;
    QList<double> values;
    values.reserve(data.size());
    for (const auto &point : data)
        values.append(point ? point->yValue : 0.0);

    frame.range = valueRange(values, areValuesInPercentage, maxValue);
    frame.layout = layout(height(), labelHeight(), iconWidth, yValuesMargin, startYCoordinate);
    frame.startX = showValueLevels ? levelsStartX(m_animationPercent, levelLabelsWidth(valueLevels), yValuesMargin)
                                   : mXIndex;
    frame.points = positions(values, frame.range, frame.layout, m_animationPercent, frame.startX, interval);
    frame.drawable = drawableIndices(frame.points.size(), showValueLevels);
    if (chartType == ChartType::line) {
        frame.segments = curvedSegments(frame.points);
    }
    if (chartType == ChartType::line && wholePaths) {
        auto [line, area] = lineAndArea(frame.points, frame.segments, frame.layout.bottomChartY);
        frame.linePath = std::move(line);
        frame.areaPath = std::move(area);
    }
    if (showValueLevels) {
        QList<double> levelValues;
        QList<double> labelHeights;
        const QFontMetricsF metrics(valuesLevelsFont);
        for (const ValueLevel &level : valueLevels) {
            levelValues.append(level.value);
            labelHeights.append(metrics.boundingRect(level.label).height());
        }
        frame.levelYs = levelLineYs(levelValues, labelHeights, frame.range, frame.layout);
        frame.levelOffset = levelLabelOffset(frame.levelYs);
    }
    return frame;
}

void HourlyChart::paintChart(QPainter &painter, const QRectF &visible)
{
    paintParts(painter, visible, plotPart | hourLabelsPart | iconsPart, false);
}

void HourlyChart::paintLayer(QPainter &painter, const QRectF &visible, Layer layer)
{
    if (!m_layered) {
        if (layer == Layer::plot)
            paintChart(painter, visible);
        return;
    }
    switch (layer) {
    case Layer::hourLabels: paintParts(painter, visible, hourLabelsPart, true); break;
    case Layer::icons: paintParts(painter, visible, iconsPart, true); break;
    case Layer::plot: paintParts(painter, visible, plotPart, true); break;
    }
}

void HourlyChart::ensureFrame()
{
    if (!m_frameValid) {
        // The whole strip's paths only when some paint takes in all of it (see drawCurvedLine()).
        m_frame = computeFrame(false);
        m_frameValid = true;
        dataMax = m_frame.range.max;
        dataMin = m_frame.range.min;
        chartHeight = m_frame.layout.chartHeight;
        bottomChartY = m_frame.layout.bottomChartY;
        if (showValueLevels)
            mXIndex = m_frame.startX;
        yValCoords = m_frame.points;
    }
}

void HourlyChart::paintParts(QPainter &painter, const QRectF &visible, int parts, bool layered)
{
    if (data.isEmpty())
        return;
    ensureFrame();
    painter.setClipRect(visible, Qt::IntersectClip);
    const QRectF painted = painter.clipBoundingRect();
    m_paintedPart = painted;
    m_paintRange = pointsNear(painted.left(), painted.right());
    m_lineStretch = lineStretch(painted.left(), painted.right());
    if (parts & plotPart) {
        if (showValueLevels)
            drawValueLevels(painter);
        drawYValues(painter);
    }
    if (parts & (hourLabelsPart | iconsPart))
        drawXValuesAndIcons(painter, parts, layered);
    if (parts & plotPart) {
        drawValueLabels(painter);
        switch (chartType) {
        case ChartType::line: drawCurvedLine(painter); break;
        case ChartType::bar: drawBars(painter); break;
        case ChartType::markerLine: drawBarsAndMarkers(painter); break;
        }
    }
}

void HourlyChart::drawValueLevels(QPainter &painter)
{
    const double percent = m_animationPercent;
    const double x0 = levelsChartMarginStart * percent;
    if (!unit.isEmpty()) {
        const QFontMetricsF metrics(unitsFont);
        const QSizeF size(metrics.horizontalAdvance(unit), metrics.height());
        const QRectF pill(x0, 0, size.width() + 30, size.height() + 7);
        painter.setPen(Qt::NoPen);
        painter.setBrush(faded(unitBackgroundRectColor, percent));
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter.setFont(unitsFont);
        painter.setPen(faded(unitTextColor, percent));
        painter.drawText(pill, Qt::AlignCenter, unit);
    }
    QPen dashed(faded(levelLabelsLineColor, percent), 2);
    dashed.setDashPattern({8.0 / 2, 6.0 / 2}); // dash lengths are in units of the pen width
    dashed.setCapStyle(Qt::FlatCap);
    const QFontMetricsF metrics(valuesLevelsFont);
    painter.setFont(valuesLevelsFont);
    for (qsizetype i = 0; i < m_frame.levelYs.size() && i < valueLevels.size(); ++i) {
        const double y = m_frame.levelYs[i];
        painter.setPen(dashed);
        painter.drawLine(QPointF(x0, y), QPointF(width() * percent, y));
        const QRectF box = metrics.boundingRect(valueLevels[i].label);
        painter.setPen(faded(levelLabelsColor, percent));
        painter.drawText(QRectF(x0, y - m_frame.levelOffset - box.height() / 2, box.width() + 2, box.height()),
                         Qt::AlignLeft | Qt::AlignTop, valueLevels[i].label);
    }
}

void HourlyChart::drawYValues(QPainter &painter)
{
    if (m_frame.drawable.isEmpty())
        return;
    QPen guide(withAlpha(lineColor, lineColor.alphaF() * 0.25), 1);
    painter.setPen(guide);
    for (qsizetype i = std::max(m_frame.drawable.first, m_paintRange.first); i <= std::min(m_frame.drawable.last, m_paintRange.second - 1); ++i) {
        const QPointF &p = m_frame.points[i];
        const double top = p.y() + yValuesMargin;
        if (top < m_frame.layout.bottomChartY)
            painter.drawLine(QPointF(p.x(), top), QPointF(p.x(), m_frame.layout.bottomChartY));
    }
}

void HourlyChart::drawXValuesAndIcons(QPainter &painter, int parts, bool layered)
{
    if (m_frame.drawable.isEmpty())
        return;
    painter.save();
    // Drawn for a layer, the fading is the layer's opacity (layerOpacity()).
    const double percent = layered ? 1.0 : m_animationPercent;
    painter.setOpacity(std::clamp(percent, 0.0, 1.0));
    painter.setFont(xValuesFont);
    painter.setPen(faded(xValuesTextColor, percent));
    const QString fontKey = xValuesFont.key();
    const double textHeight = QFontMetricsF(xValuesFont).height();
    for (qsizetype i = std::max(m_frame.drawable.first, m_paintRange.first); i <= std::min(m_frame.drawable.last, m_paintRange.second - 1) && i < data.size(); ++i) {
        const QPointF &p = m_frame.points[i];
        const AbstractData &point = *data[i];
        const Label &hour = label(point.xValue, xValuesFont, fontKey);
        const QSizeF size(hour.width, textHeight);
        if (parts & hourLabelsPart)
            painter.drawStaticText(QPointF(p.x() - size.width() / 2, height() - size.height() - 4), hour.text);
        if ((parts & iconsPart) && !point.icon.isNull() && iconChart) {
            const QRectF square(p.x() - iconWidth, height() - size.height() - 2 * iconWidth, 2 * iconWidth,
                                2 * iconWidth);
            const QRectF target = square.adjusted(iconPadding, iconPadding, -iconPadding, -iconPadding);
            iconChart->draw(painter, iconAtSize(point.icon, target.size(), painter), point, target);
        }
    }
    painter.restore();
}

void HourlyChart::drawValueLabels(QPainter &painter)
{
    if (m_frame.drawable.isEmpty())
        return;
    painter.setFont(yValuesFont);
    painter.setPen(faded(yValuesTextColor, m_animationPercent));
    const QString fontKey = yValuesFont.key();
    const double textHeight = QFontMetricsF(yValuesFont).height();
    for (qsizetype i = std::max(m_frame.drawable.first, m_paintRange.first); i <= std::min(m_frame.drawable.last, m_paintRange.second - 1) && i < data.size(); ++i) {
        const QPointF &p = m_frame.points[i];
        const Label &value = label(data[i]->format, yValuesFont, fontKey);
        painter.drawStaticText(QPointF(p.x() - value.width / 2, p.y() - textHeight / 2), value.text);
    }
}

void HourlyChart::drawBars(QPainter &painter)
{
    if (m_frame.drawable.isEmpty())
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(barColor);
    for (qsizetype i = std::max(m_frame.drawable.first, m_paintRange.first); i <= std::min(m_frame.drawable.last, m_paintRange.second - 1); ++i) {
        const QRectF bar = barRect(m_frame.points[i], barWidth, m_frame.layout);
        if (bar.height() <= 0)
            continue;
        const double radius = std::min({barCornerRadius, bar.width() / 2, bar.height() / 2});
        painter.drawRoundedRect(bar, radius, radius);
    }
    painter.restore();
}

void HourlyChart::drawBarsAndMarkers(QPainter &painter)
{
    if (m_frame.points.isEmpty())
        return;
    painter.save();
    painter.translate(0, yValuesMargin);
    painter.setBrush(Qt::NoBrush);
    // Only the stretch of the polyline over the painted part, so it crosses the edges.
    const auto [from, last] = m_lineStretch;
    constexpr double lineWidth = 4;
    // Round caps and joins differ from flat-ended segments only within half the pen's width (and
    // a pixel of antialiasing) around each point, where an opaque marker covers them. Flat-ended
    // segments skip the raster engine's general stroker, whose antialiased outline costs several
    // times as much (over ten times on a jagged series), and the swap redraws the line every frame.
    const bool markersCoverJoins = markerColor.alpha() == 255 && markerRadius >= lineWidth / 2 + 2;
    if (last > from && markersCoverJoins) {
        QVarLengthArray<QLineF, 64> segments;
        for (qsizetype i = from; i < last; ++i)
            segments.append(QLineF(m_frame.points[i], m_frame.points[i + 1]));
        painter.setPen(QPen(lineColor, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawLines(segments.constData(), int(segments.size()));
    } else if (last >= from) {
        painter.setPen(QPen(lineColor, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(m_frame.points.constData() + from, int(last - from + 1));
    }
    painter.setPen(QPen(markerBorderColor, 2));
    painter.setBrush(markerColor);
    for (qsizetype i = m_paintRange.first; i < m_paintRange.second; ++i)
        drawMarker(painter, m_frame.points[i]);
    painter.restore();
}

void HourlyChart::drawMarker(QPainter &painter, const QPointF &centre)
{
    // An antialiased ellipse costs as much as a few dozen small images, and the swap repaints the
    // markers on every frame: each is drawn once per position within a device pixel, to the nearest
    // 32nd of a pixel, and copied. Under a rotation or a skew it is drawn as it is.
    const QTransform &transform = painter.transform();
    const double deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double scale = transform.m11() * deviceRatio;
    const QPointF device = transform.map(centre) * deviceRatio;
    if (transform.type() > QTransform::TxScale || transform.m11() != transform.m22() || !(scale > 0)
        || !(markerRadius > 0) || markerRadius * scale > 256 || !(std::abs(device.x()) < 1e6)
        || !(std::abs(device.y()) < 1e6)) {
        painter.drawEllipse(centre, markerRadius, markerRadius);
        return;
    }
    MarkerSprites &sprites = m_markerSprites;
    if (sprites.fill != markerColor.rgba() || sprites.border != markerBorderColor.rgba()
        || sprites.radius != markerRadius || sprites.ratio != scale) {
        sprites = {markerColor.rgba(), markerBorderColor.rgba(), markerRadius, scale, {}};
    }
    constexpr int steps = 32;
    const double stepX = std::round(device.x() * steps);
    const double stepY = std::round(device.y() * steps);
    const QPoint whole(int(std::floor(stepX / steps)), int(std::floor(stepY / steps)));
    const int phaseX = int(stepX - double(whole.x()) * steps);
    const int phaseY = int(stepY - double(whole.y()) * steps);
    // Room for the ring's pen (2 wide, half of it outside) and the antialiased edge.
    const int margin = int(std::ceil((markerRadius + 2) * scale)) + 1;
    if (sprites.byPhase.size() > 256)
        sprites.byPhase.clear();
    QImage &sprite = sprites.byPhase[phaseX * steps + phaseY];
    if (sprite.isNull()) {
        sprite = QImage(2 * margin + 2, 2 * margin + 2, QImage::Format_ARGB32_Premultiplied);
        sprite.fill(Qt::transparent);
        QPainter spritePainter(&sprite);
        spritePainter.setRenderHints(painter.renderHints());
        spritePainter.translate(margin + double(phaseX) / steps, margin + double(phaseY) / steps);
        spritePainter.scale(scale, scale);
        spritePainter.setPen(painter.pen());
        spritePainter.setBrush(painter.brush());
        spritePainter.drawEllipse(QPointF(0, 0), markerRadius, markerRadius);
        spritePainter.end();
        sprite.setDevicePixelRatio(deviceRatio);
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(double(whole.x() - margin) / deviceRatio, double(whole.y() - margin) / deviceRatio),
                      sprite);
    painter.restore();
}

void HourlyChart::drawCurvedLine(QPainter &painter)
{
    if (m_frame.points.isEmpty())
        return;
    // While the labels fade and the points stand still (values below the level the swap fades
    // through), the area and the line are the same from frame to frame, and their antialiased
    // stroke is most of a frame's painting. When a device is painted twice alike, the second
    // paint draws them into a picture that the paints after it copy, while nothing moves.
    const QTransform transform = painter.deviceTransform();
    const QRect part = transform.mapRect(m_paintedPart).toAlignedRect();
    if (!m_animating || !painter.device() || transform.type() > QTransform::TxScale || part.isEmpty()
        || qint64(part.width()) * part.height() > qint64(4096) * 1024) {
        strokeCurvedLine(painter);
        return;
    }
    auto found = std::find_if(m_linePictures.begin(), m_linePictures.end(), [&](const LinePicture &picture) {
        return picture.device == painter.device() && picture.transform == transform;
    });
    if (found == m_linePictures.end()) {
        if (m_linePictures.size() >= 4)
            m_linePictures.removeFirst();
        m_linePictures.append({painter.device(), transform, 0, {}, {}, {}, false, {}});
        found = m_linePictures.end() - 1;
    }
    LinePicture &picture = *found;
    // The stretch drawn and the neighbours that shape its ends.
    const qsizetype first = std::max<qsizetype>(0, m_lineStretch.first - 1);
    const qsizetype end = std::min(m_frame.points.size(), m_lineStretch.second + 2);
    const QList<QPointF> points = end > first ? m_frame.points.sliced(first, end - first) : QList<QPointF>();
    const bool still = picture.points == points && picture.first == first;
    if (!(still && (picture.drawn ? picture.part.contains(part) : picture.part == part))) {
        picture.points = points;
        picture.first = first;
        picture.part = part;
        picture.drawn = false;
        strokeCurvedLine(painter);
        return;
    }
    if (!picture.drawn) {
        // Only the band the area and the line take: from above the highest point or control
        // point (the pen reaches 2 pt further) down to the area's foot.
        const auto [from, last] = m_lineStretch;
        double top = m_frame.layout.bottomChartY;
        for (qsizetype i = std::max<qsizetype>(0, from); i <= last && i < m_frame.points.size(); ++i) {
            top = std::min(top, m_frame.points[i].y());
            if (i < last && i < m_frame.segments.size())
                top = std::min({top, m_frame.segments[i].controlPoint1.y(), m_frame.segments[i].controlPoint2.y()});
        }
        const QRectF band(m_paintedPart.left(), top + yValuesMargin - 4, m_paintedPart.width(),
                          m_frame.layout.bottomChartY - top + 8);
        picture.drawnRect = transform.mapRect(band).toAlignedRect().adjusted(-1, -1, 1, 1) & part;
        if (picture.image.size() != picture.drawnRect.size())
            picture.image = QImage(picture.drawnRect.size(), QImage::Format_ARGB32_Premultiplied);
        picture.image.setDevicePixelRatio(1);
        picture.image.fill(Qt::transparent);
        QPainter picturePainter(&picture.image);
        picturePainter.setRenderHints(painter.renderHints());
        picturePainter.setTransform(transform
                                    * QTransform::fromTranslate(-picture.drawnRect.x(), -picture.drawnRect.y()));
        strokeCurvedLine(picturePainter);
        picturePainter.end();
        picture.drawn = true;
    }
    if (picture.image.isNull())
        return;
    const double ratio = painter.device()->devicePixelRatioF();
    picture.image.setDevicePixelRatio(ratio);
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(picture.drawnRect.x() / ratio, picture.drawnRect.y() / ratio), picture.image);
    painter.restore();
}

void HourlyChart::strokeCurvedLine(QPainter &painter)
{
    painter.save();
    painter.translate(0, yValuesMargin);
    // Only the stretch of the line over the painted part, from the point before it to the one
    // after: the same curve there, and a tile need not stroke the whole strip.
    const auto [from, last] = m_lineStretch;
    const bool whole = from == 0 && last == m_frame.points.size() - 1;
    if (whole && m_frame.linePath.isEmpty() && m_frame.points.size() > 1) {
        auto [line, area] = lineAndArea(m_frame.points, m_frame.segments, m_frame.layout.bottomChartY);
        m_frame.linePath = std::move(line);
        m_frame.areaPath = std::move(area);
    }
    const QPainterPath line = whole ? m_frame.linePath : linePath(m_frame.points, m_frame.segments, from, last);
    if (m_frame.points.size() > 1 && last > from) {
        QLinearGradient gradient(0, 0, 0, m_frame.layout.bottomChartY);
        gradient.setColorAt(0, startColorArea);
        gradient.setColorAt(1, endColorArea);
        gradient.setSpread(QGradient::PadSpread);
        const QPainterPath area = whole ? m_frame.areaPath
                                        : closedUnder(line, m_frame.points[from], m_frame.points[last],
                                                      m_frame.layout.bottomChartY);
        // The area's top edge lies under the middle of the opaque line, its bottom edge is clear
        // and its sides are outside the painted part: no antialiased pixel of it shows, so it is
        // filled without antialiasing, which costs a fifth as much (the swap fills it every frame).
        const QTransform &device = painter.deviceTransform();
        const bool edgesHidden = lineColor.alpha() == 255 && endColorArea.alpha() == 0
                                 && device.type() <= QTransform::TxScale && device.m11() >= 1 && device.m22() >= 1
                                 && m_frame.points[from].x() < m_paintedPart.left() - 1
                                 && m_frame.points[last].x() > m_paintedPart.right() + 1;
        const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::Antialiasing, antialiased && !edgesHidden);
        painter.fillPath(area, gradient);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
    }
    painter.setPen(QPen(lineColor, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (last > from || m_frame.points.size() == 1)
        painter.drawPath(line);
    painter.restore();
}

// ---- animation ---------------------------------------------------------------------------------

FrameClock *HourlyChart::frameClock() const
{
    return m_clock;
}

void HourlyChart::setFrameClock(FrameClock *clock)
{
    if (m_clock == clock && clock)
        return;
    if (m_clock)
        disconnect(m_clock, nullptr, this, nullptr);
    if (!clock) {
        if (!m_ownClock)
            m_ownClock = new TimerFrameClock(this);
        clock = m_ownClock;
    }
    m_clock = clock;
    connect(m_clock, &FrameClock::tick, this, &HourlyChart::onTick);
}

void HourlyChart::animate(double duration, std::function<void()> completion, std::function<void()> action)
{
    if (!m_clock)
        setFrameClock(nullptr);
    stopAnimation();
    ++m_generation;
    m_isAnimatingForward = false;
    m_animationDuration = duration * 0.5;
    setAnimationPercent(1);
    m_cycleCompletionCallback = std::move(completion);
    m_onAction = std::move(action);
    m_animationStartTime = m_clock->now();
    m_animating = true;
    setLayered(true);
    Q_EMIT animatingChanged();
    m_clock->start();
}

void HourlyChart::stopAnimation()
{
    if (m_clock)
        m_clock->stop();
    if (m_animating) {
        m_animating = false;
        m_linePictures.clear();
        setLayered(false);
        Q_EMIT animatingChanged();
    }
    schedulePrepaint();
}

void HourlyChart::onTick()
{
    if (!m_animating || !m_clock)
        return;
    const double now = m_clock->now();
    const double t = m_animationDuration > 0 ? (now - m_animationStartTime) / m_animationDuration : 1.0;
    if (m_isAnimatingForward)
        setAnimationPercent(std::min(t, 1.0));
    else
        setAnimationPercent(std::max(1.0 - t, 0.0));

    if (!m_isAnimatingForward && m_animationPercent <= 0) {
        // The action may start a new animation (an update during the swap); it then owns the state.
        const auto action = std::exchange(m_onAction, {});
        const quint64 generation = m_generation;
        QPointer<HourlyChart> self(this);
        if (action)
            action();
        if (!self || generation != m_generation || !m_animating)
            return;
        m_isAnimatingForward = true;
        m_animationStartTime = now;
    } else if (m_isAnimatingForward && m_animationPercent >= 1) {
        const auto completion = std::exchange(m_cycleCompletionCallback, {});
        stopAnimation();
        m_animationStartTime = now;
        if (completion)
            completion();
    }
}

// ---- tiles -------------------------------------------------------------------------------------

const HourlyChart::Label &HourlyChart::label(const QString &text, const QFont &font, const QString &fontKey)
{
    // Laid out and measured once per label and font instead of on every paint (the swap repaints
    // each frame).
    const auto key = std::pair(fontKey, text);
    auto found = m_labels.find(key);
    if (found == m_labels.end()) {
        if (m_labels.size() > 512)
            m_labels.clear();
        Label laidOut{QStaticText(text), QFontMetricsF(font).horizontalAdvance(text)};
        laidOut.text.setTextFormat(Qt::PlainText);
        laidOut.text.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.text.prepare(QTransform(), font);
        found = m_labels.insert(key, laidOut);
    }
    return *found;
}

QImage HourlyChart::iconAtSize(const QImage &icon, QSizeF size, const QPainter &painter)
{
    // Scaled down once per icon and size instead of on every paint (the swap repaints each frame).
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (size * ratio).toSize();
    if (icon.isNull() || pixels.isEmpty() || pixels.width() >= icon.width())
        return icon;
    const auto key = std::pair(icon.cacheKey(), std::pair(pixels.width(), pixels.height()));
    auto found = m_scaledIcons.constFind(key);
    if (found != m_scaledIcons.constEnd())
        return *found;
    if (m_scaledIcons.size() > 256)
        m_scaledIcons.clear();
    QImage scaled = icon.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    m_scaledIcons.insert(key, scaled);
    return scaled;
}

std::pair<qsizetype, qsizetype> HourlyChart::pointsNear(double left, double right) const
{
    const QList<QPointF> &points = m_frame.points;
    // The points lie left to right; a non-finite edge takes in everything.
    if (!std::isfinite(left) || !std::isfinite(right))
        return {0, points.size()};
    const auto begin = std::lower_bound(points.cbegin(), points.cend(), left - pointReach,
                                        [](const QPointF &p, double x) { return p.x() < x; });
    const auto end = std::upper_bound(begin, points.cend(), right + pointReach,
                                      [](double x, const QPointF &p) { return x < p.x(); });
    return {begin - points.cbegin(), end - points.cbegin()};
}

std::pair<qsizetype, qsizetype> HourlyChart::lineStretch(double left, double right) const
{
    const QList<QPointF> &points = m_frame.points;
    const qsizetype n = points.size();
    if (n == 0)
        return {0, -1};
    if (!std::isfinite(left) || !std::isfinite(right))
        return {0, n - 1};
    // Past its end point a stretch differs from the whole line only within the pen's half width
    // (round caps and joins) and a pixel of antialiasing.
    constexpr double penReach = 4;
    const auto after = std::upper_bound(points.cbegin(), points.cend(), left - penReach,
                                        [](double x, const QPointF &p) { return x < p.x(); });
    const auto reaching = std::lower_bound(points.cbegin(), points.cend(), right + penReach,
                                           [](const QPointF &p, double x) { return p.x() < x; });
    const qsizetype first = std::max<qsizetype>(0, (after - points.cbegin()) - 1);
    const qsizetype last = std::min(n - 1, reaching - points.cbegin());
    return {first, std::max(first, last)};
}

QList<QQuickPaintedItem *> HourlyChart::tiles() const
{
    return m_tiles;
}

void HourlyChart::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        layoutTiles();
}

void HourlyChart::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        layoutTiles();
}

void HourlyChart::layoutTiles()
{
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const double tileWidth = std::max(1.0, std::min(preferredTileWidth, std::floor(maxTileDevicePixels / ratio)));
    const double w = std::max(0.0, width());
    const qsizetype count = w > 0 ? qsizetype(std::ceil(w / tileWidth)) : 0;
    constexpr Layer layers[] = {Layer::hourLabels, Layer::icons, Layer::plot};
    if (m_tiles.size() != count * qsizetype(std::size(layers))) {
        qDeleteAll(m_tiles);
        m_tiles.clear();
        for (const Layer layer : layers) {
            for (qsizetype i = 0; i < count; ++i)
                m_tiles.append(new HourlyChartTile(this, m_layerItems[int(layer)], layer));
        }
    }
    // The hour labels and icons need only the band along the bottom.
    m_labelBandTop = labelBandTop();
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        QQuickPaintedItem *tile = m_tiles[i];
        const double left = double(i % count) * tileWidth;
        const double top = asTile(tile)->layer() == Layer::plot ? 0.0 : m_labelBandTop;
        tile->setPosition(QPointF(left, top));
        tile->setSize(QSizeF(std::min(tileWidth, w - left), std::max(0.0, height() - top)));
    }
    m_frameValid = false;
    m_linePictures.clear();
    Q_EMIT dataChanged();
    updateLayerOpacities();
    invalidateTiles(true);
}
