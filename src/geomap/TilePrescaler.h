#pragma once

#include "GeoMapTileLoader.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QRgb>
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
 *
 * The raster engine hands a fill of many rows out to Qt's shared thread pool, piece by piece.
 * `inBands` draws kPrescaleBand rows at a time, so it all stays on the calling thread with the
 * same pixels: for work done ahead on a thread of its own, which should neither take the pool
 * from the frames drawn meanwhile nor pay a wake-up per piece. A frame scaling tiles itself
 * keeps the pool.
 */
QImage prescaleTile(const QImage &tile, const QRectF &source, const QSize &pixels, bool opaqueAllowed,
                    bool inBands = false);

/** Rows a banded `prescaleTile` draws at a time (a fill of up to 95 rows is not handed out). */
inline constexpr int kPrescaleBand = 64;

/** One tile (or part of it) in a still picture: where it lies, in device pixels of the map. */
struct StillDraw
{
    TileKey tile;
    qint64 image = 0; // the decoded image's cache key: a tile answered again may differ
    QRectF source;
    QRect pixels;
    bool scaled = false; // drawn from the tile scaled smoothly to `pixels`, else copied or blended as it is

    friend bool operator==(const StillDraw &, const StillDraw &) = default;
};

/** One tile layer shown in a still picture, drawn at `alpha`. */
struct StillLayer
{
    quint64 serial = 0;
    double alpha = 1.0;
    QList<StillDraw> draws;

    friend bool operator==(const StillLayer &, const StillLayer &) = default;
};

/**
 * What a still picture of a map's bottom tile layers shows: the background, then each shown
 * layer's tiles at its alpha, over the map's whole size in device pixels. Two pictures with equal
 * keys have the same pixels.
 */
struct StillKey
{
    QSize pixels;
    QRgb background = 0;
    QList<StillLayer> layers;

    friend bool operator==(const StillKey &, const StillKey &) = default;
};

/**
 * The picture of `key` (`tiles` hold each draw's image, layer by layer): every pixel as the
 * software renderer paints the layers' nodes at rest on whole device pixels (scaled tiles drawn
 * from `prescaleTile`, then copied or blended at the layer's alpha). Opaque: Format_RGB32.
 * With `base` (the picture of the key's background and first layer alone), that part is copied.
 */
QImage composeStill(const StillKey &key, const QList<QList<QImage>> &tiles, const QImage &base = {});

/**
 * A still picture cut into blocks of `kBlock` device pixels (the last ones in a row or column
 * smaller), row by row. `sameAs[i]` is the id of the picture composed before this one when
 * block i of both holds the same pixels, else 0: a block shown from that picture may stay.
 */
struct StillPicture
{
    static constexpr int kBlock = 256;
    quint64 id = 0;
    QSize pixels;
    QList<QImage> blocks;
    QList<quint64> sameAs;

    static int columns(QSize pixels) { return (pixels.width() + kBlock - 1) / kBlock; }
    static QRect blockRect(QSize pixels, qsizetype index);
};

/** `image` cut into blocks, each compared with the same block of `previous` (with its id). */
StillPicture cutStill(const QImage &image, quint64 id, const QImage &previous, quint64 previousId);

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
    /**
     * Replaces the still pictures wanted (composed in this order, after no tile waits): each key
     * with the images of its draws, layer by layer. A picture ready and still wanted is kept.
     */
    void wantStills(const QList<std::pair<StillKey, QList<QList<QImage>>>> &wanted);
    /** The picture of `key`, if it is composed; handed over once. */
    std::optional<StillPicture> takeStill(const StillKey &key);
    /** Blocks until nothing waits to be scaled or composed (tests). */
    void waitForIdle();

    struct Shared; // what the prescaler's thread shares with it

private:
    void start();
    std::shared_ptr<Shared> m_shared;
    bool m_started = false;
};
