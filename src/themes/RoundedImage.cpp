/*
 * Draws a picture through a rounded clip path with QPainter. The setters skip equal values, store
 * the new one, signal it and call update(), which schedules a later paint() instead of drawing at
 * once. paint() works from the stored fields alone and loads nothing.
 */
#include "themes/RoundedImage.h"

#include "components/ShapeGeometry.h"
#include "components/TintedImage.h"

#include <QPainter>
#include <QPainterPath>

RoundedImage::RoundedImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundedImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    // Taken before the image is replaced: swapping one loaded picture for another emits
    // sourceChanged but not readyChanged.
    const bool wasReady = isReady();
    m_source = source;
    const QString path = TintedImage::localPath(source);
    m_image = path.isEmpty() ? QImage() : TintedImage::sharedImage(path);
    Q_EMIT sourceChanged();
    if (wasReady != isReady())
        Q_EMIT readyChanged();
    update();
}

void RoundedImage::setCornerRadius(qreal radius)
{
    // The comparison is relative, so against the initial 0 only an exact 0 counts as equal.
    if (qFuzzyCompare(m_cornerRadius, radius))
        return;
    m_cornerRadius = radius;
    Q_EMIT cornerRadiusChanged();
    update();
}

void RoundedImage::setMaskedCorners(int corners)
{
    if (m_maskedCorners == corners)
        return;
    m_maskedCorners = corners;
    Q_EMIT maskedCornersChanged();
    update();
}

void RoundedImage::setContentScale(qreal scale)
{
    if (qFuzzyCompare(m_contentScale, scale))
        return;
    m_contentScale = scale;
    Q_EMIT contentScaleChanged();
    update();
}

void RoundedImage::setContentOffset(QPointF offset)
{
    if (m_contentOffset == offset)
        return;
    m_contentOffset = offset;
    Q_EMIT contentOffsetChanged();
    update();
}

void RoundedImage::setCrop(bool crop)
{
    if (m_crop == crop)
        return;
    m_crop = crop;
    Q_EMIT cropChanged();
    update();
}

void RoundedImage::paint(QPainter *painter)
{
    const QRectF bounds(0, 0, width(), height());
    if (m_image.isNull() || bounds.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(ShapeGeometry::roundCornerPath(bounds, m_cornerRadius,
                                                        ShapeGeometry::RectCorners::fromInt(m_maskedCorners)));

    QSizeF size = bounds.size() * m_contentScale;
    if (m_crop) {
        const QSizeF picture = m_image.size();
        // For a 100 x 50 item at scale 1, a 200 x 200 picture becomes 100 x 100; centred, it runs
        // from y -25 to 75, and the clip cuts 25 off the top and bottom.
        size = picture.scaled(size, Qt::KeepAspectRatioByExpanding);
    }
    const QRectF target(bounds.center() - QPointF(size.width() / 2, size.height() / 2) + m_contentOffset, size);
    painter->drawImage(target, m_image);
}
