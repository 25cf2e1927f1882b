// The video view's loading rules and its time reports.
#include "FakeVideoPlayer.h"

#include "components/VideoView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

TEST(VideoView, LoadingAnAddressMakesAFreshLoopedPlayerAndTheSameAddressChangesNothing)
{
    FakePlayers players;
    VideoView view(players.factory());
    QObject output;
    view.setVideoOutput(&output);
    EXPECT_EQ(view.player(), nullptr);
    EXPECT_FALSE(view.isLoop());

    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/clips/a.mp4"));
    int reports = 0;
    view.setVideo(a, [&](double, double) { ++reports; });
    ASSERT_EQ(players.made.size(), 1u);
    EXPECT_EQ(players.last()->source, a);
    EXPECT_EQ(players.last()->output, &output);
    EXPECT_TRUE(players.last()->looping);
    EXPECT_EQ(view.url(), a);
    EXPECT_TRUE(view.hasTimeObserver());

    view.setVideo(a, [&](double, double) { reports += 100; });
    EXPECT_EQ(players.made.size(), 1u);
    view.reportTime();
    EXPECT_EQ(reports, 1); // the first handler stays

    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/clips/b.mp4"));
    view.setVideo(b);
    EXPECT_EQ(players.made.size(), 2u);
    EXPECT_FALSE(view.hasTimeObserver()); // the old observer went with the old player
}

TEST(VideoView, ReportsComeEveryHalfSecondWithTheClipsDuration)
{
    FakePlayers players;
    VideoView view(players.factory());
    QList<std::pair<double, double>> reports;
    Notifier reported;
    view.setVideo(QUrl::fromLocalFile(QStringLiteral("/clips/a.mp4")), [&](double t, double d) {
        reports.append({t, d});
        Q_EMIT reported.fired();
    });
    FakeVideoPlayer *fake = players.last();
    fake->now = 1.5;
    fake->length = 12.0;
    QSignalSpy tick(&reported, &Notifier::fired);
    ASSERT_TRUE(tick.wait(2000));
    EXPECT_EQ(reports.first().first, 1.5);
    EXPECT_EQ(reports.first().second, 12.0);
    EXPECT_EQ(VideoView::timeObserverIntervalMs, 500);

    // Without a clip the duration is reported as unknown.
    fake->source = QUrl();
    view.reportTime();
    EXPECT_TRUE(std::isnan(reports.last().second));
}

TEST(VideoView, AnEmptyAddressIsStoredButLoadsNothing)
{
    FakePlayers players;
    VideoView view(players.factory());
    QSignalSpy changed(&view, &VideoView::urlChanged);
    view.setVideo(QUrl());
    EXPECT_TRUE(players.made.empty());
    EXPECT_EQ(changed.count(), 0); // equal to the stored (empty) address
}
