/*
 * Drives the playback clock by hand: the fixture feeds it a settable time, calls frame() for each
 * refresh and reads the results off a fake target that only counts. No real time has to pass, so
 * the expected sums follow from the steps alone.
 */
#include "RadarPlaybackClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Defaults to frame animation at 0.3 s a frame with nothing holding it up. Tests flip the plain
// fields between frames, and the clock sees the change at its next tick.
struct FakeTarget : RadarPlaybackTarget
{
    bool storm = false;
    bool animating = true;
    double speed = 0.3;
    bool preloading = false;
    bool picker = false;
    double stormSeconds = 0;
    int waitingUpdates = 0;
    int frameSteps = 0;

    bool stormPlaying() const override { return storm; }
    bool isAnimating() const override { return animating; }
    double animationSpeed() const override { return speed; }
    bool isPreloadingLayers() const override { return preloading; }
    bool layerPickerOpen() const override { return picker; }
    void advanceStormPlayback(double seconds) override { stormSeconds += seconds; }
    void updateWaitingFrames() override { ++waitingUpdates; }
    void advanceFrame() override { ++frameSteps; }
};

struct ClockFixture : testing::Test
{
    // Declared before clock, whose time source reads it through the fixture.
    double now = 100;
    RadarPlaybackClock clock{[this] { return now; }};
    FakeTarget target;

    void startPlayback()
    {
        clock.start([this](double t) { clock.playbackTick(target, t); });
    }
    void frameAfter(double seconds)
    {
        // Time moves first, so the frame sees the new time.
        now += seconds;
        clock.frame();
    }
};

} // namespace

TEST_F(ClockFixture, SecondStartKeepsOneLinkAndTheNewTick)
{
    QSignalSpy running(&clock, &RadarPlaybackClock::runningChanged);
    int first = 0, second = 0;
    clock.start([&](double) { ++first; });
    clock.start([&](double) { ++second; });
    EXPECT_EQ(running.count(), 1);
    EXPECT_TRUE(clock.running());
    clock.frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    clock.stop();
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(running.count(), 2);
    clock.frame();
    EXPECT_EQ(second, 1);
}

TEST_F(ClockFixture, AStallCountsForAQuarterSecond)
{
    target.animating = false;
    target.storm = true;
    startPlayback();
    frameAfter(0);                 // first tick: a sixtieth
    EXPECT_NEAR(target.stormSeconds, 1.0 / 60, 1e-12);
    frameAfter(2.0);
    EXPECT_NEAR(target.stormSeconds, 1.0 / 60 + 0.25, 1e-12);
}

TEST_F(ClockFixture, FramesStepOncePerAnimationSpeed)
{
    startPlayback();
    for (int i = 0; i < 60; ++i)
        frameAfter(1.0 / 60);      // one second of refreshes at 0.3 s a frame
    // Three periods of 0.3 s fit in the second; the remaining 0.1 s is too short for a fourth
    // step.
    EXPECT_EQ(target.frameSteps, 3);
    EXPECT_EQ(target.waitingUpdates, 3);
}

TEST_F(ClockFixture, NoStepWhilePickerOpenOrPreloading)
{
    startPlayback();
    target.picker = true;
    for (int i = 0; i < 40; ++i)
        frameAfter(1.0 / 60);
    EXPECT_EQ(target.frameSteps, 0);
    EXPECT_EQ(target.waitingUpdates, 2);      // elapsed still resets at each 0.3 s
    EXPECT_LT(clock.elapsed, 0.3);

    target.picker = false;
    target.preloading = true;
    for (int i = 0; i < 40; ++i)
        frameAfter(1.0 / 60);
    EXPECT_EQ(target.frameSteps, 0);
}

TEST_F(ClockFixture, IdleTicksOnlyForgetTheLastTick)
{
    target.animating = false;
    startPlayback();
    frameAfter(0.5);
    // With lastTick empty, the next tick is treated as a first one and the idle time is not added.
    EXPECT_FALSE(clock.lastTick);
    EXPECT_EQ(target.stormSeconds, 0);
    target.storm = true;
    frameAfter(3.0);               // resumes: a sixtieth, not three seconds
    EXPECT_NEAR(target.stormSeconds, 1.0 / 60, 1e-12);
}

TEST_F(ClockFixture, RefreshesFasterThanSixtyASecondArePassedOver)
{
    int ticks = 0;
    clock.start([&](double) { ++ticks; });
    // 120 refreshes of 1/120 s make one second; every other one is let through, giving 60.
    for (int i = 0; i < 120; ++i)
        frameAfter(1.0 / 120);
    EXPECT_EQ(ticks, 60);
}

TEST_F(ClockFixture, ATickMayStopTheClock)
{
    // Storm playback ending inside the tick stops the clock, which drops the tick being run.
    auto owned = std::make_shared<int>(0);
    // The lambda holds its own reference to the counter. Were the stored function destroyed by
    // stop() while running, the increment after it would use a dead capture.
    clock.start([this, owned](double) {
        clock.stop();
        ++*owned;           // still alive: the clock ran a copy
    });
    clock.frame();
    EXPECT_EQ(*owned, 1);
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(clock.elapsed, 0);
}
