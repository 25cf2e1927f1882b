#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

/**
 * The display link of the chart animations: a tick per frame while started, and the clock those
 * ticks are measured on (seconds). The charts take it injected; tests drive a manual one.
 */
class FrameClock : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /** Seconds on a monotonic clock. */
    virtual double now() const = 0;
    /** Starts or keeps ticking. */
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

Q_SIGNALS:
    void tick();
};

/** The real display link: a precise timer at the display's frame rate over a monotonic clock. */
class TimerFrameClock final : public FrameClock
{
    Q_OBJECT

public:
    explicit TimerFrameClock(QObject *parent = nullptr);

    double now() const override;
    void start() override;
    void stop() override;
    bool isRunning() const override { return m_timer.isActive(); }

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};
