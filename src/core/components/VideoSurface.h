#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QVideoFrame;
#include <QVideoSink>

/**
 * Draws the frames of a media player, scaled to fill the item and cropped to it. Unlike Qt's
 * VideoOutput it paints through QPainter, so a clip also shows with the software scene graph
 * (offscreen runs, machines without OpenGL). Hand the item itself to the player as its video output.
 */
class VideoSurface : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged FINAL)
    Q_PROPERTY(bool circular READ circular WRITE setCircular NOTIFY circularChanged FINAL)

public:
    explicit VideoSurface(QQuickItem *parent = nullptr);

    /** The sink the player renders into; QMediaPlayer looks this method up by name. */
    Q_INVOKABLE QVideoSink *videoSink() const { return m_sink; }
    /** Clips the picture to the largest centred circle (shader effects need not be available). */
    bool circular() const { return m_circular; }
    void setCircular(bool circular);
    bool hasFrame() const { return !m_frame.isNull(); }

    void paint(QPainter *painter) override;

    /** The part of an image of @p imageSize that fills @p target when scaled up evenly and centred. */
    static QRectF cropFor(const QSizeF &imageSize, const QSizeF &target);

signals:
    void hasFrameChanged();
    void circularChanged();

private:
    void showFrame(const QVideoFrame &frame);

    QVideoSink *m_sink;
    QImage m_frame;
    bool m_circular = false;
};
