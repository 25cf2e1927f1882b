// The weather repository against the stand-in service over loopback HTTP and a real cache file.
#include "RepositoryTestSupport.h"
#include "TempGroupDir.h"

#include "data/HttpFetch.h"
#include "data/WeatherRepository.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"

#include <QNetworkAccessManager>

using namespace Qt::StringLiterals;

namespace {

// Position passed to every lookup in this file. Its shortest decimal forms, 45.4642 and 9.19, are
// what the query test later expects to find in the address.
constexpr double lat = 45.4642;
constexpr double lon = 9.19;
// Milliseconds, the unit of the fixture's clock: 30 × 60 × 1000 = 1,800,000. It is the maximum age
// fetch() uses unless a test passes its own.
constexpr qint64 halfHour = 1'800'000;

class WeatherRepositoryTest : public ::testing::Test
{
protected:
    // The server has to run first, because the repository takes its address from it. The database
    // check belongs here because storedTimes() and storeRaw() use the pointer without testing it.
    void SetUp() override
    {
        server = startStandin();
        repository = makeRepository(server->baseUrl().toString());
        ASSERT_NE(repository->local().database(), nullptr);
    }

    // Each call builds its own remote and local source, but all of them share the fixture's
    // network manager and clock. A test can so point a second repository at another host and still
    // use `repository` to look into the table.
    std::unique_ptr<WeatherRepositoryImpl> makeRepository(const QString &host)
    {
        auto remote = std::make_unique<WeatherRemoteDataSource>(
            WeatherRemoteDataSource::forHost(&network, host));
        // The lambda reads `now` at each call, so a test may move the clock after the repository
        // is built. It captures the fixture, so the repository must not outlive it.
        auto local = std::make_unique<WeatherLocalDataSource>(
            WeatherDatabase::create([this] { return now; }));
        return std::make_unique<WeatherRepositoryImpl>(std::move(remote), std::move(local));
    }

    // Keeps position, language and unit fixed, so two calls with the same provider ask for the
    // same cache key. Tests that vary the language or the unit have to call getWeatherData()
    // themselves.
    Expected<Forecast> fetch(qint64 maxAge = halfHour, const QString &provider = u"vc"_s)
    {
        return await(repository->getWeatherData(lat, lon, u"en"_s, provider, u"ca"_s, maxAge));
    }

    qsizetype weatherRequests() const { return server->requests(u"/v1/weather"_s).size(); }

    // Reads the table directly instead of through the repository, so looking does not count as a
    // cache lookup and cannot trigger a request. A query that gives no cursor yields an empty
    // list, the same as an empty table.
    QList<qint64> storedTimes() const
    {
        QList<qint64> times;
        std::optional<Cursor> cursor = repository->local().database()->query(u"weather"_s);
        while (cursor && cursor->moveToNext())
            times.append(cursor->getLong(u"time"_s));
        return times;
    }

    // Puts a row in the table without going through the repository's own checks, so that it can
    // hold text no real answer would leave there. The key columns must stay equal to fetch()'s
    // defaults: with any other key the lookup would miss the row, and a test would pass without
    // having read it.
    void storeRaw(const QString &data, qint64 time)
    {
        ContentValues values;
        values.putValue(u"latitude"_s, lat);
        values.putValue(u"longitude"_s, lon);
        values.putValue(u"lang"_s, u"en"_s);
        values.putValue(u"provider"_s, u"vc"_s);
        values.putValue(u"unit"_s, u"ca"_s);
        values.putValue(u"time"_s, time);
        values.putValue(u"data"_s, data);
        repository->local().database()->insert(u"weather"_s, values);
    }

    // Members are destroyed in reverse order, so the repository goes before the clock it reads,
    // the network manager it uses and the directory declared here. Keep that order when adding
    // members.
    TempGroupDir groupDir;
    QNetworkAccessManager network;
    std::unique_ptr<StandinServer> server;
    // The clock behind every stored time and age in these tests. It stands still until a test adds
    // to it, which is why a stored time can be compared for equality.
    qint64 now = 1'767'168'000'000;
    std::unique_ptr<WeatherRepositoryImpl> repository;
};

} // namespace

TEST_F(WeatherRepositoryTest, ServesAFreshCachedForecastWithoutARequest)
{
    const Expected<Forecast> first = fetch();
    ASSERT_TRUE(first.hasValue()) << qPrintable(first.error().message);
    EXPECT_EQ(first->hourly.size(), 168);
    EXPECT_EQ(first->daily.size(), 15);
    // The row carries the injected clock's time, not the system's; the ages below are measured
    // from it.
    EXPECT_EQ(storedTimes(), QList<qint64>{now});
    ASSERT_EQ(weatherRequests(), 1);

    // Kept because `now` moves on the next line; a rewritten row would carry the new time and fail
    // the comparison below.
    const qint64 storedAt = now;
    now += halfHour; // exactly the maximum age: still fresh
    const Expected<Forecast> second = fetch();
    ASSERT_TRUE(second.hasValue());
    EXPECT_EQ(weatherRequests(), 1);
    EXPECT_EQ(storedTimes(), QList<qint64>{storedAt}); // nothing written
    EXPECT_EQ(second->currently.temperature, first->currently.temperature);
    EXPECT_EQ(second->hourly.size(), 168);
    EXPECT_EQ(second->alert, first->alert);
}

TEST_F(WeatherRepositoryTest, AStaleRowIsReplacedByTheFreshAnswer)
{
    ASSERT_TRUE(fetch().hasValue());
    // One millisecond past the limit: the age is 1,800,001 against a maximum of 1,800,000.
    // Together with the test above this pins the border between fresh and stale.
    now += halfHour + 1;
    ASSERT_TRUE(fetch().hasValue());
    EXPECT_EQ(weatherRequests(), 2);
    // The new answer took the stale row's place, so the next refresh is served from the cache.
    EXPECT_EQ(storedTimes(), QList<qint64>{now});
    // The new row has age 0, so this call must not raise the count. It would if the stale row were
    // still found first.
    ASSERT_TRUE(fetch().hasValue());
    EXPECT_EQ(weatherRequests(), 2);
}

TEST_F(WeatherRepositoryTest, UnusableFreshRowsAreReplacedToo)
{
    // A row that does not decode and a row without hours both send the request to the service;
    // neither may keep the fresh answer out of the cache.
    for (const QString &data : {u"{\"Currently\":"_s, u"{\"Currently\":{},\"Daily\":[{}]}"_s}) {
        SCOPED_TRACE(qPrintable(data));
        // Clears the good row that the previous pass left behind. It has the same key and the same
        // time, so without this step it could answer in place of the bad row stored next.
        repository->local().database()->deleteExpired(now, -1);
        storeRaw(data, now);
        // The server's log grows over both passes, so the counts are taken relative to this value.
        const qsizetype before = weatherRequests();
        ASSERT_TRUE(fetch().hasValue());
        EXPECT_EQ(weatherRequests(), before + 1);
        // The second call shows that the good answer was stored and is the one found: a bad row
        // still in front of it would cause another request.
        ASSERT_TRUE(fetch().hasValue());
        EXPECT_EQ(weatherRequests(), before + 1);
    }
}

TEST_F(WeatherRepositoryTest, AnIncompleteAnswerIsReturnedButNotStored)
{
    const QByteArray noHours = R"({"Timezone":"Europe/Rome","Currently":{"Temperature":3.5},
        "Daily":[{"TempMax":7}],"Hourly":[],"Alert":[]})";
    // The override stays in force for both calls below. The empty "Hourly" list is what makes the
    // answer incomplete; it still decodes, so the caller gets it.
    server->setOverride({u"/v1/weather"_s, 200, noHours});
    const Expected<Forecast> answer = fetch();
    ASSERT_TRUE(answer.hasValue());
    EXPECT_EQ(answer->currently.temperature, 3.5);
    EXPECT_EQ(answer->daily.size(), 1);
    EXPECT_TRUE(storedTimes().isEmpty());
    ASSERT_TRUE(fetch().hasValue());
    // Two calls at the same clock time make two requests, since the first left nothing to serve
    // the second from.
    EXPECT_EQ(weatherRequests(), 2);
}

TEST_F(WeatherRepositoryTest, FailedAnswersAreErrorsAndNeverCached)
{
    struct Row
    {
        const char *name;
        StandinOverride override;
        DataError::Kind kind;
    };
    // The status is judged before the body: the HTML page under 404 is a BadServerResponse, while
    // unreadable text under 200 is a Decoding error. An override without a body keeps the
    // service's own valid forecast, so in the first row the status alone causes the failure.
    const Row rows[] = {
        // A complete forecast under an error status is still an error.
        {"500 with a valid body", {u"/v1/weather"_s, 500, std::nullopt}, DataError::Kind::BadServerResponse},
        {"404 error page", {u"/v1/weather"_s, 404, "<html>not here</html>", "text/html"}, DataError::Kind::BadServerResponse},
        {"not json", {u"/v1/weather"_s, 200, "Service unavailable", "text/plain"}, DataError::Kind::Decoding},
        {"truncated", {u"/v1/weather"_s, 200, R"({"Currently":{"Temperature":2},"Hourly":[{"Ti)"}, DataError::Kind::Decoding},
        {"no current conditions", {u"/v1/weather"_s, 200, R"({"Daily":[{}],"Hourly":[{}]})"}, DataError::Kind::Decoding},
        {"empty body", {u"/v1/weather"_s, 200, ""}, DataError::Kind::Decoding},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server->setOverride(row.override);
        const Expected<Forecast> answer = fetch();
        ASSERT_FALSE(answer.hasValue());
        EXPECT_EQ(answer.error().kind, row.kind);
        EXPECT_FALSE(answer.error().message.isEmpty());
        // The table is not cleared between rows, so one wrongly stored answer would also fail
        // every row after it.
        EXPECT_TRUE(storedTimes().isEmpty());
    }
}

TEST_F(WeatherRepositoryTest, TransportFailureAndRefusedAddresses)
{
    // Nothing listens on this port, so the address is acceptable but the connection fails. That
    // must be told apart from the refused addresses below, which give another error kind.
    const auto closed = makeRepository(u"http://127.0.0.1:%1"_s.arg(closedPort()));
    const Expected<Forecast> refused =
        await(closed->getWeatherData(lat, lon, u"en"_s, u"vc"_s, u"ca"_s, halfHour));
    ASSERT_FALSE(refused.hasValue());
    EXPECT_EQ(refused.error().kind, DataError::Kind::Network);

    for (const QString &host : {u"http://weather.example.com"_s, u"http://10.0.0.1"_s,
                                u"ftp://127.0.0.1"_s, u"file:///etc"_s, u"not a url"_s}) {
        SCOPED_TRACE(qPrintable(host));
        const auto insecure = makeRepository(host);
        const Expected<Forecast> answer =
            await(insecure->getWeatherData(lat, lon, u"en"_s, u"vc"_s, u"ca"_s, halfHour));
        ASSERT_FALSE(answer.hasValue());
        EXPECT_EQ(answer.error().kind, DataError::Kind::InsecureAddress);
    }
    EXPECT_EQ(weatherRequests(), 0);
    EXPECT_TRUE(storedTimes().isEmpty());
}

TEST_F(WeatherRepositoryTest, SendsPositionLanguageUnitAndAgency)
{
    struct Row
    {
        QString provider;
        QString agency; // null: no agency key
    };
    // Only the exact lower-case names become an agency: "NOAA" is treated like an unknown
    // provider. The last name would add a separate item "x" to the query if it were pasted in
    // unescaped, which the check at the end of the loop looks for.
    const Row rows[] = {{u"noaa"_s, u"noaa"_s}, {u"dwd"_s, u"dwd"_s}, {u"ecmwf"_s, u"ecmwf"_s},
                        {u"vc"_s, QString()}, {u"NOAA"_s, QString()}, {u"bogus&x=1"_s, QString()}};
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.provider));
        server->clearRequests();
        // A maximum age of -1 skips the cache, so each row is certain to produce a request to
        // inspect.
        ASSERT_TRUE(fetch(-1, row.provider).hasValue());
        const QList<StandinRequest> log = server->requests(u"/v1/weather"_s);
        ASSERT_EQ(log.size(), 1);
        const StandinRequest &request = log.first();
        EXPECT_EQ(request.queryValue(u"current"_s), u"true"_s);
        EXPECT_EQ(request.queryValue(u"hourly"_s), u"true"_s);
        EXPECT_EQ(request.queryValue(u"daily"_s), u"true"_s);
        EXPECT_FALSE(request.hasQueryItem(u"alerts"_s));
        EXPECT_EQ(request.queryValue(u"latitude"_s), u"45.4642"_s);
        EXPECT_EQ(request.queryValue(u"longitude"_s), u"9.19"_s);
        EXPECT_EQ(request.queryValue(u"lang"_s), u"en"_s);
        EXPECT_EQ(request.queryValue(u"unit"_s), u"ca"_s);
        // A null and an empty QString compare equal, so the value check below cannot tell a
        // missing key from an empty one. This line does.
        EXPECT_EQ(request.hasQueryItem(u"agency"_s), !row.agency.isNull());
        EXPECT_EQ(request.queryValue(u"agency"_s), row.agency);
        EXPECT_FALSE(request.hasQueryItem(u"x"_s));
    }
}

// The first call leaves a row of age 0 and the second must not use it. Afterwards the table is
// empty, because at a maximum age of -1 even a row of age 0 is too old. A call with -1 therefore
// also costs the caller its other cached rows.
TEST_F(WeatherRepositoryTest, NoCacheReadAtMinusOneAndThePurgeEmptiesTheTable)
{
    ASSERT_TRUE(fetch().hasValue());
    ASSERT_TRUE(fetch(-1).hasValue());
    EXPECT_EQ(weatherRequests(), 2);
    EXPECT_TRUE(storedTimes().isEmpty());
}

TEST_F(WeatherRepositoryTest, WithoutACacheEveryCallAsksTheService)
{
    auto remote = std::make_unique<WeatherRemoteDataSource>(
        WeatherRemoteDataSource::forHost(&network, server->baseUrl().toString()));
    // A local source over a null database stands for a cache that could not be opened. The
    // repository must still answer, only without ever saving a request.
    WeatherRepositoryImpl uncached(std::move(remote), std::make_unique<WeatherLocalDataSource>(nullptr));
    for (int i = 1; i <= 2; ++i) {
        const Expected<Forecast> answer =
            await(uncached.getWeatherData(lat, lon, u"en"_s, u"vc"_s, u"ca"_s, halfHour));
        ASSERT_TRUE(answer.hasValue());
        EXPECT_EQ(answer->hourly.size(), 168);
        EXPECT_EQ(weatherRequests(), i);
    }
}

// Each later call changes exactly one of language, unit and provider against the first. All rows
// are fresh, so a key that ignored one of these parts would show up as a missing request and a
// missing row.
TEST_F(WeatherRepositoryTest, KeysDoNotShareRows)
{
    ASSERT_TRUE(fetch().hasValue());
    ASSERT_TRUE(await(repository->getWeatherData(lat, lon, u"de"_s, u"vc"_s, u"ca"_s, halfHour)));
    ASSERT_TRUE(await(repository->getWeatherData(lat, lon, u"en"_s, u"vc"_s, u"us"_s, halfHour)));
    ASSERT_TRUE(await(repository->getWeatherData(lat, lon, u"en"_s, u"dwd"_s, u"ca"_s, halfHour)));
    EXPECT_EQ(weatherRequests(), 4);
    EXPECT_EQ(storedTimes().size(), 4);
}

// --- current temperature ---------------------------------------------------------------------

class CurrentTemperatureTest : public WeatherRepositoryTest
{
protected:
    // Must stay above `preferences`, whose initialiser already asks this directory for a path;
    // members are initialised in the order of their declaration.
    QTemporaryDir prefsDir;
    SettingsPreferencesImpl preferences{
        std::make_shared<UserDefaults>(prefsDir.filePath(u"suite.json"_s))};
};

TEST_F(CurrentTemperatureTest, AsksTheCurrentOnlyAddressAndStoresNothing)
{
    // 21.6 is returned as "22°". The body also holds a day and an hour, so the empty table below
    // is not merely due to an empty "Hourly" list.
    server->setOverride({u"/v1/weather"_s, 200, R"({"Currently":{"Temperature":21.6},"Daily":[{}],"Hourly":[{}]})"});
    const std::optional<QString> text =
        await(currentTemperatureText(lat, lon, u"dwd"_s, &preferences, repository.get()));
    EXPECT_EQ(text, u"22°"_s);
    const QList<StandinRequest> log = server->requests(u"/v1/weather"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].queryValue(u"hourly"_s), u"false"_s);
    EXPECT_EQ(log[0].queryValue(u"daily"_s), u"false"_s);
    EXPECT_EQ(log[0].queryValue(u"alerts"_s), u"false"_s);
    EXPECT_EQ(log[0].queryValue(u"agency"_s), u"dwd"_s);
    EXPECT_EQ(log[0].queryValue(u"unit"_s), u"ca"_s);
    EXPECT_TRUE(storedTimes().isEmpty());
}

TEST_F(CurrentTemperatureTest, UsesACompleteCachedForecastAndThePreferredUnit)
{
    preferences.set(u"us"_s, u"temperatureUnit"_s);
    // Fills the cache under the key the lookup will use: the current language and the preferred
    // unit. fetch() would not do, since it is fixed to "en" and "ca".
    ASSERT_TRUE(await(repository->getWeatherData(lat, lon, currentLanguageCode(), u"vc"_s, u"us"_s, halfHour)));
    const qsizetype before = weatherRequests();
    const Forecast cached = repository->local().cachedForecast(currentLanguageCode(), u"vc"_s,
                                                               u"us"_s, halfHour, lat, lon).value();
    const std::optional<QString> text =
        await(currentTemperatureText(lat, lon, u"vc"_s, &preferences, repository.get()));
    EXPECT_EQ(text, temperatureText(cached.currently.temperature));
    EXPECT_EQ(weatherRequests(), before);

    // A shorter cache age from the preferences makes the same row too old.
    preferences.set(qint64(1000), u"timeCache"_s);
    // The row's age is now 1001 against the preferred 1000, yet far below the half hour it was
    // fetched with, so only the preference can make it stale.
    now += 1001;
    EXPECT_TRUE(await(currentTemperatureText(lat, lon, u"vc"_s, &preferences, repository.get())));
    EXPECT_EQ(weatherRequests(), before + 1);
    EXPECT_EQ(storedTimes().size(), 1); // read only: nothing stored or purged
}

TEST_F(CurrentTemperatureTest, FailuresGiveNone)
{
    // A stale row stays as it was: the lookup never purges or writes.
    preferences.set(qint64(1000), u"timeCache"_s);
    ASSERT_TRUE(fetch(1000).hasValue());
    // Taken before the clock moves and the service starts failing, to show that neither changes
    // the stored row.
    const QList<qint64> stored = storedTimes();
    now += 1001;
    server->setOverride({u"/v1/weather"_s, 503, std::nullopt});
    EXPECT_FALSE(await(currentTemperatureText(lat, lon, u"vc"_s, &preferences, repository.get())));
    EXPECT_EQ(storedTimes(), stored);
    const auto closed = makeRepository(u"http://127.0.0.1:%1"_s.arg(closedPort()));
    EXPECT_FALSE(await(currentTemperatureText(lat, lon, u"vc"_s, &preferences, closed.get())));
}

TEST(TemperatureText, RoundsHalfAwayFromZeroWithoutNegativeZero)
{
    struct Row
    {
        double value;
        const char16_t *text;
    };
    // Halves go away from zero on both sides: 21.5 gives 22 and -0.5 gives -1. Rounding -0.4
    // yields a negative zero in floating point, which must not be printed as "-0°".
    const Row rows[] = {{21.6, u"22°"}, {21.5, u"22°"}, {-0.4, u"0°"}, {-0.5, u"-1°"},
                        {-3.5, u"-4°"}, {0, u"0°"}, {99.49, u"99°"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(temperatureText(row.value), QString::fromUtf16(row.text));
    }
}

TEST(DecimalText, WritesShortestPlainOrExponentForms)
{
    struct Row
    {
        double value;
        const char *text;
    };
    // Whole numbers keep a ".0", so 10 becomes "10.0". The plain form reaches down to 0.0001;
    // 0.00001 is written with an exponent of at least two digits. The sum 0.1 + 0.2 needs all 17
    // digits, since a shorter text would read back as a different double.
    const Row rows[] = {{45.4642, "45.4642"}, {9.19, "9.19"}, {-0.1278, "-0.1278"}, {10, "10.0"},
                        {0, "0.0"}, {-180, "-180.0"}, {0.0001, "0.0001"}, {0.00001, "1e-05"},
                        {-0.000025, "-2.5e-05"}, {1e-300, "1e-300"}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(HttpFetch::decimalText(row.value), QLatin1StringView(row.text));
    }
}
