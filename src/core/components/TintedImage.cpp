#include "components/TintedImage.h"

#include "components/Tinting.h"

#include <QCache>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcTintedImage, "cirranel.components")

namespace {

QImage readImage(const QString &path)
{
    if (!path.startsWith(u':'))
        return QImageReader(path).read();
    // Bundled images do not change while the program runs, and one icon is drawn by many rows
    // (every day, every detail): decode each once. Files on disk are read every time.
    static QCache<QString, QImage> decoded(16 * 1024); // in KiB
    if (const QImage *image = decoded.object(path))
        return *image;
    QImage image = QImageReader(path).read();
    if (!image.isNull())
        decoded.insert(path, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
    return image;
}

} // namespace

TintedImage::TintedImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QString TintedImage::localPath(const QUrl &source)
{
    if (source.scheme() == u"qrc")
        return u':' + source.path();
    if (source.isLocalFile())
        return source.toLocalFile();
    if (source.scheme().isEmpty() && source.path().startsWith(u':'))
        return source.path();
    return {};
}

void TintedImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    const bool wasReady = isReady();
    m_image = {};
    if (!source.isEmpty()) {
        const QString path = localPath(source);
        m_image = path.isEmpty() ? QImage() : readImage(path);
        if (m_image.isNull())
            qCWarning(lcTintedImage).noquote() << "Cannot show image" << source.toString();
    }
    setImplicitSize(m_image.width(), m_image.height());
    Q_EMIT sourceChanged();
    if (wasReady != isReady())
        Q_EMIT readyChanged();
    update();
}

void TintedImage::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    if (m_tinted)
        update();
}

void TintedImage::setTinted(bool tinted)
{
    if (m_tinted == tinted)
        return;
    m_tinted = tinted;
    Q_EMIT tintedChanged();
    update();
}

void TintedImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Scale first, then tint, so the edges keep their smooth alpha.
    const QImage scaled = m_image.scaled((fitted * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_tinted ? tinted(scaled, m_color) : scaled);
}
