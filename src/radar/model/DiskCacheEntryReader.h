#pragma once

#include <QByteArray>
#include <QNetworkCacheMetaData>
#include <QUrl>

#include <optional>

class QNetworkDiskCache;

/** An entry of the disk cache: what was stored about the answer, and its body. */
struct DiskCacheEntry
{
    QNetworkCacheMetaData metaData;
    QByteArray body;
};

/** What a one-read look-up found. */
struct DiskCacheLookup
{
    /** The entry, when it could be read in one go. */
    std::optional<DiskCacheEntry> entry;
    /**
     * No entry can be read for the address: its file cannot be opened, and an earlier entry of
     * this process has shown that the files are named as expected, so the cache's own reader
     * would fail to open it the same way.
     */
    bool absent = false;
};

/**
 * Reads the entry for @p url from @p cache with one open and one read of its file, for the tile
 * thread's hot path. QNetworkDiskCache::data() reads an entry's header unbuffered, a few bytes per
 * system call (about thirty calls for a radar tile, most of a cached tile's cost); here the file
 * is read whole and its header decoded from memory with QNetworkCacheMetaData's own stream
 * operator.
 *
 * The file's name and header are QNetworkDiskCache's layout in Qt 6 ("data8/<x>/<name>.d": a
 * marker, format 8, the stream version, the meta-data, a compression flag, the body). Whatever
 * does not match — no such file, another marker, format or stream version, a header for another
 * address, no headers, a compressed body, a file larger than @p maxBodyBytes plus a header —
 * gives nothing, and the caller asks the cache itself (which also drops entries it cannot read).
 * Nothing is written or removed here.
 */
std::optional<DiskCacheEntry> readDiskCacheEntry(const QNetworkDiskCache &cache, const QUrl &url, qint64 maxBodyBytes);

/**
 * `readDiskCacheEntry`, telling a missing entry apart once the layout has been confirmed: after
 * the first entry read in one go, a file that cannot be opened means nothing is stored
 * (`absent`), so a first fetch does not open the missing file twice.
 */
DiskCacheLookup lookUpDiskCacheEntry(const QNetworkDiskCache &cache, const QUrl &url, qint64 maxBodyBytes);
