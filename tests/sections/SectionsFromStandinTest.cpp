// Edge-case answers served by the stand-in over real HTTP (each body set through its override
// endpoint) and drawn by the cards offscreen: 48 calm hours, a forecast of one hour, days that are
// incomplete or mistyped, a day whose minimum equals its maximum, and air-quality answers with
// ozone only, with dates that do not parse and with flat values.
#include "AQIModel.h"
#include "DailySectionModel.h"
#include "HourlyChartContainer.h"
#include "HourlyChartSeries.h"
#include "HourlySectionModel.h"
#include "SectionTestSupport.h"
#include "StandinServer.h"
#include "WallClock.h"
#include "data/AQIRemoteDataSource.h"
#include "data/WeatherRemoteDataSource.h"
#include "theme/Fonts.h"
#include "theme/Theme.h"
#include "theme/Translations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <qcoro/qcorotask.h>

#include <cmath>

// Sends awkward JSON answers through the real data sources and decoders and checks that the
// models, the charts and the cards cope with them. A test names a fixture, the fixture class
// SectionsFromStandin registers it with a local HTTP server, fetches it back through the app's own
// remote source and turns the result into section models. Those are either painted straight into
// an image or loaded into a QML card, whose items are then read by object name. Requests and
// animations both need a running event loop, so the helpers wait inside it. A card must be loaded
// before the lookup, settle and grab helpers are used.
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SectionsPlugin)

using namespace Qt::StringLiterals;

namespace {

// Tuesday 2 January 2024, 14:00 UTC: "today" of the fixtures.
constexpr qint64 now = 1704204000000;

// A file that cannot be opened is recorded as a failure and yields empty bytes, which serve then
// rejects as an empty body.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Owns the server, the network access and the current card for one test. The helpers come in two
// groups: those ending in "Served" fetch data, and the rest load a card and read what it shows.
class SectionsFromStandin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Port 0 lets the system pick a free one, so parallel runs do not collide; baseUrl is
        // asked for the actual address. If listening fails, the assertion ends SetUp and the test
        // body is not run.
        ASSERT_TRUE(server.listen(0));
        Fonts::registerBundledFonts();
        // Done once per process, however many tests pass through here.
        static const bool translated = Translations::install(QCoreApplication::instance());
        Q_UNUSED(translated);
        WallClock::setNowProvider([] { return now; });
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        theme = std::make_unique<Theme>(u"Themes/Light"_s, store.get());
        theme->setColorMode(ThemeChoices::ThemeColorMode::light);
        engine.addImportPath(u"qrc:/qt/qml"_s);
    }
    // Removes the fixed time from the global clock, so that it does not reach tests run
    // afterwards.
    void TearDown() override { WallClock::setNowProvider({}); }

    // Serves the fixture on `path` from now on, through the stand-in's control endpoint.
    void serve(const QString &path, const char *fixtureName)
    {
        // Text that is not a JSON object turns into an empty object, so the check below catches a
        // broken fixture as well as an unreadable one.
        const QJsonObject body = QJsonDocument::fromJson(fixture(fixtureName)).object();
        ASSERT_FALSE(body.isEmpty()) << fixtureName;
        QNetworkRequest request(QUrl(server.baseUrl().toString() + u"/_standin/override"_s));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(network.post(
            request, QJsonDocument(QJsonObject{{u"path"_s, path}, {u"body"_s, body}}).toJson()));
        // The reply arrives through the event loop, which wait keeps running for up to five
        // seconds. A timeout fails here and does not hang the test.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        ASSERT_TRUE(finished.wait(5000));
        // The server's answer is checked too: without it a refused override would show up only
        // later, as puzzling data. A failed assertion leaves this helper but not the test that
        // called it.
        ASSERT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
            << reply->readAll().toStdString();
    }

    // Blocks until the coroutine has finished. On failure it returns an empty forecast, so the
    // caller's own check on the number of hours or days fails next and stops the test.
    Forecast forecastServed(const char *fixtureName)
    {
        serve(u"/v1/weather"_s, fixtureName);
        const auto remote = WeatherRemoteDataSource::forHost(&network, server.baseUrl().toString());
        const Expected<Forecast> forecast =
            QCoro::waitFor(remote.getWeatherData(52.5, 13.4, u"en"_s, u"vc"_s, u"ca"_s, false));
        EXPECT_TRUE(forecast.hasValue());
        return forecast.hasValue() ? forecast.value() : Forecast{};
    }

    // Gives every hour the forecast's time zone and a plain pointer to the store, which the
    // fixture keeps alive for longer than the list.
    QList<HourlyModel> hoursServed(const char *fixtureName)
    {
        const Forecast forecast = forecastServed(fixtureName);
        QList<HourlyModel> hours;
        for (const Hourly &hourly : forecast.hourly) {
            HourlyModel model;
            model.settingsPreferences = store.get();
            model.hourly = hourly;
            model.timezone = forecast.timezone;
            hours.append(model);
        }
        return hours;
    }

    // Passes each day's position as its index, so row names and dailyIndexExpanded count from the
    // forecast's first day.
    DailySectionModel daysOf(const Forecast &forecast)
    {
        QList<DailyModel> days;
        for (qsizetype i = 0; i < forecast.daily.size(); ++i)
            days.append(DailyModel(int(i), store.get(), forecast.daily.at(i), forecast.timezone));
        return DailySectionModel(days);
    }

    // Works in two stages, because the remote source delivers raw bytes and the decoding is
    // separate. A failure in either is recorded and gives an empty model. The error text is read
    // only when there is no value, since only then does an error exist.
    AQIModel airQualityServed(const char *fixtureName)
    {
        serve(u"/aqi"_s, fixtureName);
        const auto remote = AQIRemoteDataSource::forHost(&network, server.baseUrl().toString());
        Location place;
        place.latitude = 52.5;
        place.longitude = 13.4;
        const Expected<QByteArray> bytes = QCoro::waitFor(remote.getAQI(place));
        EXPECT_TRUE(bytes.hasValue());
        if (!bytes.hasValue())
            return {};
        const Expected<AQI> aqi = AQI::fromJson(bytes.value());
        EXPECT_TRUE(aqi.hasValue()) << (aqi.hasValue() ? "" : aqi.error().message.toStdString());
        return aqi.hasValue() ? AQIModel(aqi.value()) : AQIModel();
    }

    // Any failure to compile or create the card is recorded with its QML message and gives null.
    // On success the card becomes the current one, which all the lookups below search.
    QQuickItem *load(const QString &file, QVariantMap properties)
    {
        properties.insert(u"theme"_s, QVariant::fromValue(theme.get()));
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/") + file));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        if (!item) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        // The old item is deleted while its window still exists; only then is the window replaced.
        // Item pointers from the previous card end here.
        owned.reset();
        window = std::make_unique<QQuickWindow>();
        item->setParentItem(window->contentItem());
        owned.reset(item);
        window->resize(int(item->width()), int(std::max(1.0, item->height())));
        window->show();
        settle();
        return item;
    }

    // Keeps the window as tall as the card before and after the animations, because a grab shows
    // only what lies within the window. Needs a loaded card, as it reads the window and the item
    // without checking.
    void settle()
    {
        // The cards' springs and fades run on the window's clock: let them end.
        QTest::qWait(0);
        window->resize(int(owned->width()), int(std::max(1.0, owned->height())));
        QTest::qWait(900);
        window->resize(int(owned->width()), int(std::max(1.0, owned->height())));
        QTest::qWait(0);
    }

    // Saves the picture for a look and also returns it, so that a test can read single pixels from
    // the very frame that was saved.
    QImage grab(const QString &name)
    {
        const QImage picture = window->grabWindow();
        const QString dir = QStringLiteral(CIRRANEL_TEST_OUTPUT_DIR "/sections-screens");
        QDir().mkpath(dir);
        picture.save(dir + u"/standin-"_s + name + u".png"_s);
        return picture;
    }

    // Goes on below a match as well, so items of the same name nested in one another are all
    // found.
    static void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
    {
        if (item->objectName() == name)
            found.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child, name, found);
    }
    // Every item of that name under `under` (the whole window by default), in tree order.
    QList<QQuickItem *> all(const QString &name, QQuickItem *under = nullptr) const
    {
        QList<QQuickItem *> found;
        collect(under ? under : owned.get(), name, found);
        return found;
    }
    // Null means none or several, so asking for one item also checks that its name is unique.
    // Names such as "dailyDate" occur in each row and have to be looked up under that row.
    QQuickItem *one(const QString &name, QQuickItem *under = nullptr) const
    {
        const QList<QQuickItem *> found = all(name, under);
        return found.size() == 1 ? found.first() : nullptr;
    }
    // A missing item gives a marker text, so a comparison fails with a readable message where it
    // would otherwise crash.
    static QString text(QQuickItem *item) { return item ? item->property("text").toString() : u"<none>"_s; }

    // What the pollutant chart shows, column by column.
    struct ShownColumn
    {
        QString day, max, min;
        double barHeight = 0;
        // Points into the live card, whereas the texts and the height are copies taken at one
        // moment. After an animation the columns have to be read again.
        QQuickItem *bar = nullptr;
    };
    // Counts up from column 0 until a number is not found, so the columns must be numbered without
    // gaps. A column without a bar gets the height -1, which the drawability check turns down.
    QList<ShownColumn> pollutantColumns() const
    {
        QList<ShownColumn> columns;
        for (int i = 0;; ++i) {
            QQuickItem *column = one(u"pollutantColumn%1"_s.arg(i));
            if (!column)
                break;
            QQuickItem *bar = one(u"pollutantBar"_s, column);
            columns.append({text(one(u"pollutantDay"_s, column)), text(one(u"pollutantMax"_s, column)),
                            text(one(u"pollutantMin"_s, column)), bar ? bar->height() : -1, bar});
        }
        return columns;
    }

    // Every column must be drawable: finite heights, nothing negative, the labels inside the chart.
    void expectDrawableColumns(const QList<ShownColumn> &columns) const
    {
        QQuickItem *chart = one(u"pollutantChart"_s);
        ASSERT_TRUE(chart);
        for (const ShownColumn &column : columns) {
            SCOPED_TRACE(column.day.toStdString());
            ASSERT_TRUE(column.bar);
            EXPECT_TRUE(std::isfinite(column.barHeight));
            EXPECT_GE(column.barHeight, 0);
            // Converted to the chart's coordinates, since the bar's own position is relative to
            // its column. The rectangle must then lie between 0 and the chart's height.
            const QRectF bar = column.bar->mapRectToItem(chart, QRectF(0, 0, column.bar->width(), column.barHeight));
            EXPECT_TRUE(std::isfinite(bar.top()) && std::isfinite(bar.bottom()));
            EXPECT_GE(bar.top(), 0);
            EXPECT_LE(bar.bottom(), chart->height());
            EXPECT_NE(column.day, u"?"_s);
            EXPECT_FALSE(column.max.isEmpty());
            EXPECT_FALSE(column.min.isEmpty());
        }
    }

    // A bar's height follows its value with a spring of its own: wait for it to come to rest.
    void expectBarHeight(int column, double expected) const
    {
        // Reads the columns afresh on each call, because the spring keeps changing the height. An
        // index beyond the last column gives a default column of height 0 and no crash.
        const auto height = [&] { return pollutantColumns().value(column).barHeight; };
        // The result of the wait is not needed: if the time runs out, the check below fails and
        // reports the height that was reached.
        QTest::qWaitFor([&] { return std::abs(height() - expected) < 0.5; }, 3000);
        EXPECT_NEAR(height(), expected, 0.5) << "column " << column;
    }

    static QColor pixelAt(const QImage &image, QQuickItem *item, QPointF at)
    {
        // A scene point is used directly as a pixel position, which holds for a window at a device
        // pixel ratio of 1.
        const QPoint p = item->mapToScene(at).toPoint();
        return image.pixelColor(p);
    }

    // Destruction runs from the bottom up: the card goes first, then its window and the engine,
    // while the theme, the store and the server outlast them.
    StandinServer server;
    QNetworkAccessManager network;
    TestPreferences store;
    std::unique_ptr<Theme> theme;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> owned;
};

// Paints into an image without any window. The coordinates are looked at after the painting, so
// that they belong to this series and size. A division by an empty range would show up here as an
// infinite or undefined number.
void expectFiniteDrawing(HourlyChart &chart)
{
    QImage image(int(std::max(1.0, chart.width())), 220, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    chart.paintChart(painter, QRectF(0, 0, chart.width(), 220));
    for (const QPointF &p : chart.yValCoords) {
        EXPECT_TRUE(std::isfinite(p.x()));
        EXPECT_TRUE(std::isfinite(p.y()));
    }
}

} // namespace

TEST_F(SectionsFromStandin, calmHoursLieOnTheBottom)
{
    const QList<HourlyModel> hours = hoursServed("calm48.json");
    ASSERT_EQ(hours.size(), 48);
    HourlySectionModel section(hours);
    HourlyChartContainer container;
    container.setSection(&section);
    // The width comes from the section just set, so the order of these calls matters: 47 steps of
    // 80 plus 60 make 3820.
    container.setSize(QSizeF(container.implicitWidth(), 220));
    EXPECT_DOUBLE_EQ(container.width(), 80 * 47 + 60);
    // Runs through every kind of plot, since calm data can flatten several series at once; each
    // must still give one point per hour.
    for (const HourlyPlotsIds id : HourlyPlots::allCases) {
        SCOPED_TRACE(int(id));
        HourlySeries::apply(*container.chart(), id, hours, nullptr);
        expectFiniteDrawing(*container.chart());
        ASSERT_EQ(container.chart()->yValCoords.size(), 48);
    }
    // Calm wind: every point on the bottom of the range, each labelled "0".
    HourlySeries::apply(*container.chart(), HourlyPlotsIds::wind, hours, nullptr);
    expectFiniteDrawing(*container.chart());
    // The first point serves as the measure for the other 47, so the loop establishes that the
    // line is perfectly level.
    const double bottom = container.chart()->yValCoords.first().y();
    for (const QPointF &p : container.chart()->yValCoords)
        EXPECT_DOUBLE_EQ(p.y(), bottom);
    EXPECT_EQ(container.chart()->data.at(10)->format, u"0"_s);
}

TEST_F(SectionsFromStandin, oneHourIsTwoPaddingsWide)
{
    const QList<HourlyModel> hours = hoursServed("onehour.json");
    ASSERT_EQ(hours.size(), 1);
    HourlySectionModel section(hours);
    HourlyChartContainer container;
    container.setSection(&section);
    // The same formula as for 48 hours, now with no steps: 80 * 0 + 60 = 60. A single point also
    // has no neighbour to take a distance from, which is what the loop below puts to the test.
    EXPECT_DOUBLE_EQ(container.implicitWidth(), 60);
    container.setSize(QSizeF(60, 220));
    for (const HourlyPlotsIds id : HourlyPlots::allCases) {
        HourlySeries::apply(*container.chart(), id, hours, nullptr);
        expectFiniteDrawing(*container.chart());
    }
}

TEST_F(SectionsFromStandin, ozoneOnlyShowsOneChipAndTheOzoneChart)
{
    const AQIModel aqi = airQualityServed("aqi-ozone-only.json");
    // No value for expanded is passed: this card starts open, so the chips and the chart are there
    // at once.
    ASSERT_TRUE(load(u"AirQualityCard.qml"_s, {{u"aqi"_s, QVariant::fromValue(aqi)}}));
    EXPECT_FALSE(one(u"pollutantChip0"_s));
    EXPECT_FALSE(one(u"pollutantChip1"_s));
    ASSERT_TRUE(one(u"pollutantChip2"_s));
    EXPECT_EQ(text(one(u"chipLabel"_s, one(u"pollutantChip2"_s))), u"O3"_s);
    // The chart must not start on a pollutant without values, so it goes to ozone, the only one
    // left.
    EXPECT_EQ(one(u"pollutantChart"_s)->property("pollutant").toInt(), int(PollutantType::o3));

    // Today (Tuesday) and the four days after it, yesterday left out.
    QList<ShownColumn> columns = pollutantColumns();
    ASSERT_EQ(columns.size(), 5);
    const QStringList days{u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s};
    const QStringList maxima{u"90"_s, u"70"_s, u"160"_s, u"190"_s, u"66"_s};
    const QStringList minima{u"35"_s, u"20"_s, u"80"_s, u"120"_s, u"22"_s};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(columns[i].day, days[i]);
        EXPECT_EQ(columns[i].max, maxima[i]);
        EXPECT_EQ(columns[i].min, minima[i]);
    }
    // Done before the exact heights are checked, so that a missing bar or an undefined height is
    // reported for its day.
    expectDrawableColumns(columns);
    // Heights follow the range of each day on the list's scale 18 … 190 (92 points of bar room).
    expectBarHeight(3, 92.0 * (190 - 120) / (190 - 18));
    // Read again because the bars may have moved while expectBarHeight was waiting, and the pixel
    // positions below depend on the height. For Friday that is 92 * 70 / 172, about 37.4 points.
    columns = pollutantColumns();

    // The user sees each bar in the colour of its day's average (ozone 160 is red, 48 green).
    const QImage picture = grab(u"ozone-only"_s);
    // The centre of the bar, where neither the edge nor its smoothing mixes other colours into the
    // pixel. That allows an exact comparison.
    const auto middle = [](const ShownColumn &c) { return QPointF(c.bar->width() / 2, c.barHeight / 2); };
    EXPECT_EQ(pixelAt(picture, columns[3].bar, middle(columns[3])), QColor(0xF5, 0x1F, 0x1F));
    EXPECT_EQ(pixelAt(picture, columns[1].bar, middle(columns[1])), QColor(0x00, 0xBC, 0x32));
}

TEST_F(SectionsFromStandin, barsGrowWithTheirColumnsWhenTheChartAppears)
{
    const AQIModel aqi = airQualityServed("aqi-ozone-only.json");
    ASSERT_TRUE(load(u"AirQualityCard.qml"_s, {{u"aqi"_s, QVariant::fromValue(aqi)}, {u"expanded"_s, false}}));
    // Opened only after loading, and with no settle afterwards, because this test watches the
    // animation that settle would wait out.
    owned->setProperty("expanded", true);
    QQuickItem *chart = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (chart = one(u"pollutantChart"_s)) != nullptr; }, 1000));
    // Part-way through the appearing, Friday's bar is its share (120 … 190 of 18 … 190) of the
    // room the columns have grown to so far, not behind it.
    int checked = 0;
    QTest::qWaitFor([&] {
        const double appear = chart->property("appearAnimation").toDouble();
        const QList<ShownColumn> columns = pollutantColumns();
        // The very beginning and end are left out, where heights are too small or almost final.
        // Half-way, at 0.5, the expected height is 92 * 0.5 * 70 / 172, about 18.7.
        if (appear > 0.2 && appear < 0.9 && columns.size() == 5) {
            EXPECT_NEAR(columns[3].barHeight, 92.0 * appear * (190 - 120) / (190 - 18), 1.0) << "at " << appear;
            ++checked;
        }
        return appear >= 1;
    }, 3000);
    // Guards against an empty pass: if no poll fell within the window, nothing above would have
    // been compared.
    EXPECT_GT(checked, 0);
}

TEST_F(SectionsFromStandin, daysThatDoNotParseDropOutButWidenTheScale)
{
    const AQIModel aqi = airQualityServed("aqi-bad-days.json");
    ASSERT_TRUE(load(u"AirQualityCard.qml"_s, {{u"aqi"_s, QVariant::fromValue(aqi)}}));
    // Here the values belong to the first pollutant, so its chip is present and the ozone chip is
    // not.
    ASSERT_TRUE(one(u"pollutantChip0"_s));
    EXPECT_FALSE(one(u"pollutantChip2"_s));
    // "2024-02-30", "" and "05.01.2024" are left out; Tuesday, Thursday and Sunday remain.
    const QList<ShownColumn> columns = pollutantColumns();
    // Days that drop out leave no empty column: the remaining three are numbered 0 to 2, and
    // Thursday is column 1.
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0].day, u"Tue"_s);
    EXPECT_EQ(columns[1].day, u"Thu"_s);
    EXPECT_EQ(columns[2].day, u"Sun"_s);
    EXPECT_EQ(columns[1].max, u"40"_s);
    EXPECT_EQ(columns[1].min, u"14"_s);
    expectDrawableColumns(columns);
    // The left-out day's maximum of 400 still sets the top of the scale 10 … 400.
    expectBarHeight(1, 92.0 * (40 - 14) / (400 - 10));
    grab(u"bad-days"_s);
}

TEST_F(SectionsFromStandin, aDayWithoutRangeAndAFlatListStayDrawable)
{
    const AQIModel aqi = airQualityServed("aqi-min-equals-max.json");
    ASSERT_TRUE(load(u"AirQualityCard.qml"_s, {{u"aqi"_s, QVariant::fromValue(aqi)}}));
    QList<ShownColumn> columns = pollutantColumns();
    ASSERT_EQ(columns.size(), 5);
    expectDrawableColumns(columns);
    // Wednesday: 25 to 25, a bar of no height with both labels.
    EXPECT_EQ(columns[1].day, u"Wed"_s);
    // Exactly zero is expected, not merely something small, since 25 - 25 leaves nothing to scale.
    EXPECT_DOUBLE_EQ(columns[1].barHeight, 0);
    EXPECT_EQ(columns[1].max, u"25"_s);
    EXPECT_EQ(columns[1].min, u"25"_s);
    EXPECT_TRUE(one(u"pollutantMin"_s, one(u"pollutantColumn1"_s))->isVisible());
    grab(u"min-equals-max"_s);

    // Ozone is 42 on every day: the scale has no height, so every bar is full height.
    QQuickItem *chip = one(u"pollutantChip2"_s);
    ASSERT_TRUE(chip);
    // Switches from the first pollutant to ozone by a real click, so the chart is rebuilt for the
    // flat list in the same card.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2)).toPoint());
    settle();
    ASSERT_EQ(one(u"pollutantChart"_s)->property("pollutant").toInt(), int(PollutantType::o3));
    columns = pollutantColumns();
    ASSERT_EQ(columns.size(), 5);
    expectDrawableColumns(columns);
    for (int i = 0; i < 5; ++i) {
        // A scale from 42 to 42 would mean dividing 0 by 0; the chart has to settle on the full 92
        // points for such a list.
        expectBarHeight(i, 92);
        EXPECT_EQ(columns[i].max, u"42"_s);
    }
    columns = pollutantColumns();
    const QImage picture = grab(u"flat"_s);
    // Half of the full height of 92 is 46, so the point lies in the middle of the bar. The value
    // 42 is in the green range.
    EXPECT_EQ(pixelAt(picture, columns[0].bar, QPointF(15, 46)), QColor(0x00, 0xBC, 0x32));
}

TEST_F(SectionsFromStandin, incompleteAndMistypedDaysShowTheirDefaults)
{
    const Forecast forecast = forecastServed("forecast-bad-days.json");
    ASSERT_EQ(forecast.daily.size(), 4);
    // Built from the forecast already fetched, so the hours and the days on the cards come from
    // one and the same answer.
    QList<HourlyModel> hours;
    for (const Hourly &hourly : forecast.hourly) {
        HourlyModel model;
        model.settingsPreferences = store.get();
        model.hourly = hourly;
        model.timezone = forecast.timezone;
        hours.append(model);
    }
    HourlySectionModel hourly(hours);
    const DailySectionModel daily = daysOf(forecast);
    ASSERT_TRUE(load(u"ForecastCards.qml"_s,
                     {{u"hourly"_s, QVariant::fromValue(&hourly)}, {u"daily"_s, QVariant::fromValue(daily)}}));

    // The texts of a row as the user reads them; in minMax the maximum stands first, so "6° | 1°"
    // is a day from 1 to 6 degrees.
    struct Row
    {
        QString date, rain, minMax;
    };
    // A day with only its time and a day of mistyped values show the decoder's defaults as
    // whole texts; Friday's minimum equals its maximum.
    const Row expected[] = {
        {u"Tue 02 Jan"_s, u"30%"_s, u"6° | 1°"_s},
        {u"Wed 03 Jan"_s, u"0%"_s, u"0° | 0°"_s},
        {u"Thu 04 Jan"_s, u"0%"_s, u"0° | 0°"_s},
        {u"Fri 05 Jan"_s, u"0%"_s, u"3° | 3°"_s},
    };
    // The same names recur in each row, so every lookup is limited to the row in question.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QQuickItem *row = one(u"dailyRow%1"_s.arg(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(text(one(u"dailyDate"_s, row)), expected[i].date);
        EXPECT_EQ(text(one(u"dailyRain"_s, row)), expected[i].rain);
        EXPECT_EQ(text(one(u"dailyMinMax"_s, row)), expected[i].minMax);
        // Every day shows an icon, an unknown condition included.
        QQuickItem *icon = one(u"dailyIcon"_s, row);
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->property("source").toUrl().isEmpty());
    }
    grab(u"bad-days-collapsed"_s);

    // Expanded, the day without a summary goes straight to its tiles: no empty summary block.
    owned->setProperty("dailyIndexExpanded", 1);
    settle();
    QQuickItem *row1 = one(u"dailyRow1"_s);
    QQuickItem *summary = one(u"dailySummary"_s, row1);
    ASSERT_TRUE(summary);
    // Any one of the three is enough to hide the block: not visible, no height, or fully
    // transparent. The item itself may stay in the tree.
    EXPECT_FALSE(summary->isVisible() && summary->height() > 0 && summary->opacity() > 0);
    grab(u"bad-days-expanded-1"_s);
    owned->setProperty("dailyIndexExpanded", 2);
    settle();
    // Mistyped values: humidity -1 is "---", the other tiles show numbers, never "nan".
    QStringList tiles;
    // Tiles are recognised by having a primaryText property and not by their name. Items without
    // it return an invalid value and are passed over, as are tiles that are hidden.
    QList<QQuickItem *> stack{one(u"dailyRow2"_s)};
    while (!stack.isEmpty()) {
        QQuickItem *item = stack.takeFirst();
        if (item->property("primaryText").isValid() && item->isVisible())
            tiles.append(item->property("primaryText").toString());
        stack.append(item->childItems());
    }
    // The list of tiles is added to the message, so a failure shows what was displayed instead.
    EXPECT_TRUE(tiles.contains(u"---"_s)) << tiles.join(u", "_s).toStdString();
    for (const QString &tile : tiles) {
        EXPECT_FALSE(tile.isEmpty());
        EXPECT_FALSE(tile.contains(u"nan"_s, Qt::CaseInsensitive)) << tile.toStdString();
    }
    grab(u"bad-days-expanded-2"_s);

    // The hourly chart of that forecast draws finite points only.
    auto *container = one(u"hourlyChartContainer"_s);
    ASSERT_TRUE(container);
    for (const QPointF &p : static_cast<HourlyChartContainer *>(container)->chart()->yValCoords)
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
}
