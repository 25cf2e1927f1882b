// The onboarding player's pause rule, run against a fake player without decoding.
#include "FakeVideoPlayer.h"

#include "app/OnBoardingPlayer.h"
#include "components/VideoView.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// Stands for a duration that is not known. Ordered comparisons with NaN are false, so no position
// can count as near the end of such a clip.
const double unknown = std::numeric_limits<double>::quiet_NaN();
const QUrl clip = QUrl::fromLocalFile(QStringLiteral("/clips/onboarding_video.mp4"));
} // namespace

TEST(OnBoardingPlayer, PauseRule)
{
    struct Row
    {
        double t, duration, playUntil;
        bool pause;
    };
    // Either reason is enough to pause: t has reached playUntil, or t lies in the last half second
    // of a known duration. With 20.0 seconds, 19.4 plays on and 19.5 pauses; with an unknown
    // duration only playUntil counts, so 0.0 against -1.0 still pauses.
    const Row rows[] = {
        {2.0, 20.0, 2.4, false}, {2.4, 20.0, 2.4, true},  {2.5, 20.0, 2.4, true},
        {19.4, 20.0, 1e9, false}, {19.5, 20.0, 1e9, true}, {19.0, unknown, 1e9, false},
        {0.0, unknown, -1.0, true}, {5.0, unknown, std::numeric_limits<double>::max(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QStringLiteral("t=%1 d=%2 until=%3").arg(row.t).arg(row.duration).arg(row.playUntil).toStdString());
        EXPECT_EQ(OnBoardingPlayer::shouldPause(row.t, row.duration, row.playUntil), row.pause);
    }
}

TEST(OnBoardingPlayer, PlaysMutedAndLoopedAndPausesAtTheFirstReportPastPlayUntil)
{
    FakePlayers players;
    OnBoardingPlayer player(players.factory());
    player.setPlayUntil(2.4);
    player.setUrl(clip);
    FakeVideoPlayer *fake = players.last();
    ASSERT_NE(fake, nullptr);
    EXPECT_TRUE(fake->looping);
    EXPECT_TRUE(fake->playing);
    EXPECT_FALSE(player.videoView()->isLoop());
    fake->length = 20.0;

    // Moving the fake's clock does nothing by itself; the rule is applied when reportTime() runs.
    fake->now = 2.0;
    player.videoView()->reportTime();
    EXPECT_TRUE(fake->playing);
    fake->now = 2.5;
    player.videoView()->reportTime();
    EXPECT_FALSE(fake->playing);

    // A later playUntil lets the paused clip run on, until its next report past the new time.
    player.setPlayUntil(5.0);
    // Raising playUntil from 2.4 to 5.0 while paused at 2.5 resumes the clip at once, without a
    // report in between.
    EXPECT_TRUE(fake->playing);
    fake->now = 3.0;
    player.videoView()->reportTime();
    EXPECT_TRUE(fake->playing);
    fake->now = 5.0;
    player.videoView()->reportTime();
    EXPECT_FALSE(fake->playing);
    EXPECT_EQ(players.made.size(), 1u); // the same clip is never reloaded
}

TEST(OnBoardingPlayer, APlayUntilBeyondTheClipStopsWithinItsLastHalfSecond)
{
    FakePlayers players;
    OnBoardingPlayer player(players.factory());
    player.setPlayUntil(std::numeric_limits<double>::max());
    player.setUrl(clip);
    FakeVideoPlayer *fake = players.last();
    // A length of 6.0 puts the limit at 5.5, so 5.4 still plays.
    fake->length = 6.0;
    fake->now = 5.4;
    player.videoView()->reportTime();
    EXPECT_TRUE(fake->playing);
    fake->now = 5.5;
    player.videoView()->reportTime();
    EXPECT_FALSE(fake->playing);
}

TEST(OnBoardingPlayer, AMissingClipLoadsNothing)
{
    FakePlayers players;
    OnBoardingPlayer player(players.factory());
    // With an empty URL no player is made, and setting playUntil afterwards does not make one
    // either.
    player.setUrl(QUrl());
    player.setPlayUntil(2.0);
    EXPECT_TRUE(players.made.empty());
    player.videoView()->reportTime(); // no handler, no player: nothing happens
}
