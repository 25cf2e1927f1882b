#include "GeoMapTileLoader.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QNetworkDiskCache>

#include <atomic>

TileInbox::TileInbox(QObject *receiver, std::function<void()> notify)
    : m_receiver(receiver), m_notify(std::move(notify))
{
}

void TileInbox::openLayer(quint64 layer)
{
    QMutexLocker lock(&m_mutex);
    m_layers.insert(layer);
}

void TileInbox::closeLayer(quint64 layer)
{
    QMutexLocker lock(&m_mutex);
    m_layers.remove(layer);
    m_queue.removeIf([layer](const TileAnswer &a) { return a.key.layer == layer; });
}

void TileInbox::close()
{
    QMutexLocker lock(&m_mutex);
    m_closed = true;
    m_layers.clear();
    m_queue.clear();
}

bool TileInbox::accepts(quint64 layer) const
{
    QMutexLocker lock(&m_mutex);
    return !m_closed && m_layers.contains(layer);
}

void TileInbox::deliver(const TileKey &key, quint64 request, const QByteArray &data,
                        const std::optional<TileError> &error)
{
    if (!accepts(key.layer))
        return;
    QImage image;
    if (!error && !data.isEmpty()) {
        image = QImage::fromData(data);
        if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
            image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QMutexLocker lock(&m_mutex);
    if (m_closed || !m_layers.contains(key.layer))
        return;
    m_queue.append(TileAnswer{key, request, std::move(image),
                              error && error->code == TileError::Code::Cancelled});
    if (m_scheduled)
        return;
    m_scheduled = true;
    // The receiver lives while the inbox is open: the map closes it (under this lock) before it
    // is destroyed, and an event queued for a destroyed object is discarded.
    QMetaObject::invokeMethod(m_receiver, m_notify, Qt::QueuedConnection);
}

QList<TileAnswer> TileInbox::take()
{
    QMutexLocker lock(&m_mutex);
    m_scheduled = false;
    return std::exchange(m_queue, {});
}

/**
 * The requests handed to overlays and not answered yet, so that a withdrawn one can be cancelled
 * with its overlay once no map waits for that tile any more. Any thread.
 */
class GeoMapTileLoader::Ledger
{
public:
    void add(quint64 id, const TileOverlayPtr &overlay, const TilePath &path)
    {
        QMutexLocker lock(&m_mutex);
        m_entries.insert(id, Entry{overlay, overlay.get(), path});
        ++m_waiting[{overlay.get(), path}];
    }

    /** The request is answered, or its result was dropped unanswered. */
    void settle(quint64 id)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.constFind(id);
        if (it == m_entries.cend())
            return;
        if (!it->withdrawn)
            release(*it);
        m_entries.erase(it);
    }

    /** Withdraws `id`; the overlay to tell, and the tile, when it was the last request waiting for it. */
    std::pair<TileOverlayPtr, TilePath> withdraw(quint64 id)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.find(id);
        if (it == m_entries.end() || it->withdrawn)
            return {};
        it->withdrawn = true;
        if (!release(*it))
            return {};
        return {it->overlay.lock(), it->path};
    }

private:
    struct Entry
    {
        std::weak_ptr<TileOverlay> overlay;
        const TileOverlay *key = nullptr;
        TilePath path;
        bool withdrawn = false;
    };
    // True when no request waits for that tile any more.
    bool release(const Entry &entry)
    {
        const auto w = m_waiting.find({entry.key, entry.path});
        if (w == m_waiting.end() || --*w > 0)
            return false;
        m_waiting.erase(w);
        return true;
    }

    QMutex m_mutex;
    QHash<quint64, Entry> m_entries;
    QHash<std::pair<const TileOverlay *, TilePath>, int> m_waiting;
};

namespace {

// One request's answer: the first call counts, and the ledger learns of it at once, or when the
// result is dropped without a call.
struct Ticket
{
    std::weak_ptr<GeoMapTileLoader::Ledger> ledger;
    quint64 id = 0;
    std::atomic_bool answered{false};

    ~Ticket() { settle(); }
    void settle()
    {
        if (const auto l = ledger.lock())
            l->settle(id);
        ledger.reset();
    }
};

} // namespace

class GeoMapTileLoader::Worker : public QObject
{
public:
    Worker(QString cacheDirectory, std::shared_ptr<Ledger> ledger)
        : m_cacheDirectory(std::move(cacheDirectory)), m_ledger(std::move(ledger))
    {
    }

    void start()
    {
        m_network = new QNetworkAccessManager(this);
        if (!m_cacheDirectory.isEmpty()) {
            auto *cache = new QNetworkDiskCache(m_network);
            cache->setCacheDirectory(m_cacheDirectory);
            cache->setMaximumCacheSize(96LL * 1024 * 1024);
            m_network->setCache(cache);
        }
        TileOverlay::setNetworkAccessForCurrentThread(m_network);
    }

    void stop()
    {
        TileOverlay::setNetworkAccessForCurrentThread(nullptr);
        delete m_network; // aborts what is still running; its answers find the inbox closed
        m_network = nullptr;
    }

    void load(const QList<TileRequest> &requests, const std::weak_ptr<TileInbox> &inbox)
    {
        for (const TileRequest &request : requests) {
            {
                const auto box = inbox.lock();
                if (!box || !box->accepts(request.key.layer))
                    continue; // dropped before its turn came
            }
            m_ledger->add(request.id, request.overlay, request.path);
            auto ticket = std::make_shared<Ticket>();
            ticket->ledger = m_ledger;
            ticket->id = request.id;
            TileResult result = [inbox, key = request.key, ticket](const QByteArray &data,
                                                                 const std::optional<TileError> &error) {
                if (ticket->answered.exchange(true))
                    return; // a second answer is ignored
                ticket->settle();
                if (const auto box = inbox.lock())
                    box->deliver(key, ticket->id, data, error);
            };
            request.overlay->loadTile(request.path, std::move(result));
        }
    }

    void cancel(const QList<quint64> &ids)
    {
        for (quint64 id : ids) {
            const auto [overlay, path] = m_ledger->withdraw(id);
            if (overlay)
                overlay->cancelTile(path);
        }
    }

private:
    QString m_cacheDirectory;
    std::shared_ptr<Ledger> m_ledger;
    QNetworkAccessManager *m_network = nullptr;
};

std::shared_ptr<GeoMapTileLoader> GeoMapTileLoader::shared()
{
    static std::weak_ptr<GeoMapTileLoader> current;
    if (auto loader = current.lock())
        return loader;
    const QString cacheRoot = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QString cacheDir;
    if (!cacheRoot.isEmpty()) {
        cacheDir = QDir(cacheRoot).filePath(QStringLiteral("map-tiles"));
        QDir().mkpath(cacheDir);
    }
    auto loader = std::make_shared<GeoMapTileLoader>(cacheDir);
    current = loader;
    return loader;
}

GeoMapTileLoader::GeoMapTileLoader(const QString &cacheDirectory)
    : m_ledger(std::make_shared<Ledger>()), m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("GeoMap tiles"));
    m_worker = new Worker(cacheDirectory, m_ledger);
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->start(); }, Qt::QueuedConnection);
}

GeoMapTileLoader::~GeoMapTileLoader()
{
    // Blocking: the worker and its network manager go on their own thread before it ends.
    QMetaObject::invokeMethod(m_worker, [w = m_worker] {
        w->stop();
        delete w;
    }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void GeoMapTileLoader::load(QList<TileRequest> requests, std::weak_ptr<TileInbox> inbox)
{
    if (requests.isEmpty())
        return;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, requests = std::move(requests), inbox = std::move(inbox)] {
        w->load(requests, inbox);
    }, Qt::QueuedConnection);
}

void GeoMapTileLoader::cancel(QList<quint64> ids)
{
    if (ids.isEmpty())
        return;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, ids = std::move(ids)] { w->cancel(ids); },
                              Qt::QueuedConnection);
}

quint64 GeoMapTileLoader::nextRequestId()
{
    static std::atomic<quint64> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void GeoMapTileLoader::sync()
{
    QMetaObject::invokeMethod(m_worker, [] {}, Qt::BlockingQueuedConnection);
}
