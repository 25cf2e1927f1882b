// Pictures of what the radar draws, checked by their pixels and written under the build
// directory ("radar-markers.png", "radar-layers-1.png", "radar-layers-2.png") for a look.
#include "CirranelRadarDataSource.h"
#include "RadarCyclone.h"
#include "RadarLayers.h"
#include "RadarLegendUtility.h"
#include "RadarNowCastingDataSource.h"
#include "RadarTestSupport.h"
#include "SatelliteRadarDataSource.h"
#include "model/Location.h"
#include "theme/Fonts.h"

#include <gtest/gtest.h>

#include <QCoroNetworkReply>
#include <QDir>
#include <QFontInfo>
#include <QLinearGradient>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// QStringLiteral needs a string literal, so the build must define the directory macro with its
// quotes.
QString outputPath(const QString &name)
{
    return QDir(QStringLiteral(CIRRANEL_TEST_OUTPUT_DIR)).filePath(name);
}

// Counts pixels with any alpha above zero, so a faint antialiased edge counts as much as a solid
// pixel.
int opaquePixels(const QImage &image)
{
    int count = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

// Blocks until the reply has finished. An error or a body that is not PNG leaves a null image,
// which the caller notices by its size.
QImage fetchImage(QNetworkAccessManager &network, const QString &address)
{
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(address)));
    QCoro::waitFor(qCoro(reply).waitForFinished());
    QImage image;
    image.loadFromData(reply->readAll(), "PNG");
    // A reply otherwise lives as long as its manager, and this runs for nine tiles a frame. The
    // body has been read by now, so it can go.
    reply->deleteLater();
    return image;
}

} // namespace

TEST(RadarPictures, StormMarkers)
{
    // Has to come before a font is asked for by name, since Qt silently substitutes another family
    // for one it does not know.
    ASSERT_GT(Fonts::registerBundledFonts(), 0);
    // The badges' typeface is the bundled one, not the system font it would fall back to.
    const QFontInfo badgeFont(Fonts::named(u"metropolis-bold"_s, 20));
    EXPECT_EQ(badgeFont.family(), u"Metropolis"_s);
    EXPECT_EQ(badgeFont.weight(), QFont::Bold);
    const QList<std::optional<QString>> categories{u"TD"_s, u"TS"_s, u"C1"_s, u"C2"_s, u"C3"_s, u"C4"_s, u"C5"_s, std::nullopt};
    // Eight categories across and eight variants down (two hemispheres, current or not, two sizes)
    // in 64-pixel cells, with an 8-pixel margin on each side: 528 pixels square.
    QImage sheet(8 * 64 + 16, 8 * 64 + 16, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x1E, 0x2A, 0x38));
    QPainter painter(&sheet);
    int column = 0;
    for (const auto &category : categories) {
        int row = 0;
        for (const double lat : {15.0, -15.0}) {
            for (const bool isCurrent : {false, true}) {
                for (const double size : {28.0, 56.0}) {
                    SCOPED_TRACE((category.value_or(u"none"_s) + u' ' + QString::number(lat) + u' '
                                  + QString::number(isCurrent) + u' ' + QString::number(size))
                                     .toStdString());
                    RadarCyclonePoint point;
                    point.category = category;
                    point.lat = lat;
                    const QImage image = point.markerImage(size, isCurrent);
                    ASSERT_EQ(image.size(), QSize(int(size), int(size)));
                    // Equal cache keys mean the second call returned the same shared image, not an
                    // identical redraw.
                    EXPECT_EQ(point.markerImage(size, isCurrent).cacheKey(), image.cacheKey());
                    // At least 30% of the square must be painted: more than 235 pixels at size 28.
                    EXPECT_GT(opaquePixels(image), int(size * size * 0.3));
                    // Centres the marker in its cell: a 28-pixel marker is inset by 18 pixels, a
                    // 56-pixel one by 4.
                    const QPoint origin(8 + column * 64 + (64 - int(size)) / 2, 8 + row * 64 + (64 - int(size)) / 2);
                    painter.drawImage(origin, image);
                    ++row;
                }
            }
        }
        ++column;
    }
    painter.end();
    EXPECT_TRUE(sheet.save(outputPath(u"radar-markers.png"_s)));

    // The depression is a plain disc: the tip of an arm (unit point −0.52, −0.96) stays empty.
    RadarCyclonePoint depression;
    depression.category = u"TD"_s;
    RadarCyclonePoint storm;
    storm.category = u"TS"_s;
    const double c = 28.0;
    // Samples a little inside the tip, away from its edge. With c = 28 this is 28 - 11.59 = 16
    // across and 28 - 23.18 = 4 down, after truncation.
    const QPoint armTip(int(c + -0.45 * c * 0.92), int(c + -0.9 * c * 0.92));
    EXPECT_EQ(qAlpha(depression.markerImage(56, false).pixel(armTip)), 0);
    EXPECT_GT(qAlpha(storm.markerImage(56, false).pixel(armTip)), 0);
    // South of the equator the symbol is mirrored: the arm tip moves to the other side.
    storm.lat = -15;
    // Columns run from 0 to 55, so column 16 mirrors to 39.
    const QPoint mirroredTip(55 - armTip.x(), armTip.y());
    EXPECT_GT(qAlpha(storm.markerImage(56, false).pixel(mirroredTip)), 0);
    // The key joins category, southern flag, size to one decimal and current flag. Whatever
    // changes the drawing has to be in it, or two different markers would share a cached image.
    EXPECT_EQ(storm.markerKey(28, false), u"TS|true|28.0|false"_s);
    RadarCyclonePoint hurricane;
    // A category outside the known list is not an error: it gets the badge "L" and the same grey
    // as a point with no category.
    hurricane.category = u"HU"_s;
    EXPECT_EQ(hurricane.categoryBadge(), u"L"_s);
    EXPECT_EQ(hurricane.categoryColor(), RadarCyclonePoint().categoryColor());
    EXPECT_EQ(RadarCyclonePoint().markerKey(56, true), u"unknown|false|56.0|true"_s);
    EXPECT_EQ(RadarCyclonePoint().categoryColor().name(), u"#b0b7c3"_s);
}

TEST(RadarPictures, EveryLayerRoundTheSamplePlace)
{
    auto server = startStandin();
    // Fixes the server's time so the frames do not depend on the day the test runs.
    server->setNow(QDateTime::fromString(u"2026-06-21T14:37:12Z"_s, Qt::ISODate));
    QNetworkAccessManager network;
    const QString base = baseOf(*server);
    const Location milan{1, 45.4642, 9.19, u"Milan"_s, std::nullopt};
    const Location::TileCoordinate centre = Location::tileCoordinate(milan.latitude, milan.longitude, 5);
    // Reads the server's clock at each call, so data source and server agree on the present. It
    // holds the server by reference and must not outlive it.
    const RadarClock clock = [&server] { return server->now().toMSecsSinceEpoch(); };
    MemoryPreferences preferences;

    constexpr int frameSize = 3 * 256 / 3; // each 3 × 3 block drawn at a third of its size
    constexpr int legendWidth = 220;
    // A row holds 20 pixels of caption, the 256-pixel frame and an 8-pixel gap: 284.
    constexpr int rowHeight = frameSize + 28;
    const QList<RadarLayerSource> &layers = RadarLayers::all();
    for (int part = 0; part < 2; ++part) {
        QImage sheet(3 * (frameSize + 8) + legendWidth + 16, 8 * rowHeight + 8, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(0x26, 0x30, 0x3C));
        QPainter painter(&sheet);
        painter.setPen(Qt::white);
        for (int r = 0; r < 8; ++r) {
            // Part 0 draws layers 0 to 7 and part 1 layers 8 to 15, so the loops rely on a
            // catalogue of 16.
            const RadarLayerSource &layer = layers[part * 8 + r];
            SCOPED_TRACE(layer.imageName.toStdString());
            RadarDataSourcePtr source;
            if (layer.id == RadarLayersIdentifiers::nowcast)
                source = std::make_shared<RadarNowCastingDataSource>(&network, base);
            else if (layer.id == RadarLayersIdentifiers::satellite)
                source = std::make_shared<SatelliteRadarDataSource>(&network, base);
            else
                source = std::make_shared<CirranelRadarDataSource>(radarLayerEndpoints().value(layer.id), base, clock);
            const auto times = await(source->loadFrames());
            ASSERT_TRUE(times);
            // The present is the last frame before the forecast interval. A source whose forecast
            // starts at 0 would give -1, which the clamp turns into frame 0.
            const int present = std::clamp(source->futureDataInterval().lower - 1, 0, int(times->size()) - 1);
            const int y0 = 8 + r * rowHeight;
            painter.drawText(8, y0 + 14, radarLayerText(layer.id));
            int coloured = 0;
            for (int f = 0; f < 3; ++f) {
                // Takes the frames before, at and after the present. At either end the clamp
                // repeats a frame: with present 0 the indices are 0, 0 and 1.
                const int index = std::clamp(present - 1 + f, 0, int(times->size()) - 1);
                QImage block(768, 768, QImage::Format_ARGB32_Premultiplied);
                // A new QImage has undefined contents, and leftovers would be counted as coloured
                // pixels.
                block.fill(Qt::transparent);
                QPainter blockPainter(&block);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QImage tile = fetchImage(network, source->tileURL(centre.x + dx, centre.y + dy, 5, index));
                        // A failed download is a null image of size 0 × 0 and stops the test here,
                        // before a gap could pass for clear weather.
                        ASSERT_EQ(tile.size(), QSize(256, 256));
                        // Offsets -1, 0 and 1 land at 0, 256 and 512, which puts the place's own
                        // tile in the middle.
                        blockPainter.drawImage((dx + 1) * 256, (dy + 1) * 256, tile);
                    }
                blockPainter.end();
                // Counted on the transparent block, before the opaque backdrop is painted on the
                // sheet; counting there would always find something.
                coloured += opaquePixels(block);
                const QRect target(8 + f * (frameSize + 8), y0 + 20, frameSize, frameSize);
                painter.fillRect(target, QColor(0x3A, 0x46, 0x52));
                painter.drawImage(target, block.scaled(frameSize, frameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
            // The sum over three frames is tested, so a single empty frame is allowed.
            EXPECT_GT(coloured, 0) << "three frames with nothing to see";

            const QList<LegendLayers> legend = await(fetchRadarLegend(&network, base, layer.id, radarLegendName(layer.id), &preferences));
            const QRect bar(8 + 3 * (frameSize + 8), y0 + 30, legendWidth - 16, 16);
            // Satellite has no legend, so its row ends once the frames are drawn; the code below
            // reads legend[0] and needs exactly one.
            if (layer.id == RadarLayersIdentifiers::satellite) {
                EXPECT_TRUE(legend.isEmpty());
                continue;
            }
            ASSERT_EQ(legend.size(), 1);
            // The gradient spans the bar from left to right, so stop positions from 0 to 1 can be
            // used unchanged.
            QLinearGradient gradient(bar.topLeft(), bar.topRight());
            for (qsizetype i = 0; i < legend[0].colors.size(); ++i)
                gradient.setColorAt(legend[0].colorPositions[i], legend[0].colors[i]);
            painter.fillRect(bar, gradient);
            for (qsizetype i = 0; i < legend[0].values.size(); ++i) {
                // Labels use their own positions, which may differ from the colour stops. On the
                // 204-pixel bar starting at 800, position 0.5 falls at 902.
                const int x = bar.left() + int(legend[0].labelPositions[i] * bar.width());
                // Every second label sits 14 pixels lower, so that close neighbours do not
                // overprint each other.
                painter.drawText(x - 10, bar.bottom() + 16 + int(i % 2) * 14, legend[0].values[i]);
            }
            painter.drawText(bar.left(), bar.top() - 4, legend[0].unit);
        }
        // Ends painting before the sheet is saved and goes out of scope.
        painter.end();
        EXPECT_TRUE(sheet.save(outputPath(u"radar-layers-%1.png"_s.arg(part + 1))));
    }
}
