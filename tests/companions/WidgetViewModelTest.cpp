// The widget texts in every unit, with the rounding, missing-value and range rules. Runs under
// the C locale and a German one (decimal comma): the texts must not change.
#include "companions/WidgetViewModel.h"

#include "preferences/SettingsPreferences.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Checks the texts WidgetViewModel makes from a forecast and the stored unit names. The in-memory
// preferences below supply the units, forecast() supplies days and hours with recognisable times,
// and the fixture's check() runs one table row through a formatter with and without its unit. The
// model looks units up when it formats, so a test may change the preferences after building the
// model. Other tests cover index ranges, fallbacks for missing precipitation and record
// comparison, and an optional last one formats a forecast fetched through the repository.
class MemoryPreferences : public SettingsPreferences
{
public:
    QHash<QString, QString> texts;

    using SettingsPreferences::boolean;
    using SettingsPreferences::int64;
    using SettingsPreferences::set;
    using SettingsPreferences::string;

    QString string(const QString &key, const QString &defaultValue) const override
    {
        // A key that was never set returns the caller's default, which is how rows without a
        // stored unit reach the model's own default.
        return texts.value(key, defaultValue);
    }
    // Flags and numbers are not kept: the getters return the default, and the matching setters
    // below do nothing.
    bool boolean(const QString &, bool defaultValue) const override { return defaultValue; }
    qint64 int64(const QString &, qint64 defaultValue) const override { return defaultValue; }
    void set(const QString &value, const QString &key) override { texts.insert(key, value); }
    void set(bool, const QString &) override {}
    void set(qint64, const QString &) override {}
};

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// One formatter case: the value is given in the forecast's own unit, and both expected texts are
// UTF-8.
struct Row
{
    const char *unit; // stored unit text; nullptr: nothing stored
    double value;
    const char *withUnit;
    const char *withoutUnit;
};

Forecast forecast(int days, int hours)
{
    Forecast f;
    for (int i = 0; i < days; ++i) {
        Daily d;
        // Days count from 1000 and hours from 2000, so a time in a result tells which list and
        // which index it came from.
        d.time = 1000 + i;
        d.precipProbability = 0.3;
        d.precipitation = 2.4;
        f.daily.append(d);
    }
    for (int i = 0; i < hours; ++i) {
        Hourly h;
        h.time = 2000 + i;
        h.windBearing = 270;
        f.hourly.append(h);
    }
    return f;
}

class WidgetViewModelTest : public ::testing::Test
{
protected:
    // Declared before the model because members are initialised in this order and the model
    // receives its address.
    MemoryPreferences prefs;
    WidgetViewModel model{&prefs, forecast(3, 5), AQI{}, Location{}};

    // Takes the formatter as a pointer to member, so one helper serves pressure, speed, distance
    // and precipitation.
    void check(const QString &key, const Row &row, QString (WidgetViewModel::*format)(double, bool) const)
    {
        SCOPED_TRACE(testing::Message() << key.toStdString() << " " << (row.unit ? row.unit : "(none)") << " "
                                        << row.value);
        // Without this, the unit of an earlier row would still be stored when a row with nullptr
        // expects the default.
        prefs.texts.clear();
        if (row.unit)
            prefs.set(QString::fromUtf8(row.unit), key);
        EXPECT_EQ((model.*format)(row.value, true), QString::fromUtf8(row.withUnit));
        EXPECT_EQ((model.*format)(row.value, false), QString::fromUtf8(row.withoutUnit));
    }
};

} // namespace

TEST(WidgetLocale, GermanEntryRunsUnderADecimalComma)
{
    // The variable marks the run that is meant to have the German locale. Elsewhere the check
    // would fail for lack of a decimal comma, so it is skipped.
    if (qEnvironmentVariableIsEmpty("CIRRANEL_EXPECT_DECIMAL_COMMA"))
        GTEST_SKIP() << "runs only in the German-locale entry";
    char text[16];
    // snprintf follows LC_NUMERIC, so "1,5" proves the locale is in force. Otherwise the other
    // tests could pass in this run without having met a comma.
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1,5") << "setlocale did not take: " << std::setlocale(LC_NUMERIC, nullptr);
}

TEST_F(WidgetViewModelTest, Pressure)
{
    // 1013.25 hPa is about 14.7 psi, 760.0 mmHg and 29.9 inHg, each rounded to a whole number.
    // Halves move away from zero, so 0.5 becomes 1 and -0.5 becomes -1, while -0.4 becomes 0 with
    // no minus sign. Without the unit the space after the number stays.
    const Row rows[] = {
        {nullptr, 1013.25, "1013 hPa", "1013 "},
        {"hPa", 1013.25, "1013 hPa", "1013 "},
        {"mBar", 1013.25, "1013 mBar", "1013 "},
        {"psi", 1013.25, "15 psi", "15 "},
        {"mmHg", 1013.25, "760 mmHg", "760 "},
        {"inHg", 1013.25, "30 inHg", "30 "},
        {"bar", 1013.25, "1013 hPa", "1013 "}, // names no unit
        {"hPa", 0.5, "1 hPa", "1 "},
        {"hPa", -0.4, "0 hPa", "0 "},
        {"hPa", -0.5, "-1 hPa", "-1 "},
        {"psi", notANumber, "---", "---"},
        {"hPa", infinity, "---", "---"},
    };
    for (const Row &row : rows)
        check(QStringLiteral("pressureUnit"), row, &WidgetViewModel::formatPressure);
}

TEST_F(WidgetViewModelTest, Speed)
{
    // 30 km/h is about 18.6 mph, 8.3 m/s and 16.2 kn. Exactly -1 means no reading and gives
    // dashes, although -0.5 still rounds to "-1". For B a limit belongs to the higher step: 0.49
    // is 0 and 0.5 is 1, 117.4 is 11 and 117.5 is 12. Unlike pressure, the text without unit has
    // no trailing space.
    const Row rows[] = {
        {nullptr, 30, "30 km/h", "30"},
        {"km/h", 30, "30 km/h", "30"},
        {"mph", 30, "19 mph", "19"},
        {"m/s", 30, "8 m/s", "8"},
        {"kn", 30, "16 kn", "16"},
        {"B", 30, "5 B", "5"},
        {"kmh", 30, "30 km/h", "30"}, // names no unit
        {"km/h", 0.5, "1 km/h", "1"},
        {"km/h", -0.4, "0 km/h", "0"},
        {"km/h", -0.5, "-1 km/h", "-1"},
        {"km/h", -1, "---", "---"},
        {"mph", -1, "---", "---"},
        {"B", -1, "---", "---"},
        {"B", 0.49, "0 B", "0"},
        {"B", 0.5, "1 B", "1"},
        {"B", 6.5, "2 B", "2"},
        {"B", 117.4, "11 B", "11"},
        {"B", 117.5, "12 B", "12"},
        {"m/s", notANumber, "---", "---"},
        {"B", infinity, "---", "---"},
    };
    for (const Row &row : rows)
        check(QStringLiteral("speedUnit"), row, &WidgetViewModel::formatSpeed);
}

TEST_F(WidgetViewModelTest, Distance)
{
    // 10 km is 6.2 miles, shown as 6. The value -0.5 / 0.621371 is chosen so that it lands on half
    // a mile below zero after conversion and must round to -1. "miles" is not a known unit name,
    // so the text falls back to kilometres.
    const Row rows[] = {
        {nullptr, 10, "10 km", "10 "},
        {"km", 10, "10 km", "10 "},
        {"mi", 10, "6 mi", "6 "},
        {"miles", 10, "10 km", "10 "},
        {"km", 0.5, "1 km", "1 "},
        {"km", -0.4, "0 km", "0 "},
        {"mi", -0.5 / 0.621371, "-1 mi", "-1 "},
        {"km", notANumber, "---", "---"},
    };
    for (const Row &row : rows)
        check(QStringLiteral("distanceUnit"), row, &WidgetViewModel::formatDistance);
}

TEST_F(WidgetViewModelTest, Precipitation)
{
    // 50.8 mm divided by 25.4 is 2 in. "inch" is not accepted as a name: if it were, 12.7 mm would
    // come out as half an inch and read "1 in" instead of "13 mm".
    const Row rows[] = {
        {nullptr, 12.7, "13 mm", "13 "},
        {"mm", 12.7, "13 mm", "13 "},
        {"in", 50.8, "2 in", "2 "},
        {"inch", 12.7, "13 mm", "13 "},
        {"mm", 0.5, "1 mm", "1 "},
        {"mm", -0.4, "0 mm", "0 "},
        {"mm", -0.5, "-1 mm", "-1 "},
        {"in", -infinity, "---", "---"},
    };
    for (const Row &row : rows)
        check(QStringLiteral("precipitationUnit"), row, &WidgetViewModel::formatPrecipitation);
}

TEST(WidgetFormat, TemperaturePercentAndBearing)
{
    struct TextRow
    {
        double value;
        const char *expected;
    };
    for (const TextRow &row : {TextRow{21.4, "21°"}, {0.5, "1°"}, {-0.4, "0°"}, {-0.5, "-1°"}, {notANumber, "---"},
                               {-infinity, "---"}}) {
        SCOPED_TRACE(row.value);
        // Temperature takes no unit from the preferences; the number is only rounded and given a
        // degree sign.
        EXPECT_EQ(WidgetViewModel::formatTemperature(row.value), QString::fromUtf8(row.expected));
    }
    // The product is rounded as it is: 0.285 × 100 is just below 28.5.
    for (const TextRow &row : {TextRow{0.285, "28%"}, {0.005, "1%"}, {-0.004, "0%"}, {-0.005, "-1%"}, {1, "100%"},
                               {0, "0%"}, {notANumber, "---"}}) {
        SCOPED_TRACE(row.value);
        // The input is a fraction, so 1 becomes 100%. A half after multiplying goes away from
        // zero: 0.005 gives 0.5 and so 1%.
        EXPECT_EQ(WidgetViewModel::formatPercent(row.value), QString::fromUtf8(row.expected));
    }
    struct BearingRow
    {
        double degrees;
        const char *withUnit;
        const char *withoutUnit;
    };
    // A bearing is rounded but not wrapped, so 359.6 reads 360 and not 0. Just below north, -0.4
    // reads 0 without a sign.
    for (const BearingRow &row : {BearingRow{270, "270°", "270"}, {359.6, "360°", "360"}, {0.4, "0°", "0"},
                                  {-0.4, "0°", "0"}, {notANumber, "---", "---"}}) {
        SCOPED_TRACE(row.degrees);
        EXPECT_EQ(WidgetViewModel::formatBearing(row.degrees, true), QString::fromUtf8(row.withUnit));
        EXPECT_EQ(WidgetViewModel::formatBearing(row.degrees, false), QString::fromUtf8(row.withoutUnit));
    }
}

TEST_F(WidgetViewModelTest, HourlyBearingIsNeverASpeed)
{
    // The bearing must ignore the speed unit. Treated as a speed in mph, 270 would turn into 168.
    for (const char *unit : {"mph", "B", "km/h"}) {
        SCOPED_TRACE(unit);
        prefs.set(QString::fromUtf8(unit), QStringLiteral("speedUnit"));
        const auto hours = model.hourly(true, 0, 0);
        // Both ends of a range are included, so 0 to 0 is one hour. The test stops here if it is
        // missing, before first() is called.
        ASSERT_EQ(hours.size(), 1);
        EXPECT_EQ(hours.first().windBearing, QStringLiteral("270°"));
        EXPECT_EQ(model.hourly(false, 0, 0).first().windBearing, QStringLiteral("270"));
    }
}

TEST(WidgetRanges, DaysClampToAndHoursMustLieInside)
{
    MemoryPreferences prefs;
    const WidgetViewModel model(&prefs, forecast(3, 5), AQI{}, Location{});
    struct RangeRow
    {
        int from;
        int to;
        QList<qint64> days;
        QList<qint64> hours;
    };
    // The model holds days 0 to 2 and hours 0 to 4. For days the upper end is cut to the last
    // index, so 2 to 3 gives day 2 alone. For hours an end past the list empties the result: 0 to
    // 4 gives five hours, 0 to 5 none. A negative start is not raised to 0, and a reversed range
    // is empty in both lists.
    const RangeRow rows[] = {
        {0, 14, {1000, 1001, 1002}, {}},
        {0, 2, {1000, 1001, 1002}, {2000, 2001, 2002}},
        {0, 4, {1000, 1001, 1002}, {2000, 2001, 2002, 2003, 2004}},
        {0, 5, {1000, 1001, 1002}, {}},
        {1, 1, {1001}, {2001}},
        {2, 3, {1002}, {2002, 2003}},
        {3, 3, {}, {2003}},
        {4, 4, {}, {2004}},
        {-1, 2, {}, {}},
        {2, 1, {}, {}},
        {0, -1, {}, {}},
        {5, 5, {}, {}},
    };
    for (const RangeRow &row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << ".." << row.to);
        QList<qint64> days;
        for (const auto &d : model.daily(true, row.from, row.to))
            days.append(d.time);
        QList<qint64> hours;
        for (const auto &h : model.hourly(true, row.from, row.to))
            hours.append(h.time);
        EXPECT_EQ(days, row.days);
        EXPECT_EQ(hours, row.hours);
    }
    // With nothing in the forecast, even index 0 has to give an empty list, for days here and
    // hours below.
    EXPECT_TRUE(WidgetViewModel(&prefs, Forecast{}, AQI{}, Location{}).daily(true, 0, 0).isEmpty());
    EXPECT_TRUE(WidgetViewModel(&prefs, Forecast{}, AQI{}, Location{}).hourly(true, 0, 0).isEmpty());
}

TEST(WidgetCurrently, MissingPrecipitationComesFromTheFirstDayOrIsZero)
{
    MemoryPreferences prefs;
    struct PrecipRow
    {
        const char *name;
        double probability;
        double amount;
        int days;
        double dayProbability;
        double dayAmount;
        const char *expectedProbability;
        const char *expectedAmount;
    };
    // The current value wins if it is zero or more. A negative value or NaN gives way to the first
    // day, so 0.3 and 2.4 become "30%" and "2 mm". If that day is absent or unusable too, the text
    // shows zero and not dashes.
    const PrecipRow rows[] = {
        {"own values", 0.5, 1.2, 1, 0.3, 2.4, "50%", "1 mm"},
        {"zero is a value", 0, 0, 1, 0.3, 2.4, "0%", "0 mm"},
        {"below zero", -1, -1, 1, 0.3, 2.4, "30%", "2 mm"},
        {"not a number", notANumber, notANumber, 1, 0.3, 2.4, "30%", "2 mm"},
        {"no day", -1, notANumber, 0, 0, 0, "0%", "0 mm"},
        {"day below zero too", -1, -1, 1, -1, -1, "0%", "0 mm"},
        {"day not a number", -1, -1, 1, notANumber, notANumber, "0%", "0 mm"},
    };
    for (const PrecipRow &row : rows) {
        SCOPED_TRACE(row.name);
        Forecast f = forecast(row.days, 0);
        // With no days the daily list is empty, and index 0 must not be touched.
        if (row.days) {
            f.daily[0].precipProbability = row.dayProbability;
            f.daily[0].precipitation = row.dayAmount;
        }
        f.currently.precipProbability = row.probability;
        f.currently.precipitation = row.amount;
        const CurrentlyVM vm = WidgetViewModel(&prefs, f, AQI{}, Location{}).currently(true);
        EXPECT_EQ(vm.precipProbability, QString::fromUtf8(row.expectedProbability));
        EXPECT_EQ(vm.precipitation, QString::fromUtf8(row.expectedAmount));
    }
}

TEST(WidgetCurrently, EveryTextInTheChosenUnits)
{
    MemoryPreferences prefs;
    prefs.set("inHg", QStringLiteral("pressureUnit"));
    prefs.set("mph", QStringLiteral("speedUnit"));
    prefs.set("mi", QStringLiteral("distanceUnit"));
    prefs.set("in", QStringLiteral("precipitationUnit"));
    Forecast f = forecast(1, 0);
    Currently &c = f.currently;
    c.time = 1735689600000;
    // Chosen to hit the rounding edges: -3.5 goes to -4, the humidity lands on the half and reads
    // 82%, -0.2 loses its sign and -7.49 stays at -7.
    c.feelsLike = -3.5;
    c.humidity = 0.815;
    c.pressure = 1013.25;
    // 16.1 km/h and the 16.1 km of visibility below both convert to about 10.004, so each reads 10
    // in its own unit.
    c.windSpeed = 16.1;
    c.cloudCover = 0.4;
    c.precipProbability = 0.1;
    c.precipitation = 25.4;
    c.temperature = -0.2;
    c.dewPoint = -7.49;
    c.visibility = 16.1;
    c.uvIndex = 3;
    c.summary = QStringLiteral("Light snow");
    c.icon = WeatherCondition::snow;

    const WidgetViewModel model(&prefs, f, AQI{}, Location{});
    // Compared as one record further down, so a field that is left unset here has to match the
    // model's result by its default.
    CurrentlyVM expected;
    expected.time = c.time;
    expected.feelsLike = QStringLiteral("-4°");
    expected.humidity = QStringLiteral("82%");
    expected.pressure = QStringLiteral("30 inHg");
    expected.windSpeed = QStringLiteral("10 mph");
    expected.cloudCover = QStringLiteral("40%");
    expected.precipProbability = QStringLiteral("10%");
    expected.precipitation = QStringLiteral("1 in");
    expected.temperature = QStringLiteral("0°");
    expected.dewPoint = QStringLiteral("-7°");
    expected.visibility = QStringLiteral("10 mi");
    expected.uvIndex = QStringLiteral("3");
    expected.summary = c.summary;
    expected.icon = WeatherCondition::snow;
    EXPECT_EQ(model.currently(true), expected);

    // Leaving out the units keeps the trailing space for pressure, visibility and precipitation
    // but not for wind speed. The temperature keeps its degree sign.
    const CurrentlyVM bare = model.currently(false);
    EXPECT_EQ(bare.pressure, QStringLiteral("30 "));
    EXPECT_EQ(bare.windSpeed, QStringLiteral("10"));
    EXPECT_EQ(bare.visibility, QStringLiteral("10 "));
    EXPECT_EQ(bare.precipitation, QStringLiteral("1 "));
    EXPECT_EQ(bare.temperature, QStringLiteral("0°"));
}

TEST(WidgetRecords, DaysAndHoursCompareAndHashOverAllFields)
{
    MemoryPreferences prefs;
    Forecast f = forecast(2, 2);
    // forecast() gives each entry its own time; copying the first over the second makes the two
    // records equal in every field.
    f.daily[1] = f.daily[0];
    f.hourly[1] = f.hourly[0];
    const WidgetViewModel model(&prefs, f, AQI{}, Location{});
    const auto days = model.daily(true, 0, 1);
    const auto hours = model.hourly(true, 0, 1);
    EXPECT_EQ(days[0], days[1]);
    // A set keeps one of two equal records only if their hashes agree as well, so this checks
    // equality and hash together.
    EXPECT_EQ(QSet<DailyVM>(days.begin(), days.end()).size(), 1);
    EXPECT_EQ(QSet<HourlyVM>(hours.begin(), hours.end()).size(), 1);
    DailyVM otherSunset = days[0];
    // A difference of one in a single field must be enough to make two days unequal.
    otherSunset.sunset += 1;
    EXPECT_NE(otherSunset, days[0]);
    HourlyVM otherBearing = hours[0];
    otherBearing.windBearing = QStringLiteral("90°");
    EXPECT_NE(otherBearing, hours[0]);
    // Equal hashes would be legal for unequal records in general; for this pair they must differ,
    // which shows that the bearing text enters the hash.
    EXPECT_NE(qHash(otherBearing), qHash(hours[0]));
}

#if CIRRANEL_HAVE_STANDIN
#include "StandinServer.h"
#include "data/WeatherLocalDataSource.h"
#include "data/WeatherRemoteDataSource.h"
#include "data/WeatherRepository.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "storage/WeatherDatabase.h"

#include <QCoroTask>
#include <QNetworkAccessManager>

// A forecast as the app stores it: fetched from the service through the repository into
// weatherDb.sqlite, then formatted in the units of the shared preference store.
TEST(WidgetServiceForecast, FormatsAStoredForecastWithoutAnyBrokenNumber)
{
    StandinServer server;
    // The server has to be listening before its base URL is passed to the remote source.
    ASSERT_TRUE(server.listen(0));
    // Declared ahead of the repository, whose remote source is given its address, so it is
    // destroyed after it.
    QNetworkAccessManager network;
    WeatherRepositoryImpl repository(
        std::make_unique<WeatherRemoteDataSource>(WeatherRemoteDataSource::forHost(&network, server.baseUrl().toString())),
        std::make_unique<WeatherLocalDataSource>(WeatherDatabase::create()));
    // waitFor() runs the event loop until the coroutine has finished, so the rest of the test can
    // be written as plain sequential code.
    const Expected<Forecast> forecast =
        QCoro::waitFor(repository.getWeatherData(52.52, 13.40, QStringLiteral("en"), QStringLiteral("vc"),
                                                 QStringLiteral("ca"), 1800000));
    ASSERT_TRUE(forecast);
    // Opens the database anew and looks up the same language, source, unit, age and position,
    // which shows that the fetch also stored its result.
    ASSERT_TRUE(WeatherDatabase::create()->cachedWeather(QStringLiteral("en"), QStringLiteral("vc"),
                                                         QStringLiteral("ca"), 1800000, 52.52, 13.40));

    SettingsPreferencesImpl *prefs = SettingsPreferencesImpl::shared();
    // One fetched forecast serves all three unit pairs; only the preferences and the model change
    // from round to round.
    for (const auto &[speed, pressure] : {std::pair{"B", "inHg"}, std::pair{"m/s", "psi"}, std::pair{"km/h", "hPa"}}) {
        SCOPED_TRACE(speed);
        prefs->set(speed, QStringLiteral("speedUnit"));
        prefs->set(pressure, QStringLiteral("pressureUnit"));
        const WidgetViewModel model(prefs, forecast.value(), AQI{}, Location{});
        const auto days = model.daily(true, 0, 14);
        // Days may be asked for beyond the end, but hours may not, so the last index is worked out
        // from the forecast.
        const auto hours = model.hourly(true, 0, int(forecast->hourly.size()) - 1);
        // 0 to 14 covers fifteen days at most, and fewer if the forecast is shorter.
        EXPECT_EQ(days.size(), std::min<qsizetype>(15, forecast->daily.size()));
        EXPECT_EQ(hours.size(), forecast->hourly.size());
        QStringList texts;
        const CurrentlyVM now = model.currently(true);
        // Number texts only: a summary is free text and could hold a comma of its own.
        texts << now.feelsLike << now.humidity << now.pressure << now.windSpeed << now.precipitation
              << now.visibility << now.temperature;
        for (const auto &d : days)
            texts << d.pressure << d.windSpeed << d.windGust << d.temperatureMax << d.precipProbability;
        for (const auto &h : hours)
            texts << h.pressure << h.windSpeed << h.windBearing << h.temperature << h.humidity;
        for (const QString &text : std::as_const(texts)) {
            // A comma would betray the locale, "nan" or "inf" a value that skipped the
            // missing-value rule, and a leading "-0" a small negative that kept its sign after
            // rounding.
            EXPECT_FALSE(text.contains(QLatin1Char(',')) || text.contains(QLatin1String("nan"))
                         || text.contains(QLatin1String("inf")) || text.startsWith(QLatin1String("-0")))
                << text.toStdString();
        }
        // Dashes for a missing reading would fail here, so the fetched forecast has to contain a
        // current pressure.
        EXPECT_TRUE(now.pressure.endsWith(QLatin1Char(' ') + QString::fromLatin1(pressure))) << now.pressure.toStdString();
        EXPECT_TRUE(hours.first().windBearing.endsWith(QStringLiteral("°")));
    }
}
#endif
