#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/**
 * An icon drawn either in its own colours or, for template icon sets, in one colour that keeps
 * the image's shape (its alpha). The image is scaled to fit the item, centred, keeping its aspect.
 * Works with every scene-graph backend, the software one included.
 */
class TintedImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    /** "qrc:/…", ":/…" or "file:…" address of the image. */
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    /** The colour of a tinted image. */
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    /** Draw in `color` (template icons) or in the image's own colours. */
    Q_PROPERTY(bool tinted READ isTinted WRITE setTinted NOTIFY tintedChanged FINAL)
    /** Whether the source loaded as an image. */
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged FINAL)

public:
    explicit TintedImage(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool isTinted() const { return m_tinted; }
    void setTinted(bool tinted);
    bool isReady() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

    /** The local file path of an image address, or empty for a scheme that is not read here. */
    static QString localPath(const QUrl &source);
    /**
     * The image of a local file or resource path, decoded once for the process and shared by every
     * item that shows it (read again when a file on disk changed).
     */
    static QImage sharedImage(const QString &path);
    /**
     * Decodes the images of @p sources into that shared store on a pool thread, ahead of the views
     * that will show them (the program starts this for the theme's icons while the splash shows).
     * Items asking meanwhile wait for at most the one image being decoded.
     */
    static void prefetch(const QList<QUrl> &sources);
    /**
     * @p image scaled smoothly to @p size and, with @p tint, drawn in @p color: made once for each
     * image, size and colour, and shared by every item that draws it so.
     */
    static QImage rendition(const QImage &image, QSize size, bool tint, const QColor &color);

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();
    void tintedChanged();
    void readyChanged();

private:
    QUrl m_source;
    QColor m_color = Qt::black;
    bool m_tinted = true;
    QImage m_image;
};
