#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>

/**
 * The main queue and its delays, as the radar's clockwork sees them: jobs posted from any thread
 * run on the main thread, in order of their due time. The real one runs over `QTimer`; tests use
 * one in virtual time.
 */
class RadarScheduler
{
public:
    /** A scheduled job; `cancel` from any thread keeps it from running (if it has not started). */
    class Work
    {
    public:
        void cancel() { m_cancelled.store(true, std::memory_order_release); }
        bool isCancelled() const { return m_cancelled.load(std::memory_order_acquire); }

    private:
        std::atomic<bool> m_cancelled{false};
    };
    using WorkPtr = std::shared_ptr<Work>;

    virtual ~RadarScheduler() = default;

    /** Runs `job` on the main thread `delayMs` milliseconds from now (0: as soon as possible). */
    virtual WorkPtr schedule(int delayMs, std::function<void()> job) = 0;
    WorkPtr post(std::function<void()> job) { return schedule(0, std::move(job)); }

    /** The scheduler over the application's main thread and `QTimer`. Never released. */
    static std::shared_ptr<RadarScheduler> mainQueue();
};

using RadarSchedulerPtr = std::shared_ptr<RadarScheduler>;

/** "Now" in milliseconds since 1970 UTC; every time-dependent part of the radar takes one. */
using RadarClock = std::function<qint64()>;

/** The system clock. */
RadarClock systemRadarClock();
