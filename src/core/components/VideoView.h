#pragma once

#include "components/VideoPlayer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

/**
 * Shows one clip: a fresh muted player per loaded address, always looped, drawn into the output
 * item given as `videoOutput` (a VideoSurface, or Qt's VideoOutput set to crop to fill). A time handler given with the clip is
 * called every 0.5 s on the main thread with the current time and the clip's duration (both in
 * seconds; the duration is NaN while unknown or when there is no clip).
 */
class VideoView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged FINAL)
    Q_PROPERTY(bool isLoop READ isLoop WRITE setIsLoop NOTIFY isLoopChanged FINAL)
    Q_PROPERTY(QUrl url READ url NOTIFY urlChanged FINAL)

public:
    using TimeHandler = std::function<void(double currentSeconds, double durationSeconds)>;

    /** Interval of the time reports. */
    static constexpr int timeObserverIntervalMs = 500;

    explicit VideoView(QObject *parent = nullptr);
    /** A view whose players come from @p factory (tests pass a fake). */
    explicit VideoView(VideoPlayerFactory factory, QObject *parent = nullptr);
    ~VideoView() override;

    QObject *videoOutput() const { return m_videoOutput; }
    void setVideoOutput(QObject *output);

    bool isLoop() const { return m_isLoop; }
    void setIsLoop(bool isLoop);

    QUrl url() const { return m_url; }

    /**
     * Players made by views built without a factory (QML's) come from @p factory while it is set;
     * an empty factory restores the Qt Multimedia player. Tests install a fake here.
     */
    static void setDefaultPlayerFactory(VideoPlayerFactory factory);

    /** The current player, or null before the first clip. */
    VideoPlayer *player() const { return m_player.get(); }

    /**
     * Loads @p url unless it is the address already stored, then installs @p handler (when given) as
     * the periodic time observer. Calling it again with the same address changes nothing at all.
     */
    void setVideo(const QUrl &url, TimeHandler handler = {});

    /**
     * One redraw of the wrapping player view: loads @p url as setVideo does (the same address keeps
     * playing undisturbed), then plays when @p isPlaying and the player is not playing yet, or pauses
     * and rewinds to the first frame when it is false; copies @p isLoop.
     */
    Q_INVOKABLE void update(const QUrl &url, bool isPlaying, bool isLoop);

    /** Whether a time observer is installed. */
    bool hasTimeObserver() const { return bool(m_timeHandler); }

    /** Delivers one time report now (the timer calls this every 0.5 s). */
    void reportTime();

signals:
    void videoOutputChanged();
    void isLoopChanged();
    void urlChanged();

private:
    /** No controls; the output fills its frame and crops, following the item's size. */
    void setupPlayerController();
    void loadVideo(const QUrl &url);

    VideoPlayerFactory m_factory;
    std::unique_ptr<VideoPlayer> m_player;
    QPointer<QObject> m_videoOutput;
    QTimer m_timeObserver;
    TimeHandler m_timeHandler;
    QUrl m_url;
    bool m_isLoop = false;
};
