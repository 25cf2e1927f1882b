// The air-quality repository against the stand-in service and a real cache file.
#include "RepositoryTestSupport.h"

#include "data/AQIRepository.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

Location place(double latitude, double longitude)
{
    Location l;
    l.latitude = latitude;
    l.longitude = longitude;
    return l;
}

// Has every required key but no Forecast. It serves as a good answer and, sent with status 503, as
// a good body that must still be refused.
constexpr char bareDocument[] =
    R"({"Aqi":55,"Pm25":20,"CO":300,"No2":12,"O3":40,"Pm10":25,"RelevantPol":"pm25"})";

// Runs the whole path from repository through network and cache, with only the service and the
// clock replaced. The number of requests that reached the server tells a cached answer from a
// fetched one.
class AQIRepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server has to be started first, since the repository is built with its address.
        server = startStandin();
        repository = makeRepository(server->baseUrl().toString(), storePath());
    }

    QString storePath() const { return dir.filePath(u"aqi.sqlite"_s); }

    // Lets a test choose another host or another store while keeping the fixture's network manager
    // and clock.
    std::unique_ptr<AQIRepositoryImpl> makeRepository(const QString &host, const QString &path)
    {
        // The cache and the repository get the same clock, so the time of a save and the age limit
        // are measured alike. It captures this, so no repository may be used after the fixture is
        // gone.
        auto clock = [this] { return now; };
        return std::make_unique<AQIRepositoryImpl>(
            std::make_unique<AQIRemoteDataSource>(AQIRemoteDataSource::forHost(&network, host)),
            std::make_unique<AQILocalDataSource>(path, clock), clock);
    }

    Expected<AQI> fetch(const Location &location) { return await(repository->getAQI(location)); }

    qsizetype aqiRequests() const { return server->requests(u"/aqi"_s).size(); }

    QTemporaryDir dir;
    QNetworkAccessManager network;
    std::unique_ptr<StandinServer> server;
    qint64 now = 1'767'168'000'000;
    // Declared after the directory, the network manager, the server and the clock value. It is
    // therefore destroyed before all of them and never holds a dangling pointer to the manager.
    std::unique_ptr<AQIRepositoryImpl> repository;
    const Location milan = place(45.4642, 9.19);
};

} // namespace

TEST_F(AQIRepositoryTest, APlaceOfTheSameTileIsServedFromTheCache)
{
    const Expected<AQI> first = fetch(milan);
    ASSERT_TRUE(first.hasValue()) << qPrintable(first.error().message);
    ASSERT_TRUE(first->forecast);
    EXPECT_FALSE(first->forecast->daily.o3.isEmpty());
    ASSERT_EQ(aqiRequests(), 1);
    // The service is asked for the exact coordinates of the place, although the answer is then
    // shared by the whole tile.
    EXPECT_EQ(server->requests(u"/aqi"_s).first().query, u"lat=45.4642&lon=9.19"_s);

    // At exactly the maximum age the record still counts as fresh, so the nearby place gets the
    // first answer and the request count stays at 1.
    now += AQILocalDataSource::maxAgeMs;
    const Expected<AQI> nearby = fetch(place(45.47, 9.20));
    ASSERT_TRUE(nearby.hasValue());
    EXPECT_EQ(nearby.value(), first.value());
    EXPECT_EQ(aqiRequests(), 1);

    // One millisecond past the limit the same place needs a second request.
    now += 1;
    ASSERT_TRUE(fetch(milan).hasValue());
    EXPECT_EQ(aqiRequests(), 2);
}

TEST_F(AQIRepositoryTest, ADocumentWithoutForecastComesBackWithEmptyLists)
{
    server->setOverride({u"/aqi"_s, 200, bareDocument});
    const Expected<AQI> fetched = fetch(milan);
    ASSERT_TRUE(fetched.hasValue());
    // The fetched answer is returned as it was decoded, without a forecast, and not read back from
    // the store. Only the second call shows the empty lists that the store gives, so one document
    // can look different on the first and second call.
    EXPECT_FALSE(fetched->forecast);
    const Expected<AQI> cached = fetch(milan);
    ASSERT_TRUE(cached.hasValue());
    ASSERT_TRUE(cached->forecast);
    EXPECT_EQ(cached->forecast->daily, AQIDailyForecast{});
    EXPECT_EQ(cached->aqi, 55);
    EXPECT_EQ(aqiRequests(), 1);
}

TEST_F(AQIRepositoryTest, FailedAnswersAreErrorsAndLeaveTheCacheAlone)
{
    struct Row
    {
        const char *name;
        StandinOverride override;
        DataError::Kind kind;
    };
    // The first row shows that the status outranks the body: a complete document sent with 503 is
    // still an error. With status 200 the body decides, and an error object, a wrong type, plain
    // text or a cut-off document all count as decoding errors.
    const Row rows[] = {
        {"503 with a complete document", {u"/aqi"_s, 503, bareDocument}, DataError::Kind::BadServerResponse},
        {"400 error object", {u"/aqi"_s, 400, R"({"error":"bad lat"})"}, DataError::Kind::BadServerResponse},
        {"200 error object", {u"/aqi"_s, 200, R"({"error":"quota"})"}, DataError::Kind::Decoding},
        {"200 wrong type", {u"/aqi"_s, 200, R"({"Aqi":"55","Pm25":20,"CO":300,"No2":12,"O3":40,"Pm10":25,"RelevantPol":"pm25"})"}, DataError::Kind::Decoding},
        {"200 not json", {u"/aqi"_s, 200, "upstream timeout", "text/plain"}, DataError::Kind::Decoding},
        {"200 truncated", {u"/aqi"_s, 200, R"({"Aqi":55,"Pm25":2)"}, DataError::Kind::Decoding},
    };
    // A stale record of another tile shows that nothing was purged either.
    ASSERT_TRUE(repository->local().saveAQI(AQI::fromJson(QByteArray(bareDocument)).value(),
                                            place(-33.8688, 151.2093),
                                            now - AQILocalDataSource::maxAgeMs - 1));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server->setOverride(row.override);
        const Expected<AQI> answer = fetch(milan);
        ASSERT_FALSE(answer.hasValue());
        EXPECT_EQ(answer.error().kind, row.kind);
        // Checked after each row, since an answer stored by mistake would be served to the next
        // row without a request.
        EXPECT_FALSE(repository->local().cachedAQI(milan));
    }
    // One request per row: a failure is neither retried nor remembered as an answer.
    EXPECT_EQ(aqiRequests(), qsizetype(std::size(rows)));
    // Reads the stored records directly, because cachedAQI() ignores stale ones and could not show
    // that the old record is still there.
    const auto all = ObjectStore::objects<AQIRealmModel>(*repository->local().openDatabase());
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 1);

    // The next good answer is stored, and the purge after it removes the stale record.
    server->clearOverrides();
    ASSERT_TRUE(fetch(milan).hasValue());
    const auto after = ObjectStore::objects<AQIRealmModel>(*repository->local().openDatabase());
    ASSERT_TRUE(after);
    ASSERT_EQ(after->size(), 1);
    // Column 1076 belongs to Milan. The stale record's column is (151.2093 + 180) / 360 * 2048 =
    // 1884, so the one record left is the new one.
    EXPECT_EQ(after->first().tileX, 1076);
}

TEST_F(AQIRepositoryTest, WithoutACacheEveryCallAsksTheService)
{
    const QString junk = dir.filePath(u"junk.sqlite"_s);
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1024, 'z'));
    file.close();
    // Same service, but the store path leads to a file that is no database. The answers must still
    // arrive; only the saving is lost.
    const auto uncached = makeRepository(server->baseUrl().toString(), junk);
    for (int i = 1; i <= 2; ++i) {
        const Expected<AQI> answer = await(uncached->getAQI(milan));
        ASSERT_TRUE(answer.hasValue());
        // The loop counter is also the expected number of requests, because nothing can be served
        // from a cache here.
        EXPECT_EQ(aqiRequests(), i);
    }
    EXPECT_EQ(QFileInfo(junk).size(), 1024);
}

TEST_F(AQIRepositoryTest, WritesCoordinatesAsPlainDecimals)
{
    // The two places lie in different tiles, columns 1023 and 1024, so the second is not answered
    // from the cache and both queries reach the log.
    for (const Location &location : {place(10, -0.1278), place(0.00001, 0)}) {
        ASSERT_TRUE(fetch(location).hasValue());
    }
    const QList<StandinRequest> log = server->requests(u"/aqi"_s);
    ASSERT_EQ(log.size(), 2);
    // Whole numbers keep a decimal part, so 10 is sent as 10.0 and 0 as 0.0. Very small values
    // switch to exponent form: 0.00001 goes out as 1e-05.
    EXPECT_EQ(log[0].query, u"lat=10.0&lon=-0.1278"_s);
    EXPECT_EQ(log[1].query, u"lat=1e-05&lon=0.0"_s);
}

TEST_F(AQIRepositoryTest, TransportFailureAndRefusedAddresses)
{
    // Plain http is accepted for the loopback address, so this attempt gets as far as the
    // connection and fails there as a network error.
    const auto closed =
        makeRepository(u"http://127.0.0.1:%1"_s.arg(closedPort()), storePath());
    const Expected<AQI> refused = await(closed->getAQI(milan));
    ASSERT_FALSE(refused.hasValue());
    EXPECT_EQ(refused.error().kind, DataError::Kind::Network);

    // Plain http to another host is refused by the address rule, which callers can tell from a
    // failed connection by the error kind.
    const auto insecure = makeRepository(u"http://air.example.com"_s, storePath());
    const Expected<AQI> answer = await(insecure->getAQI(milan));
    ASSERT_FALSE(answer.hasValue());
    EXPECT_EQ(answer.error().kind, DataError::Kind::InsecureAddress);
    EXPECT_EQ(aqiRequests(), 0);
}

TEST_F(AQIRepositoryTest, FollowsRedirectsOnlyToAllowedAddresses)
{
    // The redirect target has its own query, different from Milan's coordinates. Seeing
    // lat=1.0&lon=2.0 in the log proves that the answer came by way of the redirect.
    Redirector toStandin((server->baseUrl().toString() + u"/aqi?lat=1.0&lon=2.0"_s).toUtf8());
    const auto viaLoopback = makeRepository(toStandin.url(), storePath());
    const Expected<AQI> followed = await(viaLoopback->getAQI(milan));
    ASSERT_TRUE(followed.hasValue()) << qPrintable(followed.error().message);
    ASSERT_EQ(aqiRequests(), 1);
    EXPECT_EQ(server->requests(u"/aqi"_s).first().query, u"lat=1.0&lon=2.0"_s);

    Redirector toPlainHttp("http://air.example.com/aqi");
    // Needs a store of its own: the answer above was saved for Milan in the shared one and would
    // be served here without any request, so the redirect would never be tried.
    const auto viaPlainHttp = makeRepository(toPlainHttp.url(), dir.filePath(u"other.sqlite"_s));
    const Expected<AQI> refused = await(viaPlainHttp->getAQI(milan));
    ASSERT_FALSE(refused.hasValue());
    // Stopped at the redirect itself, not by a failed connection to the target.
    EXPECT_EQ(refused.error().kind, DataError::Kind::InsecureAddress)
        << qPrintable(refused.error().message);
}
