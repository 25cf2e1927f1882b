/*
 * Exercises three radar frame sources and the index decoder behind the nowcast one. The fixture
 * tests run sources against a test HTTP server with a fixed clock: a source is loaded once, then
 * asked for its index ranges and for tile addresses by frame index. The nowcast and satellite
 * sources take their frames from a served index, while the layer source computes hourly frames
 * from a clock. The decoder tests need no server and feed bytes straight in, holding a quick plain
 * scanner to the results of the full parser.
 */
#include "CirranelRadarDataSource.h"
#include "RadarNowCastingDataSource.h"
#include "RadarTestSupport.h"
#include "SatelliteRadarDataSource.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QUrl>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

// GoogleTest builds a new fixture for each test, so overrides and clock changes made in one test
// do not reach the next. Sources are locals of the test bodies and hold a pointer to `network`, so
// they are gone before the fixture's members are destroyed.
class RadarSourcesOverStandin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = startStandin();
        // A fixed time in the middle of a ten-minute step and of an hour makes rounding visible:
        // expected times below are 14:30 or 14:00, not 14:37:12.
        server->setNow(QDateTime::fromString(u"2026-06-21T14:37:12Z"_s, Qt::ISODate));
    }
    std::unique_ptr<StandinServer> server;
    // Declared after `server`, so it is destroyed first, while the server still exists.
    QNetworkAccessManager network;
};

// Builds the JSON list for `past` or `nowcast` from pairs of seconds and path, in the order given.
// Paths go in unchanged, stray slashes included, because the trimming is what the caller tests.
QByteArray frameJson(std::initializer_list<std::pair<qint64, const char *>> frames)
{
    QJsonArray list;
    for (const auto &[time, path] : frames)
        list.append(QJsonObject{{u"time"_s, time}, {u"path"_s, QString::fromLatin1(path)}});
    // Compact text can be spliced into a larger JSON body by plain concatenation.
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

} // namespace

TEST_F(RadarSourcesOverStandin, NowcastGivesPastThenForecastAsServed)
{
    // `network` is borrowed by pointer and the server's base address is passed in, so requests end
    // up at the test server.
    RadarNowCastingDataSource source(&network, baseOf(*server));
    // Before a load the nowcast source already reports one index, {0, 1}; the satellite source
    // starts with {0, 0}.
    EXPECT_EQ(source.completeInterval(), (IndexRange{0, 1}));
    const Expected<QList<qint64>> times = await(source.loadFrames());
    ASSERT_TRUE(times) << times.error().message.toStdString();
    ASSERT_EQ(times->size(), 16);
    // Ranges are half-open: {0, 13} covers indexes 0 to 12, and the forecast starts at 13, where
    // the past ends.
    EXPECT_EQ(source.pastDataInterval(), (IndexRange{0, 13}));
    EXPECT_EQ(source.futureDataInterval(), (IndexRange{13, 16}));
    EXPECT_EQ(source.completeInterval(), (IndexRange{0, 16}));
    // The last whole ten minutes before 14:37:12 is 14:30; forecasts follow at 14:40, 14:50, 15:00.
    EXPECT_EQ(times->at(12), msOf("2026-06-21T14:30:00Z"));
    // Thirteen past frames at ten-minute steps span two hours, hence 12:30 for the first when the
    // last is 14:30.
    EXPECT_EQ(times->at(0), msOf("2026-06-21T12:30:00Z"));
    EXPECT_EQ(times->at(15), msOf("2026-06-21T15:00:00Z"));
    const QString tile = source.tileURL(17, 11, 5, 12);
    // Arguments are x, y, zoom and frame index, but the address puts zoom first: 5/17/11. Frame
    // times are milliseconds and the served path holds seconds, hence the division by 1000.
    EXPECT_EQ(tile, baseOf(*server) + u"/v2/radar/%1/256/5/17/11/2/1_0.png"_s.arg(times->at(12) / 1000));
}

TEST_F(RadarSourcesOverStandin, NowcastOverrideTwelvePlusThreeKeepsOrderAndTrimsSlashes)
{
    // Deliberately not sorted: the served order stands.
    const QByteArray body = "{\"radar\":{\"past\":"
        + frameJson({{1000, "/a/1"}, {3000, "a/3"}, {2000, "//a/2//"}, {4000, "a/4"}, {5000, "a/5"},
                     {6000, "a/6"}, {7000, "a/7"}, {8000, "a/8"}, {9000, "a/9"}, {10000, "a/10"},
                     {11000, "a/11"}, {12000, "a/12"}})
        + ",\"nowcast\":" + frameJson({{13000, "a/13/"}, {14000, "a/14"}, {4611686018427387, "a/15"}}) + "}}";
    server->setOverride({u"/v1/radar/weather-maps.json"_s, 200, body});
    // The extra slash on the base must not show up doubled in the addresses expected below.
    RadarNowCastingDataSource source(&network, baseOf(*server) + u"/"_s);
    const Expected<QList<qint64>> times = await(source.loadFrames());
    ASSERT_TRUE(times) << times.error().message.toStdString();
    ASSERT_EQ(times->size(), 15);
    EXPECT_EQ(source.pastDataInterval(), (IndexRange{0, 12}));
    EXPECT_EQ(source.futureDataInterval(), (IndexRange{12, 15}));
    EXPECT_EQ(times->at(1), 3'000'000);
    // Index 1 holds 3000 s and index 2 holds 2000 s, as served. Sorting by time would swap these
    // two.
    EXPECT_EQ(times->at(2), 2'000'000);
    // The product, 4611686018427387000, fits a signed 64-bit integer but has no exact double, so
    // the step from seconds to milliseconds has to be done in integers.
    EXPECT_EQ(times->at(14), 4611686018427387LL * 1000);
    // The path was served as "//a/2//"; slashes are stripped at both ends and the inner one stays.
    EXPECT_EQ(source.tileURL(1, 2, 3, 2), baseOf(*server) + u"/a/2/256/3/1/2/2/1_0.png"_s);
    // Index 12 is the first forecast, since the forecast list follows the twelve past frames in
    // one run of indexes.
    EXPECT_EQ(source.tileURL(1, 2, 3, 12), baseOf(*server) + u"/a/13/256/3/1/2/2/1_0.png"_s);
    // With 15 frames the last valid index is 14. Indexes 15 and -1 give an empty address here,
    // whereas the layer source clamps them to the nearest frame.
    EXPECT_TRUE(source.tileURL(1, 2, 3, 15).isEmpty());
    EXPECT_TRUE(source.tileURL(1, 2, 3, -1).isEmpty());
}

TEST_F(RadarSourcesOverStandin, SatelliteEightFramesAndNoForecast)
{
    SatelliteRadarDataSource source(&network, baseOf(*server));
    EXPECT_EQ(source.completeInterval(), (IndexRange{0, 0}));
    const Expected<QList<qint64>> times = await(source.loadFrames());
    ASSERT_TRUE(times) << times.error().message.toStdString();
    ASSERT_EQ(times->size(), 8);
    EXPECT_EQ(source.pastDataInterval(), (IndexRange{0, 8}));
    // No forecast is expressed as an empty range placed at the end of the past, {8, 8}, so past
    // and future still join without a gap.
    EXPECT_EQ(source.futureDataInterval(), (IndexRange{8, 8}));
    EXPECT_EQ(source.completeInterval(), (IndexRange{0, 8}));
    EXPECT_EQ(times->last(), msOf("2026-06-21T14:30:00Z"));
    // Eight frames from 11:00 to 14:30 are seven steps, which is 30 minutes a step if they are
    // even.
    EXPECT_EQ(times->first(), msOf("2026-06-21T11:00:00Z"));
    // Satellite addresses carry 0 where radar ones carry 2 in the segment before the file name.
    EXPECT_TRUE(source.tileURL(4, 5, 6, 7).endsWith(u"/256/6/4/5/0/1_0.png"_s));
}

TEST_F(RadarSourcesOverStandin, ANotFoundWithAValidIndexIsAnErrorForBothSources)
{
    // The overrides set a status of 404 and give no body of their own. The load must fail on the
    // status, as BadServerResponse and not as a decoding error.
    server->setOverride({u"/v1/satellite/weather-maps.json"_s, 404, std::nullopt});
    server->setOverride({u"/v1/radar/weather-maps.json"_s, 404, std::nullopt});
    SatelliteRadarDataSource satellite(&network, baseOf(*server));
    const auto satelliteTimes = await(satellite.loadFrames());
    ASSERT_FALSE(satelliteTimes);
    EXPECT_EQ(satelliteTimes.error().kind, DataError::Kind::BadServerResponse);
    // A failed first load leaves the range as it was before loading, which differs between the two
    // sources.
    EXPECT_EQ(satellite.completeInterval(), (IndexRange{0, 0}));

    RadarNowCastingDataSource nowcast(&network, baseOf(*server));
    const auto nowcastTimes = await(nowcast.loadFrames());
    ASSERT_FALSE(nowcastTimes);
    EXPECT_EQ(nowcastTimes.error().kind, DataError::Kind::BadServerResponse);
    EXPECT_EQ(nowcast.completeInterval(), (IndexRange{0, 1}));
}

TEST_F(RadarSourcesOverStandin, BadIndexesAreDecodingErrorsAndKeepTheOldFrames)
{
    RadarNowCastingDataSource source(&network, baseOf(*server));
    ASSERT_TRUE(await(source.loadFrames()));
    // Taken after a successful load, so the comparison in the loop is against a real frame address
    // rather than an empty one.
    const QString before = source.tileURL(1, 1, 1, 0);
    const struct
    {
        const char *name;
        // Raw JSON placed where the `past` list belongs, so a row can also replace the list by
        // something else. For the time that is too large, 9223372036854776 s times 1000 exceeds
        // the 64-bit maximum of 9223372036854775807.
        QByteArray past;
    } rows[] = {
        {"fractional time", R"([{"time":1.5,"path":"a"}])"},
        {"time as text", R"([{"time":"1","path":"a"}])"},
        {"time beyond 64-bit milliseconds", R"([{"time":9223372036854776,"path":"a"}])"},
        {"missing path", R"([{"time":1}])"},
        {"dot-dot segment", R"([{"time":1,"path":"/v2/../x"}])"},
        {"encoded slash", R"([{"time":1,"path":"/v2/a%2Fb"}])"},
        {"query in path", R"([{"time":1,"path":"/v2/a?x=1"}])"},
        {"empty path", R"([{"time":1,"path":"//"}])"},
        {"not a list", R"({"time":1,"path":"a"})"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        server->setOverride({u"/v1/radar/weather-maps.json"_s, 200,
                             "{\"radar\":{\"past\":" + row.past + ",\"nowcast\":[]}}"});
        const auto times = await(source.loadFrames());
        ASSERT_FALSE(times);
        EXPECT_EQ(times.error().kind, DataError::Kind::Decoding);
        // The new list has to be decoded completely before it replaces the old one; a partial
        // update would change this address.
        EXPECT_EQ(source.tileURL(1, 1, 1, 0), before);
    }
    // A missing `nowcast` list fails the load too; it is not read as an empty forecast.
    server->setOverride({u"/v1/radar/weather-maps.json"_s, 200, QByteArray(R"({"radar":{"past":[]}})")});
    EXPECT_FALSE(await(source.loadFrames()));
}

TEST_F(RadarSourcesOverStandin, RefusedHostsSendNothingAndFormNoAddress)
{
    RadarNowCastingDataSource nowcast(&network, u"http://example.com"_s);
    const auto times = await(nowcast.loadFrames());
    ASSERT_FALSE(times);
    EXPECT_EQ(times.error().kind, DataError::Kind::InsecureAddress);
    CirranelRadarDataSource layer(u"wind"_s, u"http://example.com"_s);
    // The layer source gets its times from a clock, so loading succeeds even with a refused host.
    // The refusal shows in the empty tile address instead.
    ASSERT_TRUE(await(layer.loadFrames()));
    EXPECT_TRUE(layer.tileURL(1, 1, 1, 0).isEmpty());
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(RadarSourcesOverStandin, TileAddressesDuringALoadComeWholeFromTheOldOrTheNewList)
{
    RadarNowCastingDataSource source(&network, baseOf(*server));
    ASSERT_TRUE(await(source.loadFrames()));
    const QString oldAddress = source.tileURL(3, 4, 5, 6);
    // Two hours later the same index stands for a different time: index 6 moves from 13:30 to
    // 15:30. Without the shift both loads would give the same address and the readers could not
    // tell the lists apart.
    server->setNow(QDateTime::fromString(u"2026-06-21T16:37:12Z"_s, Qt::ISODate));
    std::atomic<bool> running{true};
    std::vector<std::thread> readers;
    // One set per reader, sized before the threads start, so the threads share no container
    // element and need no lock for their results.
    std::vector<QSet<QString>> seen(8);
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because `i` changes while the threads run; everything
        // else is shared by reference.
        readers.emplace_back([&, i] {
            while (running.load())
                seen[i].insert(source.tileURL(3, 4, 5, 6));
        });
    }
    ASSERT_TRUE(await(source.loadFrames()));
    const QString newAddress = source.tileURL(3, 4, 5, 6);
    running.store(false);
    // The sets are read below on the test's thread, so the readers must have ended first.
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_NE(oldAddress, newAddress);
    // A reader may have seen either address or both, depending on timing. An address that mixes
    // the two lists, or an empty one, is the failure looked for.
    for (const QSet<QString> &addresses : seen) {
        for (const QString &address : addresses)
            EXPECT_TRUE(address == oldAddress || address == newAddress) << address.toStdString();
    }
}

// The list runs from six hours before the current whole hour to 24 hours after it: 6 + 1 + 24 = 31
// frames, with the present at index 6. For 14:37:12 that is 08:00, 14:00 and 14:00 the next day.
TEST(CirranelRadarDataSource, HoursAroundTheClock)
{
    const struct
    {
        // The rows cover a time within an hour, one exactly on it, one a millisecond before it,
        // and one before 1970. The last is -1,800,000 ms: rounding towards zero would give
        // 1970-01-01 00:00, while the expected 23:00 needs rounding down.
        const char *now;
        const char *first;
        const char *present;
        const char *last;
    } rows[] = {
        {"2026-06-21T14:37:12.000Z", "2026-06-21T08:00:00Z", "2026-06-21T14:00:00Z", "2026-06-22T14:00:00Z"},
        {"2026-06-21T14:00:00.000Z", "2026-06-21T08:00:00Z", "2026-06-21T14:00:00Z", "2026-06-22T14:00:00Z"},
        {"2026-06-21T13:59:59.999Z", "2026-06-21T07:00:00Z", "2026-06-21T13:00:00Z", "2026-06-22T13:00:00Z"},
        {"1969-12-31T23:30:00.000Z", "1969-12-31T17:00:00Z", "1969-12-31T23:00:00Z", "1970-01-01T23:00:00Z"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.now);
        ManualClock clock;
        clock.set(msOf(row.now));
        // The clock is passed in, so the hours follow the row and not the machine's time.
        CirranelRadarDataSource source(u"2mtemperature"_s, u"http://127.0.0.1:1"_s, clock.clock());
        EXPECT_EQ(source.completeInterval(), (IndexRange{0, 1}));
        const auto times = await(source.loadFrames());
        ASSERT_TRUE(times);
        ASSERT_EQ(times->size(), 31);
        EXPECT_EQ(times->at(0), msOf(row.first));
        EXPECT_EQ(times->at(6), msOf(row.present));
        EXPECT_EQ(times->at(30), msOf(row.last));
        for (int i = 1; i < 31; ++i)
            EXPECT_EQ(times->at(i) - times->at(i - 1), 3'600'000);
        // The present hour counts as past: {0, 7} includes index 6, and the forecast begins with
        // the next hour.
        EXPECT_EQ(source.pastDataInterval(), (IndexRange{0, 7}));
        EXPECT_EQ(source.futureDataInterval(), (IndexRange{7, 31}));
        EXPECT_EQ(source.completeInterval(), (IndexRange{0, 31}));
    }
}

TEST(CirranelRadarDataSource, TileAddressOrderAndOutOfRangeIndexes)
{
    ManualClock clock;
    clock.set(msOf("2026-06-21T14:37:12.000Z"));
    const auto standin = startStandin();
    const QString base = baseOf(*standin);
    CirranelRadarDataSource source(u"2mtemperature"_s, base + u'/', clock.clock());
    ASSERT_TRUE(await(source.loadFrames()));
    const qint64 at14 = msOf("2026-06-21T14:00:00Z") / 1000;
    // Here the order is x, y, zoom and then the time in seconds, unlike the radar address, which
    // has zoom first.
    EXPECT_EQ(source.tileURL(17, 11, 5, 6), base + u"/2mtemperature/17/11/5/%1"_s.arg(at14));

    // The clock moved on: an index outside the list rebuilds it, then clamps.
    clock.set(msOf("2026-06-21T18:10:00.000Z"));
    // At 18:10 the present hour is 18:00, so the rebuilt list runs from 12:00 to 18:00 the next
    // day.
    const qint64 last = msOf("2026-06-22T18:00:00Z") / 1000;
    const qint64 first = msOf("2026-06-21T12:00:00Z") / 1000;
    EXPECT_EQ(source.tileURL(1, 2, 3, 40), base + u"/2mtemperature/1/2/3/%1"_s.arg(last));
    // Index 30 is inside the list and so does not ask for a rebuild itself; it gets the new last
    // hour because the call with 40 has already replaced the list. The order of these two checks
    // matters.
    EXPECT_EQ(source.tileURL(1, 2, 3, 30), base + u"/2mtemperature/1/2/3/%1"_s.arg(last));
    EXPECT_EQ(source.timeStamps().first(), first * 1000);
    // A negative index clamps to the first frame, at 12:00.
    EXPECT_EQ(source.tileURL(1, 2, 3, -1), base + u"/2mtemperature/1/2/3/%1"_s.arg(first));
    EXPECT_FALSE(source.palette || source.opacity || source.useNorm);
}

TEST_F(RadarSourcesOverStandin, EveryServedAddressIsATile)
{
    RadarNowCastingDataSource nowcast(&network, baseOf(*server));
    SatelliteRadarDataSource satellite(&network, baseOf(*server));
    CirranelRadarDataSource temperature(u"2mtemperature"_s, baseOf(*server),
                                        [this] { return server->now().toMSecsSinceEpoch(); });
    ASSERT_TRUE(await(nowcast.loadFrames()));
    ASSERT_TRUE(await(satellite.loadFrames()));
    ASSERT_TRUE(await(temperature.loadFrames()));
    // Mostly the ends of the lists: the last forecast, the first satellite frame, and the last and
    // first hour of the layer.
    for (const QString &address : {nowcast.tileURL(8, 5, 4, 15), satellite.tileURL(8, 5, 4, 0),
                                   temperature.tileURL(8, 5, 4, 30), temperature.tileURL(8, 5, 4, 0)}) {
        SCOPED_TRACE(address.toStdString());
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(address)));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // The first four bytes of the PNG signature show that an image came back, not merely a
        // status of 200.
        EXPECT_TRUE(reply->readAll().startsWith("\x89PNG"));
        // The caller owns the reply that `get` returns; deferred deletion is Qt's way to release
        // it from code that may still be handling its signals.
        reply->deleteLater();
    }
}

TEST(RadarIndexDecoding, TimesAndPathsAtTheirLimits)
{
    // `time` and `path` of the only past frame; an empty `expected` means a decoding error.
    const struct
    {
        const char *name;
        // Time and path are raw JSON, with quotes included where the value is a string. That lets
        // a row supply null, a bare number or an exponent.
        QByteArray time;
        QByteArray path;
        // The limit follows from the conversion: 9223372036854775 s times 1000 still fits 64 bits,
        // one second more does not. Notation does not matter as long as the value is whole, so 1e3
        // is 1000 s, or 1,000,000 ms.
        std::optional<qint64> milliseconds;
        // Slashes go from the ends only. A segment that is exactly one or two dots is refused
        // wherever it stands, while "..." and "..a" are ordinary names.
        QString trimmed;
    } rows[] = {
        {"whole seconds", "1782000000", R"("/v2/radar/1782000000")", 1'782'000'000'000LL, u"v2/radar/1782000000"_s},
        {"a whole double", "1.0", R"("a")", 1000, u"a"_s},
        {"an exponent", "1e3", R"("a")", 1'000'000, u"a"_s},
        {"before 1970", "-5", R"("a")", -5000, u"a"_s},
        {"the largest time", "9223372036854775", R"("a")", 9'223'372'036'854'775'000LL, u"a"_s},
        {"the smallest time", "-9223372036854775", R"("a")", -9'223'372'036'854'775'000LL, u"a"_s},
        {"one beyond the largest", "9223372036854776", R"("a")", std::nullopt, {}},
        {"one beyond the smallest", "-9223372036854776", R"("a")", std::nullopt, {}},
        {"a fraction", "0.5", R"("a")", std::nullopt, {}},
        {"beyond any double", "1e400", R"("a")", std::nullopt, {}},
        {"null time", "null", R"("a")", std::nullopt, {}},
        {"true time", "true", R"("a")", std::nullopt, {}},
        {"three dots are a name", "1", R"("/v2/.../x")", 1000, u"v2/.../x"_s},
        {"dots inside a name", "1", R"("..a/b..")", 1000, u"..a/b.."_s},
        {"every unreserved character", "1", R"("/aZ09-._~/")", 1000, u"aZ09-._~"_s},
        {"a dot segment first", "1", R"("./x")", std::nullopt, {}},
        {"a dot-dot segment last", "1", R"("/v2/..")", std::nullopt, {}},
        {"a dot segment between slashes", "1", R"("a//./b")", std::nullopt, {}},
        {"a space", "1", R"("a b")", std::nullopt, {}},
        {"a delete character", "1", R"("a\u007f")", std::nullopt, {}},
        {"a letter beyond ASCII", "1", R"("caf\u00e9")", std::nullopt, {}},
        {"a backslash", "1", R"("a\\b")", std::nullopt, {}},
        {"a number as path", "1", "7", std::nullopt, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The unknown member `extra` must be skipped without failing the frame.
        const QByteArray body = R"({"radar":{"past":[{"time":)" + row.time + R"(,"path":)" + row.path
            + R"(,"extra":[1]}],"nowcast":[]}})";
        const Expected<NowcastingUrlsContainer> index = NowcastingUrlsContainer::decode(body);
        if (!row.milliseconds) {
            ASSERT_FALSE(index);
            EXPECT_EQ(index.error().kind, DataError::Kind::Decoding);
            continue;
        }
        ASSERT_TRUE(index) << index.error().message.toStdString();
        ASSERT_EQ(index->radar.past.size(), 1);
        EXPECT_EQ(index->radar.past[0].milliseconds(), *row.milliseconds);
        EXPECT_EQ(index->radar.past[0].trimmedPath(), row.trimmed);
    }
}

TEST(RadarIndexDecoding, EveryCharacterOfAPathIsCheckedWhereverItStands)
{
    // One character on either side of each allowed run, and code units that match an allowed
    // one in their low byte or low seven bits; each is put at the start, at the end of the first
    // and second run of eight, and last, of a path 17 characters long.
    const struct
    {
        // The wide values probe for narrowing: 0x012D ends in the byte of '-', 0x0161 in that of
        // 'a', and 0xE1 without its top bit is 'a' as well. A check that cuts the code unit short
        // would accept them.
        char16_t character;
        bool allowed;
    } rows[] = {
        {u',', false},   {u'-', true},    {u'9', true},    {u':', false},   {u'@', false},
        {u'A', true},    {u'Z', true},    {u'[', false},   {u'^', false},   {u'_', true},
        {u'`', false},   {u'a', true},    {u'z', true},    {u'{', false},   {u'}', false},
        {u'~', true},    {0x7F, false},   {0x00, false},   {0x80, false},   {0xE1, false},
        {0x012D, false}, {0x0161, false}, {0x812D, false}, {0xFF41, false}, {0xFFFF, false},
    };
    for (const auto &row : rows) {
        for (const int position : {0, 7, 8, 15, 16}) {
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(row.character) << " at " << std::dec << position);
            QString path(17, u'x');
            path[position] = QChar(row.character);
            // As an escape (read by the full parser), and where JSON allows it, as it stands (read
            // by the plain scanner).
            QByteArray escaped(17, 'x');
            escaped.replace(position, 1, QByteArray("\\u") + QByteArray::number(row.character, 16).rightJustified(4, '0'));
            QList<QByteArray> texts{escaped};
            // Control characters, the delete character and everything beyond ASCII are tried as
            // escapes only.
            if (row.character >= 0x20 && row.character < 0x7F && row.character != u'"' && row.character != u'\\')
                texts.append(path.toLatin1());
            for (const QByteArray &text : texts) {
                SCOPED_TRACE(text.toStdString());
                const QByteArray body = R"({"radar":{"past":[{"time":1,"path":")" + text + R"("}],"nowcast":[]}})";
                const Expected<NowcastingUrlsContainer> index = NowcastingUrlsContainer::decode(body);
                if (!row.allowed) {
                    ASSERT_FALSE(index);
                    EXPECT_EQ(index.error().kind, DataError::Kind::Decoding);
                    continue;
                }
                ASSERT_TRUE(index) << index.error().message.toStdString();
                // `path` keeps the text as decoded; trimming is left to `trimmedPath`.
                EXPECT_EQ(index->radar.past[0].path, path);
            }
        }
    }
}

TEST(RadarIndexDecoding, ThePlainScannerAgreesWithTheFullParser)
{
    // `plain`: whether the scanner reads the document itself; either way `decode` must give what
    // the full parser gives (the same frames, or a decoding error).
    const QByteArray good = R"({"time":1782000000,"path":"/v2/radar/1782000000"})";
    const struct
    {
        const char *name;
        QByteArray body;
        // False does not mean the document is invalid. The scanner gives up on forms it does not
        // handle, such as 1.0, escapes or non-ASCII text, and leaves the verdict to the full
        // parser, so a refusal costs time but not correctness.
        bool plain;
    } rows[] = {
        {"the served form", R"({"version":"2.0","generated":1782000600,"radar":{"past":[)" + good + "," + good
             + R"(],"nowcast":[)" + good + "]}}",
         true},
        {"white space everywhere", " \t{ \"radar\" :\r\n{ \"nowcast\" : [ ] , \"past\" : [ " + good + " ] } }\n", true},
        {"other members of every kind", R"({"a":[true,false,null,-7,0,{"b":[[]]}],"radar":{"x":{},"past":[{"n":null,"path":"a/","time":-5,"z":[1,"s"]}],"nowcast":[]},"c":"~!#$%&'()*+,-./:;<=>?@[]^_`{|}"})",
         true},
        {"empty lists", R"({"radar":{"past":[],"nowcast":[]}})", true},
        {"a whole double", R"({"radar":{"past":[{"time":1.0,"path":"a"}],"nowcast":[]}})", false},
        {"an exponent", R"({"radar":{"past":[{"time":1e3,"path":"a"}],"nowcast":[]}})", false},
        {"minus zero", R"({"radar":{"past":[{"time":-0,"path":"a"}],"nowcast":[]}})", false},
        {"a leading zero", R"({"radar":{"past":[{"time":01,"path":"a"}],"nowcast":[]}})", false},
        {"nineteen digits", R"({"radar":{"past":[{"time":1000000000000000000,"path":"a"}],"nowcast":[]}})", false},
        {"beyond the time limit", R"({"radar":{"past":[{"time":9223372036854776,"path":"a"}],"nowcast":[]}})", false},
        {"the time limit", R"({"radar":{"past":[{"time":-9223372036854775,"path":"a"}],"nowcast":[]}})", true},
        {"a float elsewhere", R"({"v":2.5,"radar":{"past":[],"nowcast":[]}})", false},
        {"an escaped slash", R"({"radar":{"past":[{"time":1,"path":"a\/b"}],"nowcast":[]}})", false},
        {"an escaped key", R"({"r\u0061dar":{"past":[],"nowcast":[]}})", false},
        {"a letter beyond ASCII elsewhere", "{\"name\":\"Z\xc3\xbcrich\",\"radar\":{\"past\":[],\"nowcast\":[]}}", false},
        {"a raw delete character", "{\"radar\":{\"past\":[{\"time\":1,\"path\":\"a\x7f\"}],\"nowcast\":[]}}", false},
        {"a raw control character", "{\"radar\":{\"past\":[{\"time\":1,\"path\":\"a\x01\"}],\"nowcast\":[]}}", false},
        {"radar twice", R"({"radar":{"past":[],"nowcast":[]},"radar":{"past":[)" + good + R"(],"nowcast":[]}})", false},
        {"a time twice", R"({"radar":{"past":[{"time":1,"time":2,"path":"a"}],"nowcast":[]}})", false},
        {"nested deeper than the scanner goes", "{\"x\":" + QByteArray(40, '[') + QByteArray(40, ']') + R"(,"radar":{"past":[],"nowcast":[]}})", false},
        {"something after the document", R"({"radar":{"past":[],"nowcast":[]}} x)", false},
        {"a word run on", R"({"a":truex,"radar":{"past":[],"nowcast":[]}})", false},
        {"a number run on", R"({"radar":{"past":[{"time":5x,"path":"a"}],"nowcast":[]}})", false},
        {"a list at the top", R"([{"radar":{"past":[],"nowcast":[]}}])", false},
        {"no forecast list", R"({"radar":{"past":[]}})", false},
        {"a frame without a path", R"({"radar":{"past":[{"time":1}],"nowcast":[]}})", false},
        {"a path as a number", R"({"radar":{"past":[{"time":1,"path":7}],"nowcast":[]}})", false},
        {"a dot-dot segment", R"({"radar":{"past":[{"time":1,"path":"/v2/.."}],"nowcast":[]}})", false},
        {"a space in a path", R"({"radar":{"past":[{"time":1,"path":"a b"}],"nowcast":[]}})", false},
        {"cut short", R"({"radar":{"past":[)" + good, false},
        {"a missing comma", R"({"radar":{"past":[)" + good + good + R"(],"nowcast":[]}})", false},
        {"a trailing comma", R"({"radar":{"past":[)" + good + R"(,],"nowcast":[]}})", false},
        {"empty", "", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<NowcastingUrlsContainer> plain = NowcastingUrlsContainer::decodePlain(row.body);
        const Expected<NowcastingUrlsContainer> full = NowcastingUrlsContainer::decodeDocument(row.body);
        const Expected<NowcastingUrlsContainer> decoded = NowcastingUrlsContainer::decode(row.body);
        // Checked in both directions: a scanner that refused everything would still agree with the
        // full parser, but would be of no use.
        EXPECT_EQ(plain.has_value(), row.plain);
        if (plain) {
            ASSERT_TRUE(full) << full.error().message.toStdString();
            EXPECT_EQ(plain->radar, full->radar);
        }
        // Must hold before the branch below, which reads a value or an error from `decoded`
        // according to what `full` holds.
        ASSERT_EQ(bool(decoded), bool(full));
        if (full)
            EXPECT_EQ(decoded->radar, full->radar);
        else
            EXPECT_EQ(decoded.error().kind, DataError::Kind::Decoding);
    }
}

TEST(RadarIndexDecoding, EveryOneByteChangeOfADocumentDecodesAsTheFullParserHasIt)
{
    // Each byte of a small index removed, and replaced by each character that means something
    // to JSON (and a few that do not): whatever the scanner accepts, the full parser accepts
    // alike, and `decode` never disagrees with the full parser.
    const QByteArray document =
        R"({"v":[true,null,-12],"radar":{"past":[{"time":1782000000,"path":"/v2/radar/a"}],"nowcast":[{"path":"b","time":-3}]}})";
    // QByteArrayLiteral takes its length from the literal, so the zero byte at the end is one of
    // the replacements.
    const QByteArray replacements = QByteArrayLiteral("{}[]\",:\\ \t0179.eE-+tfnux/\x7f\xc3\x00");
    int plainCount = 0;
    // An ASSERT leaves only the function it stands in, here the lambda. A mismatch is recorded and
    // the loops go on to the next change.
    const auto check = [&](const QByteArray &body) {
        const std::optional<NowcastingUrlsContainer> plain = NowcastingUrlsContainer::decodePlain(body);
        const Expected<NowcastingUrlsContainer> full = NowcastingUrlsContainer::decodeDocument(body);
        const Expected<NowcastingUrlsContainer> decoded = NowcastingUrlsContainer::decode(body);
        if (plain) {
            ++plainCount;
            ASSERT_TRUE(full) << body.toStdString();
            ASSERT_EQ(plain->radar, full->radar) << body.toStdString();
        }
        ASSERT_EQ(bool(decoded), bool(full)) << body.toStdString();
        if (full)
            ASSERT_EQ(decoded->radar, full->radar) << body.toStdString();
    };
    check(document);
    // The unchanged document must pass the scanner, otherwise the changes below would compare
    // little more than the full parser with itself.
    ASSERT_EQ(plainCount, 1);
    for (qsizetype i = 0; i < document.size(); ++i) {
        // `remove` works in place, so it gets a copy. Some results stay valid, for instance the
        // time with one digit less, and these are where the two decoders must give equal frames.
        check(QByteArray(document).remove(i, 1));
        for (const char replacement : replacements) {
            QByteArray changed = document;
            changed[i] = replacement;
            check(changed);
        }
    }
    EXPECT_GT(plainCount, 100); // the scanner did its share of the work
}

// One bad frame rejects the whole index; it is not dropped while the good ones around it are kept.
TEST(RadarIndexDecoding, ABadFrameAnywhereFailsTheIndex)
{
    const QByteArray good = R"({"time":1,"path":"a"})";
    const struct
    {
        const char *name;
        QByteArray body;
    } rows[] = {
        {"a frame that is a list", R"({"radar":{"past":[)" + good + R"(,[1]],"nowcast":[]}})"},
        {"a bad last forecast", R"({"radar":{"past":[)" + good + R"(],"nowcast":[)" + good + R"(,{"time":2}]}})"},
        {"no forecast list", R"({"radar":{"past":[)" + good + R"(]}})"},
        {"a forecast object", R"({"radar":{"past":[],"nowcast":{}}})"},
        {"radar as a list", R"({"radar":[]})"},
        {"cut short", R"({"radar":{"past":[)" + good},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Expected<NowcastingUrlsContainer> index = NowcastingUrlsContainer::decode(row.body);
        ASSERT_FALSE(index);
        EXPECT_EQ(index.error().kind, DataError::Kind::Decoding);
    }
    const Expected<NowcastingUrlsContainer> both = NowcastingUrlsContainer::decode(
        R"({"radar":{"past":[)" + good + "," + good + R"(],"nowcast":[{"path":"b/","time":2}]}})");
    ASSERT_TRUE(both);
    // Two identical frames both stay. Times are stored in seconds as served, and the path "b/"
    // below keeps its slash.
    EXPECT_EQ(both->radar.past, (QList<RadarPath>{{1, u"a"_s}, {1, u"a"_s}}));
    EXPECT_EQ(both->radar.nowcast, (QList<RadarPath>{{2, u"b/"_s}}));
}
