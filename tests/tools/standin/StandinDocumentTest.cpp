// The documents the stand-in serves: their keys and counts, and values a forecast reader would
// believe (warm tropics, warm afternoons, real sunrise times, converted units).
#include "StandinServer.h"
#include "StandinTestClient.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace {

constexpr qint64 kHourMs = 3600 * 1000;

// Both moments are fixed and fall on a full hour, so expected dates and times can be written out.
// Noon UTC is 14:00 in Milan in June, the same calendar day.
const QDateTime kSolstice(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC);
const QDateTime kWinter(QDate(2026, 12, 21), QTime(12, 0), Qt::UTC);

// The complete set of icon names a record may use. Day and night variants are separate words,
// which the tests on daily and hourly icons rely on.
const QSet<QString> kIconWords{
    QStringLiteral("clear-day"), QStringLiteral("clear-night"), QStringLiteral("partly-cloudy-day"),
    QStringLiteral("partly-cloudy-night"), QStringLiteral("rain"), QStringLiteral("snow"), QStringLiteral("wind"),
    QStringLiteral("fog"), QStringLiteral("cloudy"), QStringLiteral("sleet"), QStringLiteral("thunderstorm")};

// These lists are exact: expectRecord() also compares the number of keys, so a field added to the
// document has to be added here.
const QStringList kCurrentlyKeys{"Time", "FeelsLike", "Humidity", "Pressure", "WindSpeed", "CloudCover",
                                 "PrecipProb", "Precipitation", "Temperature", "DewPoint", "Visibility",
                                 "UVIndex", "Summary", "Icon"};
const QStringList kDailyKeys{"Time", "Humidity", "Pressure", "CloudCover", "WindSpeed", "WindGust",
                             "PrecipProb", "Precipitation", "Sunrise", "Sunset", "TempMin", "TempMax",
                             "UVIndex", "Summary", "Icon"};
const QStringList kHourlyKeys{"Time", "Humidity", "Pressure", "WindSpeed", "WindBearing", "PrecipProb",
                              "Precipitation", "Temperature", "UVIndex", "Summary", "Icon"};
const QStringList kAlertKeys{"Time", "Expires", "Title", "Description", "Uri", "Severity"};

// For an id it does not know, ICU returns its "unknown" zone and not null, so a null check alone
// would accept any text. The caller owns the returned zone.
bool icuKnowsZone(const QString &id)
{
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.toStdString())));
    return zone && *zone != icu::TimeZone::getUnknown();
}

bool isWholeNumber(const QJsonValue &value)
{
    return value.isDouble() && std::floor(value.toDouble()) == value.toDouble();
}

// Equal size plus the presence of every key means that the record has exactly these keys. After
// that, the key's name decides which type and range its value must have. A missing key ends this
// helper but not the calling test.
void expectRecord(const QJsonObject &record, const QStringList &keys)
{
    EXPECT_EQ(record.size(), keys.size());
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(record.contains(key));
        const QJsonValue value = record.value(key);
        if (key == QLatin1String("Summary") || key == QLatin1String("Title") || key == QLatin1String("Description")
            || key == QLatin1String("Uri") || key == QLatin1String("Severity")) {
            EXPECT_TRUE(value.isString());
        } else if (key == QLatin1String("Icon")) {
            EXPECT_TRUE(kIconWords.contains(value.toString())) << value.toString().toStdString();
        } else if (key == QLatin1String("UVIndex")) {
            EXPECT_TRUE(isWholeNumber(value));
            // The index is a whole number from 0 to 15 in current, hourly and daily records alike.
            EXPECT_GE(value.toDouble(), 0);
            EXPECT_LE(value.toDouble(), 15);
        } else if (key == QLatin1String("Time") || key == QLatin1String("Sunrise") || key == QLatin1String("Sunset")
                   || key == QLatin1String("Expires")) {
            // Times are milliseconds since the epoch, so a fraction would be an error.
            EXPECT_TRUE(isWholeNumber(value));
        } else {
            EXPECT_TRUE(value.isDouble());
            // These are fractions and not percentages: 70 % has to arrive as 0.7.
            if (key == QLatin1String("Humidity") || key == QLatin1String("CloudCover") || key == QLatin1String("PrecipProb")) {
                EXPECT_GE(value.toDouble(), 0.0);
                EXPECT_LE(value.toDouble(), 1.0);
            }
        }
    }
}

// Runs the server and a client for each test. The helpers set the server's clock before every
// request, so a document depends on the arguments given and not on the time of the run or on an
// earlier request.
class StandinDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    // Asks for all three parts in one request. `extra` is appended to the URL as it is, so it has
    // to begin with '&'.
    QJsonObject weather(double latitude, double longitude, const QDateTime &now, const QString &unit = QStringLiteral("ca"),
                        const QString &extra = {})
    {
        server.setNow(now);
        const auto reply = client.get(QStringLiteral("/v1/weather?current=true&hourly=true&daily=true&latitude=%1"
                                                     "&longitude=%2&lang=en&unit=%3%4")
                                          .arg(latitude).arg(longitude).arg(unit, extra));
        // The function returns a value, so only EXPECT can be used here. After a bad reply the
        // caller continues with whatever object the body gives, and its own checks fail too.
        EXPECT_EQ(reply.status, 200) << reply.body.constData();
        EXPECT_EQ(reply.contentType, "application/json");
        return reply.json().object();
    }

    QJsonObject airQuality(double latitude, double longitude, const QDateTime &now)
    {
        server.setNow(now);
        const auto reply = client.get(QStringLiteral("/aqi?lat=%1&lon=%2").arg(latitude).arg(longitude));
        EXPECT_EQ(reply.status, 200) << reply.body.constData();
        return reply.json().object();
    }

    // An empty list gives 0/0, which is NaN; every comparison with NaN is false, so the calling
    // test fails and does not pass by accident.
    static double meanTemperature(const QJsonArray &hours)
    {
        double sum = 0;
        for (const QJsonValue &hour : hours)
            sum += hour[QStringLiteral("Temperature")].toDouble();
        return sum / hours.size();
    }

    // The client is built from the server, so the server is declared first and destroyed last.
    StandinServer server;
    StandinTestClient client{server};
};

TEST_F(StandinDocumentTest, ForecastHasEveryKeyAndTheFullLists)
{
    const QJsonObject forecast = weather(45.4642, 9.19, kSolstice);
    // The five members are Timezone, Currently, Hourly, Daily and Alert.
    EXPECT_EQ(forecast.size(), 5);
    EXPECT_EQ(forecast[QStringLiteral("Timezone")].toString(), QStringLiteral("Europe/Rome"));

    const QJsonObject currently = forecast[QStringLiteral("Currently")].toObject();
    expectRecord(currently, kCurrentlyKeys);
    EXPECT_EQ(currently[QStringLiteral("Time")].toInteger(), kSolstice.toMSecsSinceEpoch());

    const QJsonArray hourly = forecast[QStringLiteral("Hourly")].toArray();
    // Seven days of 24 hours, where the first entry is the current hour itself.
    ASSERT_EQ(hourly.size(), 168);
    for (int i = 0; i < hourly.size(); ++i) {
        SCOPED_TRACE(i);
        expectRecord(hourly[i].toObject(), kHourlyKeys);
        // The clock stands on a full hour, so entry 0 equals it exactly and entry 167 lies
        // 601,200,000 ms later.
        EXPECT_EQ(hourly[i][QStringLiteral("Time")].toInteger(), kSolstice.toMSecsSinceEpoch() + i * kHourMs);
    }

    const QJsonArray daily = forecast[QStringLiteral("Daily")].toArray();
    ASSERT_EQ(daily.size(), 15);
    // A day's Time is midnight at the place, not in UTC. Rome is two hours ahead in June, so day 0
    // begins at 22:00 UTC on 20 June and only reads as 00:00 on 21 June in this zone.
    const QTimeZone rome("Europe/Rome");
    for (int i = 0; i < daily.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject day = daily[i].toObject();
        expectRecord(day, kDailyKeys);
        const QDateTime midnight = QDateTime::fromMSecsSinceEpoch(day[QStringLiteral("Time")].toInteger(), rome);
        EXPECT_EQ(midnight.date(), QDate(2026, 6, 21).addDays(i));
        EXPECT_EQ(midnight.time(), QTime(0, 0));
        EXPECT_LE(day[QStringLiteral("TempMin")].toDouble(), day[QStringLiteral("TempMax")].toDouble());
        // Holds for Milan, where the sun rises and sets every day; polar days have their own rows
        // in the sunrise test.
        EXPECT_LT(day[QStringLiteral("Sunrise")].toInteger(), day[QStringLiteral("Sunset")].toInteger());
        // A daily record stands for the whole day, so the night variants are not allowed in it.
        EXPECT_TRUE(day[QStringLiteral("Icon")].toString() != QStringLiteral("clear-night")
                    && day[QStringLiteral("Icon")].toString() != QStringLiteral("partly-cloudy-night"));
    }

    // The loop checks nothing when the place has no alerts. That alerts do occur is proved by the
    // test that scans many places.
    for (const QJsonValue &alert : forecast[QStringLiteral("Alert")].toArray()) {
        expectRecord(alert.toObject(), kAlertKeys);
        EXPECT_TRUE(QSet<QString>({"advisory", "watch", "warning"}).contains(alert[QStringLiteral("Severity")].toString()));
        EXPECT_LT(alert[QStringLiteral("Time")].toInteger(), alert[QStringLiteral("Expires")].toInteger());
    }
}

TEST_F(StandinDocumentTest, CurrentOnlyQueryGivesEmptyLists)
{
    server.setNow(kSolstice);
    // Written out in full because weather() always requests the hourly and daily lists.
    const auto reply = client.get(QStringLiteral("/v1/weather?current=true&hourly=false&daily=false&alerts=false"
                                                 "&latitude=45.4642&longitude=9.19&lang=en&unit=ca"));
    ASSERT_EQ(reply.status, 200);
    const QJsonObject forecast = reply.json().object();
    expectRecord(forecast[QStringLiteral("Currently")].toObject(), kCurrentlyKeys);
    for (const char *list : {"Daily", "Hourly", "Alert"}) {
        SCOPED_TRACE(list);
        // A list that was not requested must still be present as an empty array; a missing key
        // would fail here.
        ASSERT_TRUE(forecast.value(QLatin1String(list)).isArray());
        EXPECT_TRUE(forecast.value(QLatin1String(list)).toArray().isEmpty());
    }
}

// The first three rows expect a named zone, the others a zone of whole hours taken from the
// longitude, at 15 degrees an hour. 7.4 / 15 is 0.49 and rounds to 0, while 7.6 / 15 is 0.51 and
// rounds to 1. The sign in Etc names is reversed, so places east of Greenwich get "Etc/GMT-1" and
// places west get "Etc/GMT+1".
TEST_F(StandinDocumentTest, TimezoneIsAZoneIcuKnows)
{
    const struct { double latitude, longitude; const char *zone; } rows[] = {
        {45.4642, 9.19, "Europe/Rome"},
        {40.7128, -74.006, "America/New_York"},
        {-33.8688, 151.2093, "Australia/Sydney"},
        {10.0, 0.0, "Etc/GMT"},
        {10.0, 7.4, "Etc/GMT"},
        {10.0, 7.6, "Etc/GMT-1"},
        {10.0, -7.6, "Etc/GMT+1"},
        {-60.0, 179.99, "Etc/GMT-12"},
        {-60.0, -180.0, "Etc/GMT+12"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.zone);
        const QString zone = weather(row.latitude, row.longitude, kSolstice)[QStringLiteral("Timezone")].toString();
        EXPECT_EQ(zone, QLatin1String(row.zone));
        EXPECT_TRUE(icuKnowsZone(zone));
    }
}

TEST_F(StandinDocumentTest, SameHourGivesTheSameDocumentAndAnotherHourAnother)
{
    const QJsonObject first = weather(45.4642, 9.19, kSolstice);
    // Repeating the request must give an equal document, so nothing in it may come from an
    // unseeded random source.
    EXPECT_EQ(weather(45.4642, 9.19, kSolstice), first);
    // One hour later at least the Time fields differ, by 3,600,000 ms.
    EXPECT_NE(weather(45.4642, 9.19, kSolstice.addSecs(3600)), first);
    EXPECT_NE(weather(45.4642, 9.19, kSolstice, QStringLiteral("ca"), QStringLiteral("&agency=dwd")), first)
        << "forecast sources disagree a little";
    EXPECT_EQ(airQuality(45.4642, 9.19, kSolstice), airQuality(45.4642, 9.19, kSolstice));
}

// The longitude is the same within each comparison, so only latitude or season differs. The hourly
// list covers seven whole days, so the daily rise and fall cancels out in the mean.
TEST_F(StandinDocumentTest, TropicsAreWarmerThanPolesAndSummerThanWinter)
{
    const double equator = meanTemperature(weather(1.0, 30.0, kSolstice)[QStringLiteral("Hourly")].toArray());
    const double arctic = meanTemperature(weather(82.0, 30.0, kSolstice)[QStringLiteral("Hourly")].toArray());
    const double antarctic = meanTemperature(weather(-82.0, 30.0, kSolstice)[QStringLiteral("Hourly")].toArray());
    EXPECT_GT(equator, 20.0);
    // A margin of 15 degrees makes this a statement about climate; a small random variation could
    // not satisfy it.
    EXPECT_GT(equator, arctic + 15.0);
    EXPECT_GT(arctic, antarctic) << "June is summer in the north";

    const double june = meanTemperature(weather(50.0, 10.0, kSolstice)[QStringLiteral("Hourly")].toArray());
    const double december = meanTemperature(weather(50.0, 10.0, kWinter)[QStringLiteral("Hourly")].toArray());
    EXPECT_GT(june, december + 10.0);
}

TEST_F(StandinDocumentTest, AfternoonsAreWarmerThanNights)
{
    // Places on both sides of the equator and of Greenwich, so the daily cycle has to follow the
    // longitude and not UTC.
    const struct { double latitude, longitude; } places[] = {{45.4642, 9.19}, {-23.55, -46.63}, {35.68, 139.65}, {5.0, -60.0}};
    for (const auto &place : places) {
        SCOPED_TRACE(place.latitude);
        const QJsonArray hours = weather(place.latitude, place.longitude, kSolstice)[QStringLiteral("Hourly")].toArray();
        double afternoon = 0, night = 0;
        int afternoonCount = 0, nightCount = 0;
        for (const QJsonValue &hour : hours) {
            // Epoch days begin at midnight UTC, so the remainder is the time since then, here as a
            // fraction of hours.
            const double utcHour = double(hour[QStringLiteral("Time")].toInteger() % (24 * kHourMs)) / kHourMs;
            // Each 15 degrees of longitude shifts the sun by an hour. Adding 24 keeps the value
            // positive, because std::fmod keeps the sign of its argument: at 0:00 UTC and
            // longitude -46.63 the sum is 20.89 and not -3.11.
            const double solarHour = std::fmod(utcHour + place.longitude / 15.0 + 24.0, 24.0);
            const double temperature = hour[QStringLiteral("Temperature")].toDouble();
            // Both windows are four hours long and leave out their upper end, so seven days give
            // 28 samples for each and neither count is zero.
            if (solarHour >= 13 && solarHour < 17) {
                afternoon += temperature;
                ++afternoonCount;
            } else if (solarHour >= 1 && solarHour < 5) {
                night += temperature;
                ++nightCount;
            }
        }
        EXPECT_GT(afternoon / afternoonCount, night / nightCount + 3.0);
    }
}

TEST_F(StandinDocumentTest, FahrenheitIsTheCelsiusValueConverted)
{
    const QJsonObject celsius = weather(45.4642, 9.19, kSolstice, QStringLiteral("ca"));
    const QJsonObject fahrenheit = weather(45.4642, 9.19, kSolstice, QStringLiteral("us"));
    // "si" and "ca" have to give the same hourly list, down to the last digit.
    EXPECT_EQ(weather(45.4642, 9.19, kSolstice, QStringLiteral("si"))[QStringLiteral("Hourly")], celsius[QStringLiteral("Hourly")]);

    const auto expectConverted = [](const QJsonObject &c, const QJsonObject &f, const QString &key) {
        SCOPED_TRACE(key.toStdString());
        // The tolerance leaves room for a Fahrenheit value rounded to one decimal. 20.3 °C is
        // 68.54 °F, so 68.5 passes with 0.04 off, and 68.6 fails with 0.06.
        EXPECT_NEAR(f[key].toDouble(), c[key].toDouble() * 9.0 / 5.0 + 32.0, 0.051);
    };
    const QJsonObject currentlyC = celsius[QStringLiteral("Currently")].toObject();
    const QJsonObject currentlyF = fahrenheit[QStringLiteral("Currently")].toObject();
    for (const char *key : {"Temperature", "FeelsLike", "DewPoint"})
        expectConverted(currentlyC, currentlyF, QLatin1String(key));
    // Takes ten samples, from entry 0 to entry 153. As 17 and 24 share no factor, each sample
    // falls on a different hour of the day.
    for (int i = 0; i < 168; i += 17)
        expectConverted(celsius[QStringLiteral("Hourly")][i].toObject(), fahrenheit[QStringLiteral("Hourly")][i].toObject(),
                        QStringLiteral("Temperature"));
    for (int i = 0; i < 15; ++i) {
        expectConverted(celsius[QStringLiteral("Daily")][i].toObject(), fahrenheit[QStringLiteral("Daily")][i].toObject(), QStringLiteral("TempMin"));
        expectConverted(celsius[QStringLiteral("Daily")][i].toObject(), fahrenheit[QStringLiteral("Daily")][i].toObject(), QStringLiteral("TempMax"));
    }
    // Wind speed is compared for equality, so a conversion applied to every number would be
    // caught.
    EXPECT_EQ(celsius[QStringLiteral("Currently")][QStringLiteral("WindSpeed")],
              fahrenheit[QStringLiteral("Currently")][QStringLiteral("WindSpeed")])
        << "only temperatures follow the unit";
}

TEST_F(StandinDocumentTest, ConditionsVaryWithDayAndNightVariants)
{
    const QJsonObject forecast = weather(45.4642, 9.19, kSolstice);
    // A set keeps each icon once, so its size is the number of different conditions over the
    // fifteen days.
    QSet<QString> dailyIcons;
    for (const QJsonValue &day : forecast[QStringLiteral("Daily")].toArray())
        dailyIcons.insert(day[QStringLiteral("Icon")].toString());
    EXPECT_GE(dailyIcons.size(), 2);

    QSet<QString> hourlyIcons;
    for (const QJsonValue &hour : forecast[QStringLiteral("Hourly")].toArray())
        hourlyIcons.insert(hour[QStringLiteral("Icon")].toString());
    // Either a clear or a partly cloudy hour is enough, as these are the two conditions that have
    // a day and a night form. Seven days of hours include both daylight and darkness.
    const bool dayVariant = hourlyIcons.contains(QStringLiteral("clear-day")) || hourlyIcons.contains(QStringLiteral("partly-cloudy-day"));
    const bool nightVariant = hourlyIcons.contains(QStringLiteral("clear-night")) || hourlyIcons.contains(QStringLiteral("partly-cloudy-night"));
    EXPECT_TRUE(dayVariant && nightVariant);
}

TEST_F(StandinDocumentTest, SunriseAndSunsetFollowLatitudeAndSeason)
{
    // Each row bounds the length of the first day in hours. The polar rows have equal bounds, so
    // the result must be exact: under the midnight sun sunset is 86,400,000 ms after sunrise, and
    // in polar night the two are equal.
    const struct { double latitude; QDateTime now; double minHours, maxHours; } rows[] = {
        {45.4642, kSolstice, 15.3, 15.9},
        {45.4642, kWinter, 8.5, 9.0},
        {0.5, kSolstice, 12.0, 12.3},
        {80.0, kSolstice, 24.0, 24.0},  // midnight sun
        {80.0, kWinter, 0.0, 0.0},      // polar night
        {-80.0, kSolstice, 0.0, 0.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.latitude);
        const QJsonObject today = weather(row.latitude, 9.19, row.now)[QStringLiteral("Daily")][0].toObject();
        // Both times are absolute, so their difference needs no time zone.
        const double hours = double(today[QStringLiteral("Sunset")].toInteger() - today[QStringLiteral("Sunrise")].toInteger()) / kHourMs;
        EXPECT_GE(hours, row.minHours);
        EXPECT_LE(hours, row.maxHours);
    }
    // At Milan the sun is up by 06:00 local time in June and sets after 21:00.
    const QJsonObject june = weather(45.4642, 9.19, kSolstice)[QStringLiteral("Daily")][0].toObject();
    const QTimeZone rome("Europe/Rome");
    // Only the hour is compared, so any sunrise from 05:00 to 05:59 passes, and likewise any
    // sunset from 21:00 to 21:59.
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(june[QStringLiteral("Sunrise")].toInteger(), rome).time().hour(), 5);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(june[QStringLiteral("Sunset")].toInteger(), rome).time().hour(), 21);
}

// Seven latitudes by eleven longitudes make 77 places.
TEST_F(StandinDocumentTest, SomePlacesHaveAlertsAndOthersNone)
{
    int withAlerts = 0;
    int places = 0;
    for (int latitude = -60; latitude <= 60; latitude += 20) {
        for (int longitude = -170; longitude <= 170; longitude += 34) {
            ++places;
            // The half degree moves each place off the whole-degree grid lines, and off the
            // equator.
            if (!weather(latitude + 0.5, longitude + 0.5, kSolstice)[QStringLiteral("Alert")].toArray().isEmpty())
                ++withAlerts;
        }
    }
    // The two bounds together rule out a server that gives alerts everywhere and one that gives
    // none.
    EXPECT_GT(withAlerts, 0);
    EXPECT_LT(withAlerts, places);

    // Turning alerts off must empty that list alone, so the daily list is checked to be still
    // complete.
    const QJsonObject quiet = weather(45.4642, 9.19, kSolstice, QStringLiteral("ca"), QStringLiteral("&alerts=false"));
    EXPECT_TRUE(quiet[QStringLiteral("Alert")].toArray().isEmpty());
    EXPECT_EQ(quiet[QStringLiteral("Daily")].toArray().size(), 15);
}

TEST_F(StandinDocumentTest, AirQualityHasEveryKeyAndDailyPollutantForecasts)
{
    const QJsonObject aqi = airQuality(45.4642, 9.19, kSolstice);
    const QStringList readings{"Aqi", "Pm25", "CO", "No2", "O3", "Pm10"};
    // The two further members are RelevantPol and Forecast, which makes eight in all.
    EXPECT_EQ(aqi.size(), readings.size() + 2);
    double highest = 0;
    QString highestKey;
    for (const QString &key : readings) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(aqi.value(key).isDouble());
        EXPECT_GE(aqi.value(key).toDouble(), 0.0);
        EXPECT_LE(aqi.value(key).toDouble(), 500.0);
        // Finds the largest pollutant reading. The index itself is left out, since it is what gets
        // compared with this maximum. The strict comparison keeps the first key in list order when
        // two readings are equal.
        if (key != QLatin1String("Aqi") && aqi.value(key).toDouble() > highest) {
            highest = aqi.value(key).toDouble();
            highestKey = key.toLower();
        }
    }
    // The overall index is the highest single reading, not an average or a sum, and RelevantPol
    // names that reading in lower case, such as "pm25" for the key "Pm25".
    EXPECT_EQ(aqi[QStringLiteral("Aqi")].toDouble(), highest);
    EXPECT_EQ(aqi[QStringLiteral("RelevantPol")].toString(), highestKey);

    const QJsonObject daily = aqi[QStringLiteral("Forecast")][QStringLiteral("Daily")].toObject();
    // QJsonObject returns its keys sorted, so the expected names here and below are in
    // alphabetical order.
    EXPECT_EQ(daily.keys(), QStringList({"O3", "Pm10", "Pm25", "Uvi"}));
    for (const QString &pollutant : daily.keys()) {
        SCOPED_TRACE(pollutant.toStdString());
        const QJsonArray days = daily[pollutant].toArray();
        ASSERT_EQ(days.size(), 9);
        for (int i = 0; i < days.size(); ++i) {
            const QJsonObject day = days[i].toObject();
            EXPECT_EQ(day.keys(), QStringList({"Avg", "Day", "Max", "Min"}));
            // The nine days begin two days before today: index 0 is 19 June, index 2 is today and
            // index 8 is 27 June. Dates are sent as text, in contrast to the weather document's
            // milliseconds.
            EXPECT_EQ(day[QStringLiteral("Day")].toString(), QDate(2026, 6, 19).addDays(i).toString(QStringLiteral("yyyy-MM-dd")));
            EXPECT_LE(day[QStringLiteral("Min")].toDouble(), day[QStringLiteral("Avg")].toDouble());
            EXPECT_LE(day[QStringLiteral("Avg")].toDouble(), day[QStringLiteral("Max")].toDouble());
        }
    }
    // Index 2 is today, 21 June.
    EXPECT_GT(daily[QStringLiteral("Uvi")][2][QStringLiteral("Max")].toDouble(), 5.0) << "a June day in Milan";
}

TEST_F(StandinDocumentTest, AirQualityDaysAreThePlacesLocalDays)
{
    // 23:30 UTC is already the next day in Tokyo.
    const QJsonObject aqi = airQuality(35.68, 139.65, QDateTime(QDate(2026, 6, 21), QTime(23, 30), Qt::UTC));
    // Index 2 is today at the place. Tokyo is nine hours ahead, so its clock shows 08:30 on 22
    // June; a list counted from the UTC date would have the 21st here.
    EXPECT_EQ(aqi[QStringLiteral("Forecast")][QStringLiteral("Daily")][QStringLiteral("Pm25")][2][QStringLiteral("Day")].toString(),
              QStringLiteral("2026-06-22"));
}

} // namespace
