/*
 * Paints one picture, the last frame presented or else the placeholder still, cropped to fill the
 * item and clipped to a circle or rounded corners. The setters and presentFrame store their value
 * and request a repaint, and paint reads that state when the scene graph asks for it.
 * hasFrameChanged also serves showsPlaceholder, so it is emitted when either of the two may have
 * flipped.
 */
#include "components/VideoSurface.h"

#include "components/ShapeGeometry.h"
#include "components/TintedImage.h"

#include <QPainter>
#include <QPainterPath>

VideoSurface::VideoSurface(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // The clip can leave parts of the item unpainted, and those must let what lies behind show
    // through.
    setOpaquePainting(false);
}

void VideoSurface::presentFrame(const QImage &frame)
{
    if (frame.isNull())
        return;
    // Compared after the change so that only the first frame emits the signal; later frames just
    // repaint.
    const bool had = hasFrame();
    m_frame = frame;
    update();
    if (had != hasFrame())
        emit hasFrameChanged();
}

QRectF VideoSurface::cropFor(const QSizeF &imageSize, const QSizeF &target)
{
    if (imageSize.isEmpty() || target.isEmpty())
        return {};
    // The larger ratio makes the image cover the target in both directions, and dividing the
    // target by it gives the visible part in image pixels. A 1920 by 1080 image in a 100 by 100
    // target shows a 1080 by 1080 part starting at x = 420, y = 0.
    const double scale = std::max(target.width() / imageSize.width(), target.height() / imageSize.height());
    const QSizeF visible(target.width() / scale, target.height() / scale);
    return QRectF(QPointF((imageSize.width() - visible.width()) / 2, (imageSize.height() - visible.height()) / 2),
                  visible);
}

void VideoSurface::setCircular(bool circular)
{
    if (m_circular == circular)
        return;
    m_circular = circular;
    update();
    emit circularChanged();
}

void VideoSurface::setCornerRadius(qreal radius)
{
    // qFuzzyCompare is relative and does not work against 0, which is the default radius, so both
    // sides are shifted by 1.
    if (qFuzzyCompare(m_cornerRadius + 1, radius + 1))
        return;
    m_cornerRadius = radius;
    update();
    emit shapeChanged();
}

void VideoSurface::setRoundedCorners(int corners)
{
    if (m_roundedCorners == corners)
        return;
    m_roundedCorners = corners;
    update();
    emit shapeChanged();
}

void VideoSurface::setPlaceholderSource(const QUrl &source)
{
    if (m_placeholderSource == source)
        return;
    // Taken before the still changes: swapping one loaded still for another leaves
    // showsPlaceholder as it was and needs no hasFrameChanged.
    const bool had = showsPlaceholder();
    m_placeholderSource = source;
    const QString path = source.scheme() == QLatin1String("qrc") ? u':' + source.path()
                         : source.isLocalFile()                  ? source.toLocalFile()
                                                                 : QString();
    // Through the shared store: the program decodes the header's still there ahead (main.cpp).
    m_placeholder = path.isEmpty() ? QImage() : TintedImage::sharedImage(path);
    update();
    emit placeholderSourceChanged();
    if (had != showsPlaceholder())
        emit hasFrameChanged();
}

void VideoSurface::clearFrame()
{
    if (m_frame.isNull())
        return;
    m_frame = QImage();
    update();
    emit hasFrameChanged();
}

void VideoSurface::paint(QPainter *painter)
{
    const QImage &picture = m_frame.isNull() ? m_placeholder : m_frame;
    if (picture.isNull())
        return;
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    // The circle takes precedence, so the corner radius has no effect while it is on.
    if (m_circular) {
        const double side = std::min(width(), height());
        QPainterPath circle;
        circle.addEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
        painter->setClipPath(circle);
    } else if (m_cornerRadius > 0) {
        // The mask keeps only the four corner flags, and roundCornerPath limits the radius to half
        // the shorter side.
        painter->setClipPath(ShapeGeometry::roundCornerPath(QRectF(0, 0, width(), height()), m_cornerRadius,
                                                            ShapeGeometry::RectCorners(m_roundedCorners & 0xF)));
    }
    painter->drawImage(QRectF(0, 0, width(), height()), picture, cropFor(picture.size(), size()));
}
