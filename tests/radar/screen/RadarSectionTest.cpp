/*
 * A small QML feed hosts the RadarSection card, and each test drives it through a RadarModel and a
 * SheetBinding, then reads the result from items found by object name. Changes of appearance go
 * into the model and must come out on the map, while taps must come out in the sheet binding. One
 * StandinServer serves the whole suite, and its address reaches the map through an environment
 * variable, which is set before a test shows a card.
 */
#include "GeoMap.h"
#include "RadarModel.h"
#include "StandinServer.h"
#include "ThemesViewFixture.h"
#include "components/SheetSections.h"
#include "preferences/UserDefaults.h"

#include <QtQml/qqmlextensionplugin.h>

// In a static build the linker drops QML plugins that nothing refers to. These lines keep them, so
// the imports in the feed's QML text can resolve.
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_GeoMapPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ScreenPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SectionsPlugin)

namespace {

class RadarSectionCard : public ThemesViewFixture
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the base one, and GoogleTest calls just the one it finds on the
        // test class, so the base set-up has to be called by hand.
        ThemesViewFixture::SetUpTestSuite();
        standin = new StandinServer;
        ASSERT_TRUE(standin->listen(0));
        // The address is read after listen(), since port 0 leaves the choice of port to the
        // system. The parts in braces stay in the text as placeholders.
        qputenv("CIRRANEL_BASEMAP_URL", standin->baseUrl().toString().toUtf8() + "/basemap/{style}/{z}/{x}/{y}.png");
    }
    static void TearDownTestSuite()
    {
        delete standin;
        standin = nullptr;
    }
    static inline StandinServer *standin = nullptr;

    // Shows kFeed with the given model and sheet. The model goes in as a plain QObject pointer to
    // match the QtObject property in the QML. The feed's content is 2000 high in a view of 844, so
    // there is room to scroll.
    QQuickItem *showCard(RadarModel *model, SheetBinding *sheet, const QVariantMap &extra = {})
    {
        QVariantMap properties{{QStringLiteral("model"), QVariant::fromValue<QObject *>(model)},
                               {QStringLiteral("sheet"), QVariant::fromValue(sheet)}};
        // Inserted last, so an entry in extra replaces one of the same name. Leaving out "places"
        // keeps it undefined, and the card then gets the model's own location.
        properties.insert(extra);
        return show(kFeed, QSize(390, 844), properties);
    }

    // The card inside a feed that scrolls, as on the home screen.
    static inline const QByteArray kFeed = R"(
import QtQuick
import Cirranel.Core
import Cirranel.Sections
Flickable {
    id: feed
    required property Theme theme
    required property QtObject model
    required property SheetBinding sheet
    property var places: undefined
    objectName: "feed"
    contentHeight: 2000
    Column {
        y: 120
        width: feed.width
        RadarSection {
            objectName: "card"
            width: feed.width
            theme: feed.theme
            model: feed.model
            sectionOpened: feed.sheet
            locations: feed.places !== undefined ? feed.places : (feed.model ? [feed.model.location] : [])
        }
    }
}
)";
};

Location berlin()
{
    Location place;
    place.latitude = 52.52;
    place.longitude = 13.405;
    return place;
}

} // namespace

TEST_F(RadarSectionCard, MapFollowsTheAppearanceAndTheTheme)
{
    UserDefaults store(dir.filePath(QStringLiteral("radar.json")));
    RadarModel model(berlin(), store);
    SheetBinding sheet;
    QQuickItem *feed = showCard(&model, &sheet);
    ASSERT_NE(feed, nullptr);
    auto *map = qobject_cast<GeoMap *>(find(QStringLiteral("radarPreview.map")));
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->isInteractive());
    EXPECT_NEAR(map->region().center.latitude(), 52.52, 0.01);
    ASSERT_NE(find(QStringLiteral("radarPreview.marker")), nullptr);

    // "light" and "dark" fix the scheme, while "auto" and "satellite" take it from the theme,
    // which is light here. Only "satellite" changes the map type.
    const struct
    {
        const char *appearance;
        MapType type;
        GeoMap::ColorScheme scheme;
    } rows[] = {
        {"auto", MapType::Standard, GeoMap::Light},
        {"light", MapType::Standard, GeoMap::Light},
        {"dark", MapType::Standard, GeoMap::Dark},
        {"satellite", MapType::Hybrid, GeoMap::Light},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.appearance);
        model.setMapAppearance(QString::fromLatin1(row.appearance));
        // Going from "light" to "dark" leaves the type at Standard, so this wait can end at once
        // and the scheme must already have changed by then.
        QTRY_COMPARE(map->mapType(), row.type);
        EXPECT_EQ(map->colorScheme(), row.scheme);
        // The picture is taken once no tile is outstanding, with a short extra wait so that the
        // last tiles can be painted.
        QTRY_VERIFY_WITH_TIMEOUT(map->pendingTileCount() == 0, 10000);
        QTest::qWait(100);
        grab(QStringLiteral("radar-card-%1").arg(QString::fromLatin1(row.appearance)));
    }
    // Nothing opened the radar, and the card draws no radar frames.
    EXPECT_EQ(sheet.value(), SheetSections::None);
    EXPECT_TRUE(map->overlays().isEmpty());
}

TEST_F(RadarSectionCard, DarkThemeGivesTheDarkSchemeForAutoAndSatellite)
{
    // Stored before the card is shown, so the card starts out in the dark theme.
    suite->set(QStringLiteral("dark"), QStringLiteral("colorModeSelected"));
    UserDefaults store(dir.filePath(QStringLiteral("radar.json")));
    RadarModel model(berlin(), store);
    SheetBinding sheet;
    ASSERT_NE(showCard(&model, &sheet), nullptr);
    auto *map = qobject_cast<GeoMap *>(find(QStringLiteral("radarPreview.map")));
    ASSERT_NE(map, nullptr);
    for (const char *appearance : {"auto", "satellite"}) {
        SCOPED_TRACE(appearance);
        model.setMapAppearance(QString::fromLatin1(appearance));
        QTRY_COMPARE(map->colorScheme(), GeoMap::Dark);
    }
    // An explicit "light" wins over the dark theme. Going back to "auto" afterwards makes the
    // saved picture a dark one.
    model.setMapAppearance(QStringLiteral("light"));
    QTRY_COMPARE(map->colorScheme(), GeoMap::Light);
    model.setMapAppearance(QStringLiteral("auto"));
    QTRY_VERIFY_WITH_TIMEOUT(map->pendingTileCount() == 0, 10000);
    QTest::qWait(100);
    grab(QStringLiteral("radar-card-dark"));
}

TEST_F(RadarSectionCard, TapsOpenTheRadarAndDragsScrollTheFeed)
{
    UserDefaults store(dir.filePath(QStringLiteral("radar.json")));
    RadarModel model(berlin(), store);
    SheetBinding sheet;
    QQuickItem *feed = showCard(&model, &sheet);
    ASSERT_NE(feed, nullptr);
    QQuickItem *mapItem = find(QStringLiteral("radarPreview.map"));
    ASSERT_NE(mapItem, nullptr);
    // Kept from before the taps, to show that opening the radar leaves the model's region alone.
    const CoordinateRegion region = model.coordinateRegion();

    tap(mapItem, QPointF(60, 60));
    QTRY_COMPARE(sheet.value(), SheetSections::Radar);
    // Without closing here, the next check would pass on the value left by the first tap.
    sheet.close();
    tap(find(QStringLiteral("radarPreview.button")));
    QTRY_COMPARE(sheet.value(), SheetSections::Radar);
    EXPECT_EQ(model.coordinateRegion(), region);

    // A drag that starts on the map moves the feed, not the map.
    sheet.close();
    // Mouse events take window coordinates, so the point is converted from the map's own.
    const QPointF start = mapItem->mapToScene(QPointF(mapItem->width() / 2, 100));
    QTest::mousePress(window.get(), Qt::LeftButton, {}, start.toPoint());
    // Ten steps of 20 add up to 200 upwards. The feed need only pass 50, because a Flickable uses
    // up part of a drag before it starts to move.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(window.get(), (start - QPointF(0, i * 20)).toPoint(), 16);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, (start - QPointF(0, 200)).toPoint(), 16);
    QTRY_VERIFY(feed->property("contentY").toDouble() > 50);
    EXPECT_EQ(sheet.value(), SheetSections::None);
}

// An empty list is not undefined, so the feed passes it on instead of falling back to the model's
// location. The model still has a place, yet no marker may appear.
TEST_F(RadarSectionCard, NoPlacesShowsTheMapWithoutAMarker)
{
    UserDefaults store(dir.filePath(QStringLiteral("radar.json")));
    RadarModel model(berlin(), store);
    SheetBinding sheet;
    ASSERT_NE(showCard(&model, &sheet, {{QStringLiteral("places"), QVariantList{}}}), nullptr);
    EXPECT_NE(find(QStringLiteral("radarPreview.map")), nullptr);
    EXPECT_EQ(find(QStringLiteral("radarPreview.marker")), nullptr);
}
