// The air-quality cache over a real store file, with a hand-driven clock.
#include "data/AQILocalDataSource.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

Location place(double latitude, double longitude)
{
    Location l;
    l.latitude = latitude;
    l.longitude = longitude;
    return l;
}

// Every numeric field gets a different value, so two fields swapped on the way through the store
// make the equality checks fail. With withForecast false the forecast stays unset, which is not
// the same as a forecast of empty lists.
AQI result(double index, bool withForecast = true)
{
    AQI a;
    a.aqi = index;
    a.pm25 = 1;
    a.co = 2;
    a.no2 = 3;
    a.o3 = 4;
    a.pm10 = 5;
    a.relevantPol = u"pm25"_s;
    if (withForecast) {
        AQIForecast f;
        // Only two of the four daily lists are filled, so a round trip covers filled and empty
        // lists at once.
        f.daily.o3 = {{1, u"2026-12-31"_s, 2, 0}, {3, u"2027-01-01"_s, 4, 1}};
        f.daily.uvi = {{0.5, u"2026-12-31"_s, 1, 0}};
        a.forecast = f;
    }
    return a;
}

// Each test gets its own temporary directory, and so an empty store. Time moves only when a test
// changes now, because the source asks the lambda for it.
class AQICacheTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    qint64 now = 1'767'168'000'000;
    // Declared after dir and now because its initializer takes a path from dir and its clock reads
    // now through this. Members are destroyed in reverse, so the source goes before the directory
    // is removed.
    AQILocalDataSource source{dir.filePath(u"aqi.sqlite"_s), [this] { return now; }};
    const Location milan = place(45.4642, 9.19);
    // Another place inside Milan's zoom-11 tile (1076, 732).
    const Location milanNearby = place(45.47, 9.20);
};

} // namespace

TEST_F(AQICacheTest, PlacesOfOneTileShareAResult)
{
    // Pins the premise first: zoom 11 has 2048 columns, and (9.20 + 180) / 360 * 2048 = 1076.3,
    // which is column 1076. If the tile calculation changed, the test would stop here and not at a
    // puzzling cache miss.
    ASSERT_EQ(Location::tileCoordinate(milanNearby.latitude, milanNearby.longitude, 11),
              (Location::TileCoordinate{1076, 732}));
    EXPECT_FALSE(source.cachedAQI(milan));
    ASSERT_TRUE(source.saveAQI(result(40), milan, now));
    const std::optional<AQI> cached = source.cachedAQI(milanNearby);
    ASSERT_TRUE(cached);
    EXPECT_EQ(*cached, result(40));
    // Longitude -0.1278 gives 179.8722 / 360 * 2048 = 1023.3, so this place is in column 1023 and
    // must not see the record of column 1076.
    EXPECT_FALSE(source.cachedAQI(place(51.5074, -0.1278)));
}

// The lookup and the purge each apply the age limit, so they are checked separately. Moving the
// clock back after a purge tells a deleted record from one that is merely too old to be served.
TEST_F(AQICacheTest, FreshnessAndPurgeMeetAtThreeHours)
{
    ASSERT_TRUE(source.saveAQI(result(40), milan, now));
    // Exactly three hours old: still served, and the purge keeps it.
    now += AQILocalDataSource::maxAgeMs;
    EXPECT_TRUE(source.cachedAQI(milan));
    source.deleteExpired();
    // The age is now one millisecond under the limit, where the lookup has no reason of its own to
    // refuse. A miss here could only mean that the purge had deleted the record.
    now -= 1;
    EXPECT_TRUE(source.cachedAQI(milan));
    // One millisecond older: ignored by the lookup and removed by the purge.
    now += 2;
    EXPECT_FALSE(source.cachedAQI(milan));
    // Back at exactly the limit the record is served again, which shows that the refused lookup
    // left it in the store.
    now -= 1;
    EXPECT_TRUE(source.cachedAQI(milan));
    now += 1;
    source.deleteExpired();
    // The same age was served a moment ago, so this time the miss comes from the purge that ran
    // one millisecond later.
    now -= 1;
    EXPECT_FALSE(source.cachedAQI(milan));
}

TEST_F(AQICacheTest, NewestFreshRecordWinsAndTiesKeepStoreOrder)
{
    // The newest record is saved second of three, so neither "first saved" nor "last saved" would
    // give the right answer by luck.
    ASSERT_TRUE(source.saveAQI(result(10), milan, now - 1000));
    ASSERT_TRUE(source.saveAQI(result(30), milan, now - 10));
    ASSERT_TRUE(source.saveAQI(result(20), milan, now - 500));
    EXPECT_EQ(source.cachedAQI(milan)->aqi, 30);
    // Same tile and same time as the record with index 30. The earlier saved one has to keep
    // winning, so the choice between equal times does not depend on chance.
    ASSERT_TRUE(source.saveAQI(result(31), milan, now - 10));
    EXPECT_EQ(source.cachedAQI(milan)->aqi, 30);
}

// The store does not keep the difference between no forecast and an empty one. Code that reads a
// cached result therefore can't tell from it whether the service sent a forecast.
TEST_F(AQICacheTest, AResultWithoutForecastComesBackWithEmptyLists)
{
    ASSERT_TRUE(source.saveAQI(result(40, false), milan, now));
    const std::optional<AQI> cached = source.cachedAQI(milan);
    ASSERT_TRUE(cached);
    ASSERT_TRUE(cached->forecast);
    EXPECT_EQ(cached->forecast->daily, AQIDailyForecast{});
}

TEST_F(AQICacheTest, SavedRecordCarriesTileAndTime)
{
    // Latitude 0 and longitude 0 lie in the middle of the 2048 by 2048 grid: 180 / 360 * 2048 =
    // 1024 on both axes.
    const std::optional<AQIRealmModel> saved = source.saveAQI(result(40), place(0, 0), now);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->tileX, 1024);
    EXPECT_EQ(saved->tileY, 1024);
    EXPECT_EQ(saved->timeMillis, now);
    EXPECT_EQ(saved->_id.size(), 24);
    // Saving equal content for the same place and time again still gives a new id, so the id can't
    // serve to recognise duplicates.
    const std::optional<AQIRealmModel> second = source.saveAQI(result(40), place(0, 0), now);
    ASSERT_TRUE(second);
    EXPECT_NE(second->_id, saved->_id);
}

TEST_F(AQICacheTest, NonFinitePlacesNeitherReadNorWrite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(source.saveAQI(result(40), place(nan, 0), now));
    // Without this record the miss below would prove nothing. It has the latitude of the next
    // lookup, so a NaN longitude treated as 0 would find it.
    ASSERT_TRUE(source.saveAQI(result(40), place(0, 0), now));
    EXPECT_FALSE(source.cachedAQI(place(0, nan))); // not served as tile (0, 0) by accident
}

// Failure to open shows only as a null database, an empty save result and an empty lookup. Callers
// need no separate error path for a cache that does not work.
TEST_F(AQICacheTest, AStoreThatCannotBeOpenedIsAQuietMiss)
{
    const QString junk = dir.filePath(u"junk.sqlite"_s);
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'j'));
    // Closing flushes the buffered bytes to disk, so the source meets the full 2048 bytes of junk
    // when it tries to open the path.
    file.close();
    // The first path is a regular file that is no database. The second lies below that file, where
    // no directory can exist.
    for (const QString &path : {junk, junk + u"/below-a-file.sqlite"_s, QString()}) {
        AQILocalDataSource broken(path, [this] { return now; });
        EXPECT_EQ(broken.openDatabase(), nullptr);
        EXPECT_FALSE(broken.saveAQI(result(40), milan, now));
        EXPECT_FALSE(broken.cachedAQI(milan));
        // There is no result to check; the call just has to return normally without a database.
        broken.deleteExpired();
    }
    // The unchanged size shows that a failed open neither truncates the file nor replaces it with
    // a new database.
    EXPECT_EQ(QFileInfo(junk).size(), 2048);
}

TEST(AQIRealmModelJson, RoundTripsUnderTheDocumentKeys)
{
    for (const bool withForecast : {true, false}) {
        SCOPED_TRACE(withForecast);
        const AQIRealmModel stored = AQIRealmModel::make(result(40, withForecast), place(0, 0), 7);
        const QJsonObject json = stored.toJson();
        // A record without a forecast omits the key altogether instead of writing null.
        EXPECT_EQ(json.contains(u"Forecast"_s), withForecast);
        EXPECT_FALSE(json.contains(u"tileX"_s) || json.contains(u"timeMillis"_s));
        const Expected<AQIRealmModel> decoded = AQIRealmModel::fromJson(json);
        // The streamed message is evaluated only when the assertion fails, so error() is not
        // called on a decoded record.
        ASSERT_TRUE(decoded.hasValue()) << qPrintable(decoded.error().message);
        // Compared as AQI values because the ids differ. The conversion also gives both sides
        // empty lists when there is no forecast.
        EXPECT_EQ(decoded->toAQI(), stored.toAQI());
        // Not part of the JSON form: a decoded record keeps the defaults.
        EXPECT_EQ(decoded->tileX, 0);
        EXPECT_EQ(decoded->timeMillis, 0);
        // The id is not read from the JSON; decoding produces a new one, so a record does not keep
        // its identity through this form.
        EXPECT_FALSE(decoded->_id.isEmpty());
        EXPECT_NE(decoded->_id, stored._id);
    }
}

TEST(AQIRealmModelJson, EveryKeyButForecastAndDailyIsRequired)
{
    const QJsonObject full = AQIRealmModel::make(result(40), place(0, 0), 7).toJson();

    // A forecast object without "Daily" is accepted here, and toAQI() turns it into empty lists.
    // AQI::fromJson is stricter and refuses the same object.
    QJsonObject noDaily = full;
    noDaily.insert(u"Forecast"_s, QJsonObject{});
    const Expected<AQIRealmModel> withoutDaily = AQIRealmModel::fromJson(noDaily);
    ASSERT_TRUE(withoutDaily.hasValue());
    ASSERT_TRUE(withoutDaily->forecast.has_value());
    EXPECT_FALSE(withoutDaily->forecast->daily.has_value());
    EXPECT_EQ(withoutDaily->toAQI().forecast, AQIForecast{});

    struct Row
    {
        const char *name;
        // Changes one thing in an otherwise valid object, so a refusal can be put down to that
        // change alone.
        std::function<void(QJsonObject &)> spoil;
    };
    const Row rows[] = {
        {"no CO", [](QJsonObject &o) { o.remove(u"CO"_s); }},
        {"text index", [](QJsonObject &o) { o.insert(u"Aqi"_s, u"40"_s); }},
        {"null pollutant", [](QJsonObject &o) { o.insert(u"RelevantPol"_s, QJsonValue()); }},
        {"forecast not an object", [](QJsonObject &o) { o.insert(u"Forecast"_s, 3); }},
        {"daily without Uvi", [](QJsonObject &o) {
             // toObject() returns a copy, so removing the key changes nothing in o until the
             // edited object is inserted again.
             QJsonObject daily = o[u"Forecast"_s][u"Daily"_s].toObject();
             daily.remove(u"Uvi"_s);
             o.insert(u"Forecast"_s, QJsonObject{{u"Daily"_s, daily}});
         }},
        {"day without Max", [](QJsonObject &o) {
             QJsonObject daily = o[u"Forecast"_s][u"Daily"_s].toObject();
             // The single O3 entry has its other three keys with the right types, leaving the
             // absent "Max" as the reason for the refusal.
             daily.insert(u"O3"_s, QJsonArray{QJsonObject{{u"Avg"_s, 1}, {u"Day"_s, u"d"_s}, {u"Min"_s, 0}}});
             o.insert(u"Forecast"_s, QJsonObject{{u"Daily"_s, daily}});
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new copy for each row keeps the damage of one row out of the next.
        QJsonObject spoiled = full;
        row.spoil(spoiled);
        const Expected<AQIRealmModel> decoded = AQIRealmModel::fromJson(spoiled);
        ASSERT_FALSE(decoded.hasValue());
        EXPECT_EQ(decoded.error().kind, DataError::Kind::Decoding);
    }
}
