#include "RadarPlaybackClock.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFrameInterval = 1.0 / 60;
constexpr double kLongestStep = 0.25;
// Refreshes a little early still count as the next sixtieth, so a 60 Hz display isn't halved.
constexpr double kFrameSlack = 0.002;

double processSeconds()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

RadarPlaybackClock::RadarPlaybackClock(Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : Clock(processSeconds))
{
}

void RadarPlaybackClock::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(processSeconds);
}

void RadarPlaybackClock::start(Tick tick)
{
    m_tick = std::move(tick);
    if (m_running)
        return;
    lastTick.reset();
    m_lastFrame.reset();
    m_running = true;
    emit runningChanged();
}

void RadarPlaybackClock::stop()
{
    const bool wasRunning = m_running;
    m_running = false;
    m_tick = nullptr;
    lastTick.reset();
    m_lastFrame.reset();
    elapsed = 0;
    if (wasRunning)
        emit runningChanged();
}

void RadarPlaybackClock::frame()
{
    if (!m_tick)
        return;
    const double now = m_clock();
    if (m_lastFrame && now - *m_lastFrame < kFrameInterval - kFrameSlack)
        return;
    m_lastFrame = now;
    // The tick may stop the clock (storm playback reaching its end), which drops m_tick; run a copy
    // so the callable stays alive until it returns.
    const Tick tick = m_tick;
    tick(now);
}

void RadarPlaybackClock::playbackTick(RadarPlaybackTarget &target, double now)
{
    if (!target.stormPlaying() && !target.isAnimating()) {
        lastTick.reset();
        return;
    }
    double dt = lastTick ? std::clamp(now - *lastTick, 0.0, kLongestStep) : kFrameInterval;
    if (std::isnan(dt))
        dt = 0;
    lastTick = now;
    target.advanceStormPlayback(dt);
    if (!target.isAnimating()) {
        elapsed = 0;
        return;
    }
    elapsed += dt;
    if (elapsed < target.animationSpeed())
        return;
    elapsed = 0;
    target.updateWaitingFrames();
    if (target.isPreloadingLayers())
        return;
    if (target.layerPickerOpen())
        return;
    target.advanceFrame();
}
