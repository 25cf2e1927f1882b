#pragma once

#include "components/VideoPlayer.h"

#include <memory>

class MediaModule;
class MediaPlayback;

/**
 * VideoPlayer over Qt Multimedia, through a player of the media module (opened on the first one).
 * A VideoSurface output gets each frame as an image; any other output (Qt's VideoOutput) is handed
 * to the player as it is. Without the module the player is inert: it never plays, has no item, and
 * its output keeps showing what it showed.
 */
class QtVideoPlayer : public VideoPlayer
{
    Q_OBJECT
public:
    explicit QtVideoPlayer(QObject *parent = nullptr);
    /** A player from @p module instead of the program's. */
    explicit QtVideoPlayer(MediaModule &module, QObject *parent = nullptr);
    ~QtVideoPlayer() override;

    /** Whether the media module gave this player a playback (false when it is missing). */
    bool isAvailable() const { return bool(m_playback); }

    void setVideoOutput(QObject *output) override;
    void setSource(const QUrl &url) override;
    void setLooping(bool looping) override;
    void play() override;
    void pause() override;
    void seek(double seconds) override;
    bool isPlaying() const override;
    bool hasItem() const override;
    double position() const override;
    double duration() const override;

private:
    std::unique_ptr<MediaPlayback> m_playback;
};
