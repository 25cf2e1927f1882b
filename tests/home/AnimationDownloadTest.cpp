// The illustration clips: the download manager against the stand-in (cache rule, failures, one
// request for two callers) and the header's player task with its stale-answer rule.
#include "StandinServer.h"

#include "home/AnimationDownloadManager.h"
#include "home/PlayerWithPlaceholderTask.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

namespace {

// Builds a body that passes for a clip: eight header bytes, then filler up to the asked size. A
// size below 8 still gives 8 bytes, because the replacement runs past the end, so callers wanting
// less must cut the result themselves.
QByteArray clip(int size)
{
    QByteArray bytes(size, 'x');
    // The length 8 is given explicitly because the leading zero bytes would end a plain C string
    // at once. The literal is split after \x18 because the f of ftyp is a hex digit and would be
    // read into the escape.
    bytes.replace(0, 8, QByteArray("\0\0\0\x18" "ftyp", 8));
    return bytes;
}

struct Downloads
{
    Downloads()
    {
        // The port is known once listen has returned, so this must come before the manager's base
        // address is built. It is an EXPECT because the ASSERT macros return and cannot be used in
        // a constructor.
        EXPECT_TRUE(standin.listen(0));
        // A space in the caches directory: paths and file addresses must still agree.
        caches = QDir(dir.path()).filePath(QStringLiteral("Caches of test"));
        manager = std::make_unique<AnimationDownloadManager>(
            &network, QUrl(standin.baseUrl().toString() + QStringLiteral("/animations/")), caches);
    }

    // Plants a cached file exactly where the manager will look for it. The file is closed when the
    // function returns, so the bytes are on disk before a following download. A failed ASSERT
    // leaves this helper but does not stop the calling test.
    void put(const QString &folder, const QString &name, const QByteArray &bytes)
    {
        const QString path = manager->localPath(folder, name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Counts requests for the Light rain clip alone; downloads of other names do not show up here.
    int requests() const { return int(standin.requests(QStringLiteral("/animations/Light/rain.mp4")).size()); }
    // Spins an event loop until the coroutine has finished, so a test can read the result as a
    // plain bool.
    bool download(const QString &folder, const QString &name) { return QCoro::waitFor(manager->download(folder, name)); }

    QTemporaryDir dir;
    QString caches;
    StandinServer standin;
    QNetworkAccessManager network;
    // Declared last and so destroyed first, while the network object it borrows still exists.
    std::unique_ptr<AnimationDownloadManager> manager;
};

} // namespace

// Pins the boundary of the cache rule: a file must be longer than 1024 bytes to count as complete.
TEST(AnimationDownload, ACompleteCachedClipAsksNothingAndAShortOneIsFetchedAgain)
{
    const struct
    {
        const char *name;
        int cachedBytes;
        int expectedRequests;
    } rows[] = {{"1025 bytes", 1025, 0}, {"1024 bytes", 1024, 1}, {"empty", 0, 1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Downloads d;
        // For the empty row clip(8) is made and cut to 0 bytes; for 1024 nothing is cut. The rows
        // thus differ in length and not in having a wrong header.
        d.put(QStringLiteral("Light"), QStringLiteral("rain"), clip(std::max(row.cachedBytes, 8)).left(row.cachedBytes));
        EXPECT_TRUE(d.download(QStringLiteral("Light"), QStringLiteral("rain")));
        EXPECT_EQ(d.requests(), row.expectedRequests);
        // Holds for the refetched rows too, so the short file must have been replaced by the full
        // one.
        EXPECT_TRUE(AnimationDownloadManager::isComplete(d.manager->localPath(QStringLiteral("Light"), QStringLiteral("rain"))));
    }
}

TEST(AnimationDownload, FailuresLeaveNoFile)
{
    const struct
    {
        const char *name;
        int status;
        // Each body fails for its own reason: the 1024-byte clip has the right header but is one
        // byte too short, while the 4096 letters are long enough but have no ftyp header.
        QByteArray body;
    } rows[] = {
        {"404", 404, QByteArray("{}")},
        {"a short 200", 200, clip(1024)},
        {"a 200 that is no clip", 200, QByteArray(4096, 'a')},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Downloads d;
        // The content type is video/mp4 in every row, also for the 404, so a refusal cannot be put
        // down to the type.
        d.standin.setOverride({QStringLiteral("/animations/Light/rain.mp4"), row.status, row.body, "video/mp4"});
        EXPECT_FALSE(d.download(QStringLiteral("Light"), QStringLiteral("rain")));
        // A leftover file here could be taken for a cached clip by the next call, so a refused
        // answer must not stay at the final path.
        EXPECT_FALSE(QFile::exists(d.manager->localPath(QStringLiteral("Light"), QStringLiteral("rain"))));
    }
}

TEST(AnimationDownload, TheStandinServesEveryThemesClipsAndRefusesOtherNames)
{
    Downloads d;
    EXPECT_TRUE(d.download(QStringLiteral("Ocean"), QStringLiteral("clear-night")));
    EXPECT_FALSE(d.download(QStringLiteral("Ocean"), QStringLiteral("error")));
    EXPECT_FALSE(d.download(QStringLiteral("NoSuchTheme"), QStringLiteral("rain")));
    // Names that are not one plain path component never become a path or a request.
    for (const char *bad : {"..", "a/b", "a%2Fb", "", "rain.mp4?x"}) {
        SCOPED_TRACE(bad);
        // An empty path is the manager's sign for a refused name. The bad strings cover a parent
        // step, a plain and an encoded slash, nothing at all, and a question mark that would start
        // a query in an address.
        EXPECT_TRUE(d.manager->localPath(QStringLiteral("Light"), QString::fromLatin1(bad)).isEmpty());
        EXPECT_FALSE(d.download(QStringLiteral("Light"), QString::fromLatin1(bad)));
        // The folder goes through the same rule as the name, so each string is tried in both
        // places.
        EXPECT_FALSE(d.download(QString::fromLatin1(bad), QStringLiteral("rain")));
    }
    // The stand-in refuses them itself too.
    QNetworkAccessManager network;
    for (const char *path : {"/animations/../CMakeLists.txt", "/animations/Light%2Frain.mp4", "/animations/Li ght/rain.mp4",
                             "/animations/Light/rain.mp3"}) {
        SCOPED_TRACE(path);
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(d.standin.baseUrl().toString() + QString::fromLatin1(path))));
        // Created before control returns to the event loop, where the reply finishes, so the
        // signal cannot be missed.
        QSignalSpy done(reply, &QNetworkReply::finished);
        ASSERT_TRUE(done.wait(5000));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        reply->deleteLater();
    }
}

TEST(AnimationDownload, TwoCallsForOneFileMakeOneRequestAndBothSucceed)
{
    Downloads d;
    // The last number is a delay in milliseconds. It keeps the first request open while the second
    // call is made; with an instant answer the test would say less about sharing.
    d.standin.setOverride({QStringLiteral("/animations/Light/rain.mp4"), 200, clip(5000), "video/mp4", 200});
    auto first = d.manager->download(QStringLiteral("Light"), QStringLiteral("rain"));
    // QCoro tasks start running when called, so the first download is already under way here,
    // before either is waited for.
    auto second = d.manager->download(QStringLiteral("Light"), QStringLiteral("rain"));
    EXPECT_TRUE(QCoro::waitFor(std::move(first)));
    EXPECT_TRUE(QCoro::waitFor(std::move(second)));
    // Both callers got true above, so the second was served by the first one's request.
    EXPECT_EQ(d.requests(), 1);
}

TEST(PlayerWithPlaceholder, ThePlaceholderShowsUntilTheDownloadEndsAndStaleAnswersAreDropped)
{
    Downloads d;
    // The pointer is borrowed from d, so it has to be taken back before d is destroyed at the end
    // of the test.
    PlayerWithPlaceholderTask::setManagerForTesting(d.manager.get());
    PlayerWithPlaceholderTask task;
    // With no address set the flag is already true, so the placeholder shows only once a missing
    // clip is asked for.
    EXPECT_TRUE(task.isAnimationDownloaded());

    // The bundled lost-connection clip is always there: no request.
    task.setAnimationUrl(QUrl(QStringLiteral("qrc:/Raw/connection_lost.mp4")));
    EXPECT_TRUE(task.isAnimationDownloaded());
    EXPECT_TRUE(d.standin.requests().isEmpty());

    // A missing clip: the placeholder until its download ends.
    QSignalSpy changed(&task, &PlayerWithPlaceholderTask::isAnimationDownloadedChanged);
    // The task is given a file address and no folder or name, so the clip to request has to be
    // found from the path, including the space in the caches directory.
    task.setAnimationUrl(QUrl::fromLocalFile(d.manager->localPath(QStringLiteral("Light"), QStringLiteral("rain"))));
    EXPECT_FALSE(task.isAnimationDownloaded());
    // wait looks for an emission made while it waits, so the earlier drop to false does not
    // satisfy it.
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(task.isAnimationDownloaded());

    // A present file (under a caches path with a space) plays at once.
    task.setAnimationUrl(QUrl(QStringLiteral("qrc:/Raw/connection_lost.mp4")));
    // The detour over the bundled clip makes this a real change of address. The file is on disk by
    // now, so the flag is checked without waiting.
    task.setAnimationUrl(QUrl::fromLocalFile(d.manager->localPath(QStringLiteral("Light"), QStringLiteral("rain"))));
    EXPECT_TRUE(task.isAnimationDownloaded());

    // A slow failing download for an old address does not flip the flag for the new one.
    d.standin.setOverride({QStringLiteral("/animations/Light/snow.mp4"), 404, QByteArray("{}"), "application/json", 300});
    task.setAnimationUrl(QUrl::fromLocalFile(d.manager->localPath(QStringLiteral("Light"), QStringLiteral("snow"))));
    EXPECT_FALSE(task.isAnimationDownloaded());
    // Set while the answer for snow is still held back for 300 ms. Fog has no override and arrives
    // first, so the snow failure comes in when its address is no longer the current one.
    task.setAnimationUrl(QUrl::fromLocalFile(d.manager->localPath(QStringLiteral("Light"), QStringLiteral("fog"))));
    changed.clear();
    ASSERT_TRUE(changed.wait(5000)); // fog arrives
    EXPECT_TRUE(task.isAnimationDownloaded());
    // 600 ms is longer than the 300 ms delay, so the late answer falls inside this wait. A timeout
    // is the expected outcome.
    EXPECT_FALSE(changed.wait(600)); // the late 404 for snow changes nothing
    EXPECT_TRUE(task.isAnimationDownloaded());
    // Clears the borrowed manager, so that later tests do not reach one that died with d.
    PlayerWithPlaceholderTask::setManagerForTesting(nullptr);
}
