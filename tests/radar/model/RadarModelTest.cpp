/*
 * Checks how the radar card's model picks its map appearance from stored defaults, both at
 * construction and after later changes. At construction a stored appearance wins, and otherwise an
 * older stored map type is consulted; after a change notice the map type no longer counts. The
 * notice covers writes to any defaults store and may come from another thread. The region around
 * the place and the reading of the stored map type are checked too.
 */
#include "MapTypeSelectionUitlity.h"
#include "RadarModel.h"
#include "preferences/UserDefaults.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

class RadarModelTest : public ::testing::Test
{
protected:
    // Must stay above the stores: members are built in this order, so their paths need the
    // directory first, and they are destroyed in reverse, so it outlives them.
    QTemporaryDir dir;
    UserDefaults store{dir.filePath(u"standard-defaults.json"_s)};
    UserDefaults otherStore{dir.filePath(u"other.json"_s)};
    Location place{3, 45.4642, 9.19, u"Milan"_s, std::nullopt};
};

} // namespace

// Map types 1 and 2 give satellite; other numbers, text and a missing value give auto. An
// appearance stored as a bool is ignored, so that row falls through to map type 1.
TEST_F(RadarModelTest, FirstAppearanceFollowsStoredValueOrEarlierMapType)
{
    const struct
    {
        const char *name;
        QVariant mapLayer;   // invalid: nothing stored
        QVariant appearance; // invalid: nothing stored
        const char *expected;
    } rows[] = {
        {"nothing stored", {}, {}, "auto"},
        {"standard map", qint64(0), {}, "auto"},
        {"satellite map", qint64(1), {}, "satellite"},
        {"hybrid map", qint64(2), {}, "satellite"},
        {"satellite flyover", qint64(3), {}, "auto"},
        {"negative map type", qint64(-1), {}, "auto"},
        {"map type as text", u"1"_s, {}, "auto"},
        {"stored dark wins", qint64(1), u"dark"_s, "dark"},
        {"stored auto wins", qint64(2), u"auto"_s, "auto"},
        {"appearance of another type", qint64(1), true, "satellite"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one store, so both keys are cleared before the next row is written.
        store.remove(u"radar_selectedMapLayer"_s);
        store.remove(u"radar_mapAppearance"_s);
        // The variant's type picks the matching set() overload, so the number 1 and the text "1"
        // are stored as different types.
        if (row.mapLayer.typeId() == QMetaType::LongLong)
            store.set(row.mapLayer.toLongLong(), u"radar_selectedMapLayer"_s);
        else if (row.mapLayer.isValid())
            store.set(row.mapLayer.toString(), u"radar_selectedMapLayer"_s);
        if (row.appearance.typeId() == QMetaType::Bool)
            store.set(row.appearance.toBool(), u"radar_mapAppearance"_s);
        else if (row.appearance.isValid())
            store.set(row.appearance.toString(), u"radar_mapAppearance"_s);
        // Built after the writes, because the map type matters just for this first reading.
        RadarModel model(place, store);
        EXPECT_EQ(model.mapAppearance(), QString::fromLatin1(row.expected));
    }
}

TEST_F(RadarModelTest, AnyChangeFallsBackToAutoWithoutTheMapTypeRule)
{
    store.set(qint64(1), u"radar_selectedMapLayer"_s);
    RadarModel model(place, store);
    ASSERT_EQ(model.mapAppearance(), u"satellite"_s);
    QSignalSpy changed(&model, &RadarModel::mapAppearanceChanged);

    // A write to another store counts too: the notice is about any user default.
    otherStore.set(u"x"_s, u"unrelated"_s);
    // Map type 1 is still stored, yet the reread looks at the appearance key alone and finds
    // nothing, so satellite becomes auto.
    EXPECT_EQ(model.mapAppearance(), u"auto"_s);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(RadarModelTest, StoredAppearanceIsFollowedOnceAndUnrelatedChangesPublishNothing)
{
    RadarModel model(place, store);
    QSignalSpy changed(&model, &RadarModel::mapAppearanceChanged);
    store.set(u"dark"_s, u"radar_mapAppearance"_s);
    EXPECT_EQ(model.mapAppearance(), u"dark"_s);
    store.set(u"a"_s, u"unrelated"_s);
    store.set(qint64(7), u"unrelated"_s);
    // The two unrelated writes reread "dark" and find it unchanged, so the count stays at the one
    // signal from the first write.
    EXPECT_EQ(changed.count(), 1);
    store.remove(u"radar_mapAppearance"_s);
    EXPECT_EQ(model.mapAppearance(), u"auto"_s);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(RadarModelTest, WritesFromAnotherThreadArriveOnTheModelsThread)
{
    RadarModel model(place, store);
    QSignalSpy changed(&model, &RadarModel::mapAppearanceChanged);
    std::thread writer([this] { store.set(u"light"_s, u"radar_mapAppearance"_s); });
    // The writer has finished before the wait begins. The signal must therefore come through this
    // thread's event loop; one emitted directly on the writer's thread would already be past, and
    // the wait would time out.
    writer.join();
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(model.mapAppearance(), u"light"_s);
}

TEST_F(RadarModelTest, RegionIsEightAndAHalfDegreesAroundThePlace)
{
    // Includes a point near the pole and one near the date line, where adding the span runs past
    // the usual coordinate limits.
    for (const auto &[lat, lon] : {std::pair{45.4642, 9.19}, {-33.9, 151.2}, {0.0, 0.0}, {89.0, -179.5}}) {
        RadarModel model(Location{1, lat, lon, std::nullopt, std::nullopt}, store);
        EXPECT_EQ(model.coordinateRegion(), CoordinateRegion::around(lat, lon, 8.5, 8.5));
        EXPECT_EQ(model.id(), HomeSectionId::radarSection);
        EXPECT_EQ(int(model.id()), 6);
        EXPECT_EQ(model.location().latitude, lat);
    }
}

TEST_F(RadarModelTest, ModelWrittenByTheCardKeepsItsValue)
{
    RadarModel model(place, store);
    QSignalSpy changed(&model, &RadarModel::mapAppearanceChanged);
    model.setMapAppearance(u"light"_s);
    model.setMapAppearance(u"light"_s);
    // Setting the value it already has emits nothing, so two calls give one signal.
    EXPECT_EQ(changed.count(), 1);
}

TEST(MapTypeSelectionUitlity, ReadsTheStoredInteger)
{
    QTemporaryDir dir;
    UserDefaults store(dir.filePath(u"s.json"_s));
    EXPECT_EQ(MapTypeSelectionUitlity::selectedMapType(store), MapType::Standard);
    store.set(qint64(2), u"radar_selectedMapLayer"_s);
    EXPECT_EQ(MapTypeSelectionUitlity::selectedMapType(store), MapType::Hybrid);
    store.set(qint64(9), u"radar_selectedMapLayer"_s);
    // A number outside the known map types reads as Standard, the same as nothing stored.
    EXPECT_EQ(MapTypeSelectionUitlity::selectedMapType(store), MapType::Standard);
    store.set(1.0, u"radar_selectedMapLayer"_s);
    // A whole number stored as a double still reads as an integer: 1.0 is Satellite.
    EXPECT_EQ(MapTypeSelectionUitlity::selectedMapType(store), MapType::Satellite);
}
