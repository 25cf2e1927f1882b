// The home cards drawn offscreen: what a user sees and what a tap does, and a picture of every
// card in the card and classic styles, light and dark, collapsed and expanded (kept in the build
// tree under sections-screens/ for a look).
#include "AQIModel.h"
#include "DailySectionModel.h"
#include "HourlyChartContainer.h"
#include "HourlySectionModel.h"
#include "RecordingUrlOpener.h"
#include "SectionTestSupport.h"
#include "SevereAlertsModel.h"
#include "TodaySectionModel.h"
#include "WallClock.h"
#include "components/SheetSections.h"
#include "platform/SizeClass.h"
#include "settings/SupportMail.h"
#include "theme/Fonts.h"
#include "theme/Theme.h"
#include "theme/Translations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

// Builds the section models from fixed data, loads them into a test QML page in a window of its
// own, clicks on items and checks the properties the page exposes. The fixture SectionViews
// creates the settings, theme and Sample for each test; load turns a QML file into the current
// window and item tree, and the find helpers look items up in that tree by object name. Loading
// again replaces the window and the tree, so item pointers from an earlier load must not be used
// afterwards. Many effects are animated, so a test calls settle before it measures a layout or
// taps something that has moved. The macros link the static QML plugins into the program so that
// the engine can resolve their types.
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SectionsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)

using namespace Qt::StringLiterals;

namespace {

// Tuesday 2 January 2024, 14:00 UTC.
constexpr qint64 now = 1704204000000;
// Kept as qint64 so that offsets such as now + 47 * hourMs are computed in 64 bits; milliseconds
// since 1970 do not fit in an int.
constexpr qint64 hourMs = 3600000;

// One consistent set of weather, air-quality and alert data around the fixed time. The tests rely
// on its details, such as which day has the long summary and which pollutants have values, so a
// change to a number here can alter expectations further down.
struct Sample
{
    // The models keep the raw store pointer, so the store has to outlive the sample. The fixture
    // ensures that by declaring its store before it.
    explicit Sample(SettingsPreferencesImpl *store)
    {
        Currently currently;
        currently.time = now;
        currently.temperature = 7.4;
        currently.feelsLike = 4.6;
        currently.humidity = 0.81;
        currently.cloudCover = 0.29;
        currently.pressure = 1013;
        currently.windSpeed = 18;
        currently.dewPoint = 3.2;
        currently.visibility = 12;
        currently.uvIndex = 2;
        currently.icon = WeatherCondition::partly_cloudy_day;
        QList<DailyModel> days;
        // Seven days with minima from 1.2 to 7.2 and maxima from 8.6 to 14.6, so that neighbouring
        // rows differ in their values.
        for (int i = 0; i < 7; ++i) {
            Daily day;
            day.time = now + i * 24 * hourMs;
            day.temperatureMin = 1.2 + i;
            day.temperatureMax = 8.6 + i;
            day.precipProbability = 0.1 * i;
            // Day 3 carries -1, the value that stands for an unknown humidity and is shown as
            // "---"; the other days have 0.7.
            day.humidity = i == 3 ? -1 : 0.7;
            day.cloudCover = 0.789;
            day.windSpeed = 12 + i;
            day.uvIndex = qint8(i % 4);
            // Sunrise and sunset are the same two instants for each day: 08:00 and 16:00 UTC on 2
            // January. They do not move on with day.time.
            day.sunrise = now - 6 * hourMs;
            day.sunset = now + 2 * hourMs;
            // Only day 2 has a text long enough to wrap, which is why the tests that expand a day
            // choose index 2.
            day.summary = i == 2 ? u"Light rain in the afternoon, clearing towards the evening with a fresh westerly breeze."_s
                                 : u"Partly cloudy."_s;
            day.icon = WeatherConditions::allCases[size_t(i % 9)];
            // The first day is also the one given to the today card, so both cards describe the
            // same day.
            if (i == 0)
                today = day;
            days.append(DailyModel(i, store, day, u"Europe/Berlin"_s));
        }
        todayModel = TodaySectionModel(store, currently, today, u"Europe/Berlin"_s);
        daily = DailySectionModel(days);
        QList<HourlyModel> hours;
        // Two full days of hours. The sine and cosine terms have different periods, so the series
        // do not rise and fall together: temperature stays within 1 to 11 and wind speed within 2
        // to 18.
        for (int i = 0; i < 48; ++i) {
            HourlyModel hour;
            hour.settingsPreferences = store;
            hour.hourly.time = now + i * hourMs;
            hour.hourly.temperature = 6 + 5 * std::sin(i / 4.0);
            hour.hourly.windSpeed = 10 + 8 * std::cos(i / 5.0);
            // Passes a full turn: hour 24 has 360 and hour 47 has 705, so the bearing also covers
            // values beyond one circle.
            hour.hourly.windBearing = i * 15;
            // The sine is negative from hour 19 to hour 37, and the clamp turns that stretch into
            // a dry spell of exactly zero. The precipitation amount below uses the same curve, so
            // both are zero in the same hours.
            hour.hourly.precipProbability = std::max(0.0, std::sin(i / 6.0));
            hour.hourly.precipitation = std::max(0.0, 3 * std::sin(i / 6.0));
            hour.hourly.humidity = 0.6 + 0.3 * std::sin(i / 7.0);
            // The cast drops the fraction: at i = 12 the formula gives 6 * sin(1.5) = 5.98, which
            // is stored as 5. The index counts hours from 14:00 UTC, so the peak does not fall at
            // midday.
            hour.hourly.uvIndex = qint8(std::max(0.0, 6 * std::sin((i % 24 - 6) / 4.0)));
            // Steps through the first nine conditions in turn, so allCases must hold at least nine
            // entries.
            hour.hourly.icon = WeatherConditions::allCases[size_t(i % 9)];
            hour.timezone = u"Europe/Berlin"_s;
            hours.append(hour);
        }
        // Held by pointer because the page receives the model's address and works on this very
        // object. A selection made by a tap can therefore be read back from sample->hourly.
        hourly = std::make_unique<HourlySectionModel>(hours);
        AQI air;
        air.aqi = 42;
        // The forecast is optional and has to be given a value before its lists are filled through
        // the arrow operator below.
        air.forecast = AQIForecast{};
        // Eight days, from yesterday (1 January) to 8 January. The card should leave out the first
        // one and show at most five of the rest. Only two pollutants get values, so only their
        // chips may appear.
        for (int i = -1; i < 7; ++i) {
            const QString day = QDate(2024, 1, 2).addDays(i).toString(u"yyyy-MM-dd"_s);
            air.forecast->daily.pm25.append({20.0 + 30 * i, day, 40.0 + 30 * i, 5.0 + 10 * i});
            air.forecast->daily.o3.append({60.0 + 25 * i, day, 90.0 + 25 * i, 30.0 + 20 * i});
        }
        aqi = AQIModel(air);
        // Two alerts in different phases: the warning is exactly half over (six hours gone, six to
        // go), while the watch starts in an hour. The gallery shows the first of them, the sheet
        // both.
        for (const auto &[severity, title, start, end] :
             {std::tuple{u"warning"_s, u"Severe gale warning for the coast"_s, now - 6 * hourMs, now + 6 * hourMs},
              std::tuple{u"watch"_s, u"Flood watch"_s, now + hourMs, now + 30 * hourMs}}) {
            Alert a;
            a.severity = severity;
            a.title = title;
            // The markup is part of the text on purpose: the sheet test checks that the
            // description is shown as plain text, so the tag must come out as letters and not as
            // an image.
            a.description = u"Gusts of up to 100 km/h are expected along the coast. Secure loose objects and "
                            u"stay away from the shore; <img src=\"http://example.invalid/x.png\"> is text."_s;
            a.time = start;
            a.expires = end;
            alerts.append(QVariant::fromValue(SevereAlertsModel(a, store, u"Europe/Berlin"_s)));
        }
    }

    Daily today;
    TodaySectionModel todayModel;
    DailySectionModel daily;
    std::unique_ptr<HourlySectionModel> hourly;
    AQIModel aqi;
    QVariantList alerts;
};

// Owns what a test needs from the preferences to the window. Each test gets a fresh instance, so
// neither settings nor selections carry over from one test to the next.
class SectionViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fonts, translations and the clock are set before any page is loaded, since text widths,
        // labels and "today" all depend on them.
        Fonts::registerBundledFonts();
        // The static makes the installation happen once per process, although SetUp runs for each
        // test.
        static const bool translated = Translations::install(QCoreApplication::instance());
        Q_UNUSED(translated);
        WallClock::setNowProvider([] { return now; });
        // The software renderer needs no graphics hardware, and its frames can be read back with
        // grabWindow. Qt wants this choice made before the first window exists.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        theme = std::make_unique<Theme>(u"Themes/Light"_s, store.get());
        theme->setColorMode(ThemeChoices::ThemeColorMode::light);
        engine.addImportPath(u"qrc:/qt/qml"_s);
        sample = std::make_unique<Sample>(store.get());
    }
    // The clock provider is global, so it is taken out again; otherwise the fixed time would stay
    // in force for tests that run later in the same process.
    void TearDown() override { WallClock::setNowProvider({}); }

    // Creates the page with its properties already set, puts it into a new window and waits until
    // it has come to rest. Returns null after recording the QML errors if the page cannot be
    // created. The map is taken by value because the theme is added to it.
    QQuickItem *load(const QString &file, QVariantMap properties)
    {
        properties.insert(u"theme"_s, QVariant::fromValue(theme.get()));
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/") + file));
        for (const QQmlError &error : component.errors())
            ADD_FAILURE() << error.toString().toStdString();
        if (!component.isReady())
            return nullptr;
        QObject *object = component.createWithInitialProperties(properties);
        // Asked a second time because creating the object can raise errors that compiling it did
        // not, for example a property that cannot be set.
        for (const QQmlError &error : component.errors())
            ADD_FAILURE() << error.toString().toStdString();
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item)
            return nullptr;
        window = std::make_unique<QQuickWindow>();
        // This sets only the visual parent. The item has no QObject parent, so it is still ours to
        // delete, which is what owned does.
        item->setParentItem(window->contentItem());
        // A page can report a height of 0 before its first layout; the lower bound of 1 keeps the
        // window from being empty.
        window->resize(int(item->width()), int(std::max(1.0, item->height())));
        window->show();
        owned.reset(item);
        settle();
        return item;
    }

    // Loads the page holding all the cards. Entries in extra are inserted last and replace a
    // default of the same name, so {aqi, other model} swaps the air quality while the rest stays
    // as in the sample.
    QQuickItem *galleryItem(QVariantMap extra = {})
    {
        QVariantMap properties{{u"today"_s, QVariant::fromValue(sample->todayModel)},
                               {u"daily"_s, QVariant::fromValue(sample->daily)},
                               {u"hourly"_s, QVariant::fromValue(sample->hourly.get())},
                               {u"aqi"_s, QVariant::fromValue(sample->aqi)},
                               {u"alert"_s, sample->alerts.first()}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            properties.insert(it.key(), it.value());
        return load(u"Gallery.qml"_s, properties);
    }

    // The window has to follow the item's height, since a click or a grab reaches only what lies
    // inside the window. Layout may take several turns of the event loop, hence the repeated
    // resizing at the start; the last resize picks up the height reached after the animations.
    void settle()
    {
        // Let springs and fades end: the views' animations run on the window's own clock.
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(0);
            if (window)
                window->resize(int(owned->width()), int(std::max(1.0, owned->height())));
        }
        QTest::qWait(900);
        if (window)
            window->resize(int(owned->width()), int(std::max(1.0, owned->height())));
        QTest::qWait(0);
    }

    // Repeater delegates are visual children only, so walk the item tree.
    static QQuickItem *findIn(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        // Depth first, so the earliest match in tree order wins when a name occurs more than once.
        // To reach a later one, start the search from an item that contains just that one.
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findIn(child, name))
                return found;
        }
        return nullptr;
    }

    // Gives null if nothing has the name or if the item is not a T, so one check in the test
    // covers both cases.
    template<typename T = QQuickItem>
    T *find(const char *name) const
    {
        return qobject_cast<T *>(findIn(owned.get(), QString::fromLatin1(name)));
    }
    static QQuickItem *inside(QQuickItem *item, const char *name) { return findIn(item, QString::fromLatin1(name)); }

    // Clicks at a point in the item's own coordinates, or at its centre if none is given. Only a
    // negative x selects the centre. The point is mapped to the scene at the time of the call, so
    // an item still moving should be left to settle first.
    void tapOn(const QQuickItem *item, QPointF at = {-1, -1})
    {
        ASSERT_TRUE(item);
        if (at.x() < 0)
            at = QPointF(item->width() / 2, item->height() / 2);
        const QPoint scene = item->mapToScene(at).toPoint();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, scene);
        QTest::qWait(0);
    }

    void saveScreen(const QString &name)
    {
        const QString dir = QStringLiteral(CIRRANEL_TEST_OUTPUT_DIR "/sections-screens");
        QDir().mkpath(dir);
        const QImage picture = window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(dir + u'/' + name + u".png"_s));
    }

    // The order matters at the end: members are destroyed from the last to the first, so the item
    // goes before its window, and the models, engine and theme it uses go after it. The store is
    // the last to go.
    TestPreferences store;
    std::unique_ptr<Theme> theme;
    QQmlEngine engine;
    std::unique_ptr<Sample> sample;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> owned;
};

} // namespace

TEST_F(SectionViews, dailyTapsMoveTheOneExpandedDay)
{
    QQuickItem *root = galleryItem();
    ASSERT_TRUE(root);
    // -1 stands for no expanded day.
    EXPECT_EQ(root->property("dailyIndexExpanded").toInt(), -1);
    QQuickItem *day2 = find("dailyRow2");
    // Taps near the top of the row and not at its middle, so the point is on the row's heading
    // whether the row is folded or open.
    tapOn(day2, {day2->width() / 2, 20});
    EXPECT_EQ(root->property("dailyIndexExpanded").toInt(), 2);
    settle();
    tapOn(find("dailyRow2"), {4, 4}); // on the padding
    EXPECT_EQ(root->property("dailyIndexExpanded").toInt(), -1);
    // Sent without settling first, so the row is tapped again while it is still folding up.
    tapOn(find("dailyRow2"), {day2->width() / 2, 20});
    settle();
    QQuickItem *day4 = find("dailyRow4");
    // Day 2 is open at this moment and has pushed day 4 down. One tap has to close the one and
    // open the other, taking the index from 2 straight to 4.
    tapOn(day4, {day4->width() - 40, 20}); // the gap between date and indicator
    EXPECT_EQ(root->property("dailyIndexExpanded").toInt(), 4);
}

TEST_F(SectionViews, anExpandedDayKeepsItsSummaryAndTilesApart)
{
    galleryItem({{u"dailyIndexExpanded"_s, 2}});
    settle();
    QQuickItem *day = find("dailyRow2");
    ASSERT_TRUE(day);
    QList<QRectF> blocks;
    QList<QQuickItem *> stack{day};
    while (!stack.isEmpty()) {
        QQuickItem *item = stack.takeFirst();
        // Invisible blocks are skipped, and positions are converted to the day's coordinates so
        // that items nested at different depths can be compared.
        if ((item->objectName() == u"dailyTile"_s || item->objectName() == u"dailySummary"_s) && item->isVisible())
            blocks.append(item->mapRectToItem(day, QRectF(0, 0, item->width(), item->height())));
        stack.append(item->childItems());
    }
    ASSERT_EQ(blocks.size(), 7); // the summary and six tiles
    // Ordered by row and then from left to right, which puts the summary first and the two tiles
    // of a row next to each other.
    std::sort(blocks.begin(), blocks.end(), [](const QRectF &a, const QRectF &b) {
        return a.top() < b.top() || (a.top() == b.top() && a.left() < b.left());
    });
    // Each block starts below the one above it (rows of two tiles share a top): the tiles right
    // under the summary's own bottom padding, each later row after a gap.
    for (qsizetype i = 1; i < blocks.size(); ++i) {
        // The right-hand tile of a row is not compared with its neighbour. With the summary at 0
        // and three rows of two, the checks below run for blocks 1, 3 and 5.
        if (blocks[i].top() == blocks[i - 1].top())
            continue;
        EXPECT_GE(blocks[i].top(), blocks[i - 1].bottom() + (i == 1 ? 0 : 9)) << "block " << i;
    }
    // The last row stays inside the day's outline, above its padding.
    EXPECT_LE(blocks.last().bottom(), day->height() - 11);
}

TEST_F(SectionViews, todayCompactExpandsOnTapRegularShowsAll)
{
    const auto visibleRows = [&] {
        int count = 0;
        // All six rows exist at any time and are merely hidden, so the lookup finds each of them
        // even when the card is folded.
        for (int i = 0; i < 6; ++i)
            count += find(("todayRow" + std::to_string(i)).c_str())->isVisible();
        return count;
    };
    QQuickItem *root = galleryItem();
    EXPECT_EQ(visibleRows(), 2);
    EXPECT_TRUE(inside(find("todayCard"), "expansionIndicator"));
    const qreal collapsed = find("todayCard")->height();
    tapOn(find("todayCard"), {40, 40});
    EXPECT_EQ(root->property("todayToggles").toInt(), 1);
    settle();
    EXPECT_EQ(visibleRows(), 6);
    const qreal expanded = find("todayCard")->height();
    // Four more rows, each with its 15-point gap.
    EXPECT_NEAR(expanded - collapsed, 4 * (find("todayRow0")->height() + 15), 1.0);

    // Collapsing gives the room back at once, while the rows still fade out.
    root->setProperty("todayExpanded", false);
    // The limit of 300 ms is far below the 900 ms that settle allows, so a height that shrank
    // slowly along with the fade would miss it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(find("todayCard")->height() - collapsed) < 1; }, 300));
    EXPECT_TRUE(find("todayRow5")->isVisible());
    settle();
    EXPECT_EQ(visibleRows(), 2);

    // The card is explicitly not expanded, so the six rows seen next are due to the size class
    // alone.
    root->setProperty("todayExpanded", false);
    root->setProperty("sizeClass", int(SizeClass::Regular));
    settle();
    EXPECT_EQ(visibleRows(), 6);
    EXPECT_FALSE(inside(find("todayCard"), "expansionIndicator"));
    tapOn(find("todayCard"), {40, 40});
    // Still 1 from the compact tap at the start: in the regular class a tap has nothing to unfold
    // and must not be reported.
    EXPECT_EQ(root->property("todayToggles").toInt(), 1);
}

TEST_F(SectionViews, chipsChooseTheChartAndReplayIt)
{
    galleryItem();
    HourlySectionModel &hourly = *sample->hourly;
    auto *container = find<HourlyChartContainer>("hourlyChartContainer");
    ASSERT_TRUE(container);
    // 48 hours have 47 steps of 80 between them, plus 60 for the two side paddings: 3820.
    EXPECT_DOUBLE_EQ(container->width(), 80 * 47 + 60);
    const auto labelShown = [&](int id) {
        return inside(find(("chip" + std::to_string(id)).c_str()), "chipLabel")->isVisible();
    };
    // Only the selected chip shows its label; the others are reduced to their icon.
    EXPECT_TRUE(labelShown(0));
    EXPECT_FALSE(labelShown(1));
    tapOn(find("chip1"));
    EXPECT_EQ(hourly.currentSelection(), HourlyPlotsIds::wind);
    EXPECT_TRUE(hourly.shouldAnimateWeatherChart());
    EXPECT_TRUE(container->chart()->isAnimating());
    // The flag drops when the animation has run its course. The chart type is checked after that,
    // once the swap to the new series is complete.
    QTRY_VERIFY_WITH_TIMEOUT(!hourly.shouldAnimateWeatherChart(), 3000);
    EXPECT_EQ(container->chart()->chartType, HourlyChart::ChartType::markerLine);
    EXPECT_TRUE(labelShown(1));
    EXPECT_FALSE(labelShown(0));
    // Created after the first switch, so it counts only the second tap. Tapping the chip already
    // selected must still signal one change and start the animation again.
    QSignalSpy changed(&hourly, &HourlySectionModel::changed);
    tapOn(find("chip1"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(container->chart()->isAnimating());
}

TEST_F(SectionViews, anIconSetChangeRedrawsTheChart)
{
    galleryItem();
    auto *container = find<HourlyChartContainer>("hourlyChartContainer");
    ASSERT_TRUE(container);
    // The cache key identifies the image's contents, so a different key shows that the icon was
    // produced anew without comparing pixels.
    const qint64 before = container->chart()->data.at(1)->icon.cacheKey();
    const QList<WeatherIconPalette> palettes = theme->iconPalettes();
    ASSERT_GT(palettes.size(), 1);
    theme->setIconsPalette(palettes.at(3));
    // No events are processed after the palette change, so the chart has to take it up within the
    // call itself.
    EXPECT_NE(container->chart()->data.at(1)->icon.cacheKey(), before);
}

TEST_F(SectionViews, alertLinkOpensTheSheetCardTapToggles)
{
    QQuickItem *root = galleryItem({{u"expanded"_s, true}});
    auto *sheet = root->property("sheetBinding").value<SheetBinding *>();
    ASSERT_TRUE(sheet);
    QQuickItem *link = find("alertDetailsLink");
    ASSERT_TRUE(link && link->isVisible());
    tapOn(link);
    EXPECT_EQ(sheet->value(), SheetSections::Alerts);
    // The link lies inside the card, so its tap must not reach the card as well and fold it.
    EXPECT_EQ(root->property("alertToggles").toInt(), 0);
    tapOn(find("alertCard"), {4, 4}); // on the card's padding
    EXPECT_EQ(root->property("alertToggles").toInt(), 1);
    settle();
    // Folded, the link is gone from the tree altogether, while the time bar stays in it and is
    // only hidden.
    EXPECT_FALSE(find("alertDetailsLink"));
    EXPECT_FALSE(find("alertTimeBar")->isVisible());
}

TEST_F(SectionViews, aqiTapsOnlyWithPollutants)
{
    QQuickItem *root = galleryItem();
    tapOn(find("aqiCard"), {40, 40});
    EXPECT_EQ(root->property("aqiToggles").toInt(), 1);
    settle();
    EXPECT_TRUE(find("pollutantChip0"));
    EXPECT_TRUE(find("pollutantChip2"));
    EXPECT_FALSE(find("pollutantChip1"));
    // Without a choice by the user the first pollutant that has values is shown.
    EXPECT_EQ(find("pollutantChart")->property("pollutant").toInt(), int(PollutantType::pm25));
    tapOn(find("pollutantChip2"));
    EXPECT_EQ(find("pollutantChart")->property("pollutant").toInt(), int(PollutantType::o3));
    EXPECT_EQ(root->property("aqiToggles").toInt(), 1); // the chip's tap does not fold the card
    // Today and the four days after it; yesterday is left out.
    EXPECT_TRUE(find("pollutantColumn4"));
    EXPECT_FALSE(find("pollutantColumn5"));

    AQI ozoneOnly = sample->aqi.aqi();
    ozoneOnly.forecast->daily.pm25.clear();
    // This load destroys the first page; root is not to be used from here on. The card starts
    // expanded, so its chips can be checked without a tap.
    QQuickItem *second = galleryItem({{u"aqi"_s, QVariant::fromValue(AQIModel(ozoneOnly))}, {u"expanded"_s, true}});
    ASSERT_TRUE(second);
    EXPECT_TRUE(find("pollutantChip2"));
    EXPECT_FALSE(find("pollutantChip0"));

    AQI none = ozoneOnly;
    // With no forecast there are no pollutants to unfold, so the tap is not reported and no chart
    // appears even though expanded is true.
    none.forecast.reset();
    QQuickItem *third = galleryItem({{u"aqi"_s, QVariant::fromValue(AQIModel(none))}, {u"expanded"_s, true}});
    tapOn(find("aqiCard"), {40, 40});
    EXPECT_EQ(third->property("aqiToggles").toInt(), 0);
    EXPECT_FALSE(find("pollutantChart"));
}

TEST_F(SectionViews, sheetElementsOpenOnTheirOwnAndContactOpensTheMail)
{
    // Takes the place of the system's handler for the length of the test, so the contact button's
    // address is recorded and no mail program starts.
    RecordingUrlOpener opener;
    QQuickItem *root = load(u"Sheets.qml"_s, {{u"alerts"_s, sample->alerts}});
    ASSERT_TRUE(root);
    QQuickItem *first = find("alertElement0");
    QQuickItem *second = find("alertElement1");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(inside(first, "alertTimeBar")->isVisible());
    tapOn(first, {60, 20});
    settle();
    EXPECT_TRUE(first->property("isExpanded").toBool());
    EXPECT_FALSE(second->property("isExpanded").toBool());
    auto *description = inside(first, "alertDescription");
    ASSERT_TRUE(description);
    EXPECT_EQ(description->property("textFormat").toInt(), int(Qt::PlainText));

    tapOn(find("retryButton"));
    tapOn(find("retryButton"));
    EXPECT_EQ(root->property("retries").toInt(), 2);
    tapOn(find("contactButton"));
    // A build without a support address must open nothing; with one, exactly one request is
    // expected.
    ASSERT_EQ(opener.opened.size(), supportMailAddress().isEmpty() ? 0 : 1);
    if (!opener.opened.isEmpty())
        EXPECT_EQ(opener.opened.first().toString(QUrl::FullyEncoded),
                  u"mailto:"_s + supportMailAddress() + u"?subject=Cirranel%20iOS%20Support"_s);
    saveScreen(u"alerts-sheet-and-error"_s);
}

TEST_F(SectionViews, theErrorCardShowsItsPictureInEveryAppearance)
{
    for (const auto mode : {ThemeChoices::ThemeColorMode::light, ThemeChoices::ThemeColorMode::dark}) {
        SCOPED_TRACE(int(mode));
        theme->setColorMode(mode);
        ASSERT_TRUE(load(u"Sheets.qml"_s, {{u"alerts"_s, sample->alerts}}));
        QQuickItem *player = find("errorPlayer");
        ASSERT_TRUE(player);
        EXPECT_NEAR(player->width() / player->height(), 4.0 / 3.0, 0.01);
        // The picture (the clip's first frame, or the still before it) fills the top of the card:
        // in its middle band, away from the buttons, most pixels differ from the background and
        // the band is not one flat colour.
        const QImage picture = window->grabWindow();
        // The band runs from 30 to 90 percent of the player's height, in scene coordinates so that
        // it can be used on the grabbed picture.
        const QRectF area = player->mapRectToScene(QRectF(0, player->height() * 0.3, player->width(), player->height() * 0.6));
        const QColor background = theme->colors().background;
        int differing = 0;
        int total = 0;
        int lightest = 0;
        int darkest = 255;
        // Looks at every fourth pixel in both directions, which is one in sixteen: enough for a
        // proportion and much quicker than reading them all.
        for (int y = int(area.top()); y < int(area.bottom()); y += 4) {
            for (int x = int(area.left()); x < int(area.right()); x += 4) {
                const QColor c = picture.pixelColor(x, y);
                ++total;
                // The comparison yields 0 or 1, so this counts pixels whose three channels
                // together are more than 30 away from the background. A slight rounding difference
                // in the colour is not counted.
                differing += std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                                 + std::abs(c.blue() - background.blue()) > 30;
                lightest = std::max(lightest, c.lightness());
                darkest = std::min(darkest, c.lightness());
            }
        }
        ASSERT_GT(total, 0);
        EXPECT_GT(differing, total / 2);
        EXPECT_GT(lightest - darkest, 40);
    }
}

TEST_F(SectionViews, everyCardInEveryStyle)
{
    for (const auto style : {ThemeChoices::ThemeStyle::card, ThemeChoices::ThemeStyle::classic}) {
        for (const auto mode : {ThemeChoices::ThemeColorMode::light, ThemeChoices::ThemeColorMode::dark}) {
            // Two styles, two colour modes and two states give eight pictures, with names such as
            // cards-classic-dark-expanded. Expanded also opens day 2, the one with the long
            // summary.
            for (const bool expanded : {false, true}) {
                theme->setThemeStyle(style);
                theme->setColorMode(mode);
                galleryItem({{u"expanded"_s, expanded}, {u"dailyIndexExpanded"_s, expanded ? 2 : -1}});
                saveScreen(QStringLiteral("cards-%1-%2-%3")
                               .arg(style == ThemeChoices::ThemeStyle::card ? u"card"_s : u"classic"_s,
                                    mode == ThemeChoices::ThemeColorMode::light ? u"light"_s : u"dark"_s,
                                    expanded ? u"expanded"_s : u"collapsed"_s));
            }
        }
    }
    // A wide window: the regular size class shows every detail without a tap.
    theme->setThemeStyle(ThemeChoices::ThemeStyle::card);
    theme->setColorMode(ThemeChoices::ThemeColorMode::light);
    galleryItem({{u"width"_s, 1180}, {u"sizeClass"_s, int(SizeClass::Regular)}});
    // Confirms that the page took the requested width, since the picture is named after it.
    EXPECT_DOUBLE_EQ(owned->width(), 1180);
    EXPECT_TRUE(find("todayRow5")->isVisible());
    saveScreen(u"cards-card-light-1180"_s);

    // The six charts, each after a swap, in both appearances.
    for (const auto mode : {ThemeChoices::ThemeColorMode::light, ThemeChoices::ThemeColorMode::dark}) {
        theme->setColorMode(mode);
        galleryItem();
        for (const HourlyPlotsIds id : HourlyPlots::allCases) {
            // Selects on the model directly. The same model serves the light and the dark gallery,
            // so the dark round begins with the selection the light one ended on.
            sample->hourly->select(id);
            QTRY_VERIFY_WITH_TIMEOUT(!sample->hourly->shouldAnimateWeatherChart(), 3000);
            // The flag can drop before the final frame is on screen; the short wait lets that
            // frame be drawn before the grab.
            QTest::qWait(50);
            saveScreen(QStringLiteral("chart-%1-%2")
                           .arg(mode == ThemeChoices::ThemeColorMode::light ? u"light"_s : u"dark"_s)
                           .arg(int(id)));
        }
    }
}
