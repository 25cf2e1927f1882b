#pragma once

#include "TileOverlay.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThread>

#include <memory>
#include <optional>

/** A tile of one layer of one map: the layer's serial, then z, x, y. */
struct TileKey
{
    quint64 layer = 0;
    int z = 0;
    qint64 x = 0;
    qint64 y = 0;

    friend bool operator==(const TileKey &, const TileKey &) = default;
};

inline size_t qHash(const TileKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.layer, key.z, key.x, key.y);
}

/** One decoded answer on its way to the GUI thread; a null image is a blank tile. */
struct TileAnswer
{
    TileKey key;
    quint64 request = 0; // the request it answers
    QImage image;
    bool cancelled = false; // answered with TileError::Code::Cancelled
};

/**
 * Where tile answers arrive, from any thread. The map owns it (shared); every result callback
 * holds it weakly, so answers after the map is gone, or for a layer the map has dropped, end
 * here without decoding. Answers are handed to the map in batches through its event loop.
 */
class TileInbox
{
public:
    /** `notify` runs on the map's thread when answers wait; called with the inbox unlocked. */
    TileInbox(QObject *receiver, std::function<void()> notify);

    void openLayer(quint64 layer);
    void closeLayer(quint64 layer);
    /** No answer is taken any more; waits for a delivery in progress. */
    void close();

    bool accepts(quint64 layer) const;
    /** Decodes `data` (unless the layer is gone or it failed) and queues the answer. */
    void deliver(const TileKey &key, quint64 request, const QByteArray &data,
                 const std::optional<TileError> &error);
    QList<TileAnswer> take();

private:
    mutable QMutex m_mutex;
    QObject *m_receiver;
    std::function<void()> m_notify;
    QSet<quint64> m_layers;
    QList<TileAnswer> m_queue;
    bool m_closed = false;
    bool m_scheduled = false;
};

/** One tile asked of one overlay. The overlay is held while the tile thread calls it. */
struct TileRequest
{
    std::shared_ptr<TileOverlay> overlay;
    TileKey key;
    TilePath path;
    quint64 id = 0; // from GeoMapTileLoader::nextRequestId, unique in the process
};

/**
 * The maps' tile thread: a `QThread` with an event loop that owns the tiles' network manager and
 * disk cache (installed for overlays through `TileOverlay::networkAccess`) and calls `loadTile`
 * for every tile of a view in one pass. One is shared by all maps of the process (`shared()`), so
 * one disk cache serves them all; it ends with the last map.
 */
class GeoMapTileLoader
{
public:
    /** `cacheDirectory` empty: no disk cache. */
    explicit GeoMapTileLoader(const QString &cacheDirectory);
    /** The process's loader, made on first use with the map-tile cache directory. GUI thread. */
    static std::shared_ptr<GeoMapTileLoader> shared();
    ~GeoMapTileLoader();

    GeoMapTileLoader(const GeoMapTileLoader &) = delete;
    GeoMapTileLoader &operator=(const GeoMapTileLoader &) = delete;

    /** Hands a view's requests to the tile thread, all in one pass there; answers go to `inbox`. */
    void load(QList<TileRequest> requests, std::weak_ptr<TileInbox> inbox);
    /**
     * Tells the overlays that the requests `ids` are no longer wanted (`TileOverlay::cancelTile`,
     * once the last request of a map for that tile is withdrawn). Answers may still come.
     */
    void cancel(QList<quint64> ids);
    static quint64 nextRequestId();

    QThread *thread() const { return m_thread.get(); }
    /** Blocks until the tile thread has handled everything handed to it so far. */
    void sync();

    /** The requests out with overlays (the loader's own bookkeeping). */
    class Ledger;

private:
    class Worker;
    std::shared_ptr<Ledger> m_ledger;
    std::unique_ptr<QThread> m_thread;
    Worker *m_worker = nullptr; // lives on m_thread
};
