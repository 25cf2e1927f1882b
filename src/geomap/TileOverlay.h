#pragma once

#include "MapOverlay.h"
#include "TilePath.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

/** Why a tile has no data. */
struct TileError
{
    enum class Code {
        Cancelled,         ///< the overlay was stopped, or the request cancelled
        BadServerResponse, ///< an HTTP status outside 200 … 299
        BadUrl,            ///< the tile address could not be formed
        Network,           ///< transport error or time-out
    };
    Code code = Code::Network;
    QString message;
};

/**
 * Answer to one `loadTile`: the encoded image (PNG, JPEG …) or an error. Called exactly once per
 * request, from any thread; a second call is ignored by the map.
 */
using TileResult = std::function<void(const QByteArray &data, const std::optional<TileError> &error)>;

class QNetworkAccessManager;

/**
 * A layer of 256-point raster tiles over the map. The map calls `loadTile` on its tile thread for
 * every tile a view needs (all tiles of one view in one pass), holding the overlay while it calls;
 * the overlay answers through `result` once, from any thread. Implementations may use
 * `networkAccess()` (the tile thread's network manager with the map's disk cache).
 */
class TileOverlay : public MapOverlay
{
public:
    ~TileOverlay() override = default;

    /** Loads the tile at `path` (x in 0 … 2^z − 1, y likewise, z in minimumZ … maximumZ). */
    virtual void loadTile(const TilePath &path, TileResult result) = 0;

    /** Address of a tile, for overlays that describe their tiles by URL; none by default. */
    virtual std::optional<QUrl> urlForTilePath(const TilePath &path) const
    {
        Q_UNUSED(path);
        return std::nullopt;
    }

    /**
     * The map no longer needs the tile at `path` it asked for (the view moved on, or the overlay
     * left the map). Called on the tile thread, never while another map still waits for the same
     * tile of this overlay. An overlay may stop the load and answer with `TileError::Code::Cancelled`,
     * or answer as usual; a tile answered with data is kept for a return of the camera. Nothing by
     * default.
     */
    virtual void cancelTile(const TilePath &path) { Q_UNUSED(path); }

    virtual int minimumZ() const { return 0; }
    virtual int maximumZ() const { return 21; }
    virtual QSize tileSize() const { return QSize(256, 256); }

    /**
     * The network manager of the calling tile thread (with the map's disk cache), or a manager
     * of the calling thread's own when called elsewhere. Never null; valid on the calling thread.
     */
    static QNetworkAccessManager *networkAccess();
    /** Installed by the map's tile thread for the lifetime of its event loop. */
    static void setNetworkAccessForCurrentThread(QNetworkAccessManager *manager);
};

using TileOverlayPtr = std::shared_ptr<TileOverlay>;
