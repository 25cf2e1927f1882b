// The media module: opened with the first real player rather than with the program, its fallbacks
// when it is missing or wrong, and a real clip decoded through it onto a video surface.
#include "LogRecorder.h"

#include "components/MediaModule.h"
#include "components/QtVideoPlayer.h"
#include "components/VideoSurface.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

bool isMapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

QString builtModule()
{
    for (const QString &path : MediaModule::defaultCandidates()) {
        if (QFile::exists(path))
            return path;
    }
    return {};
}

} // namespace

// Declared first, so it runs before any other test of this program has made a player.
TEST(MediaModule, QtMultimediaLoadsWithTheFirstPlayerNotWithTheProgram)
{
    ASSERT_FALSE(builtModule().isEmpty()) << MediaModule::defaultCandidates().join(u' ').toStdString();
    if (isMapped("libQt6Multimedia"))
        GTEST_SKIP() << "an earlier test of this program made a player";
    QtVideoPlayer player;
    EXPECT_TRUE(player.isAvailable());
    EXPECT_TRUE(isMapped("libQt6Multimedia"));
    EXPECT_EQ(MediaModule::shared().loadedPath(), builtModule());
}

TEST(MediaModule, AMissingOrWrongModuleGivesInertPlayersAndOneWarning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notALibrary = dir.filePath(QStringLiteral("cirranel-media.so"));
    {
        QFile file(notALibrary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a shared object");
    }
    const QString withoutEntryPoints = QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1");

    struct Row
    {
        const char *what;
        QStringList candidates;
        QString inError;
    };
    const Row rows[] = {
        {"nowhere to look", {}, QStringLiteral("cirranel-media.so")},
        {"no such file", {dir.filePath(QStringLiteral("missing/cirranel-media.so"))}, QStringLiteral("no such file")},
        {"not a shared object", {notALibrary}, notALibrary},
        {"no entry points", {withoutEntryPoints}, QStringLiteral("not a media module")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.candidates.value(0) == withoutEntryPoints && !QFile::exists(withoutEntryPoints))
            continue;
        LogRecorder log;
        MediaModule module(row.candidates);
        EXPECT_FALSE(module.load());
        EXPECT_TRUE(module.errorString().contains(row.inError)) << module.errorString().toStdString();
        EXPECT_EQ(module.createPlayback(), nullptr);

        VideoSurface surface;
        surface.setPlaceholderSource(QUrl(QStringLiteral("qrc:/Images/AppIcon.png")));
        QtVideoPlayer player(module);
        EXPECT_FALSE(player.isAvailable());
        player.setVideoOutput(&surface);
        player.setSource(QUrl::fromLocalFile(QStringLiteral(CIRRANEL_SOURCE_DIR "/resources/Raw/connection_lost.mp4")));
        player.setLooping(true);
        player.play();
        player.seek(1);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_FALSE(player.hasItem());
        EXPECT_EQ(player.position(), 0.0);
        EXPECT_TRUE(std::isnan(player.duration()));
        EXPECT_TRUE(surface.showsPlaceholder()); // the still stays

        QtVideoPlayer second(module);
        EXPECT_EQ(log.count(QStringLiteral("cirranel.media"), QStringLiteral("still images show instead")), 1);
    }
}

TEST(MediaModule, TheFirstCandidateThatOpensIsUsed)
{
    const QString built = builtModule();
    ASSERT_FALSE(built.isEmpty());
    MediaModule module({QStringLiteral("/nonexistent/cirranel-media.so"), built});
    EXPECT_TRUE(module.load());
    EXPECT_EQ(module.loadedPath(), built);
    EXPECT_TRUE(module.errorString().isEmpty());
    EXPECT_NE(module.createPlayback(), nullptr);
}

TEST(MediaModule, ARealClipPlaysOntoAVideoSurfaceAndFollowsANewOutput)
{
    VideoSurface surface;
    surface.setSize(QSizeF(160, 120));
    QtVideoPlayer player;
    ASSERT_TRUE(player.isAvailable());
    player.setVideoOutput(&surface);
    const QUrl clip = QUrl::fromLocalFile(QStringLiteral(CIRRANEL_SOURCE_DIR "/resources/Raw/connection_lost.mp4"));
    ASSERT_TRUE(QFile::exists(clip.toLocalFile()));
    player.setSource(clip);
    player.setLooping(true);
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(surface.hasFrame(), 15000);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(player.hasItem());
    QTRY_VERIFY_WITH_TIMEOUT(player.duration() > 0, 5000);

    player.pause();
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 5000);
    player.seek(0);
    QTRY_VERIFY_WITH_TIMEOUT(player.position() < 0.5, 5000);

    // Another output takes the frames from here on; the surface keeps its last one.
    VideoSurface other;
    player.setVideoOutput(&other);
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(other.hasFrame(), 15000);
    EXPECT_TRUE(surface.hasFrame());
}
