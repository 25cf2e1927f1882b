#pragma once

#include <QElapsedTimer>

#include <memory>

/**
 * The map's media clock in seconds: camera animations, flings and the annotation spin read it.
 * Injected so that time-based behaviour runs instantly in tests.
 */
class MapClock
{
public:
    virtual ~MapClock() = default;
    virtual double now() const = 0;
};

/** Monotonic time since the clock was made. */
class SteadyMapClock : public MapClock
{
public:
    SteadyMapClock() { m_timer.start(); }
    double now() const override { return double(m_timer.nsecsElapsed()) / 1e9; }

private:
    QElapsedTimer m_timer;
};

/** A clock that moves only when told to. */
class ManualMapClock : public MapClock
{
public:
    explicit ManualMapClock(double start = 0.0) : m_now(start) {}
    double now() const override { return m_now; }
    void setNow(double seconds) { m_now = seconds; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now;
};

using MapClockPtr = std::shared_ptr<MapClock>;
