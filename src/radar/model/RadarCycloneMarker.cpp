// Category badge, colour and the round storm marker of a cyclone point.
#include "RadarCyclone.h"

#include "theme/Fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

const QColor kOutline = QColor::fromRgbF(0.04f, 0.08f, 0.15f, 0.8f);
const QColor kBadgeText = QColor::fromRgbF(0.04f, 0.08f, 0.15f, 1.0f);

// Scales byte channels into the 0 to 1 range that QColor::fromRgbF expects, so 0xFF becomes 1.0;
// the result is fully opaque.
QColor fromBytes(int r, int g, int b)
{
    return QColor::fromRgbF(float(r / 255.0), float(g / 255.0), float(b / 255.0), 1.0f);
}

// The symbol is built at a hundred times its unit size: the path operations flatten curves with
// an absolute tolerance, which would turn a unit circle into a hexagon.
constexpr double kUnit = 100.0;

// One spiral arm, in hundredths of the symbol's unit. Both ends, (0.46, 0.18) and (0.18, -0.10),
// lie within the 0.5 radius of the storm disc, so uniting arm and disc leaves one outline without
// a seam.
QPainterPath armPath()
{
    QPainterPath arm;
    arm.setFillRule(Qt::WindingFill);
    arm.moveTo(0.46 * kUnit, 0.18 * kUnit);
    arm.cubicTo(0.78 * kUnit, -0.42 * kUnit, 0.42 * kUnit, -0.98 * kUnit, -0.52 * kUnit, -0.96 * kUnit);
    arm.cubicTo(0.02 * kUnit, -0.78 * kUnit, 0.24 * kUnit, -0.52 * kUnit, 0.18 * kUnit, -0.10 * kUnit);
    arm.closeSubpath();
    return arm;
}

QImage drawMarker(const RadarCyclonePoint &point, double size, bool isCurrent)
{
    // The image rounds up to whole pixels while the drawing keeps the exact size: 28.5 gives a
    // 29-pixel image with the symbol centred at 14.25.
    const int pixels = std::max(1, int(std::ceil(size)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const double c = s * 0.5;
    const QColor colour = point.categoryColor();
    // Pixel length of one symbol unit. For size 28, c is 14 and d is 12.88; a current point
    // shrinks it to 8.68 so that the two halo rings show around the symbol.
    double d = c * 0.92;
    if (isCurrent) {
        QColor halo = colour;
        halo.setAlphaF(0.27f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(QRectF(0.01 * s, 0.01 * s, 0.98 * s, 0.98 * s));
        halo.setAlphaF(0.47f);
        painter.setBrush(halo);
        painter.drawEllipse(QRectF(0.11 * s, 0.11 * s, 0.78 * s, 0.78 * s));
        d = c * 0.62;
    }
    const bool southern = point.lat < 0;
    // A missing category and "TD" get a larger plain disc without arms. Any other text, even an
    // unknown one, gets the smaller disc with arms.
    const bool disc = !point.category || *point.category == u"TD";
    const double r = disc ? 0.72 : 0.5;

    painter.save();
    painter.translate(c, c);
    // A negative horizontal scale mirrors the spiral for the southern hemisphere. The badge is
    // drawn after restore(), so its letter is never mirrored.
    painter.scale((southern ? -d : d) / kUnit, d / kUnit);
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    shape.addEllipse(QPointF(0, 0), r * kUnit, r * kUnit);
    if (!disc) {
        const QPainterPath arm = armPath();
        shape = shape.united(arm);
        QTransform half;
        half.rotateRadians(std::numbers::pi);
        // The second arm is the first one turned by 180° about the centre, which is the origin
        // here.
        QPainterPath rotated = half.map(arm);
        rotated.setFillRule(Qt::WindingFill);
        shape = shape.united(rotated);
    }
    // The outline is stroked before the fill. The opaque fill then covers the inner half of the
    // stroke, leaving a rim of 0.07 units outside the shape.
    QPen pen(kOutline, 0.14 * kUnit);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.fillPath(shape, colour);
    painter.restore();

    // The font follows the disc radius: a "C3" at size 28 that is not current gives 12.88 × 0.5 ×
    // 1.25 = 8.05, rounded to 8. The lower bound of 1 keeps tiny markers from asking for size 0.
    QFont font = Fonts::named(u"metropolis-bold"_s, std::max(1, int(std::lround(d * r * 1.25))));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kBadgeText);
    const QString badge = point.categoryBadge();
    const QFontMetricsF metrics(font);
    const QRectF bounds = metrics.tightBoundingRect(badge);
    // Centres the visible ink of the letter, not its advance box. The bounds are relative to the
    // baseline origin, so left and top are subtracted: with c 14, width 6 and left 1, the text
    // starts at 10 and its ink covers 11 to 17.
    painter.drawText(QPointF(c - bounds.width() / 2 - bounds.left(), c - bounds.height() / 2 - bounds.top()), badge);
    // Painting ends before the image is handed out, so no painter is active on it when it is
    // returned.
    painter.end();
    return image;
}

} // namespace

QString RadarCyclonePoint::categoryBadge() const
{
    if (!category)
        return u"L"_s;
    if (*category == u"TD")
        return u"D"_s;
    if (*category == u"TS")
        return u"S"_s;
    // The codes are listed one by one so that a text such as "C6" falls through to "L" instead of
    // showing its digit.
    if (*category == u"C1" || *category == u"C2" || *category == u"C3" || *category == u"C4" || *category == u"C5")
        return category->mid(1);
    return u"L"_s;
}

QColor RadarCyclonePoint::categoryColor() const
{
    // A missing category matches none of the codes below and ends in the same grey as an unknown
    // one.
    const QString value = category.value_or(QString());
    if (value == u"TD")
        return fromBytes(0x5E, 0xBA, 0xFF);
    if (value == u"TS")
        return fromBytes(0x00, 0xD5, 0xCF);
    if (value == u"C1")
        return fromBytes(0xFF, 0xE0, 0x66);
    if (value == u"C2")
        return fromBytes(0xFF, 0xC1, 0x40);
    if (value == u"C3")
        return fromBytes(0xFF, 0x8F, 0x20);
    if (value == u"C4")
        return fromBytes(0xFF, 0x50, 0x50);
    if (value == u"C5")
        return fromBytes(0xD2, 0x5B, 0xFF);
    return fromBytes(0xB0, 0xB7, 0xC3);
}

QString RadarCyclonePoint::markerKey(double size, bool isCurrent) const
{
    // Seventeen significant digits tell any two different doubles apart, so two sizes never share
    // a key by rounding.
    QString sizeText = QString::number(size, 'g', 17);
    if (!sizeText.contains(u'.') && !sizeText.contains(u'e') && std::isfinite(size))
        sizeText += u".0"_s;
    // The key has to cover everything drawMarker reads from the point and its arguments; a new
    // input there needs a new part here, or callers would get a wrong cached image. Latitude 0
    // counts as northern in both places.
    return category.value_or(u"unknown"_s) + u'|' + (lat < 0 ? u"true"_s : u"false"_s) + u'|' + sizeText + u'|'
        + (isCurrent ? u"true"_s : u"false"_s);
}

QImage RadarCyclonePoint::markerImage(double size, bool isCurrent) const
{
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    const QString key = markerKey(size, isCurrent);
    {
        // The lock covers only the lookup and is released before drawing, so a slow drawing does
        // not hold up other threads. A hit returns an implicitly shared copy; a caller that paints
        // on it detaches its own.
        QMutexLocker lock(&mutex);
        const auto hit = cache.constFind(key);
        if (hit != cache.constEnd())
            return *hit;
    }
    // Refuses NaN, infinite, non-positive and oversized values with a null image before any pixels
    // are allocated; nothing is cached for them.
    if (!std::isfinite(size) || size <= 0 || size > 4096)
        return {};
    QImage image = drawMarker(*this, size, isCurrent);
    // Held until the returned copy has been made, because the reference into the hash is only
    // valid while no other thread inserts.
    QMutexLocker lock(&mutex);
    // Another thread may have drawn the same key meanwhile: keep the first, so all share one image.
    return *cache.insert(key, cache.value(key, image));
}
