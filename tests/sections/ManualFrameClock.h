#pragma once

#include "FrameClock.h"

/** A display link that ticks only when the test advances it. */
class ManualFrameClock final : public FrameClock
{
public:
    using FrameClock::FrameClock;

    double now() const override { return m_now; }
    void start() override { m_running = true; }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }

    /** Moves the clock on by @p seconds and ticks once when running. */
    void advance(double seconds)
    {
        m_now += seconds;
        if (m_running)
            Q_EMIT tick();
    }

private:
    double m_now = 0;
    bool m_running = false;
};
