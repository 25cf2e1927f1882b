#pragma once

#include <QImage>
#include <QUrl>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/**
 * Draws the frames of a media player, scaled to fill the item and cropped to it. Unlike Qt's
 * VideoOutput it paints through QPainter, so a clip also shows with the software scene graph
 * (offscreen runs, machines without OpenGL). Hand the item itself to the player as its video output:
 * the player presents each decoded frame as an image.
 */
class VideoSurface : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged FINAL)
    Q_PROPERTY(bool circular READ circular WRITE setCircular NOTIFY circularChanged FINAL)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY shapeChanged FINAL)
    Q_PROPERTY(int roundedCorners READ roundedCorners WRITE setRoundedCorners NOTIFY shapeChanged FINAL)
    Q_PROPERTY(QUrl placeholderSource READ placeholderSource WRITE setPlaceholderSource NOTIFY placeholderSourceChanged FINAL)
    Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY hasFrameChanged FINAL)

public:
    explicit VideoSurface(QQuickItem *parent = nullptr);

    /** Shows @p frame (a decoded video frame) until the next one; a null image is ignored. */
    void presentFrame(const QImage &frame);
    /** Clips the picture to the largest centred circle (shader effects need not be available). */
    bool circular() const { return m_circular; }
    void setCircular(bool circular);
    bool hasFrame() const { return !m_frame.isNull(); }
    /** Rounds the picture's corners (the software scene graph cannot mask items). */
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    /** Which corners `cornerRadius` rounds: ComponentHelpers' corner flags, all by default. */
    int roundedCorners() const { return m_roundedCorners; }
    void setRoundedCorners(int corners);
    /** A still ("qrc:" or file address) drawn the same way until the first frame arrives. */
    QUrl placeholderSource() const { return m_placeholderSource; }
    void setPlaceholderSource(const QUrl &source);
    bool showsPlaceholder() const { return m_frame.isNull() && !m_placeholder.isNull(); }
    /** Forgets the last frame, so the placeholder shows again (a new clip is loading). */
    Q_INVOKABLE void clearFrame();

    void paint(QPainter *painter) override;

    /** The part of an image of @p imageSize that fills @p target when scaled up evenly and centred. */
    static QRectF cropFor(const QSizeF &imageSize, const QSizeF &target);

signals:
    void hasFrameChanged();
    void circularChanged();
    void shapeChanged();
    void placeholderSourceChanged();

private:
    QImage m_frame;
    bool m_circular = false;
    qreal m_cornerRadius = 0;
    int m_roundedCorners = 0xF;
    QUrl m_placeholderSource;
    QImage m_placeholder;
};
