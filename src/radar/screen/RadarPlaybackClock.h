#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

/**
 * What one playback tick reads and drives on the radar view model. The screen adapts its view
 * model to this, so the tick's rules can be run against a fake.
 */
class RadarPlaybackTarget
{
public:
    virtual ~RadarPlaybackTarget() = default;
    virtual bool stormPlaying() const = 0;
    virtual bool isAnimating() const = 0;
    /** Seconds per frame. */
    virtual double animationSpeed() const = 0;
    virtual bool isPreloadingLayers() const = 0;
    virtual bool layerPickerOpen() const = 0;
    virtual void advanceStormPlayback(double seconds) = 0;
    virtual void updateWaitingFrames() = 0;
    virtual void advanceFrame() = 0;
};

/**
 * The radar screen's frame timer. While running, the screen's frame animation calls frame() on
 * every display refresh (at most 60 a second are passed on); each one calls the tick set by
 * start() with the current time in seconds from the injected clock.
 *
 * The "link" is this object's `running` state, to which the QML frame animation binds; tests call
 * frame() themselves. Everything runs on the GUI thread.
 */
class RadarPlaybackClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The radar screen's controller owns its playback clock")
    Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)

public:
    using Tick = std::function<void(double now)>;
    using Clock = std::function<double()>;

    /** @p clock gives monotonic seconds; none means a steady clock of the process. */
    explicit RadarPlaybackClock(Clock clock = {}, QObject *parent = nullptr);

    bool running() const { return m_running; }
    /** Replaces the clock the ticks read (none: the steady clock of the process). */
    void setClock(Clock clock);

    /** Time of the previous tick that played; absent before the first one. */
    std::optional<double> lastTick;
    /** Seconds gathered towards the next frame step. */
    double elapsed = 0;

    /** Sets the tick (replacing the old one) and starts the link when it isn't running. */
    void start(Tick tick);
    /** Stops the link and forgets the tick, the last tick time and the gathered time. */
    Q_INVOKABLE void stop();
    /** One display refresh: calls the tick with the current time. */
    Q_INVOKABLE void frame();

    /** One playback step of the radar screen, given to start(): storm time, then frame steps. */
    void playbackTick(RadarPlaybackTarget &target, double now);

signals:
    void runningChanged();

private:
    Clock m_clock;
    Tick m_tick;
    bool m_running = false;
    std::optional<double> m_lastFrame;
};
