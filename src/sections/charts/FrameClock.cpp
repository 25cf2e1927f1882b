/*
 * Drives tick() from a repeating timer, while now() reads an elapsed timer that runs on through
 * stop() and start().
 */
#include "FrameClock.h"

#include <QGuiApplication>
#include <QScreen>

TimerFrameClock::TimerFrameClock(QObject *parent)
    : FrameClock(parent)
{
    m_elapsed.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    // Truncated to whole milliseconds: 60 Hz gives 16.
    m_timer.setInterval(std::max(1, int(1000.0 / rate)));
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::tick);
}

double TimerFrameClock::now() const
{
    return double(m_elapsed.nsecsElapsed()) / 1e9;
}

void TimerFrameClock::start()
{
    // Starting an active QTimer again would restart its interval and delay the tick.
    if (!m_timer.isActive())
        m_timer.start();
}

void TimerFrameClock::stop()
{
    m_timer.stop();
}
