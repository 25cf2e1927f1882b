/*
 * Pins down the behaviour of a plain value type: exact field-by-field equality, the state of a
 * default-constructed object, reading by property name through Qt's meta-object system and from
 * QML script, and a static conversion from latitude and longitude to map tiles. The equality and
 * property tests start from the same base() value and alter a copy, so an expected result can be
 * read off against that one literal. Two short tests at other types fix an enum ordinal and the
 * lookup of a key in a list of pairs.
 */
#include "model/HomeSectionId.h"
#include "model/Location.h"
#include "model/Pair.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <QVariant>

#include <cmath>
#include <limits>

namespace {

Location base()
{
    return Location{3, 45.0, 9.0, QStringLiteral("Milan"), QStringLiteral("Italy")};
}

} // namespace

TEST(Location, EqualityComparesAllFiveFields)
{
    struct Row
    {
        const char *name;
        Location other;
        bool equal;
    };
    // Starts from a fresh base() and changes one field, so a row expected to be unequal fails if
    // operator== leaves out that very field.
    auto with = [](auto change) {
        Location l = base();
        change(l);
        return l;
    };
    // The latitude row, 45.000001 against 45.0, shows that coordinates are compared without a
    // tolerance. A title that is present but empty also differs from an absent one.
    const Row rows[] = {
        {"identical", base(), true},
        {"id", with([](Location &l) { l.id = 4; }), false},
        {"latitude", with([](Location &l) { l.latitude = 45.000001; }), false},
        {"longitude", with([](Location &l) { l.longitude = -9.0; }), false},
        {"title", with([](Location &l) { l.title = QStringLiteral("Milano"); }), false},
        {"absent title", with([](Location &l) { l.title.reset(); }), false},
        {"empty title", with([](Location &l) { l.title = QString(); }), false},
        {"absent subtitle", with([](Location &l) { l.subtitle.reset(); }), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(base() == row.other, row.equal);
    }
    Location a = base();
    Location b = base();
    a.title.reset();
    b.title.reset();
    EXPECT_EQ(a, b);
}

TEST(Location, NewLocationIsNotStored)
{
    const Location location;
    EXPECT_EQ(location.id, -1);
    EXPECT_FALSE(location.title);
    EXPECT_FALSE(location.subtitle);
}

TEST(Location, PropertiesReadableByName)
{
    Location location = base();
    location.subtitle.reset();
    const QMetaObject &meta = Location::staticMetaObject;
    // EXPECT is used because ASSERT needs a function returning void. After an unknown name the
    // lambda goes on and returns an invalid QVariant, so index -1 is not used to read a property.
    auto read = [&](const char *name) {
        const int index = meta.indexOfProperty(name);
        EXPECT_GE(index, 0) << name;
        return index < 0 ? QVariant() : meta.property(index).readOnGadget(&location);
    };
    EXPECT_EQ(read("id").toInt(), 3);
    EXPECT_EQ(read("latitude").toDouble(), 45.0);
    EXPECT_EQ(read("longitude").toDouble(), 9.0);
    EXPECT_EQ(read("title").toString(), QStringLiteral("Milan"));
    // As text, an absent subtitle reads the same as an empty one, a difference that operator==
    // does keep for the title.
    EXPECT_EQ(read("subtitle").toString(), QString());
}

TEST(Location, TileCoordinateAtZoom11)
{
    struct Row
    {
        double latitude;
        double longitude;
        qint64 x;
        qint64 y;
    };
    // Zoom 11 has 2^11 = 2048 tiles per axis. Longitude 9.19 gives (9.19 + 180) / 360 * 2048 =
    // 1076.28, so column 1076. Rows count from the north, which puts the equator at 1024 and
    // northern cities below that number. Fractions are rounded down, not toward zero: the clamped
    // poles lie at about -590.01 and 2638.01, hence -591 and 2638.
    const Row rows[] = {
        {0.0, 0.0, 1024, 1024},
        {45.4642, 9.19, 1076, 732},
        {51.5074, -0.1278, 1023, 681},
        {-33.8688, 151.2093, 1884, 1228},
        {40.7128, -74.006, 602, 770},
        // Beyond the sine clamp the row stops at the clamp's row, outside 0 … 2047.
        {90.0, 0.0, 1024, -591},
        {89.5, 0.0, 1024, -591},
        {-90.0, 0.0, 1024, 2638},
        // Longitudes are not wrapped.
        {0.0, 180.0, 2048, 1024},
        {0.0, -180.0, 0, 1024},
        {0.0, 540.0, 4096, 1024},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.latitude << ", " << row.longitude);
        const auto tile = Location::tileCoordinate(row.latitude, row.longitude, 11);
        EXPECT_EQ(tile.x, row.x);
        EXPECT_EQ(tile.y, row.y);
    }
}

TEST(Location, TileCoordinateOfOtherZoomsAndBadInput)
{
    EXPECT_EQ(Location::tileCoordinate(45.4642, 9.19, 0), (Location::TileCoordinate{0, 0}));
    // With two tiles per axis, (9.19 + 180) / 360 * 2 = 1.05 falls in column 1, and a northern
    // latitude in row 0.
    EXPECT_EQ(Location::tileCoordinate(45.4642, 9.19, 1), (Location::TileCoordinate{1, 0}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Location::tileCoordinate(nan, 9.0, 11), (Location::TileCoordinate{0, 0}));
    EXPECT_EQ(Location::tileCoordinate(45.0, inf, 11), (Location::TileCoordinate{0, 0}));
    // A finite longitude is not refused the way infinity is; the result stops at the qint64
    // limits. Converting an out-of-range double to an integer is undefined in C++, so the limit
    // has to apply before the conversion.
    const auto huge = Location::tileCoordinate(0.0, 1e300, 255);
    EXPECT_EQ(huge.x, std::numeric_limits<qint64>::max());
    const auto hugeNegative = Location::tileCoordinate(0.0, -1e300, 255);
    EXPECT_EQ(hugeNegative.x, std::numeric_limits<qint64>::min());
}

TEST(HomeSectionId, RadarSectionIsOrdinalSix)
{
    const QMetaEnum sections = QMetaEnum::fromType<HomeSectionId>();
    EXPECT_EQ(sections.keyCount(), 9);
    // The number itself is fixed here: an enumerator inserted ahead of this one would still
    // compile but fail this line.
    EXPECT_EQ(static_cast<int>(HomeSectionId::radarSection), 6);
    EXPECT_STREQ(sections.valueToKey(static_cast<int>(HomeSectionId::weatherProvider)),
                 "weatherProvider");
}

TEST(Pair, ListLookupFindsTheFirstMatch)
{
    const QList<Pair<QString, QString>> choices = {
        {QStringLiteral("15 min"), QStringLiteral("900000")},
        {QStringLiteral("1h"), QStringLiteral("3600000")},
        {QStringLiteral("1h"), QStringLiteral("other")},
    };
    // Two entries share the key "1h"; the search runs in list order, so the entry with "other" is
    // not reached.
    const auto it = std::find_if(choices.begin(), choices.end(),
                                 [](const auto &p) { return p.key() == QStringLiteral("1h"); });
    ASSERT_NE(it, choices.end());
    EXPECT_EQ(it->value(), QStringLiteral("3600000"));
}

#include <QQmlEngine>
#include <QJSValue>

TEST(Location, QmlReadsItsProperties)
{
    QQmlEngine engine;
    Location location = base();
    location.subtitle.reset();
    // JavaScript's join writes null and undefined as empty text, so the absent subtitle leaves
    // nothing after the last separator. The doubles 45.0 and 9.0 print without a fraction.
    QJSValue describe = engine.evaluate(QStringLiteral(
        "(function (l) { return [l.id, l.latitude, l.longitude, l.title, l.subtitle].join('|') })"));
    ASSERT_TRUE(describe.isCallable());
    const QJSValue text = describe.call({engine.toScriptValue(location)});
    EXPECT_EQ(text.toString(), QStringLiteral("3|45|9|Milan|"));
}
