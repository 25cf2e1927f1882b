#include "components/TintedImage.h"

#include "components/Tinting.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QThreadPool>
#include <QLoggingCategory>
#include <QPainter>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcTintedImage, "cirranel.components")

namespace {

// One scaled (and maybe tinted) form of a decoded image.
struct RenditionKey
{
    qint64 image;
    QSize size;
    bool tinted;
    QRgb color;
    bool operator==(const RenditionKey &other) const = default;
};

size_t qHash(const RenditionKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.image, key.size.width(), key.size.height(), key.tinted, key.color);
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
        m_image = path.isEmpty() ? QImage() : sharedImage(path);
        if (m_image.isNull())
            qCWarning(lcTintedImage).noquote() << "Cannot show image" << source.toString();
    }
    setImplicitSize(m_image.width(), m_image.height());
    Q_EMIT sourceChanged();
    if (wasReady != isReady())
        Q_EMIT readyChanged();
    update();
}

QImage TintedImage::sharedImage(const QString &path)
{
    // The same icons show in many rows and screens, and the theme stills in both miniatures:
    // decode each file once (an SVG is parsed and drawn on every read). Kept up to a size in
    // bytes, since stills are large; a file on disk is read again when it changed.
    struct Entry
    {
        QImage image;
        QDateTime modified;
    };
    static QMutex mutex;
    static QCache<QString, Entry> cache(32 * 1024 * 1024);
    const bool resource = path.startsWith(u':');
    const QDateTime modified = resource ? QDateTime() : QFileInfo(path).lastModified();
    QMutexLocker lock(&mutex);
    if (const Entry *entry = cache.object(path); entry && entry->modified == modified)
        return entry->image;
    QImageReader reader(path);
    QImage image = reader.read();
    if (!image.isNull())
        cache.insert(path, new Entry{image, modified}, qMax<qsizetype>(1, image.sizeInBytes()));
    return image;
}

void TintedImage::prefetch(const QList<QUrl> &sources)
{
    QStringList paths;
    for (const QUrl &source : sources) {
        if (const QString path = localPath(source); !path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    if (paths.isEmpty())
        return;
    QThreadPool::globalInstance()->start([paths] {
        for (const QString &path : paths)
            sharedImage(path);
    });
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
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, rendition(m_image, (fitted * ratio).toSize(), m_tinted, m_color));
}

QImage TintedImage::rendition(const QImage &image, QSize size, bool tint, const QColor &color)
{
    // A list shows the same few icons in every row, all at one size and in one colour: scale and
    // tint each combination once. Keyed by the decoded image's own key, so an image read again
    // from a changed file never meets the old one's renditions.
    static QMutex mutex;
    static QCache<RenditionKey, QImage> cache(8 * 1024 * 1024);
    // An untinted rendition does not depend on the colour.
    const RenditionKey key{image.cacheKey(), size, tint, tint ? color.rgba() : QRgb(0)};
    QMutexLocker lock(&mutex);
    if (const QImage *ready = cache.object(key))
        return *ready;
    lock.unlock();
    // Scale first, then tint, so the edges keep their smooth alpha.
    const QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage result = tint ? tinted(scaled, color) : scaled;
    lock.relock();
    cache.insert(key, new QImage(result), qMax<qsizetype>(1, result.sizeInBytes()));
    return result;
}
