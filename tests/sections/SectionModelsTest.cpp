// The card models' texts under the user's units and formats, the alert progress, and the small
// identifier types of the home cards.
#include "AQIModel.h"
#include "DailyModel.h"
#include "DailySectionModel.h"
#include "HourlySectionModel.h"
#include "SectionFormat.h"
#include "SectionTestSupport.h"
#include "SevereAlertsModel.h"
#include "TodaySectionModel.h"
#include "WallClock.h"
#include "values/DateUtil.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>
#include <QSignalSpy>

#include <clocale>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// 2024-01-02 14:05 in Berlin (13:05 UTC), a Tuesday.
constexpr qint64 tuesdayAfternoonBerlin = 1704200700000;

// Builds a model whose two times are fixed and whose other values are defaults. The edit runs
// after the times are set, so a row can change whichever value it tests, and the Berlin zone keeps
// the expected texts independent of the device's zone.
TodaySectionModel todayWith(SettingsPreferencesImpl *store, auto &&edit)
{
    Currently currently;
    currently.time = tuesdayAfternoonBerlin;
    Daily today;
    today.time = tuesdayAfternoonBerlin;
    edit(currently, today);
    return TodaySectionModel(store, currently, today, u"Europe/Berlin"_s);
}

// The process locale a user may run under: numbers must keep "." whatever it is.
class UnderLocale
{
public:
    // The default locale is captured in the initialiser list, before the body replaces it.
    explicit UnderLocale(const char *name)
        : m_previous(QLocale())
    {
        // Qt's default locale and the C library's are separate settings, so both are changed: a
        // number formatted through either would show a German decimal comma.
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // setlocale() leaves the C locale as it was when the system lacks the named one; the Qt
        // default set above changes regardless.
        std::setlocale(LC_ALL, (std::string(name) + ".UTF-8").c_str());
    }
    // Runs on each way out of the scope, so later tests do not inherit the locale. The C side goes
    // to "C" rather than to a saved value.
    ~UnderLocale()
    {
        QLocale::setDefault(m_previous);
        std::setlocale(LC_ALL, "C");
    }

private:
    QLocale m_previous;
};

} // namespace

// Converting a double to an integer type that cannot hold it is undefined in C++, so the
// conversion answers with an optional that is empty for NaN, infinities and numbers out of range.
TEST(SectionFormat, checkedConversionsRefuseWhatCannotBeAnInteger)
{
    using SectionFormat::checkedInteger;
    // The fraction is cut towards zero: 42.9 gives 42, and -0.5 gives 0 rather than -1.
    EXPECT_EQ(checkedInteger(42.9), 42);
    EXPECT_EQ(checkedInteger(-0.5), 0);
    // The lowest qint64, -2^63, is exact as a double and is accepted. The next line's 2^63 is one
    // past the highest; as that highest value itself rounds to 2^63 as a double, a plain "not
    // greater than max" test would let it through.
    EXPECT_EQ(checkedInteger(-9223372036854775808.0), std::numeric_limits<qint64>::min());
    EXPECT_FALSE(checkedInteger(9223372036854775808.0));
    EXPECT_FALSE(checkedInteger(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(checkedInteger(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(checkedInteger(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(checkedInteger(1e300));

    // 0.29 × 100 is 28.999999999999996 in binary; its whole part is meant to be 29.
    EXPECT_EQ(SectionFormat::wholePart(0.29 * 100), 29);
    // The allowance for binary error must stay tiny: 57.9 is truly below 58 and keeps its whole
    // part, 57.
    EXPECT_EQ(SectionFormat::wholePart(0.579 * 100), 57);
    // Values that are not finite have no whole part and become the placeholder text.
    EXPECT_EQ(SectionFormat::wholePartText(std::nan("")), u"---"_s);
    EXPECT_EQ(SectionFormat::numberText(std::numeric_limits<double>::infinity()), u"---"_s);
}

// Runs one table of preferences, values and expected texts under three locales. A row sets its
// preferences in a store, edits the weather values through todayWith() and reads a single text.
TEST(TodaySectionModel, textsFollowUnitsAndFormats)
{
    struct Row
    {
        const char *what;
        // Pairs of preference name and value, in that order; an empty list tests the defaults.
        QList<std::pair<QString, QString>> preferences;
        std::function<void(Currently &, Daily &)> edit;
        // A pointer to a const getter lets one table cover different texts; the loop calls it with
        // (model.*row.text)().
        QString (TodaySectionModel::*text)() const;
        QString expected;
    };
    // For the date rows, which need only the time that todayWith() sets.
    const auto noEdit = [](Currently &, Daily &) {};
    // Numbers are rounded after conversion, and a result of minus zero loses its sign: -0.3 shows
    // as 0°. Wind of 10 km/h is 2.78 m/s, shown as 3, and 5.4 knots, shown as 5; 1013 mBar is 29.9
    // inHg, shown as 30; 10 km is 6.2 miles, shown as 6. An unknown unit such as atm or yd leaves
    // the number unconverted and is printed as it stands. A sunrise or sunset of 0 means there is
    // none.
    const QList<Row> rows = {
        {"max first", {}, [](Currently &, Daily &d) { d.temperatureMin = -0.3; d.temperatureMax = 4.6; },
         &TodaySectionModel::minMaxText, u"5° | 0°"_s},
        {"min first", {{u"minAndMaxTemperatureOrder"_s, u"minFirst"_s}},
         [](Currently &, Daily &d) { d.temperatureMin = -0.3; d.temperatureMax = 4.6; },
         &TodaySectionModel::minMaxText, u"0° | 5°"_s},
        {"humidity rounds half up", {}, [](Currently &c, Daily &) { c.humidity = 0.555; },
         &TodaySectionModel::humidityText, u"56%"_s},
        {"humidity small", {}, [](Currently &c, Daily &) { c.humidity = 0.005; },
         &TodaySectionModel::humidityText, u"1%"_s},
        {"humidity minus zero", {}, [](Currently &c, Daily &) { c.humidity = -0.004; },
         &TodaySectionModel::humidityText, u"0%"_s},
        {"cloud cover", {}, [](Currently &c, Daily &) { c.cloudCover = 0.29; },
         &TodaySectionModel::cloudCoverText, u"29%"_s},
        {"precipitation", {}, [](Currently &, Daily &d) { d.precipProbability = 0.579; },
         &TodaySectionModel::precipProbabilityText, u"58%"_s},
        {"wind default", {}, [](Currently &c, Daily &) { c.windSpeed = 10; },
         &TodaySectionModel::windText, u"10 km/h"_s},
        {"wind m/s", {{u"speedUnit"_s, u"m/s"_s}}, [](Currently &c, Daily &) { c.windSpeed = 10; },
         &TodaySectionModel::windText, u"3 m/s"_s},
        {"wind knots", {{u"speedUnit"_s, u"kn"_s}}, [](Currently &c, Daily &) { c.windSpeed = 10; },
         &TodaySectionModel::windText, u"5 kn"_s},
        {"wind Beaufort", {{u"speedUnit"_s, u"B"_s}}, [](Currently &c, Daily &) { c.windSpeed = 10; },
         &TodaySectionModel::windText, u"2 B"_s},
        {"pressure inHg", {{u"pressureUnit"_s, u"inHg"_s}}, [](Currently &c, Daily &) { c.pressure = 1013; },
         &TodaySectionModel::pressureText, u"30 inHg"_s},
        {"pressure mBar", {{u"pressureUnit"_s, u"mBar"_s}}, [](Currently &c, Daily &) { c.pressure = 1013; },
         &TodaySectionModel::pressureText, u"1013 mBar"_s},
        {"pressure unknown unit", {{u"pressureUnit"_s, u"atm"_s}}, [](Currently &c, Daily &) { c.pressure = 1013; },
         &TodaySectionModel::pressureText, u"1013 atm"_s},
        {"visibility miles", {{u"distanceUnit"_s, u"mi"_s}}, [](Currently &c, Daily &) { c.visibility = 10; },
         &TodaySectionModel::visibilityText, u"6 mi"_s},
        {"visibility unknown unit", {{u"distanceUnit"_s, u"yd"_s}}, [](Currently &c, Daily &) { c.visibility = 10; },
         &TodaySectionModel::visibilityText, u"10 yd"_s},
        {"feels like", {}, [](Currently &c, Daily &) { c.feelsLike = -0.4; },
         &TodaySectionModel::feelsLikeText, u"0°"_s},
        {"dew point", {}, [](Currently &c, Daily &) { c.dewPoint = 12.5; },
         &TodaySectionModel::dewPointText, u"13°"_s},
        {"date", {}, noEdit, &TodaySectionModel::dateText, u"Tue 02 Jan"_s},
        {"date pattern", {{u"dateFormat"_s, u"EEEE dd"_s}}, noEdit, &TodaySectionModel::dateText, u"Tuesday 02"_s},
        // 06:42 Berlin.
        {"sunrise 12h", {{u"hourFormat"_s, u"h:mm a"_s}},
         [](Currently &, Daily &d) { d.sunrise = 1704174120000; }, &TodaySectionModel::sunriseText, u"6:42 am"_s},
        {"sunset 24h", {}, [](Currently &, Daily &d) { d.sunset = 1704209400000; },
         &TodaySectionModel::sunsetText, u"16:30"_s},
        // Polar night: no sunrise or sunset in the answer.
        {"no sunrise", {}, [](Currently &, Daily &d) { d.sunrise = 0; }, &TodaySectionModel::sunriseText, u"---"_s},
        {"no sunset", {{u"hourFormat"_s, u"h:mm a"_s}}, [](Currently &, Daily &d) { d.sunset = 0; },
         &TodaySectionModel::sunsetText, u"---"_s},
    };
    // The expected texts are the same for each locale: German would otherwise bring a decimal
    // comma and German day names into them.
    for (const char *locale : {"en_US", "de_DE", "C"}) {
        UnderLocale under(locale);
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(row.what) + " under " + locale);
            // Rows without preferences expect the default units, so none may see a unit chosen by
            // an earlier row.
            TestPreferences store;
            // The table holds name then value, but set() takes the value first.
            for (const auto &[key, value] : row.preferences)
                store->set(value, key);
            const TodaySectionModel model = todayWith(store.get(), row.edit);
            // Compared as std::string so that a failure prints readable text.
            EXPECT_EQ((model.*row.text)().toStdString(), row.expected.toStdString());
        }
    }
}

// An unknown zone name and a missing one are treated alike: 13:05 UTC becomes 08:05 in New York.
TEST(TodaySectionModel, unknownZoneFormatsInTheDeviceZone)
{
    Currently currently;
    currently.time = tuesdayAfternoonBerlin;
    TestPreferences store;
    // A time pattern is stored as the date format on purpose: the date is 2 January in both zones,
    // so only the hour reveals which zone was used.
    store->set(u"HH:mm"_s, u"dateFormat"_s);
    // The test runs in New York (UTC-5 in January).
    EXPECT_EQ(TodaySectionModel(store.get(), currently, {}, u"Mars/Olympus"_s).dateText(), u"08:05"_s);
    EXPECT_EQ(TodaySectionModel(store.get(), currently, {}, std::nullopt).dateText(), u"08:05"_s);
    // Without a store the model falls back to the default date pattern, and the valid zone still
    // applies.
    EXPECT_EQ(TodaySectionModel(nullptr, currently, {}, u"Europe/Berlin"_s).dateText(), u"Tue 02 Jan"_s);
}

// Checks the texts of a single day, then the section that holds a list of days.
TEST(DailyModel, texts)
{
    TestPreferences store;
    // The counterpart of todayWith() for a day. The index is fixed at 2, which is not a default,
    // so the checks further down can tell a built day from a default one.
    const auto day = [&](auto &&edit) {
        Daily daily;
        daily.time = tuesdayAfternoonBerlin;
        edit(daily);
        return DailyModel(2, store.get(), daily, u"Europe/Berlin"_s);
    };
    // Exactly -1 marks a missing humidity. A number merely close to it is formatted like the rest,
    // as the -1.0000001 case shows with -100%.
    EXPECT_EQ(day([](Daily &d) { d.humidity = -1; }).humidityText(), u"---"_s);
    EXPECT_EQ(day([](Daily &d) { d.sunrise = 0; }).sunriseText(), u"---"_s);
    EXPECT_EQ(day([](Daily &d) { d.sunset = 0; }).sunsetText(), u"---"_s);
    EXPECT_EQ(day([](Daily &d) { d.sunset = 1704209400000; }).sunsetText(), u"16:30"_s);
    EXPECT_EQ(day([](Daily &d) { d.humidity = 0.555; }).humidityText(), u"56%"_s);
    EXPECT_EQ(day([](Daily &d) { d.humidity = -1.0000001; }).humidityText(), u"-100%"_s);
    // Cloud cover here takes the whole part, 78.9 to 78, while humidity rounds 55.5 to 56. The
    // next case, 0.29, still gives 29 although its product with 100 falls just short in binary.
    EXPECT_EQ(day([](Daily &d) { d.cloudCover = 0.789; }).cloudCoverText(), u"78%"_s);
    EXPECT_EQ(day([](Daily &d) { d.cloudCover = 0.29; }).cloudCoverText(), u"29%"_s);
    // The percent sign is appended even to the placeholder, unlike the missing humidity above.
    EXPECT_EQ(day([](Daily &d) { d.cloudCover = std::nan(""); }).cloudCoverText(), u"---%"_s);
    // One closing full stop is removed and no more, so "Fog.." below keeps its first.
    EXPECT_EQ(day([](Daily &d) { d.summary = u"Rain until noon."_s; }).summaryText(), u"Rain until noon"_s);
    EXPECT_EQ(day([](Daily &d) { d.summary = u"Clear"_s; }).summaryText(), u"Clear"_s);
    EXPECT_EQ(day([](Daily &d) { d.summary = u"Fog.."_s; }).summaryText(), u"Fog."_s);
    EXPECT_EQ(day([](Daily &) {}).summaryText(), QString());
    EXPECT_EQ(day([](Daily &d) { d.uvIndex = 7; }).uvIndexText(), u"7"_s);
    EXPECT_EQ(day([](Daily &) {}).dateText(), u"Tue 02 Jan"_s);
    EXPECT_EQ(day([](Daily &) {}).index(), 2);
    EXPECT_EQ(day([](Daily &) {}).time(), tuesdayAfternoonBerlin);

    // Both days carry index 2, so the position in the list, not the stored index, is what day()
    // looks up.
    const DailySectionModel section({day([](Daily &) {}), day([](Daily &d) { d.uvIndex = 3; })});
    EXPECT_EQ(section.id(), HomeSectionId::dailySection);
    EXPECT_EQ(section.count(), 2);
    EXPECT_EQ(section.day(1).uvIndexText(), u"3"_s);
    // The 0 proves that a default day came back, because the days put into the section would
    // answer 2.
    EXPECT_EQ(section.day(2).index(), 0); // outside: a default day, no fault
    EXPECT_EQ(section.day(-1).index(), 0);
}

// The severity is matched without regard to case; an unknown word or an empty text falls back to
// the advisory icon and title.
TEST(SevereAlertsModel, severityTable)
{
    const QList<std::tuple<QString, QString, QString>> rows = {
        {u"advisory"_s, u"alert1"_s, u"Advisory"_s}, {u"Watch"_s, u"alert2"_s, u"Watch"_s},
        {u"WARNING"_s, u"alert3"_s, u"Warning"_s},   {u"Extreme"_s, u"alert1"_s, u"Advisory"_s},
        {QString(), u"alert1"_s, u"Advisory"_s},
    };
    for (const auto &[severity, icon, title] : rows) {
        SCOPED_TRACE(severity.toStdString());
        Alert alert;
        alert.severity = severity;
        // Icon and title depend on the severity alone, so neither a store nor a zone is needed.
        const SevereAlertsModel model(alert, nullptr, std::nullopt);
        EXPECT_EQ(model.severityIconName(), icon);
        EXPECT_EQ(model.severityTitle(), title);
        EXPECT_EQ(model.id(), HomeSectionId::severAlerts);
    }
}

// Start and end are a date and a time joined by a comma, both in the alert's zone where that is
// known.
TEST(SevereAlertsModel, startAndEndTexts)
{
    TestPreferences store;
    Alert alert;
    alert.time = tuesdayAfternoonBerlin;
    // 86400000 ms is 24 hours, so the end shows the same clock time on the following day.
    alert.expires = tuesdayAfternoonBerlin + 86400000;
    EXPECT_EQ(SevereAlertsModel(alert, store.get(), u"Europe/Berlin"_s).startText(), u"Tue 02 Jan, 14:05"_s);
    EXPECT_EQ(SevereAlertsModel(alert, store.get(), u"Europe/Berlin"_s).endText(), u"Wed 03 Jan, 14:05"_s);
    // Unknown zone: the device's (New York).
    EXPECT_EQ(SevereAlertsModel(alert, store.get(), u"Nowhere/Else"_s).startText(), u"Tue 02 Jan, 08:05"_s);
    // Only the time half of the text follows this preference. The pattern's hh pads the hour, so
    // 14:05 becomes 02:05, and the day marker is expected as "Pm" here.
    store->set(u"hh:mm a"_s, u"hourFormat"_s);
    EXPECT_EQ(SevereAlertsModel(alert, store.get(), u"Europe/Berlin"_s).startText(), u"Tue 02 Jan, 02:05 Pm"_s);
}

// Progress is the elapsed share of the alert's period, held between 0 and 1: at 1500 in a period
// from 1000 to 2000 it is 500 / 1000 = 0.5.
TEST(SevereAlertsModel, progress)
{
    // Store and zone are left out because progress works on the raw times.
    const auto model = [](qint64 time, qint64 expires) {
        Alert alert;
        alert.time = time;
        alert.expires = expires;
        return SevereAlertsModel(alert, nullptr, std::nullopt);
    };
    struct Row
    {
        const char *what;
        qint64 time, expires, now;
        double expected;
    };
    // The start has to be tested before dividing. An empty period would divide by zero, so it
    // gives 0 up to and including its start and 1 after it. In the inverted period from 1000 to
    // 500, the bare formula would give 0.5 at 750, but the alert has not begun and the answer is
    // 0.
    const Row rows[] = {
        {"before", 1000, 2000, 500, 0},         {"at start", 1000, 2000, 1000, 0},
        {"half", 1000, 2000, 1500, 0.5},        {"at end", 1000, 2000, 2000, 1},
        {"after", 1000, 2000, 9000, 1},         {"empty period, at start", 1000, 1000, 1000, 0},
        {"empty period, begun", 1000, 1000, 1001, 1}, {"empty period, before", 1000, 1000, 999, 0},
        {"inverted, before", 1000, 500, 0, 0},  {"inverted, between", 1000, 500, 750, 0},
        {"inverted, after", 1000, 500, 2000, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_DOUBLE_EQ(model(row.time, row.expires).progress(row.now), row.expected);
    }

    // progressNow() takes its time from WallClock, so fixing the clock makes it exact: (1250 -
    // 1000) / 1000 = 0.25.
    WallClock::setNowProvider([] { return qint64(1250); });
    EXPECT_DOUBLE_EQ(model(1000, 2000).progressNow(), 0.25);
    // The provider is shared state; left in place, it would give later tests in this process the
    // time 1250.
    WallClock::setNowProvider({});
}

// Two models of one alert count as equal although each has its own uuid and they were given
// different zones.
TEST(SevereAlertsModel, equalityAndHashIgnoreIdentity)
{
    Alert alert;
    alert.title = u"Gale"_s;
    alert.time = 1;
    alert.expires = 2;
    const SevereAlertsModel a(alert, nullptr, u"Europe/Berlin"_s);
    const SevereAlertsModel b(alert, nullptr, std::nullopt);
    EXPECT_NE(a.uuid(), b.uuid());
    // A random uuid must state that version and the DCE variant in its bits, which sets it apart
    // from a null or hand-filled one.
    EXPECT_EQ(a.uuid().version(), QUuid::Random);
    EXPECT_EQ(a.uuid().variant(), QUuid::DCE);
    EXPECT_EQ(a, b);
    // Equal models must hash alike, or the set below could keep both.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(QSet<SevereAlertsModel>({a, b}).size(), 1);

    // Each edit changes one field on a fresh copy, so a field missing from the comparison fails
    // its own case. A field newly added to the comparison needs its own edit here.
    for (const auto &edit : std::initializer_list<std::function<void(Alert &)>>{
             [](Alert &x) { x.time = 9; }, [](Alert &x) { x.expires = 9; },
             [](Alert &x) { x.title = u"x"_s; }, [](Alert &x) { x.description = u"x"_s; },
             [](Alert &x) { x.uri = u"x"_s; }, [](Alert &x) { x.severity = u"x"_s; }}) {
        Alert other = alert;
        edit(other);
        EXPECT_FALSE(a == SevereAlertsModel(other, nullptr, std::nullopt));
    }
}

// The text depends on the amount and the unit alone, and must read the same under each locale.
TEST(HourlyModel, precipitationText)
{
    struct Row
    {
        double mm;
        const char *unit;
        QString expected;
    };
    // An amount too small to show gets a "<" with the smallest shown step: 1 mm is 0.039 in, below
    // 0.04, while 1.1 mm is 0.043 in and prints 0.04. Zero, and minus zero too, is "0.0" without
    // the sign. With cm the number is left unconverted, and 12.25, an exact tie in binary, goes to
    // the even digit, 12.2.
    const QList<Row> rows = {
        {0.5, "in", u"<0.04"_s}, {30, "in", u"1.18"_s},  {1, "in", u"<0.04"_s}, {1.1, "in", u"0.04"_s}, {0, "in", u"0.0"_s},
        {0.05, "mm", u"<0.1"_s}, {2.34, "mm", u"2.3"_s}, {2, "mm", u"2.0"_s},  {0, "mm", u"0.0"_s},
        {0.1, "mm", u"0.1"_s},   {-0.0, "mm", u"0.0"_s}, {12.25, "cm", u"12.2"_s},
    };
    for (const char *locale : {"en_US", "de_DE", "C"}) {
        UnderLocale under(locale);
        for (const Row &row : rows) {
            SCOPED_TRACE(std::to_string(row.mm) + " " + row.unit + " under " + locale);
            HourlyModel hour;
            hour.hourly.precipitation = row.mm;
            hour.precipitationUnit = QString::fromLatin1(row.unit);
            EXPECT_EQ(hour.precipitationText().toStdString(), row.expected.toStdString());
        }
    }
}

// Choosing a plot sets the animation flag and announces a change even when that plot is already
// chosen.
TEST(HourlySectionModel, selectionAlwaysAnimatesAndAnnounces)
{
    // Numbers outside the known plots give an empty optional, not a default plot.
    EXPECT_FALSE(HourlyPlots::fromRawValue(6));
    EXPECT_FALSE(HourlyPlots::fromRawValue(-1));
    EXPECT_EQ(HourlyPlots::fromRawValue(3), HourlyPlotsIds::precipAmount);
    EXPECT_EQ(HourlyPlots::fromRawValue(0), HourlyPlotsIds::temperature);

    HourlySectionModel model({HourlyModel{}, HourlyModel{}});
    EXPECT_EQ(model.id(), HomeSectionId::hourlySection);
    EXPECT_EQ(model.currentSelection(), HourlyPlotsIds::temperature);
    EXPECT_FALSE(model.shouldAnimateWeatherChart());
    EXPECT_EQ(model.hourCount(), 2);

    // The spies are attached after construction, so they count only what the calls below emit.
    QSignalSpy changed(&model, &HourlySectionModel::changed);
    QSignalSpy selection(&model, &HourlySectionModel::currentSelectionChanged);
    model.select(HourlyPlotsIds::wind);
    EXPECT_EQ(model.currentSelection(), HourlyPlotsIds::wind);
    EXPECT_TRUE(model.shouldAnimateWeatherChart());
    // Cleared by hand so that the second select() has to set the flag again itself.
    model.setShouldAnimateWeatherChart(false);
    model.select(HourlyPlotsIds::wind); // the chip already chosen
    EXPECT_TRUE(model.shouldAnimateWeatherChart());
    // Choosing wind twice must announce twice, but the selection itself moved just once, from
    // temperature to wind, so its own signal comes once.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(selection.count(), 1);
}

// Checks the level, colour and picture for indexes at the edges of the bands and outside them.
TEST(AQIModel, levelColourAndPicture)
{
    struct Row
    {
        double index;
        const char *level;
        const char *colour;
        const char *picture;
    };
    // Upper bounds belong to the lower band, and the bands leave no gap between whole numbers: 50
    // is still good, while 50.5 is already moderate.
    const Row rows[] = {
        {0, "aqi_good", "#FF00BC32", "aqi/bg_good"},
        {50, "aqi_good", "#FF00BC32", "aqi/bg_good"},
        {50.5, "aqi_moderate", "#FFF4BB30", "aqi/bg_moderate"},
        {100, "aqi_moderate", "#FFF4BB30", "aqi/bg_moderate"},
        {150, "aqi_unhealty1", "#FFF88544", "aqi/bg_unhealthy_sensitive"},
        {200, "aqi_unhealty2", "#FFF51F1F", "aqi/bg_unhealthy"},
        {300, "aqi_unhealty3", "#FF7418A2", "aqi/bg_very_unhealthy"},
        {301, "aqi_hazardous", "#FF820C2D", "aqi/bg_hazardous"},
        {500, "aqi_hazardous", "#FF820C2D", "aqi/bg_hazardous"},
        {600, "aqi_hazardous", "#FF820C2D", "aqi/bg_good"},
        {-5, "aqi_good", "#FF820C2D", "aqi/bg_good"},
        {std::nan(""), "aqi_hazardous", "#FF820C2D", "aqi/bg_good"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.index);
        AQI aqi;
        aqi.aqi = row.index;
        const AQIModel model(aqi);
        EXPECT_EQ(model.levelKey(), QString::fromLatin1(row.level));
        EXPECT_EQ(model.levelDescriptionKey(), QString::fromLatin1(row.level) + u"_descrition"_s);
        // name() writes lower-case hex digits with the alpha first, hence toUpper() to match the
        // table.
        EXPECT_EQ(model.indexColor().name(QColor::HexArgb).toUpper(), QString::fromLatin1(row.colour));
        EXPECT_EQ(model.backgroundImageName(), QString::fromLatin1(row.picture));
        EXPECT_EQ(model.id(), HomeSectionId::airQuality);
    }
}

// Fills the forecast step by step, from none at all to each list, and builds a new model after
// each step.
TEST(AQIModel, availablePollutantsAndChoice)
{
    const PollutantForecast day{10, u"2024-01-02"_s, 20, 5};
    AQI aqi;
    EXPECT_TRUE(AQIModel(aqi).availablePollutants().isEmpty());
    EXPECT_FALSE(AQIModel(aqi).availableChoice(PollutantType::pm25));

    // A forecast whose lists are empty must behave like no forecast.
    aqi.forecast = AQIForecast{};
    EXPECT_TRUE(AQIModel(aqi).availablePollutants().isEmpty());

    aqi.forecast->daily.o3 = {day};
    const AQIModel ozoneOnly(aqi);
    EXPECT_EQ(ozoneOnly.availablePollutants(), QList<PollutantType>{PollutantType::o3});
    // A wished pollutant without data is replaced by one that has some; with ozone alone, either
    // wish ends at ozone.
    EXPECT_EQ(ozoneOnly.availableChoice(PollutantType::pm25), PollutantType::o3);
    EXPECT_EQ(ozoneOnly.availableChoice(PollutantType::pm10), PollutantType::o3);

    aqi.forecast->daily.pm25 = {day};
    aqi.forecast->daily.pm10 = {day};
    // UV days are present but are no pollutant, so they must not appear in the list below.
    aqi.forecast->daily.uvi = {day};
    const AQIModel all(aqi);
    // The order is fixed and independent of filling: ozone was filled first yet comes last.
    EXPECT_EQ(all.availablePollutants(),
              (QList<PollutantType>{PollutantType::pm25, PollutantType::pm10, PollutantType::o3}));
    EXPECT_EQ(all.availableChoice(PollutantType::pm10), PollutantType::pm10);
    EXPECT_EQ(all.availablePollutantNumbers(), (QList<int>{0, 1, 2}));

    // Raw values are matched exactly, including case and the dot in PM2.5, so the lower-case
    // "pm10" below is refused.
    EXPECT_EQ(Pollutants::fromRawValue(u"PM2.5"_s), PollutantType::pm25);
    EXPECT_EQ(Pollutants::fromRawValue(u"O3"_s), PollutantType::o3);
    EXPECT_FALSE(Pollutants::fromRawValue(u"pm10"_s));
    EXPECT_FALSE(Pollutants::fromRawValue(u"UVI"_s));
    EXPECT_EQ(Pollutants::accentColor(PollutantType::pm10).name(QColor::HexArgb).toUpper(), u"#FFF88544"_s);
}
