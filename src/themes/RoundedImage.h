#pragma once

#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/**
 * A picture clipped to a rounded rectangle of the item's size, with every scene-graph backend
 * (the software one included, where shader masks are not available). The picture is stretched
 * to the item, or to `contentScale` times it around the centre and moved by `contentOffset`, so
 * that a larger layer can be pushed around inside the clip. A missing or undecodable source
 * draws nothing.
 */
class RoundedImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged FINAL)
    /** The rounded corners, ComponentHelpers' corner flags; all four by default. */
    Q_PROPERTY(int maskedCorners READ maskedCorners WRITE setMaskedCorners NOTIFY maskedCornersChanged FINAL)
    Q_PROPERTY(qreal contentScale READ contentScale WRITE setContentScale NOTIFY contentScaleChanged FINAL)
    Q_PROPERTY(QPointF contentOffset READ contentOffset WRITE setContentOffset NOTIFY contentOffsetChanged FINAL)
    /** Keep the picture's aspect ratio, cropping what overflows (instead of stretching it). */
    Q_PROPERTY(bool crop READ crop WRITE setCrop NOTIFY cropChanged FINAL)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged FINAL)

public:
    explicit RoundedImage(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    int maskedCorners() const { return m_maskedCorners; }
    void setMaskedCorners(int corners);
    qreal contentScale() const { return m_contentScale; }
    void setContentScale(qreal scale);
    QPointF contentOffset() const { return m_contentOffset; }
    void setContentOffset(QPointF offset);
    bool crop() const { return m_crop; }
    void setCrop(bool crop);
    bool isReady() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void cornerRadiusChanged();
    void maskedCornersChanged();
    void contentScaleChanged();
    void contentOffsetChanged();
    void cropChanged();
    void readyChanged();

private:
    QUrl m_source;
    QImage m_image;
    qreal m_cornerRadius = 0;
    int m_maskedCorners = 0xF;
    qreal m_contentScale = 1;
    QPointF m_contentOffset;
    bool m_crop = false;
};
