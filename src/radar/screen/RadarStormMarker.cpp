/*
 * Paints a storm symbol as a Quick item: each setter ignores an unchanged value, otherwise stores
 * it, emits the shared markerChanged() and asks for a repaint, and paint() gets its picture from a
 * temporary RadarCyclonePoint.
 */
#include "RadarStormMarker.h"

#include "RadarCyclone.h"

#include <QPainter>

#include <cmath>

RadarStormMarker::RadarStormMarker(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(m_size, m_size);
}

void RadarStormMarker::setCategory(const QString &category)
{
    if (m_category == category)
        return;
    m_category = category;
    emit markerChanged();
    update();
}

void RadarStormMarker::setLatitude(double latitude)
{
    if (m_latitude == latitude)
        return;
    m_latitude = latitude;
    emit markerChanged();
    update();
}

void RadarStormMarker::setMarkerSize(double size)
{
    // A zero, negative or non-finite size is dropped, so the previous usable size stays.
    if (m_size == size || !std::isfinite(size) || size <= 0)
        return;
    m_size = size;
    setImplicitSize(size, size);
    emit markerChanged();
    update();
}

void RadarStormMarker::paint(QPainter *painter)
{
    RadarCyclonePoint point;
    point.lat = m_latitude;
    if (!m_category.isEmpty())
        point.category = m_category;
    const QImage image = point.markerImage(m_size, false);
    // Centred, since the item may be larger than its implicit size: a 32 marker in a 48 wide item
    // starts at 8.
    const QRectF target((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}
