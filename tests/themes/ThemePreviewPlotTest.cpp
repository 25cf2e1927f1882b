// The miniature's temperature plot without a window: points, bounds, control points and what a
// drawing leaves in a picture.
#include "themes/ThemePreviewPlot.h"
#include "themes/InterfaceColors.h"
#include "themes/ThemeSelectorModel.h"
#include "themes/ThemeViewHelpers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using Entry = ThemePreviewPlot::Entry;

QImage solidIcon()
{
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::black);
    return icon;
}

QList<Entry> entries(const QList<double> &values, bool withIcons = true)
{
    QList<Entry> list;
    for (double value : values) {
        Entry entry{{value}, {QString::number(value)}, {}, std::nullopt};
        if (withIcons)
            entry.icons = QList<QImage>{solidIcon()};
        list.append(entry);
    }
    return list;
}

const QList<double> sample{12, 18, 12, 14, 12, 9, 12, 12};

QImage render(ThemePreviewPlot &plot, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    plot.draw(painter, QRectF(QPointF(0, 0), size), {Qt::red, Qt::blue, true});
    painter.end();
    return image;
}

bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

TEST(ThemePreviewPlot, spacesEightPointsPastANarrowChart)
{
    ThemePreviewPlot plot(entries(sample), 0, QSizeF(150, 50));
    EXPECT_EQ(plot.xValuesDistance(), 42.5);
    EXPECT_EQ(plot.plotWidth(), 297.5);
    // Before the first drawing the frame is the construction size, which a chart takes on.
    EXPECT_EQ(plot.plotFrameRect(), QRectF(0, 0, 150, 50));
    plot.computePoints(QRectF(0, 0, 150, 50));
    ASSERT_EQ(plot.points().size(), 8);
    // 18 touches the top, 9 the top of the 15-point icon strip; 12 lies between.
    EXPECT_EQ(plot.points()[1], QPointF(42.5, 0));
    EXPECT_EQ(plot.points()[5], QPointF(212.5, 35));
    EXPECT_NEAR(plot.points()[0].y(), 50 - (3.0 / 9 * 35 + 15), 1e-9);
    EXPECT_EQ(plot.minY(), 15);
    EXPECT_EQ(plot.maxY(), 50);
    EXPECT_EQ(plot.plotFrameRect(), QRectF(0, 0, 297.5, 50));
    int inside = 0;
    for (const QPointF &point : plot.points())
        inside += point.x() < 150 ? 1 : 0;
    EXPECT_EQ(inside, 4); // 0, 42.5, 85 and 127.5
}

TEST(ThemePreviewPlot, narrowRangesAreWidenedBelow)
{
    struct Row { QList<double> values; double expectedFirstY; };
    // H = 50, usable 35 above the strip.
    const Row rows[] = {
        // All equal: low becomes 11, then the bound 6; the flat series lies on the top.
        {{12, 12, 12}, 0},
        // A range of 2: the bound is 10 - 5, so 10 lies 5/7 of the way up.
        {{10, 12, 11}, 50 - (5.0 / 7 * 35 + 15)},
        // A range of exactly 5 is not widened: 10 sits on the strip.
        {{10, 15}, 35},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.values.size());
        ThemePreviewPlot plot(entries(row.values), 0, QSizeF(150, 50));
        plot.computePoints(QRectF(0, 0, 150, 50));
        ASSERT_EQ(plot.points().size(), row.values.size());
        EXPECT_NEAR(plot.points()[0].y(), row.expectedFirstY, 1e-9);
    }
}

TEST(ThemePreviewPlot, entriesWithoutAUsableValueGiveNoPoint)
{
    QList<Entry> data = entries({12, 18, 9});
    data.insert(1, Entry{{}, {}, {}, std::nullopt});
    data.append(Entry{{std::nan("")}, {}, {}, std::nullopt});
    data.append(Entry{{INFINITY}, {}, {}, std::nullopt});
    ThemePreviewPlot plot(data, 0, QSizeF(100, 40));
    plot.computePoints(QRectF(0, 0, 100, 40));
    ASSERT_EQ(plot.points().size(), 3);
    // The others keep their places along the axis.
    EXPECT_EQ(plot.points()[1].x(), 2 * plot.xValuesDistance());
    EXPECT_FALSE(isBlank(render(plot, QSize(100, 40))));
}

TEST(ThemePreviewPlot, controlPointsSmoothThroughInnerPoints)
{
    ThemePreviewPlot three(entries({0, 10, 0}), 0, QSizeF(60, 40));
    // Points (0, 25), (20, 0), (40, 25) in a 40-high chart.
    three.computePoints(QRectF(0, 0, 60, 40));
    ASSERT_EQ(three.points(), (QList<QPointF>{{0, 25}, {20, 0}, {40, 25}}));
    const QList<ThemePreviewPlot::CurvedSegment> segments = three.controlPoints();
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[0].point1, QPointF(6, 17.5));
    EXPECT_EQ(segments[0].point2, QPointF(14, 0));
    EXPECT_EQ(segments[1].point1, QPointF(26, 0));
    EXPECT_EQ(segments[1].point2, QPointF(34, 17.5));

    ThemePreviewPlot plot(entries(sample), 0, QSizeF(150, 50));
    plot.computePoints(QRectF(0, 0, 150, 50));
    const QList<ThemePreviewPlot::CurvedSegment> smooth = plot.controlPoints();
    ASSERT_EQ(smooth.size(), 7);
    for (int j = 0; j + 1 < smooth.size(); ++j) {
        SCOPED_TRACE(j);
        const QPointF middle = (smooth[j].point2 + smooth[j + 1].point1) / 2;
        EXPECT_NEAR(middle.x(), plot.points()[j + 1].x(), 1e-9);
        EXPECT_NEAR(middle.y(), plot.points()[j + 1].y(), 1e-9);
    }
    const QPointF d = (plot.points()[1] - plot.points()[0]) * 0.3;
    EXPECT_EQ(smooth[0].point1, plot.points()[0] + d);
    EXPECT_EQ(smooth[6].point2, plot.points()[7] - (plot.points()[7] - plot.points()[6]) * 0.3);

    ThemePreviewPlot one(entries({12}), 0, QSizeF(150, 50));
    one.computePoints(QRectF(0, 0, 150, 50));
    EXPECT_TRUE(one.controlPoints().isEmpty());
}

TEST(ThemePreviewPlot, oneOrNoEntriesDrawNothing)
{
    for (const QList<double> &values : {QList<double>{}, QList<double>{12}}) {
        SCOPED_TRACE(values.size());
        ThemePreviewPlot plot(entries(values), 0, QSizeF(150, 50));
        EXPECT_TRUE(isBlank(render(plot, QSize(150, 50))));
        EXPECT_EQ(plot.points().size(), values.size());
    }
}

TEST(ThemePreviewPlot, iconsOnlyUnderInnerPointsThatHaveThem)
{
    QList<Entry> data = entries(sample);
    data[2].icons.reset();
    ThemePreviewPlot plot(data, 0, QSizeF(150, 50));
    const QImage image = render(plot, QSize(150, 50));
    const auto iconPixel = [&](int index) { return image.pixelColor(int(index * 42.5), 50 - 3); };
    // The first point gets none; the second its tinted icon; the third (no icons) none.
    EXPECT_NE(iconPixel(0), QColor(Qt::red));
    EXPECT_EQ(iconPixel(1), QColor(Qt::red));
    EXPECT_NE(iconPixel(2), QColor(Qt::red));
    EXPECT_EQ(iconPixel(3), QColor(Qt::red));
    // The curve is drawn in the accent colour through the top point.
    EXPECT_EQ(image.pixelColor(42, 1).blue(), 255);
}

// An icon-set card shows only its own set's files: a fixture set without "fog" (and with an
// undecodable "snow") leaves those cells to draw nothing, with no other set's picture in them.
TEST(IconSetPreview, aMissingPictureIsAnEmptyCell)
{
    const QList<QUrl> urls = ThemeSelectorModel::iconSetPreview(WeatherIconPalette(WeatherIconPath::climacons));
    ASSERT_EQ(urls.size(), 8);
    EXPECT_EQ(urls[0], QUrl(QStringLiteral("qrc:/Icons/Climacons/weather/clear-day.png")));
    EXPECT_TRUE(urls[7].isEmpty()); // fog
    // The undecodable file keeps its address; the image item draws nothing for it.
    EXPECT_EQ(urls[5], QUrl(QStringLiteral("qrc:/Icons/Climacons/weather/snow.png")));
    EXPECT_TRUE(QImage(QStringLiteral(":/Icons/Climacons/weather/snow.png")).isNull());
    // A set with no files at all: eight empty cells.
    for (const QUrl &url : ThemeSelectorModel::iconSetPreview(WeatherIconPalette(WeatherIconPath::space)))
        EXPECT_TRUE(url.isEmpty());
}

TEST(IconSetPreview, theEightConditionsSkipCloudyAndError)
{
    const QList<WeatherCondition> conditions = ThemeSelectorModel::iconSetPreviewConditions();
    ASSERT_EQ(conditions.size(), 8);
    EXPECT_EQ(conditions.constFirst(), WeatherCondition::clear_day);
    EXPECT_EQ(conditions.constLast(), WeatherCondition::fog);
    EXPECT_FALSE(conditions.contains(WeatherCondition::cloudy));
    EXPECT_FALSE(conditions.contains(WeatherCondition::error));
}

// The classic miniature hands a player only a complete cached clip.
TEST(ClassicHero, onlyACompleteCachedClipIsPlayed)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(dir.filePath(name));
    };
    QByteArray clip = QByteArray("\0\0\0\x18", 4) + "ftypmp42";
    clip.append(QByteArray(2000, 'x'));
    QByteArray noBox(2000, 'x');
    struct Row { const char *what; QUrl url; bool played; };
    const Row rows[] = {
        {"complete", write(QStringLiteral("clear-day.mp4"), clip), true},
        {"never downloaded", QUrl::fromLocalFile(dir.filePath(QStringLiteral("rain.mp4"))), false},
        {"still being written", write(QStringLiteral("snow.mp4"), clip.left(1024)), false},
        {"not a clip", write(QStringLiteral("fog.mp4"), noBox), false},
        {"no address", QUrl(), false},
        {"not a local file", QUrl(QStringLiteral("https://example.org/clear-day.mp4")), false},
    };
    ThemeViewHelpers helpers;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(helpers.playableClip(row.url), row.played ? row.url : QUrl());
    }
}

TEST(InterfaceColors, sevenFixedColoursTwoOfThemAlike)
{
    EXPECT_EQ(InterfaceColors::brandBlue(), QColor(0x00, 0x66, 0xFF));
    EXPECT_EQ(InterfaceColors::slateText(), QColor(0x71, 0x74, 0x84));
    EXPECT_EQ(InterfaceColors::cloudFill(), QColor(0xF6, 0xF7, 0xF9));
    EXPECT_EQ(InterfaceColors::skyTint(), QColor(0xA8, 0xD8, 0xFF));
    EXPECT_EQ(InterfaceColors::mistOutline(), QColor(0xD8, 0xDE, 0xE9));
    EXPECT_EQ(InterfaceColors::mistFill(), QColor(0xD8, 0xDE, 0xE9));
    EXPECT_EQ(InterfaceColors::steelDots(), QColor(0xB5, 0xBD, 0xCF));
    // Made once: the same object on every use, and two constants for the shared colour.
    EXPECT_EQ(&InterfaceColors::brandBlue(), &InterfaceColors::brandBlue());
    EXPECT_NE(&InterfaceColors::mistOutline(), &InterfaceColors::mistFill());
    EXPECT_EQ(InterfaceColors::steelDots().alpha(), 255);
}
