#pragma once

#include "components/VideoPlayer.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

/** A player that decodes nothing: the test sets its clock and duration. */
class FakeVideoPlayer : public VideoPlayer
{
    Q_OBJECT
public:
    QUrl source;
    QObject *output = nullptr;
    bool looping = false;
    bool playing = false;
    int plays = 0;
    int pauses = 0;
    int seeks = 0;
    double now = 0;
    double length = std::numeric_limits<double>::quiet_NaN();

    void setVideoOutput(QObject *o) override { output = o; }
    void setSource(const QUrl &url) override { source = url; }
    void setLooping(bool l) override { looping = l; }
    void play() override
    {
        ++plays;
        playing = true;
    }
    void pause() override
    {
        ++pauses;
        playing = false;
    }
    void seek(double seconds) override
    {
        ++seeks;
        now = seconds;
    }
    bool isPlaying() const override { return playing; }
    bool hasItem() const override { return !source.isEmpty(); }
    double position() const override { return now; }
    double duration() const override { return length; }
};

/** Emits `fired` on demand, so that a test can wait for a callback. */
class Notifier : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void fired();
};

/** Hands out fake players and remembers them, newest last. */
struct FakePlayers
{
    std::vector<FakeVideoPlayer *> made;
    VideoPlayerFactory factory()
    {
        return [this] {
            auto player = std::make_unique<FakeVideoPlayer>();
            made.push_back(player.get());
            return player;
        };
    }
    FakeVideoPlayer *last() const { return made.empty() ? nullptr : made.back(); }
};
