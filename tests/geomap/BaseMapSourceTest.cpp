// Base-map addresses: which templates are accepted and what goes into them.
#include "BaseMapSource.h"

#include "StandinServer.h"

#include <gtest/gtest.h>

// Each row pairs a template with whether it is accepted. The style may stand in the host or be
// left out, but the row without {y} is refused. Plain http passes only for loopback hosts, and ftp
// is refused even there.
TEST(BaseMapSource, AcceptsHttpsOrLoopbackHttpOnly)
{
    // The stand-in's own address, on the free port it took.
    StandinServer standin;
    ASSERT_TRUE(standin.listen(0));
    // Kept in a named variable because the first row holds only a pointer into these bytes.
    const QByteArray standinTemplate = standin.baseUrl().toString().toUtf8() + "/basemap/{style}/{z}/{x}/{y}.png";
    struct Row { const char *templ; bool ok; };
    const Row rows[] = {
        {standinTemplate.constData(), true},
        {"http://localhost/basemap/{style}/{z}/{x}/{y}.png", true},
        {"http://[::1]:9/{z}/{x}/{y}.png", true},
        {"https://tiles.example.org/{style}/{z}/{x}/{y}.png", true},
        {"https://{style}.tiles.example.org/{z}/{x}/{y}.png", true},
        {"http://tiles.example.org/{z}/{x}/{y}.png", false},
        {"ftp://127.0.0.1/{z}/{x}/{y}.png", false},
        {"file:///tmp/{z}/{x}/{y}.png", false},
        {"https://user:pw@tiles.example.org/{z}/{x}/{y}.png", false},
        {"https://tiles.example.org/{z}/{x}.png", false},
        {"", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.templ);
        QString error;
        EXPECT_EQ(BaseMapSource::fromTemplate(QString::fromUtf8(r.templ), &error).has_value(), r.ok);
        // The error text must be filled on refusal and stay empty on success.
        EXPECT_EQ(error.isEmpty(), r.ok);
    }
}

// A style or tile outside the limits gives an invalid URL, so callers have to check isValid()
// before fetching.
TEST(BaseMapSource, FillsOnlyDigitsAndTheThreeStyles)
{
    const auto source = BaseMapSource::fromTemplate(QStringLiteral("http://127.0.0.1:1/basemap/{style}/{z}/{x}/{y}.png"));
    ASSERT_TRUE(source);
    // TilePath takes x, y, z, while the address has z first: {3, 5, 4} becomes 4/3/5.
    EXPECT_EQ(source->tileUrl(QStringLiteral("dark"), TilePath{3, 5, 4}).toString(),
              QStringLiteral("http://127.0.0.1:1/basemap/dark/4/3/5.png"));
    EXPECT_TRUE(source->tileUrl(QStringLiteral("satellite"), TilePath{0, 0, 0}).isValid());
    EXPECT_FALSE(source->tileUrl(QStringLiteral("../etc"), TilePath{0, 0, 0}).isValid());
    EXPECT_FALSE(source->tileUrl(QStringLiteral("Light"), TilePath{0, 0, 0}).isValid());
    // Zoom z has 2^z tiles a side, so at zoom 4 the last x is 15 and 16 is just outside.
    EXPECT_FALSE(source->tileUrl(QStringLiteral("light"), TilePath{16, 0, 4}).isValid());
    EXPECT_FALSE(source->tileUrl(QStringLiteral("light"), TilePath{-1, 0, 4}).isValid());
    EXPECT_FALSE(source->tileUrl(QStringLiteral("light"), TilePath{0, 0, 13}).isValid());
    // The far corner of the deepest zoom: 2^12 - 1 = 4095.
    EXPECT_TRUE(source->tileUrl(QStringLiteral("light"), TilePath{4095, 4095, 12}).isValid());

    // Unlike tileUrl, the overlay does not refuse an unknown style but falls back to "light".
    BaseMapTileOverlay overlay(*source, QStringLiteral("not-a-style"));
    EXPECT_EQ(overlay.style(), QStringLiteral("light"));
    EXPECT_EQ(overlay.maximumZ(), 12);
}
