#include "RadarTileOverlay.h"

#include "DiskCacheEntryReader.h"
#include "data/HttpFetch.h"

#include <QAbstractNetworkCache>
#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <QNetworkCacheMetaData>
#include <QMetaObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace {

TileError tileError(TileError::Code code, QString message)
{
    return TileError{code, std::move(message)};
}

/**
 * The cached body of `url` while its entry is fresh at `nowMs`, read straight from the cache:
 * a whole 200 answer, stamped with an expiry that is still ahead, not marked "no-cache" or
 * "no-store", not varying by request, and exactly as long as it said it was. Anything else is
 * left to the network manager, which revalidates stale entries. An entry that came out shorter
 * or longer than announced, or larger than a tile may be, is removed.
 *
 * A disk cache's entry is read with one read of its file (`readDiskCacheEntry`); when that cannot
 * read it, the cache is asked itself. Its body is asked for first there: the disk cache keeps the
 * header of the entry it read last, so the meta-data that follows costs no second opening and
 * parsing of the file. (A stale entry is read in vain either way, but it costs a round trip to
 * the server anyway.)
 */
std::optional<QByteArray> freshCachedTile(QAbstractNetworkCache &cache, const QUrl &url, qint64 nowMs)
{
    const qint64 limit = HttpFetch::Limits::tile().maxBytes;
    std::unique_ptr<QIODevice> device;
    QNetworkCacheMetaData meta;
    std::optional<QByteArray> read;
    const auto *disk = qobject_cast<const QNetworkDiskCache *>(&cache);
    DiskCacheLookup lookup = disk ? lookUpDiskCacheEntry(*disk, url, limit) : DiskCacheLookup{};
    if (lookup.absent)
        return std::nullopt;
    if (lookup.entry) {
        meta = std::move(lookup.entry->metaData);
        read = std::move(lookup.entry->body);
    } else {
        device.reset(cache.data(url));
        if (!device)
            return std::nullopt;
        meta = cache.metaData(url);
    }
    if (!meta.isValid() || !meta.saveToDisk())
        return std::nullopt;
    const QDateTime expires = meta.expirationDate();
    if (!expires.isValid() || expires.toMSecsSinceEpoch() <= nowMs)
        return std::nullopt;
    if (meta.attributes().value(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return std::nullopt;
    std::optional<qint64> announced;
    for (const QNetworkCacheMetaData::RawHeader &header : meta.rawHeaders()) {
        const QByteArray &name = header.first;
        if (name.compare("cache-control", Qt::CaseInsensitive) == 0) {
            const QByteArray directives = header.second.toLower();
            if (directives.contains("no-cache") || directives.contains("no-store"))
                return std::nullopt;
        } else if (name.compare("vary", Qt::CaseInsensitive) == 0) {
            return std::nullopt;
        } else if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            announced = header.second.trimmed().toLongLong(&ok);
            if (!ok)
                announced = -1; // matches no body
        }
    }
    if ((read ? read->size() : device->size()) > limit) {
        cache.remove(url); // never served, not even by the network manager
        return std::nullopt;
    }
    QByteArray body;
    if (read) {
        body = std::move(*read);
    } else {
        // The disk cache answers with a buffer over the bytes it read; sharing them saves a copy.
        const auto *buffer = qobject_cast<const QBuffer *>(device.get());
        body = buffer && buffer->pos() == 0 ? buffer->data() : device->readAll();
    }
    if (announced && *announced != body.size()) {
        cache.remove(url);
        return std::nullopt;
    }
    return body;
}

} // namespace

std::shared_ptr<RadarTileOverlay> RadarTileOverlay::make(RadarDataSourcePtr dataSource, int index,
                                                         RadarSchedulerPtr scheduler, RadarClock clock)
{
    return std::make_shared<RadarTileOverlay>(std::move(dataSource), index, std::move(scheduler), std::move(clock));
}

RadarTileOverlay::RadarTileOverlay(RadarDataSourcePtr dataSource, int index, RadarSchedulerPtr scheduler,
                                   RadarClock clock)
    : m_dataSource(std::move(dataSource))
    , m_index(index)
    , m_scheduler(scheduler ? std::move(scheduler) : RadarScheduler::mainQueue())
    , m_clock(clock ? std::move(clock) : systemRadarClock())
{
}

RadarTileOverlay::~RadarTileOverlay()
{
    // Replies still running answer their tiles as cancelled; their completions find no overlay.
    stop();
}

bool RadarTileOverlay::stopped() const
{
    QMutexLocker lock(&m_lock);
    return m_stopped;
}

int RadarTileOverlay::pending() const
{
    QMutexLocker lock(&m_lock);
    return m_pending;
}

int RadarTileOverlay::total() const
{
    QMutexLocker lock(&m_lock);
    return m_total;
}

int RadarTileOverlay::completed() const
{
    QMutexLocker lock(&m_lock);
    return m_completed;
}

std::optional<QUrl> RadarTileOverlay::urlForTilePath(const TilePath &path) const
{
    if (!m_dataSource)
        return std::nullopt;
    const QUrl url(m_dataSource->tileURL(path.x, path.y, path.z, m_index), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || HttpFetch::checkAddress(url))
        return std::nullopt;
    return url;
}

void RadarTileOverlay::stop()
{
    bool running = false;
    {
        QMutexLocker lock(&m_lock);
        m_stopped = true;
        running = !m_tasks.isEmpty();
        m_tasks.clear();
        if (m_completionWork)
            m_completionWork->cancel();
        m_completionWork.reset();
    }
    // Each running reply aborts on its own tile thread; a reply already finished has answered.
    if (running)
        Q_EMIT m_canceller->cancelRequested();
}

void RadarTileOverlay::loadTile(const TilePath &path, TileResult result)
{
    bool wasIdle = false;
    {
        QMutexLocker lock(&m_lock);
        if (m_stopped) {
            lock.unlock();
            result({}, tileError(TileError::Code::Cancelled, u"The radar frame was stopped"_s));
            return;
        }
        if (m_completionWork) {
            m_completionWork->cancel();
            m_completionWork.reset();
        }
        wasIdle = m_pending == 0;
        ++m_pending;
        ++m_total;
    }
    const std::weak_ptr<RadarTileOverlay> weak = weak_from_this();
    const int index = m_index;
    if (wasIdle) {
        m_scheduler->post([weak, index] {
            if (const auto self = weak.lock(); self && self->start)
                self->start(index);
        });
    }

    const std::optional<QUrl> url = urlForTilePath(path);
    if (!url) {
        result({}, tileError(TileError::Code::BadUrl, u"No address for this radar tile"_s));
        finishTile(std::nullopt);
        return;
    }

    QNetworkAccessManager *network = TileOverlay::networkAccess();
    // Cached data first while it is fresh, answered here without a reply and its queued events;
    // the frames the player loops through come back this way.
    if (QAbstractNetworkCache *cache = network->cache()) {
        if (std::optional<QByteArray> cached = freshCachedTile(*cache, *url, m_clock())) {
            result(*cached, std::nullopt);
            finishTile(std::nullopt);
            return;
        }
    }
    QNetworkRequest request(*url);
    // A stale entry is revalidated, so an hour's tiles never outlive their lifetime.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(transferTimeoutMs);
    const QUuid id = QUuid::createUuid();
    QNetworkReply *reply = network->get(request);
    {
        QMutexLocker lock(&m_lock);
        if (m_stopped) {
            lock.unlock();
            reply->abort();
            reply->deleteLater();
            result({}, tileError(TileError::Code::Cancelled, u"The radar frame was stopped"_s));
            // It was counted above, so it still completes (a stopped overlay reports nothing).
            finishTile(std::nullopt);
            return;
        }
        m_tasks.insert(id);
        // Connected under the lock, so a stop either sees this task or came before it.
        QObject::connect(m_canceller.get(), &RadarTileCanceller::cancelRequested, reply, &QNetworkReply::abort,
                         Qt::QueuedConnection);
    }
    // A tile larger than any real one is cut off rather than held in memory.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 announced) {
        const qint64 limit = HttpFetch::Limits::tile().maxBytes;
        if (received > limit || announced > limit) {
            reply->setProperty("cirranelTooLarge", true);
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, weak, id, result = std::move(result), network] {
        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
        const bool fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
        const QNetworkReply::NetworkError error = reply->error();
        if (status >= 200 && status <= 299 && error == QNetworkReply::NoError) {
            result(reply->readAll(), std::nullopt);
        } else {
            // Whatever the cache kept for a failed or cut-short answer is not served again.
            if (fromCache || error != QNetworkReply::NoError) {
                if (QAbstractNetworkCache *cache = network->cache())
                    cache->remove(reply->url());
            }
            if (reply->property("cirranelTooLarge").toBool())
                result({}, tileError(TileError::Code::Network, u"The radar tile is larger than a tile may be"_s));
            else if (error == QNetworkReply::OperationCanceledError)
                result({}, tileError(TileError::Code::Cancelled, reply->errorString()));
            else if (status != 0 && (status < 200 || status > 299))
                result({}, tileError(TileError::Code::BadServerResponse,
                                     u"The tile server answered with HTTP status %1"_s.arg(status)));
            else
                result({}, tileError(TileError::Code::Network, reply->errorString()));
        }
        reply->deleteLater();
        if (const auto self = weak.lock())
            self->finishTile(id);
    });
}

void RadarTileOverlay::finishTile(const std::optional<QUuid> &id)
{
    int completed = 0;
    int total = 0;
    {
        QMutexLocker lock(&m_lock);
        if (id)
            m_tasks.remove(*id);
        --m_pending;
        ++m_completed;
        completed = m_completed;
        total = m_total;
        if (m_stopped)
            return;
    }
    // The end is armed by the progress block on the main thread rather than from here: tiles
    // answered from the cache finish one by one, each before the next is asked for, and arming
    // from here would post a timer per tile, every one but the last withdrawn at once.
    const std::weak_ptr<RadarTileOverlay> weak = weak_from_this();
    const int index = m_index;
    m_scheduler->post([weak, index, completed, total] {
        const auto self = weak.lock();
        if (!self)
            return;
        if (self->progress)
            self->progress(index, completed, total);
        self->scheduleEndIfIdle();
    });
}

void RadarTileOverlay::scheduleEndIfIdle()
{
    QMutexLocker lock(&m_lock);
    // Another tile asked for meanwhile, or an end already on its way: nothing to arm.
    if (m_pending != 0 || m_stopped || (m_completionWork && !m_completionWork->isCancelled()))
        return;
    const std::weak_ptr<RadarTileOverlay> weak = weak_from_this();
    m_completionWork = m_scheduler->schedule(endDelayMs, [weak] {
        if (const auto self = weak.lock())
            self->reportEnd();
    });
}

void RadarTileOverlay::reportEnd()
{
    {
        QMutexLocker lock(&m_lock);
        if (m_pending != 0 || m_stopped)
            return;
        m_completionWork.reset();
    }
    if (end)
        end(m_index);
}
