#pragma once

#include "data/DataError.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <QMutex>

#include <atomic>
#include <memory>
#include <vector>

/** A half-open range of frame indexes, lower ..< upper. */
struct IndexRange
{
    int lower = 0;
    int upper = 0;

    bool isEmpty() const { return upper <= lower; }
    int count() const { return isEmpty() ? 0 : upper - lower; }
    bool contains(int index) const { return index >= lower && index < upper; }

    friend bool operator==(const IndexRange &, const IndexRange &) = default;
};

/**
 * The frame source of one radar layer: it owns the layer's frame list and turns a frame and a
 * tile position into the tile's address. Shared (`std::shared_ptr`) between the view model and
 * every tile overlay of the layer.
 *
 * Threads: `loadFrames` is started on the main thread. `tileURL` and the range reads may come from
 * any thread at any time, also during a load: the frame list, the ranges and the per-frame address
 * parts live in one immutable snapshot that a load replaces in one atomic swap, so a reader sees
 * either the whole old state or the whole new one. Readers take no lock and write no shared
 * memory: every snapshot published stays alive as long as the source (a source is loaded once,
 * so it holds a handful at most).
 */
class RadarDataSource
{
public:
    /** One published state of the source. */
    struct Frames
    {
        IndexRange past;
        IndexRange future;
        IndexRange complete;
        QList<qint64> times;      ///< ms since 1970 UTC, one per frame
        QList<QString> prefixes;  ///< per frame: the address up to the first tile number
        QList<QString> suffixes;  ///< per frame: the address after the last tile number
    };

    virtual ~RadarDataSource() = default;

    IndexRange pastDataInterval() const { return frames().past; }
    IndexRange futureDataInterval() const { return frames().future; }
    IndexRange completeInterval() const { return frames().complete; }
    void setPastDataInterval(IndexRange range);
    void setFutureDataInterval(IndexRange range);
    void setCompleteInterval(IndexRange range);

    /** Number of frames in the current list. */
    int frameCount() const { return int(frames().times.size()); }

    /**
     * Fetches or builds the frame list, replaces the list and ranges, and gives the frame times
     * (ms since 1970 UTC) in frame order. On failure the source keeps its state. The source must
     * outlive the call (the caller holds its shared pointer).
     */
    virtual QCoro::Task<Expected<QList<qint64>>> loadFrames() = 0;

    /**
     * The address of tile (x, y) at zoom z of frame `index`; an empty text when none can be
     * formed (no such frame, a refused host). Never blocks; safe from any thread.
     */
    virtual QString tileURL(qint64 x, qint64 y, int z, int index) const = 0;

    /** The current snapshot; the reference stays valid as long as the source. */
    const Frames &frames() const { return *m_current.load(std::memory_order_acquire); }

protected:
    explicit RadarDataSource(IndexRange initialRanges);
    /** Makes `frames` the current snapshot. Safe from any thread. */
    void publish(std::shared_ptr<const Frames> frames) const;

    /** Tile numbers in the order a source writes them between prefix and suffix. */
    enum class TileOrder { ZoomColumnRow, ColumnRowZoom };
    static QString address(const Frames &frames, int index, TileOrder order, qint64 x, qint64 y, int z);

private:
    template<typename Edit>
    void edit(Edit change);

    mutable QMutex m_publishLock; // orders writers; readers never take it
    mutable std::vector<std::shared_ptr<const Frames>> m_published;
    mutable std::atomic<const Frames *> m_current{nullptr};
};

using RadarDataSourcePtr = std::shared_ptr<RadarDataSource>;
