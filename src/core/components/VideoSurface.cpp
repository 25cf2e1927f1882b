#include "components/VideoSurface.h"

#include <QPainter>
#include <QPainterPath>
#include <QVideoFrame>
#include <QVideoSink>

VideoSurface::VideoSurface(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_sink(new QVideoSink(this))
{
    setOpaquePainting(false);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &VideoSurface::showFrame);
}

void VideoSurface::showFrame(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return;
    const bool had = hasFrame();
    m_frame = frame.toImage();
    update();
    if (had != hasFrame())
        emit hasFrameChanged();
}

QRectF VideoSurface::cropFor(const QSizeF &imageSize, const QSizeF &target)
{
    if (imageSize.isEmpty() || target.isEmpty())
        return {};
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

void VideoSurface::paint(QPainter *painter)
{
    if (m_frame.isNull())
        return;
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    if (m_circular) {
        const double side = std::min(width(), height());
        QPainterPath circle;
        circle.addEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
        painter->setClipPath(circle);
    }
    painter->drawImage(QRectF(0, 0, width(), height()), m_frame, cropFor(m_frame.size(), size()));
}
