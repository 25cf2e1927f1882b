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

void TileInbox::deliver(const TileKey &key, const QByteArray &data, bool failed)
{
    if (!accepts(key.layer))
        return;
    QImage image;
    if (!failed && !data.isEmpty()) {
        image = QImage::fromData(data);
        if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
            image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QMutexLocker lock(&m_mutex);
    if (m_closed || !m_layers.contains(key.layer))
        return;
    m_queue.append(TileAnswer{key, std::move(image)});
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

class GeoMapTileLoader::Worker : public QObject
{
public:
    explicit Worker(QString cacheDirectory) : m_cacheDirectory(std::move(cacheDirectory)) {}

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
            auto answered = std::make_shared<std::atomic_bool>(false);
            TileResult result = [inbox, key = request.key, answered](const QByteArray &data,
                                                                   const std::optional<TileError> &error) {
                if (answered->exchange(true))
                    return; // a second answer is ignored
                if (const auto box = inbox.lock())
                    box->deliver(key, data, error.has_value());
            };
            request.overlay->loadTile(request.path, std::move(result));
        }
    }

private:
    QString m_cacheDirectory;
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
    : m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("GeoMap tiles"));
    m_worker = new Worker(cacheDirectory);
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

void GeoMapTileLoader::sync()
{
    QMetaObject::invokeMethod(m_worker, [] {}, Qt::BlockingQueuedConnection);
}
