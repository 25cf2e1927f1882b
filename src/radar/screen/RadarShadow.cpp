/*
 * Paints a stretchable shadow from one small cached image. The setters store a value, notify and
 * ask for a repaint; paint() rounds radius and blur to whole pixels, fetches the blurred square
 * for that pair and spreads its corners, edges and middle over the item. Strength is applied as
 * painter opacity and is not part of the image, so changing it needs no new one. The cache is
 * shared by all instances and guarded by a mutex.
 */
#include "RadarShadow.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

/** One pass of a box blur of @p r along rows (or columns) of an alpha-only image. */
void boxBlur(QImage &image, int r, bool horizontal)
{
    if (r <= 0)
        return;
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<int> line(length);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> uchar & {
            return horizontal ? image.scanLine(l)[i] : image.scanLine(i)[l];
        };
        // The line is copied first because at(i) overwrites pixels that the window must still
        // subtract later.
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        int sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += line[std::clamp(i, 0, length - 1)];
        for (int i = 0; i < length; ++i) {
            at(i) = uchar(sum / (2 * r + 1));
            sum += line[std::min(i + r + 1, length - 1)] - line[std::max(i - r, 0)];
        }
    }
}

} // namespace

RadarShadow::RadarShadow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RadarShadow::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void RadarShadow::setBlur(double blur)
{
    if (blur == m_blur)
        return;
    m_blur = blur;
    emit blurChanged();
    update();
}

void RadarShadow::setStrength(double strength)
{
    if (strength == m_strength)
        return;
    m_strength = strength;
    emit strengthChanged();
    update();
}

QImage RadarShadow::blurredCorner(int radius, int blur)
{
    // Painted items paint on the render thread; each window may have its own.
    static QMutex mutex;
    static QHash<quint64, QImage> cache;
    // Held while the image is made too, so a second thread asking for the same pair waits and then
    // finds it ready.
    const QMutexLocker lock(&mutex);
    const quint64 key = (quint64(quint32(radius)) << 32) | quint32(blur);
    if (const auto it = cache.constFind(key); it != cache.cend())
        return *it;
    // A rounded square with a two-pixel flat middle, inset by the blur on every side.
    const int half = 2 * blur + radius;
    // Radius 26 and blur 12 give half 50 and side 102: 12 of margin, 26 of corner and 12 for the
    // blur to level out before the middle.
    const int side = 2 * half + 2;
    QImage image(side, side, QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(blur, blur, side - 2 * blur, side - 2 * blur), radius, radius);
    }
    // Three box passes come close to a Gaussian whose reach is the blur.
    const int pass = std::max(1, blur / 3);
    // With blur 12 each pass reaches 4 pixels, so the three together reach 12, just the margin
    // left around the square.
    for (int i = 0; i < 3; ++i) {
        boxBlur(image, pass, true);
        boxBlur(image, pass, false);
    }
    const QImage shadow = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.insert(key, shadow);
    return shadow;
}

void RadarShadow::paint(QPainter *painter)
{
    const int radius = std::max(0, int(std::lround(m_radius)));
    const int blur = std::max(0, int(std::lround(m_blur)));
    const QImage corner = blurredCorner(radius, blur);
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0 || corner.isNull())
        return;
    const int half = (corner.width() - 2) / 2;
    // Corners shrink together when the card is smaller than two of them.
    const double cx = std::min<double>(half, w / 2);
    const double cy = std::min<double>(half, h / 2);
    const int s = corner.width();
    painter->setOpacity(std::clamp(m_strength, 0.0, 1.0));
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const auto piece = [&](QRectF target, QRectF source) { painter->drawImage(target, corner, source); };
    // With half 50, an item 200 wide has a middle of 100. At 60 wide the corners are squeezed to
    // 30 each, the middle is 0 and its pieces are skipped.
    const double midW = w - 2 * cx;
    const double midH = h - 2 * cy;
    piece(QRectF(0, 0, cx, cy), QRectF(0, 0, half, half));
    piece(QRectF(w - cx, 0, cx, cy), QRectF(s - half, 0, half, half));
    piece(QRectF(0, h - cy, cx, cy), QRectF(0, s - half, half, half));
    piece(QRectF(w - cx, h - cy, cx, cy), QRectF(s - half, s - half, half, half));
    if (midW > 0) {
        piece(QRectF(cx, 0, midW, cy), QRectF(half, 0, 2, half));
        piece(QRectF(cx, h - cy, midW, cy), QRectF(half, s - half, 2, half));
    }
    if (midH > 0) {
        piece(QRectF(0, cy, cx, midH), QRectF(0, half, half, 2));
        piece(QRectF(w - cx, cy, cx, midH), QRectF(s - half, half, half, 2));
    }
    if (midW > 0 && midH > 0)
        piece(QRectF(cx, cy, midW, midH), QRectF(half, half, 2, 2));
}
