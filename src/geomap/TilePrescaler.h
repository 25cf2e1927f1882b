#pragma once

#include "GeoMapTileLoader.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

/** A tile (or the part `source` of it) and the device pixels it is scaled to. */
struct PrescaleKey
{
    TileKey tile;
    QRectF source;
    QSize pixels;
    /** A wholly opaque result may be an opaque image (only for layers drawn at full opacity). */
    bool opaqueAllowed = false;

    friend bool operator==(const PrescaleKey &, const PrescaleKey &) = default;
};

inline size_t qHash(const PrescaleKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.tile, key.source.x(), key.source.y(), key.source.width(), key.source.height(),
                      key.pixels.width(), key.pixels.height(), key.opaqueAllowed);
}

/**
 * `source` of `tile` scaled smoothly to `pixels`, each pixel sampled as a smooth scaled draw of
 * the tile onto whole device pixels samples it. With `opaqueAllowed`, a result without a
 * translucent pixel comes as Format_RGB32 (the same pixels; drawn as a copy).
 */
QImage prescaleTile(const QImage &tile, const QRectF &source, const QSize &pixels, bool opaqueAllowed);

/**
 * Scales the tiles a map will show soon on a thread of its own, so the frame that shows them only
 * draws. The map says which it wants (on its thread); scaled images wait until taken or no longer
 * wanted. Thread-safe: `take` may be called from the render thread.
 */
class TilePrescaler
{
public:
    /** `ready` is called on the prescaler's thread when all that is wanted is scaled. */
    explicit TilePrescaler(std::function<void()> ready);
    ~TilePrescaler(); // waits for the tile being scaled

    /** Replaces what is wanted: new keys are scaled in this order, others are dropped. */
    void want(const QList<std::pair<PrescaleKey, QImage>> &wanted);
    bool isWanted(const PrescaleKey &key) const;
    /** A scaled image of `key`, handed over once. */
    std::optional<QImage> take(const PrescaleKey &key);
    /** Every image scaled and not taken yet, handed over. */
    QList<std::pair<PrescaleKey, QImage>> takeReady();
    /** Blocks until nothing waits to be scaled (tests). */
    void waitForIdle();

private:
    struct Shared;
    void start();
    std::shared_ptr<Shared> m_shared;
    bool m_started = false;
};
