#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

/**
 * One muted video player as the video views drive it. The real one plays through Qt Multimedia; tests
 * use a fake so that the playback rules run without decoding.
 */
class VideoPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /** Where the frames go: a VideoSurface, or Qt's VideoOutput item. */
    virtual void setVideoOutput(QObject *output) = 0;
    virtual void setSource(const QUrl &url) = 0;
    /** Loops the clip for ever when true. */
    virtual void setLooping(bool looping) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    /** Moves the play head to @p seconds from the start. */
    virtual void seek(double seconds) = 0;
    virtual bool isPlaying() const = 0;
    /** Whether a clip is loaded (the player's current item). */
    virtual bool hasItem() const = 0;
    /** Current playback time in seconds. */
    virtual double position() const = 0;
    /** The clip's duration in seconds; NaN while it is not known. */
    virtual double duration() const = 0;
};

using VideoPlayerFactory = std::function<std::unique_ptr<VideoPlayer>()>;
