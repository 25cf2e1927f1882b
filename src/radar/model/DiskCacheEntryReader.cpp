#include "DiskCacheEntryReader.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QNetworkDiskCache>

#include <atomic>
#include <cstring>

namespace {

// QNetworkDiskCache's file layout (Qt 6).
constexpr qint32 entryMarker = 0xe8;
constexpr qint32 entryFormat = 8;
constexpr qint64 headerAllowance = 64 * 1024;

// Set once an entry has been found under the expected name with its own address in its header.
std::atomic<bool> layoutConfirmed{false};

/** The entry's file: "data8/", a hex digit, and eight base-36 digits of the address's SHA-1. */
QString entryFileName(const QString &cacheDirectory, const QUrl &url)
{
    QUrl clean = url;
    clean.setPassword(QString());
    clean.setFragment(QString());
    const QByteArray hash = QCryptographicHash::hash(clean.toEncoded(), QCryptographicHash::Sha1);
    qlonglong leading = 0;
    std::memcpy(&leading, hash.constData(), sizeof leading);
    const QByteArray id = QByteArray::number(leading, 36).left(8);
    const uint folder = uint(id.at(id.size() - 1)) % 16;
    QString name = cacheDirectory;
    if (!name.endsWith(u'/'))
        name += u'/';
    return name + QStringLiteral("data%1/").arg(entryFormat) + QString::number(folder, 16) + u'/'
           + QLatin1StringView(id) + QStringLiteral(".d");
}

} // namespace

std::optional<DiskCacheEntry> readDiskCacheEntry(const QNetworkDiskCache &cache, const QUrl &url, qint64 maxBodyBytes)
{
    return lookUpDiskCacheEntry(cache, url, maxBodyBytes).entry;
}

DiskCacheLookup lookUpDiskCacheEntry(const QNetworkDiskCache &cache, const QUrl &url, qint64 maxBodyBytes)
{
    if (!url.isValid() || cache.cacheDirectory().isEmpty())
        return {};
    QFile file(entryFileName(cache.cacheDirectory(), url));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {std::nullopt, layoutConfirmed.load(std::memory_order_relaxed)}; // the cache could not open it either
    const qint64 size = file.size();
    if (size <= 0 || size > maxBodyBytes + headerAllowance)
        return {};
    QByteArray bytes(size, Qt::Uninitialized);
    if (file.read(bytes.data(), size) != size)
        return {};

    qsizetype headerEnd = 0;
    DiskCacheEntry entry;
    {
        QDataStream in(bytes);
        qint32 marker = 0;
        qint32 format = 0;
        qint32 streamVersion = 0;
        in >> marker >> format >> streamVersion;
        if (in.status() != QDataStream::Ok || marker != entryMarker || format != entryFormat || streamVersion <= 0
            || streamVersion > in.version())
            return {};
        in.setVersion(streamVersion);
        bool compressed = true;
        in >> entry.metaData >> compressed;
        if (in.status() != QDataStream::Ok || compressed || !entry.metaData.isValid()
            || entry.metaData.rawHeaders().isEmpty() || entry.metaData.url() != url)
            return {};
        headerEnd = qsizetype(in.device()->pos());
    }
    // The body is the rest of the file; moved to the front in place, without a second buffer.
    bytes.remove(0, headerEnd);
    if (bytes.size() > maxBodyBytes)
        return {};
    entry.body = std::move(bytes);
    layoutConfirmed.store(true, std::memory_order_relaxed);
    return {std::move(entry), false};
}
