/*
 * Two painted items that turn their properties into outlines from RadarShapes and fill them. A
 * setter ignores an unchanged value, otherwise it notifies and asks for a repaint, and paint()
 * builds the path anew from the current values. The drop tests taps against the same path that it
 * paints, so the touchable area follows the animation.
 */
#include "RadarShapeItems.h"

#include "RadarShapes.h"

#include <QPainter>

#include <cmath>

RadarMarker::RadarMarker(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(m_markerSize, m_markerSize);
}

void RadarMarker::setColors(const Colors &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    emit colorsChanged();
    update();
}

void RadarMarker::setMarkerSize(double size)
{
    // Zero is accepted; a negative or non-finite size leaves the old one in place, as it would
    // also become the implicit size.
    if (m_markerSize == size || !std::isfinite(size) || size < 0)
        return;
    m_markerSize = size;
    setImplicitSize(size, size);
    emit markerSizeChanged();
    update();
}

void RadarMarker::paint(QPainter *painter)
{
    const double side = m_markerSize;
    painter->setRenderHint(QPainter::Antialiasing);
    // Centres the marker square: an item 60 wide with a 48 marker shifts it by 6.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    const QPainterPath pin = RadarShapes::markerPin(QSizeF(side, side));

    painter->fillPath(pin, m_colors.primaryText);
    painter->fillPath(pin, m_colors.primaryAccent);
    QPen outline(m_colors.background, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    outline.setMiterLimit(10);
    painter->strokePath(pin, outline);

    painter->setPen(Qt::NoPen);
    painter->setBrush(m_colors.background);
    // The dot's radius and its lift of 3 are fixed, while the pin scales with the marker size.
    painter->drawEllipse(QPointF(side / 2, side / 2 - 3), 7, 7);
}

RadarCycloneDrop::RadarCycloneDrop(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RadarCycloneDrop::setCenterX(double x)
{
    if (m_centerX == x)
        return;
    m_centerX = x;
    emit shapeChanged();
    update();
}

void RadarCycloneDrop::setProgress(double progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit shapeChanged();
    update();
}

void RadarCycloneDrop::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

bool RadarCycloneDrop::contains(const QPointF &point) const
{
    return RadarShapes::cycloneDrop(size(), m_centerX, m_progress).contains(point);
}

void RadarCycloneDrop::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(RadarShapes::cycloneDrop(size(), m_centerX, m_progress), m_color);
}
