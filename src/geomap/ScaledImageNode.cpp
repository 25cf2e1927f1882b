#include "ScaledImageNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CIRRANEL_SCALE_AVX2 1
#endif

namespace {

bool is32Bit(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

// One destination row: out[i] = row[columns[i]].
void gatherRow(quint32 *out, const quint32 *row, const int *columns, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = row[columns[i]];
}

#ifdef CIRRANEL_SCALE_AVX2
// Eight destination pixels at a time from the sixteen source pixels that start at the first one's
// column: two loads and two lane permutes instead of eight loads. Groups whose sixteen pixels
// would run past the row's end, or whose columns spread wider (shrunk to under half), are gathered
// one by one.
__attribute__((target("avx2"))) void gatherRowAvx2(quint32 *out, const quint32 *row, const int *columns,
                                                   int count, int rowWidth)
{
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const int base = columns[i];
        const int last = columns[i + 7];
        if (last - base > 15 || base + 16 > rowWidth) {
            gatherRow(out + i, row, columns + i, 8);
            continue;
        }
        const __m256i offsets = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(columns + i)),
                                                 _mm256_set1_epi32(base));
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(row + base));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(row + base + 8));
        const __m256i fromLow = _mm256_permutevar8x32_epi32(low, offsets);
        const __m256i fromHigh = _mm256_permutevar8x32_epi32(high, offsets);
        const __m256i useHigh = _mm256_cmpgt_epi32(offsets, _mm256_set1_epi32(7));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i), _mm256_blendv_epi8(fromLow, fromHigh, useHigh));
    }
    gatherRow(out + i, row, columns + i, count - i);
}

bool hasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif

} // namespace

void ScaledImageNode::setImage(const QImage &image, bool changed)
{
    m_image = image;
    if (changed)
        markDirty(QSGNode::DirtyMaterial);
}

void ScaledImageNode::setRect(const QRectF &rect)
{
    if (rect == m_rect)
        return;
    m_rect = rect;
    markDirty(QSGNode::DirtyGeometry);
}

void ScaledImageNode::setBand(const QRectF &band)
{
    if (band == m_band)
        return;
    m_band = band;
    markDirty(QSGNode::DirtyGeometry);
}

void ScaledImageNode::setOrigin(const QPoint &origin)
{
    if (origin == m_origin)
        return;
    m_origin = origin;
    markDirty(QSGNode::DirtyMaterial);
}

void ScaledImageNode::scaleInto(QImage &device, const QImage &source, const QRectF &target, const QRect &clip,
                                const QPoint &origin)
{
    if (source.isNull() || target.isEmpty())
        return;
    // The pixels whose centres lie in the target, as the raster engine picks them.
    const QRect area = QRect(QPoint(int(std::lround(target.left())), int(std::lround(target.top()))),
                             QPoint(int(std::lround(target.right())) - 1, int(std::lround(target.bottom())) - 1))
                           .intersected(clip)
                           .intersected(device.rect());
    if (area.isEmpty())
        return;
    uchar *bits = device.bits();
    const qsizetype stride = device.bytesPerLine();
    const uchar *sourceBits = source.constBits();
    const qsizetype sourceStride = source.bytesPerLine();
    const int width = source.width(), height = source.height();
    const int count = area.width();
    // Where the ring stores the image's column 0 and row 0.
    const int ox = ((origin.x() % width) + width) % width, oy = ((origin.y() % height) + height) % height;
    auto storedRow = [&](int y) { return y + oy >= height ? y + oy - height : y + oy; };
    // Unscaled on whole pixels (a pan at the image's own scale): rows copied as they are, in two
    // pieces where a row of the ring wraps.
    if (target.width() == width && target.height() == height
        && target.left() == std::round(target.left()) && target.top() == std::round(target.top())) {
        const int dx = int(target.left()), dy = int(target.top());
        int from = area.left() - dx + ox;
        if (from >= width)
            from -= width;
        const int first = std::min(count, width - from);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            uchar *out = bits + y * stride + qsizetype(area.left()) * 4;
            const uchar *row = sourceBits + storedRow(y - dy) * sourceStride;
            std::memcpy(out, row + qsizetype(from) * 4, size_t(first) * 4);
            if (first < count)
                std::memcpy(out + qsizetype(first) * 4, row, size_t(count - first) * 4);
        }
        return;
    }
    const double stepX = width / target.width(), stepY = height / target.height();
    // Stored columns rise along the row but for one wrap of the ring: the row is gathered in two
    // runs, each rising.
    std::vector<int> columns(size_t(area.width()));
    int wrapAt = count;
    for (int x = area.left(); x <= area.right(); ++x) {
        const double sx = std::floor((x + 0.5 - target.left()) * stepX);
        int column = int(std::clamp(sx, 0.0, double(width - 1))) + ox;
        if (column >= width) {
            column -= width;
            wrapAt = std::min(wrapAt, x - area.left());
        }
        columns[size_t(x - area.left())] = column;
    }
#ifdef CIRRANEL_SCALE_AVX2
    const bool avx2 = hasAvx2();
#endif
    auto gather = [&](quint32 *out, const quint32 *row, const int *from, int n) {
        if (n <= 0)
            return;
#ifdef CIRRANEL_SCALE_AVX2
        if (avx2) {
            gatherRowAvx2(out, row, from, n, width);
            return;
        }
#endif
        gatherRow(out, row, from, n);
    };
    int previousRow = -1;
    const quint32 *previous = nullptr;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int sy = storedRow(int(std::clamp(std::floor((y + 0.5 - target.top()) * stepY), 0.0, double(height - 1))));
        auto *out = reinterpret_cast<quint32 *>(bits + y * stride) + area.left();
        if (sy == previousRow) {
            std::memcpy(out, previous, size_t(count) * 4);
            continue;
        }
        const auto *row = reinterpret_cast<const quint32 *>(sourceBits + sy * sourceStride);
        gather(out, row, columns.data(), wrapAt);
        gather(out + wrapAt, row, columns.data() + wrapAt, count - wrapAt);
        previousRow = sy;
        previous = out;
    }
}

void ScaledImageNode::render(const RenderState *state)
{
    if (m_image.isNull() || m_rect.isEmpty())
        return;
    auto *painter = static_cast<QPainter *>(
        m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
    if (!painter)
        return;
    const QTransform transform = matrix() ? matrix()->toTransform() : QTransform();
    QRegion clip = state->clipRegion() ? *state->clipRegion() : QRegion();
    // The renderer's clip holds what to draw: nothing where it is empty (wholly clipped away).
    if (!m_band.isEmpty())
        clip = clip.intersected(transform.mapRect(m_band).toAlignedRect());
    if (clip.isEmpty())
        return;
    QPaintDevice *device = painter->device();
    if (transform.type() <= QTransform::TxScale && transform.m11() > 0 && transform.m22() > 0 && device
        && device->devType() == QInternal::Image && is32Bit(m_image.format())) {
        auto *image = static_cast<QImage *>(device);
        // Written in place only when no one else shares the pixels (the painter holds them).
        if (is32Bit(image->format()) && image->isDetached()) {
            const double dpr = image->devicePixelRatio();
            const QRectF mapped = transform.mapRect(m_rect);
            const QRectF target(mapped.topLeft() * dpr, mapped.size() * dpr);
            for (const QRect &r : clip) {
                const QRect pixels = QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toAlignedRect();
                scaleInto(*image, m_image, target, pixels, m_origin);
            }
            return;
        }
    }
    // Anything else: the painter's own draw, as an image node without smoothing draws.
    painter->save();
    painter->setClipRegion(clip, Qt::ReplaceClip);
    painter->setTransform(transform, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A ring in up to four pieces: the image's columns from the origin to the stored end, then
    // from the stored start (and rows alike).
    const int width = m_image.width(), height = m_image.height();
    const int ox = ((m_origin.x() % width) + width) % width, oy = ((m_origin.y() % height) + height) % height;
    const double sx = m_rect.width() / width, sy = m_rect.height() / height;
    for (const auto &[x0, x1] : {std::pair{0, width - ox}, std::pair{width - ox, width}}) {
        for (const auto &[y0, y1] : {std::pair{0, height - oy}, std::pair{height - oy, height}}) {
            if (x1 <= x0 || y1 <= y0)
                continue;
            const QRectF piece(m_rect.left() + x0 * sx, m_rect.top() + y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy);
            const int storedX = x0 + ox >= width ? x0 + ox - width : x0 + ox;
            const int storedY = y0 + oy >= height ? y0 + oy - height : y0 + oy;
            painter->drawImage(piece, m_image, QRectF(storedX, storedY, x1 - x0, y1 - y0));
        }
    }
    painter->restore();
}
