#pragma once

#include "components/VideoPlayer.h"

class QMediaPlayer;

/**
 * VideoPlayer over QMediaPlayer. It has no audio output, so every clip plays muted; looping uses the
 * player's own infinite loop count.
 */
class QtVideoPlayer : public VideoPlayer
{
    Q_OBJECT
public:
    explicit QtVideoPlayer(QObject *parent = nullptr);
    ~QtVideoPlayer() override;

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
    QMediaPlayer *m_player;
};
