#pragma once

#include "RadarDataSource.h"
#include "RadarScheduler.h"
#include "TileOverlay.h"

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <functional>
#include <memory>

/**
 * Carries an overlay's stop to its replies on the tile threads: each reply is connected (queued)
 * to `cancelRequested`, so the abort runs on the reply's own thread and a reply that is already
 * gone simply has no connection left. Belongs to no thread.
 */
class RadarTileCanceller : public QObject
{
    Q_OBJECT

public:
    RadarTileCanceller() { moveToThread(nullptr); }

Q_SIGNALS:
    void cancelRequested();
};

/**
 * One radar frame on the map: a tile overlay that asks its frame source for each tile's address,
 * fetches the tile itself (the tile thread's network manager and disk cache, cached data first
 * while it is fresh, 20 s transfer time-out) and counts the tiles in flight, so that its owner
 * learns when the frame starts loading, how far it got, and when it is done: `end` comes 0.15 s
 * after the last tile finished (counted from its progress report on the main thread), unless
 * another tile was asked for meanwhile.
 *
 * Threads: `loadTile` and the replies run on the map's tile threads, any number at once; the
 * counters, the reply table, the stopped flag and the scheduled end live under the overlay's one
 * lock, never held while calling out. `start`, `progress` and `end` run on the main thread (through
 * the scheduler) and only while the overlay exists; set them on the main thread before the
 * overlay is handed to the map. Overlays are shared pointers; every callback holds a weak one.
 */
class RadarTileOverlay final : public TileOverlay, public std::enable_shared_from_this<RadarTileOverlay>
{
public:
    static constexpr int endDelayMs = 150;
    static constexpr int transferTimeoutMs = 20'000;

    /**
     * `clock` decides whether a cached tile is still fresh. The network cache stamps its entries'
     * expiry with the system clock, so only tests pass another one.
     */
    static std::shared_ptr<RadarTileOverlay> make(RadarDataSourcePtr dataSource, int index,
                                                  RadarSchedulerPtr scheduler = RadarScheduler::mainQueue(),
                                                  RadarClock clock = systemRadarClock());
    RadarTileOverlay(RadarDataSourcePtr dataSource, int index, RadarSchedulerPtr scheduler,
                     RadarClock clock = systemRadarClock());
    ~RadarTileOverlay() override;

    const RadarDataSourcePtr &dataSource() const { return m_dataSource; }
    int index() const { return m_index; }

    std::function<void(int index)> start;
    std::function<void(int index)> end;
    std::function<void(int index, int completed, int total)> progress;

    /**
     * Stops for good: later requests are answered at once with `Cancelled`, running ones are
     * aborted (answered `Cancelled`, counted, reported nowhere), a scheduled end is withdrawn.
     */
    void stop();

    std::optional<QUrl> urlForTilePath(const TilePath &path) const override;
    void loadTile(const TilePath &path, TileResult result) override;

    bool stopped() const;
    int pending() const;
    int total() const;
    int completed() const;

private:
    void finishTile(const std::optional<QUuid> &id);
    /** On the main thread: schedules the end unless a tile is in flight or an end is scheduled. */
    void scheduleEndIfIdle();
    void reportEnd();

    const RadarDataSourcePtr m_dataSource;
    const int m_index;
    const RadarSchedulerPtr m_scheduler;
    const RadarClock m_clock;

    mutable QMutex m_lock;
    QSet<QUuid> m_tasks;
    const std::unique_ptr<RadarTileCanceller> m_canceller = std::make_unique<RadarTileCanceller>();
    bool m_stopped = false;
    int m_pending = 0;
    int m_total = 0;
    int m_completed = 0;
    RadarScheduler::WorkPtr m_completionWork;
};

using RadarTileOverlayPtr = std::shared_ptr<RadarTileOverlay>;
