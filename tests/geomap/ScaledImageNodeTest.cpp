// The moving image's own scaled draw: each destination pixel takes the source pixel under its
// centre, rows and columns alike, only inside the clip and the device; a ring's pixels are read
// where it stores them.
#include "ScaledImageNode.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

// A source whose every pixel differs: its column and row can be read back from the colour.
QImage numberedSource(int width, int height)
{
    // The column goes into the low 12 bits and the row into the 12 above, so the pixel at x 5, y 3
    // is 0xff003005. Sides up to 4096 keep the values distinct, and full alpha means that
    // premultiplying changes nothing.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xff000000u | quint32(y) << 12 | quint32(x);
    }
    return image;
}

// Read as a numbered pixel this would be column 0x456, or 1110. The widest source below has 900
// columns, so no source pixel can be mistaken for an untouched one.
constexpr quint32 kUntouched = 0xff123456u;

} // namespace

// Draws each row into a fresh device image and compares the whole image with a plain per-pixel
// calculation, so writes outside the target or the clip are caught as well as wrong samples.
TEST(ScaledImageNode, EachPixelTakesTheSourcePixelUnderItsCentre)
{
    struct Row
    {
        const char *name;
        QSize source;
        QRectF target; // device pixels
        QRect clip;
        QPoint origin = {}; // where the source stores its first pixel (a ring)
    };
    const Row rows[] = {
        {"unscaled, whole pixels", {300, 200}, {-40, -30, 300, 200}, {0, 0, 240, 160}},
        {"unscaled, off by a fraction", {300, 200}, {-40.5, -30.25, 300, 200}, {0, 0, 240, 160}},
        {"twice the size", {100, 80}, {10, 5, 200, 160}, {0, 0, 240, 160}},
        {"half the size", {480, 320}, {0, 0, 240, 160}, {0, 0, 240, 160}},
        {"a pinch in", {700, 500}, {-123.4, -77.7, 700 * 1.37, 500 * 1.37}, {0, 0, 240, 160}},
        {"a pinch out", {700, 500}, {-60.2, -40.9, 700 * 0.73, 500 * 0.73}, {0, 0, 240, 160}},
        {"shrunk below half", {900, 600}, {0, 0, 900 * 0.4, 600 * 0.4}, {0, 0, 240, 160}},
        {"clipped to a band", {300, 200}, {-10.5, -10.5, 330, 220}, {30, 50, 101, 17}},
        {"beyond the device", {300, 200}, {120, 100, 300, 200}, {-50, -50, 400, 400}},
        {"a ring, unscaled, wrapping in view", {300, 200}, {-40, -30, 300, 200}, {0, 0, 240, 160}, {97, 151}},
        {"a ring, unscaled, stored start at the view's edge", {300, 200}, {-40, -30, 300, 200}, {0, 0, 240, 160}, {260, 30}},
        {"a ring, unscaled, first pixel last", {300, 200}, {-40, -30, 300, 200}, {0, 0, 240, 160}, {299, 199}},
        {"a ring, shrunk a little", {300, 200}, {-12.3, -8.6, 300 / 1.16, 200 / 1.16}, {0, 0, 240, 160}, {150, 100}},
        {"a ring, grown a little", {300, 200}, {-52.7, -31.1, 300 * 1.03, 200 * 1.03}, {0, 0, 240, 160}, {7, 193}},
        {"a ring, shrunk below half", {900, 600}, {0, 0, 900 * 0.4, 600 * 0.4}, {0, 0, 240, 160}, {451, 3}},
        {"a ring, clipped to a band", {300, 200}, {-10.5, -10.5, 330, 220}, {30, 50, 101, 17}, {120, 40}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QImage device(240, 160, QImage::Format_RGB32);
        device.fill(kUntouched);
        const QImage source = numberedSource(row.source.width(), row.source.height());
        ScaledImageNode::scaleInto(device, source, row.target, row.clip, row.origin);

        // The target's edges are rounded to whole pixels, and the second corner of a QRect is
        // inclusive, hence the minus one. In "beyond the device" the target spans columns 120 to
        // 419, the clip ends at 349 and the device at 239, which leaves columns 120 to 239.
        const QRect written = QRect(QPoint(int(std::lround(row.target.left())), int(std::lround(row.target.top()))),
                                    QPoint(int(std::lround(row.target.right())) - 1, int(std::lround(row.target.bottom())) - 1))
                                  .intersected(row.clip)
                                  .intersected(device.rect());
        // Source pixels per destination pixel (a centre lying on a boundary takes the next one).
        const double stepX = row.source.width() / row.target.width(), stepY = row.source.height() / row.target.height();
        int wrong = 0;
        for (int y = 0; y < device.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(device.constScanLine(y));
            for (int x = 0; x < device.width(); ++x) {
                quint32 expected = kUntouched;
                if (written.contains(x, y)) {
                    // At twice the size the step is 0.5 and the target starts at 10, so x 13 gives
                    // (13.5 - 10) * 0.5 = 1.75 and takes column 1. A centre exactly on the right
                    // edge would give the full width, one past the end, and the clamp brings it
                    // back to the last column.
                    const int sx = std::clamp(int(std::floor((x + 0.5 - row.target.left()) * stepX)),
                                              0, row.source.width() - 1);
                    const int sy = std::clamp(int(std::floor((y + 0.5 - row.target.top()) * stepY)),
                                              0, row.source.height() - 1);
                    // A ring stores its first column at origin x and wraps round. With a width of
                    // 300 and an origin of 97, column 250 is stored at 347 % 300 = 47; rows work
                    // the same way.
                    expected = 0xff000000u | quint32((sy + row.origin.y()) % row.source.height()) << 12
                        | quint32((sx + row.origin.x()) % row.source.width());
                }
                // The top byte of an RGB32 pixel carries no colour, so it is set before comparing.
                // Mismatches are summed to give one failure for a row of the table instead of
                // thousands.
                wrong += (line[x] | 0xff000000u) != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
        // Guards the table itself: a target wholly outside the clip would pass without testing a
        // single sample.
        EXPECT_FALSE(written.isEmpty());
    }
}
