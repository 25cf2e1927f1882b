// The at-rest helpers of the map: tiles scaled once to their device pixels, and the picture
// composed ahead cut into blocks that keep their texture while alike.
#include "TilePrescaler.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cstring>

namespace {

// A tile of smooth gradients and sharp edges, translucent in part when `translucent`.
QImage testTile(int size, bool translucent)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const int alpha = translucent ? (x * 7 + y * 3) % 256 : 255;
            const QColor colour((x * 5) % 256, (y * 11) % 256, (x ^ y) % 256, alpha);
            row[x] = qPremultiply(colour.rgba());
        }
    }
    return image;
}

// The tile scaled as the renderer's smooth scaled draw scales it, in one draw.
QImage oneDraw(const QImage &tile, const QRectF &source, const QSize &pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), tile, source);
    painter.end();
    return image;
}

bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.depth() != 32 || b.depth() != 32)
        return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

QImage numberedPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = 0xff000000u | quint32(y) << 12 | quint32(x);
    }
    return image;
}

} // namespace

TEST(TilePrescaler, AScaledTileDrawnInBandsHasThePixelsOfOneScaledDraw)
{
    struct Row
    {
        const char *name;
        int tile;
        QRectF source;
        QSize pixels;
        bool translucent;
    };
    // Heights around the band (64) and around the size a fill is split at (96).
    const Row rows[] = {
        {"one band less a row", 256, {0, 0, 256, 256}, {297, 63}, false},
        {"exactly a band", 256, {0, 0, 256, 256}, {297, 64}, true},
        {"a band and a row", 256, {0, 0, 256, 256}, {297, 65}, false},
        {"split size", 256, {0, 0, 256, 256}, {300, 96}, true},
        {"enlarged, translucent", 256, {0, 0, 256, 256}, {297, 297}, true},
        {"shrunk", 256, {0, 0, 256, 256}, {181, 181}, false},
        {"a quarter of a tile, over-zoomed", 256, {128, 64, 128, 128}, {333, 333}, true},
        {"fractional source", 256, {10.5, 20.25, 200.5, 190.75}, {271, 259}, false},
        {"one row", 256, {0, 0, 256, 256}, {297, 1}, true},
        {"taller than wide", 256, {0, 0, 128, 256}, {97, 513}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage tile = testTile(row.tile, row.translucent);
        const QImage banded = prescaleTile(tile, row.source, row.pixels, false, true);
        EXPECT_TRUE(samePixels(banded, oneDraw(tile, row.source, row.pixels)));
        EXPECT_TRUE(samePixels(prescaleTile(tile, row.source, row.pixels, false), banded));
        // Drawn at full opacity, an opaque result is an opaque image with the same bits.
        const QImage opaque = prescaleTile(tile, row.source, row.pixels, true, true);
        EXPECT_EQ(opaque.format(), row.translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        EXPECT_TRUE(samePixels(opaque, banded));
    }
}

TEST(TilePrescaler, APictureCutIntoBlocksMarksOnlyBlocksStillAlike)
{
    const QSize size(1180, 820); // 5 × 4 blocks, the last column and row smaller
    QImage before = numberedPicture(size);
    QImage after = before.copy();
    // One pixel changed in block 6 (row 1, column 1) and the last pixel of the last block.
    after.setPixel(300, 300, 0xff0000ffu);
    after.setPixel(1179, 819, 0xff00ff00u);

    StillPicture picture;
    {
        const StillPicture first = cutStill(before, 7, QImage(), 0);
        ASSERT_EQ(first.blocks.size(), 20);
        EXPECT_EQ(first.sameAs, QList<quint64>(20, 0)); // nothing to compare with
        picture = cutStill(after, 8, before, 7);
    }
    const QImage expected = after.copy();
    after.fill(Qt::black); // the blocks hold their own pixels
    before = QImage();

    EXPECT_EQ(picture.id, 8u);
    EXPECT_EQ(picture.pixels, size);
    ASSERT_EQ(picture.blocks.size(), 20);
    for (qsizetype i = 0; i < picture.blocks.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect rect = StillPicture::blockRect(size, i);
        EXPECT_EQ(rect.size(), QSize(i % 5 == 4 ? 1180 - 1024 : 256, i / 5 == 3 ? 820 - 768 : 256));
        EXPECT_TRUE(samePixels(picture.blocks.at(i), expected.copy(rect)));
        EXPECT_EQ(picture.sameAs.at(i), i == 6 || i == 19 ? 0u : 7u);
    }
}
