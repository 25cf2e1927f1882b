#include "CirranelRadarDataSource.h"
#include "DiskCacheEntryReader.h"
#include "RadarTestSupport.h"
#include "RadarTileOverlay.h"
#include "TileThread.h"
#include "data/HttpFetch.h"

#include <gtest/gtest.h>

#include <QAbstractNetworkCache>
#include <QDirIterator>
#include <QFile>
#include <QNetworkDiskCache>
#include <QNetworkCacheMetaData>
#include <QNetworkRequest>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Holds an overlay for frame 6 with its server, source, tile thread and scheduler. The handlers
// append to log, so its order is the order in which the scheduler ran the reports.
class RadarTileOverlayTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        server = startStandin();
        // Starts the source's clock at the server's time, so both agree on which hours are past.
        clock.set(server->now().toMSecsSinceEpoch());
        source = std::make_shared<CirranelRadarDataSource>(u"wind"_s, baseOf(*server), clock.clock());
        ASSERT_TRUE(await(source->loadFrames()));
        overlay = makeOverlay();
    }

    // Builds from the current source, so a test that swaps source must do so before calling this.
    // The handlers hold a plain this pointer, which holds good because they run while a test
    // advances the scheduler.
    RadarTileOverlayPtr makeOverlay()
    {
        auto made = RadarTileOverlay::make(source, 6, scheduler);
        made->start = [this](int i) { log << u"start %1"_s.arg(i); };
        made->end = [this](int i) { log << u"end %1"_s.arg(i); };
        made->progress = [this](int i, int done, int total) { log << u"progress %1 %2/%3"_s.arg(i).arg(done).arg(total); };
        return made;
    }

    // The server's overrides and request records go by path, without the host. Frame 6 has to
    // match the one in makeOverlay, or an override would hit no request.
    QString tilePath(TilePath tile) const
    {
        return QUrl(source->tileURL(tile.x, tile.y, tile.z, 6)).path();
    }

    /** Waits, processing events, until `done` holds; false after ten seconds. */
    static bool waitUntil(const std::function<bool()> &done)
    {
        QDeadlineTimer deadline(10000);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            // Lets this thread's queued events run; a bare sleep would hold up whatever needs its
            // event loop.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    /**
     * Asks for `count` tiles of zoom 3 from column `first` on and waits for their answers and for
     * the overlay to have counted them (a tile is answered before it is counted).
     */
    void burst(int first, int count)
    {
        // Answers pile up over the whole test, so the wait below is for the earlier number plus
        // count.
        const int before = int(tiles.answers().size());
        const int completedBefore = overlay->completed();
        // A stopped overlay does not count tiles, so waiting for completed to grow would last the
        // full ten seconds and fail.
        const bool counts = !overlay->stopped();
        for (int i = 0; i < count; ++i)
            tiles.request(overlay, TilePath{first + i, 1, 3});
        // A failed ASSERT leaves burst but not its caller, which goes on with its next step.
        ASSERT_TRUE(tiles.waitForAnswers(before + count));
        if (counts)
            ASSERT_TRUE(waitUntil([&] { return overlay->completed() == completedBefore + count; }));
        // A tile is counted before its progress is posted; a round trip lets its handler finish.
        tiles.runBlocking([] {});
    }

    // Members are destroyed in reverse order: the overlay goes before the tile thread, and the
    // thread before the source and the server it asks.
    ManualClock clock;
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::unique_ptr<StandinServer> server;
    std::shared_ptr<CirranelRadarDataSource> source;
    TileThread tiles;
    RadarTileOverlayPtr overlay;
    QStringList log;
};

} // namespace

TEST_F(RadarTileOverlayTest, ReportsOfBurstsStopsAndStatuses)
{
    const struct
    {
        const char *name;
        std::function<void(RadarTileOverlayTest &)> script;
        QStringList expected;
    } rows[] = {
        {"three tiles in one burst: one start, three progress reports, one end 0.15 s after the last",
         [](RadarTileOverlayTest &t) {
             t.burst(0, 3);
             // Runs the start and the three progress reports at 0 ms. The end then falls due at
             // 150, one millisecond past this step.
             t.scheduler->advance(149);
             t.log << u"149 ms"_s;
             t.scheduler->advance(1);
         },
         {u"start 6"_s, u"progress 6 1/3"_s, u"progress 6 2/3"_s, u"progress 6 3/3"_s, u"149 ms"_s, u"end 6"_s}},
        {"a tile 0.1 s after a burst withdraws the end and starts again",
         [](RadarTileOverlayTest &t) {
             t.burst(0, 1);
             // The first end is due at 150 ms. The second tile comes at 100 and moves it to 250,
             // so the step to 249 still shows none and the last millisecond brings it.
             t.scheduler->advance(100);
             t.burst(1, 1);
             t.scheduler->advance(149);
             t.log << u"149 ms"_s;
             t.scheduler->advance(1);
         },
         {u"start 6"_s, u"progress 6 1/1"_s, u"start 6"_s, u"progress 6 2/2"_s, u"149 ms"_s, u"end 6"_s}},
        {"counts keep growing over two bursts of four",
         [](RadarTileOverlayTest &t) {
             t.burst(0, 4);
             // 200 ms carry past the end at 150, so the second burst brings a new start, yet its
             // counts go on from 5 to 8 instead of beginning at 1.
             t.scheduler->advance(200);
             t.burst(4, 4);
             t.scheduler->advance(200);
         },
         {u"start 6"_s, u"progress 6 1/4"_s, u"progress 6 2/4"_s, u"progress 6 3/4"_s, u"progress 6 4/4"_s,
          u"end 6"_s, u"start 6"_s, u"progress 6 5/8"_s, u"progress 6 6/8"_s, u"progress 6 7/8"_s,
          u"progress 6 8/8"_s, u"end 6"_s}},
        {"after stop a request is answered cancelled at once and counts nothing",
         [](RadarTileOverlayTest &t) {
             t.overlay->stop();
             t.burst(0, 1);
             EXPECT_EQ(t.tiles.answers().last().error->code, TileError::Code::Cancelled);
             EXPECT_EQ(t.overlay->total(), 0);
             t.scheduler->advance(500);
         },
         {}},
        {"stop amid delayed tiles: they are answered cancelled, no progress or end follows",
         [](RadarTileOverlayTest &t) {
             // Holds the answers back long enough for stop to come while the three requests are
             // under way.
             for (int i = 0; i < 3; ++i)
                 t.server->setOverride({t.tilePath({i, 1, 3}), 200, std::nullopt, "image/png", 3000});
             for (int i = 0; i < 3; ++i)
                 t.tiles.request(t.overlay, TilePath{i, 1, 3});
             // The tile thread runs its work in order: past this, all three requests are running.
             t.tiles.runBlocking([] {});
             // Lets the posted start reach the log before stop; it is the one report expected.
             t.scheduler->runDue();
             // The tile thread is shared by the rows, so answers of earlier rows have to be
             // skipped.
             const int before = int(t.tiles.answers().size());
             t.overlay->stop();
             ASSERT_TRUE(t.tiles.waitForAnswers(before + 3));
             // Cancelled tiles still count as completed, although no progress is reported for
             // them.
             ASSERT_TRUE(waitUntil([&] { return t.overlay->completed() == 3; }));
             t.tiles.runBlocking([] {});
             for (const TileAnswer &answer : t.tiles.answers().mid(before)) {
                 ASSERT_TRUE(answer.error);
                 EXPECT_EQ(answer.error->code, TileError::Code::Cancelled);
             }
             t.scheduler->advance(500);
             EXPECT_EQ(t.overlay->completed(), 3);
             EXPECT_EQ(t.overlay->pending(), 0);
         },
         {u"start 6"_s}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh overlay starts its counts at 0, while the scheduler's time and the tile thread's
        // answers run on across the rows.
        overlay = makeOverlay();
        log.clear();
        server->clearOverrides();
        server->clearRequests();
        row.script(*this);
        // Flushes jobs still due at the present time, so an unexpected report lands in the log
        // before it is compared.
        scheduler->runDue();
        EXPECT_EQ(log, row.expected);
    }
}

TEST_F(RadarTileOverlayTest, TilesFinishingOneByOneBeforeTheMainThreadRunsArmOneEnd)
{
    // As tiles answered from the cache do: each finishes before the next is asked for, and the
    // main thread only gets to run after the last.
    for (int i = 0; i < 12; ++i)
        burst(i, 1);
    // Finishing a tile on the tile thread arms no end by itself; that happens when the posted jobs
    // run on the main queue.
    EXPECT_EQ(scheduler->delayedCount(), 0);
    scheduler->runDue();
    // delayedCount includes withdrawn jobs, so 1 means that a single end was scheduled for the
    // twelve tiles, not twelve of which eleven were withdrawn.
    EXPECT_EQ(scheduler->delayedCount(), 1);
    scheduler->advance(149);
    EXPECT_FALSE(log.contains(u"end 6"_s));
    scheduler->advance(1);
    EXPECT_EQ(log.count(u"end 6"_s), 1);
    EXPECT_EQ(log.count(u"start 6"_s), 12);
    EXPECT_EQ(log.filter(u"progress"_s).last(), u"progress 6 12/12"_s);
    EXPECT_EQ(log.last(), u"end 6"_s);
}

TEST_F(RadarTileOverlayTest, StatusesGiveDataOrTheBadServerResponse)
{
    // The body of the 404 is dropped: its tile carries an error and empty data. The 204 is a
    // success with empty data, so an empty tile is no failure in itself.
    server->setOverride({tilePath({0, 1, 3}), 404, QByteArray("not here")});
    server->setOverride({tilePath({1, 1, 3}), 204, QByteArray()});
    // Bursts of one tile keep the answers in request order, which the indices below rely on.
    burst(0, 1);
    burst(1, 1);
    burst(2, 1);
    const QList<TileAnswer> answers = tiles.answers();
    ASSERT_TRUE(answers[0].error);
    EXPECT_EQ(answers[0].error->code, TileError::Code::BadServerResponse);
    EXPECT_TRUE(answers[0].data.isEmpty());
    EXPECT_FALSE(answers[1].error);
    EXPECT_TRUE(answers[1].data.isEmpty());
    EXPECT_FALSE(answers[2].error);
    EXPECT_TRUE(answers[2].data.startsWith("\x89PNG"));
    // The path ends in column, row, zoom and frame time; the source keeps milliseconds, so
    // dividing by 1000 gives the seconds used in the address.
    EXPECT_EQ(overlay->urlForTilePath({17, 11, 5}),
              QUrl(baseOf(*server) + u"/wind/17/11/5/%1"_s.arg(source->timeStamps()[6] / 1000)));
}

TEST_F(RadarTileOverlayTest, AnAddressThatCannotBeFormedFailsItsTileAndStillEnds)
{
    auto refused = std::make_shared<CirranelRadarDataSource>(u"wind"_s, u"http://example.com"_s, clock.clock());
    // Loading the frames succeeds even with this host; the failure shows when a tile address is
    // asked for.
    ASSERT_TRUE(await(refused->loadFrames()));
    source = refused;
    overlay = makeOverlay();
    // The first tile has finished before the second is counted, hence 1/1 and 2/2 rather than 1/2
    // and 2/2. The numbers are those at the moment a tile finished, not when its posted report
    // runs.
    burst(0, 2);
    ASSERT_TRUE(tiles.answers()[0].error);
    EXPECT_EQ(tiles.answers()[0].error->code, TileError::Code::BadUrl);
    // The scheduler also runs jobs due exactly at the target time, so a step of 150 ms includes
    // the end.
    scheduler->advance(150);
    // Each tile fails at once, so each one starts the frame anew; one end comes after the last.
    EXPECT_EQ(log, (QStringList{u"start 6"_s, u"progress 6 1/1"_s, u"start 6"_s, u"progress 6 2/2"_s, u"end 6"_s}));
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(RadarTileOverlayTest, FreedWithTilesInFlightNothingIsTouched)
{
    for (int i = 0; i < 2; ++i)
        server->setOverride({tilePath({i, 1, 3}), 200, std::nullopt, "image/png", 300});
    tiles.request(overlay, TilePath{0, 1, 3});
    tiles.request(overlay, TilePath{1, 1, 3});
    // No job has run yet, so the start is still queued when the overlay goes. Both requests must
    // be answered all the same.
    overlay.reset();
    ASSERT_TRUE(tiles.waitForAnswers(2));
    // Goes well past the 150 ms of an end, so a leftover report would show in the log.
    scheduler->advance(1000);
    // The start posted before the overlay went finds no overlay either.
    EXPECT_TRUE(log.isEmpty());
}

TEST(RadarTileOverlayCache, AFailedTileIsFetchedAgainAnOkOneNot)
{
    // Declared first and so removed last, after the tile thread that uses the directory has gone.
    QTemporaryDir cacheDir;
    auto server = startStandin();
    ManualClock clock;
    clock.set(server->now().toMSecsSinceEpoch() - 3 * 3'600'000); // past hours: a day's max-age
    auto source = std::make_shared<CirranelRadarDataSource>(u"wind"_s, baseOf(*server), clock.clock());
    ASSERT_TRUE(await(source->loadFrames()));
    auto scheduler = std::make_shared<FakeScheduler>();
    TileThread tiles(cacheDir.path());
    auto overlay = RadarTileOverlay::make(source, 0, scheduler);
    const QString okPath = QUrl(source->tileURL(2, 2, 3, 0)).path();
    const QString failingPath = QUrl(source->tileURL(3, 2, 3, 0)).path();
    // The final 1 limits the failure to one request, so the second round gets a normal tile.
    server->setOverride({failingPath, 500, std::nullopt, "image/png", 0, 1});

    for (int round = 0; round < 2; ++round) {
        // One at a time, so the answers stand in request order.
        tiles.request(overlay, TilePath{2, 2, 3});
        ASSERT_TRUE(tiles.waitForAnswers(2 * round + 1));
        tiles.request(overlay, TilePath{3, 2, 3});
        ASSERT_TRUE(tiles.waitForAnswers(2 * round + 2));
    }
    // In order: 0 is fetched, 1 fails, 2 repeats 0 from the cache, and 3 is fetched after the
    // failure, which was not kept.
    const QList<TileAnswer> answers = tiles.answers();
    EXPECT_EQ(server->requests(okPath).size(), 1);
    EXPECT_EQ(server->requests(failingPath).size(), 2);
    EXPECT_EQ(answers[2].data, answers[0].data);
    EXPECT_FALSE(answers[3].error);
    EXPECT_TRUE(answers[3].data.startsWith("\x89PNG"));
}

TEST(RadarTileOverlayCache, OnlyAWholeFreshEntryIsServedWithoutAskingTheServer)
{
    QTemporaryDir cacheDir;
    auto server = startStandin();
    ManualClock frameClock;
    frameClock.set(server->now().toMSecsSinceEpoch() - 3 * 3'600'000);
    auto source = std::make_shared<CirranelRadarDataSource>(u"wind"_s, baseOf(*server), frameClock.clock());
    ASSERT_TRUE(await(source->loadFrames()));
    auto scheduler = std::make_shared<FakeScheduler>();
    TileThread tiles(cacheDir.path());

    // The network manager judges freshness by the system clock, so "stale" entries expired a few
    // seconds ago for it too; the overlay's own clock is set per row.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Where a row sets the overlay's clock one millisecond before this, a Cached outcome must come
    // from the overlay's own reading of the entry, since the network manager already takes it as
    // expired.
    const qint64 expired = now - 5000;
    const qint64 tooLarge = HttpFetch::Limits::tile().maxBytes + 1;
    // Cached expects the planted body and no request, Fetched a PNG from the server and one
    // request, Failed an error without data.
    enum class Outcome { Cached, Fetched, Failed };
    const struct
    {
        const char *name;
        std::optional<qint64> expires;
        qint64 overlayNow;
        int status = 200;
        qint64 bodySize = 100;
        // Goes into Content-Length. Two rows set it to 101 and 99 against a body of 100 bytes, so
        // the stored length contradicts the header.
        qint64 announced = 100;
        // One row writes No-Cache in mixed case, so the directive has to be recognised whatever
        // its case.
        QByteArray cacheControl = "max-age=86400";
        Outcome outcome;
    } rows[] = {
        {"fresh", now + 3'600'000, now, 200, 100, 100, "max-age=86400", Outcome::Cached},
        {"a millisecond before it expires", expired, expired - 1, 200, 100, 100, "max-age=86400", Outcome::Cached},
        {"as it expires", expired, expired, 200, 100, 100, "max-age=86400", Outcome::Fetched},
        {"expired", expired, now, 200, 100, 100, "max-age=86400", Outcome::Fetched},
        {"no expiry", std::nullopt, now, 200, 100, 100, {}, Outcome::Fetched},
        {"marked no-cache", now + 3'600'000, now, 200, 100, 100, "No-Cache", Outcome::Fetched},
        {"cut short", now + 3'600'000, now, 200, 100, 101, "max-age=86400", Outcome::Fetched},
        {"longer than announced", now + 3'600'000, now, 200, 100, 99, "max-age=86400", Outcome::Fetched},
        {"larger than a tile may be", now + 3'600'000, now, 200, tooLarge, tooLarge, "max-age=86400", Outcome::Fetched},
        // Never data: the network manager's answer from the cache fails, and the entry is dropped.
        {"a kept error", now + 3'600'000, now, 500, 100, 100, "max-age=86400", Outcome::Failed},
    };
    int answered = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Gives each row its own tile and so its own cache entry: the tenth row, with answered at
        // 9, gets column 1, row 1.
        const TilePath tile{answered % 8, answered / 8, 3};
        const QUrl url(source->tileURL(tile.x, tile.y, tile.z, 0));
        // The row's name padded with dots to bodySize. It does not begin like a PNG, so the checks
        // below can tell the planted body from a tile the server made.
        const QByteArray body = QByteArray(row.name).leftJustified(row.bodySize, '.');
        // The network manager and its cache belong to the tile thread, so the entry is planted
        // there. The call blocks, which keeps the captured references valid.
        tiles.runBlocking([&] {
            QNetworkCacheMetaData meta;
            meta.setUrl(url);
            // Without this QNetworkDiskCache::prepare returns null.
            meta.setSaveToDisk(true);
            if (row.expires)
                meta.setExpirationDate(QDateTime::fromMSecsSinceEpoch(*row.expires, Qt::UTC));
            QNetworkCacheMetaData::RawHeaderList headers{{"Content-Type", "image/png"},
                                                         {"Content-Length", QByteArray::number(row.announced)}};
            if (!row.cacheControl.isEmpty())
                headers.append({"Cache-Control", row.cacheControl});
            meta.setRawHeaders(headers);
            meta.setAttributes({{QNetworkRequest::HttpStatusCodeAttribute, row.status},
                                {QNetworkRequest::HttpReasonPhraseAttribute, QByteArray("OK")}});
            QAbstractNetworkCache *cache = tiles.network()->cache();
            QIODevice *device = cache->prepare(meta);
            ASSERT_NE(device, nullptr);
            device->write(body);
            // insert takes over the device, which must not be used afterwards.
            cache->insert(device);
        });
        server->clearRequests();
        ManualClock overlayClock;
        overlayClock.set(row.overlayNow);
        auto overlay = RadarTileOverlay::make(source, 0, scheduler, overlayClock.clock());
        tiles.request(overlay, tile);
        // answered counts the rows so far and so equals the number of answers, as each row asks
        // for one tile.
        ASSERT_TRUE(tiles.waitForAnswers(++answered));
        const TileAnswer answer = tiles.answers().constLast();
        const qsizetype requests = server->requests(url.path()).size();
        switch (row.outcome) {
        case Outcome::Cached:
            EXPECT_FALSE(answer.error);
            EXPECT_EQ(answer.data, body);
            EXPECT_EQ(requests, 0);
            break;
        case Outcome::Fetched:
            EXPECT_FALSE(answer.error);
            EXPECT_TRUE(answer.data.startsWith("\x89PNG"));
            EXPECT_EQ(requests, 1);
            break;
        case Outcome::Failed:
            EXPECT_TRUE(answer.error);
            EXPECT_TRUE(answer.data.isEmpty());
            break;
        }
        tiles.runBlocking([] {}); // the answered tile has been counted
        EXPECT_EQ(overlay->completed(), 1);
    }
}

// The one-read path must see exactly what the disk cache itself reads, and give up (leaving the
// entry to the cache) on every entry it cannot read the same way.
TEST(RadarTileOverlayCache, TheOneReadOfAnEntryAgreesWithTheCacheOrGivesUp)
{
    QTemporaryDir cacheDir;
    auto server = startStandin();
    ManualClock clock;
    clock.set(server->now().toMSecsSinceEpoch() - 3 * 3'600'000);
    auto source = std::make_shared<CirranelRadarDataSource>(u"wind"_s, baseOf(*server), clock.clock());
    ASSERT_TRUE(await(source->loadFrames()));
    auto scheduler = std::make_shared<FakeScheduler>();
    TileThread tiles(cacheDir.path());
    const qint64 limit = HttpFetch::Limits::tile().maxBytes;

    // A tile as served and stored by the network manager: same meta-data and body as the cache's.
    const QUrl served(source->tileURL(4, 3, 3, 0));
    const auto overlay = RadarTileOverlay::make(source, 0, scheduler);
    tiles.request(overlay, TilePath{4, 3, 3});
    ASSERT_TRUE(tiles.waitForAnswers(1));
    tiles.runBlocking([&] {
        auto *cache = qobject_cast<QNetworkDiskCache *>(tiles.network()->cache());
        const std::optional<DiskCacheEntry> entry = readDiskCacheEntry(*cache, served, limit);
        ASSERT_TRUE(entry);
        // data hands its device to the caller, hence the unique_ptr.
        const std::unique_ptr<QIODevice> device(cache->data(served));
        ASSERT_TRUE(device);
        const QNetworkCacheMetaData meta = cache->metaData(served);
        EXPECT_EQ(entry->body, device->readAll());
        EXPECT_TRUE(entry->body.startsWith("\x89PNG"));
        EXPECT_EQ(entry->metaData, meta);
        EXPECT_TRUE(entry->metaData.expirationDate().isValid());
        // Once an entry has been read this way, a missing one is known to be missing.
        const DiskCacheLookup missing = lookUpDiskCacheEntry(*cache, QUrl(source->tileURL(5, 3, 3, 0)), limit);
        EXPECT_FALSE(missing.entry) << "never stored";
        EXPECT_TRUE(missing.absent);
        EXPECT_FALSE(readDiskCacheEntry(*cache, served, 100)) << "larger than allowed";
    });

    // Crafted entries, each alone in the cache, and what becomes of their file.
    enum class Damage { None, Compressed, OtherMarker, OtherFormat, CutInHeader, Empty };
    const struct
    {
        const char *name;
        Damage damage;
        bool read;
    } rows[] = {
        {"whole", Damage::None, true},
        {"compressed by the cache (a text body)", Damage::Compressed, false},
        {"another marker", Damage::OtherMarker, false},
        {"another format", Damage::OtherFormat, false},
        {"cut inside its header", Damage::CutInHeader, false},
        {"empty file", Damage::Empty, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        tiles.runBlocking([&] {
            auto *cache = qobject_cast<QNetworkDiskCache *>(tiles.network()->cache());
            // Leaves the crafted entry as the one .d file, so the search below cannot pick up
            // another.
            cache->clear();
            QNetworkCacheMetaData meta;
            meta.setUrl(served);
            meta.setSaveToDisk(true);
            meta.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(3600));
            // The disk cache compresses bodies of text types, so text/plain brings about the
            // compressed entry, while the PNG is stored as it is.
            const QByteArray body = row.damage == Damage::Compressed ? QByteArray(400, 'a') : QByteArray("\x89PNG body");
            meta.setRawHeaders({{"Content-Type", row.damage == Damage::Compressed ? "text/plain" : "image/png"},
                                {"Content-Length", QByteArray::number(body.size())}});
            meta.setAttributes({{QNetworkRequest::HttpStatusCodeAttribute, 200}});
            QIODevice *device = cache->prepare(meta);
            ASSERT_NE(device, nullptr);
            device->write(body);
            cache->insert(device);

            QDirIterator files(cacheDir.path(), {u"*.d"_s}, QDir::Files, QDirIterator::Subdirectories);
            ASSERT_TRUE(files.hasNext());
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            switch (row.damage) {
            // The header's numbers are 32 bits wide and big-endian, so bytes 3 and 7 are the low
            // bytes of the first two, the marker and the format.
            case Damage::OtherMarker: bytes[3] = char(0xe9); break;
            case Damage::OtherFormat: bytes[7] = char(9); break;
            case Damage::CutInHeader: bytes.truncate(20); break;
            case Damage::Empty: bytes.clear(); break;
            case Damage::None:
            case Damage::Compressed: break;
            }
            // Emptying the file first keeps the old tail from remaining behind shorter contents,
            // such as the 20 bytes of a cut header.
            file.resize(0);
            file.write(bytes);
            // Closing writes out buffered bytes, so the lookup below sees the finished file.
            file.close();

            // A damaged file gives no entry yet does not count as absent, so a caller can tell it
            // from a tile that was not stored.
            const DiskCacheLookup lookup = lookUpDiskCacheEntry(*cache, served, limit);
            const std::optional<DiskCacheEntry> &entry = lookup.entry;
            EXPECT_EQ(bool(entry), row.read);
            EXPECT_FALSE(lookup.absent) << "a file that is there is left to the cache";
            if (entry) {
                EXPECT_EQ(entry->body, body);
                EXPECT_EQ(entry->metaData.url(), served);
            }
            if (row.damage == Damage::Compressed) {
                const std::unique_ptr<QIODevice> stored(cache->data(served));
                ASSERT_TRUE(stored) << "the cache itself still reads it";
                EXPECT_EQ(stored->readAll(), body);
            }
            EXPECT_TRUE(QFile::exists(file.fileName())) << "nothing removed here";
        });
    }
}
