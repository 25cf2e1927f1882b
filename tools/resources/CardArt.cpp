/*
 * Paints a set of PNG pictures with QPainter and saves them below one folder. write() is the
 * single entry: it makes the subfolders, then renders and saves one picture after another and
 * stops at the first that cannot be written. The landscapes come from airPicture(), which stacks
 * the same scene in different colours taken from a table. The marks start from the transparent
 * canvas of mark() and are painted in black, so their shape lives in the alpha channel alone.
 * Sizes inside a mark are fractions of its side, so the drawing scales with it.
 */
#include "CardArt.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace CardArt {

namespace {

// One row of the table below; airPicture() turns each row into one landscape, and the geometry
// stays the same for all of them.
struct AirLevel
{
    // File name without suffix; write() puts the picture under aqi/ with it.
    const char *name;
    QColor skyTop;
    QColor skyBottom;
    QColor haze;     ///< veil over the far hills
    double hazeAlpha;
};

// From a clear winter sky to a brown smog: the colour of the card's level shows through the glow.
const AirLevel levels[] = {
    {"bg_good", QColor(0x5C, 0xB8, 0xF0), QColor(0xD6, 0xF0, 0xFF), QColor(0xFF, 0xFF, 0xFF), 0.05},
    {"bg_moderate", QColor(0x8D, 0xBF, 0xDE), QColor(0xF3, 0xE9, 0xC8), QColor(0xF2, 0xE2, 0xB0), 0.25},
    {"bg_unhealthy_sensitive", QColor(0xA9, 0xB5, 0xC0), QColor(0xF1, 0xD2, 0xAE), QColor(0xE9, 0xC0, 0x96), 0.4},
    {"bg_unhealthy", QColor(0x9E, 0x9C, 0x9A), QColor(0xE4, 0xB8, 0x99), QColor(0xD9, 0xA2, 0x86), 0.55},
    {"bg_very_unhealthy", QColor(0x86, 0x7A, 0x80), QColor(0xC9, 0x9D, 0x92), QColor(0xB9, 0x8C, 0x8C), 0.7},
    {"bg_hazardous", QColor(0x5E, 0x4B, 0x46), QColor(0xA3, 0x79, 0x62), QColor(0x8E, 0x66, 0x55), 0.82},
};

// Closed shape of a ridge, filled down to the bottom edge. The two sine weights add up to 1, so
// the ridge stays within base ± amplitude: base 186 with amplitude 22 gives heights between 164
// and 208. The phase shifts the waves, which lets two ridges of one picture differ.
QPainterPath hills(double w, double h, double base, double amplitude, double phase)
{
    QPainterPath path(QPointF(0, h));
    for (int i = 0; i <= 64; ++i) {
        const double x = w * i / 64.0;
        const double y = base - amplitude * (0.6 * std::sin(x / w * 5.1 + phase) + 0.4 * std::sin(x / w * 11.3 + 2 * phase));
        path.lineTo(x, y);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

// Paints from back to front, and the order makes the depth: sky, sun and far hills lie under both
// veils, the town and the near hills only under the second, weaker one.
QImage airPicture(const AirLevel &level)
{
    const int w = 429, h = 300; // 1.43 : 1
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The lower colour is reached at three quarters of the height and holds from there on. Both
    // colours are opaque, so this fill also sets every pixel of the image, which starts out
    // uninitialised.
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, level.skyTop);
    sky.setColorAt(0.75, level.skyBottom);
    p.fillRect(image.rect(), sky);

    // Sun, softened by the haze.
    QRadialGradient sun(QPointF(w * 0.72, h * 0.28), 48);
    QColor core(255, 244, 214);
    sun.setColorAt(0, core);
    // Beyond the radius the gradient goes on with its last stop. That stop is fully transparent,
    // so filling the whole picture touches only the disc.
    core.setAlphaF(0);
    sun.setColorAt(1, core);
    p.fillRect(image.rect(), sun);

    p.fillPath(hills(w, h, h * 0.62, 22, 0.4), QColor(0x7E, 0x9C, 0xAF));
    QColor veil = level.haze;
    veil.setAlphaF(float(level.hazeAlpha));
    p.fillRect(image.rect(), veil);

    // A town on the near ridge.
    p.setPen(Qt::NoPen);
    const QColor town(0x35, 0x45, 0x52);
    const double ground = h * 0.78;
    const double heights[] = {38, 62, 44, 90, 54, 70, 36, 48, 80, 42, 58};
    // Widths derive from the heights to look irregular: 38 leaves 12 after division by 13 and
    // becomes 34 wide. The eleven buildings with their gaps run from about 34 to 392, inside the
    // 429 pixels.
    double x = w * 0.08;
    for (const double bh : heights) {
        const double bw = 22 + std::fmod(bh, 13);
        p.fillRect(QRectF(x, ground - bh, bw, bh + 2), town);
        x += bw + 4;
    }
    // Painted after the town, so the ridge covers the feet of the buildings where it rises above
    // them.
    p.fillPath(hills(w, h, h * 0.8, 10, 1.9), QColor(0x2B, 0x3A, 0x45));
    // Near things fade less than far ones: at a haze of 0.82 this veil has an opacity of about
    // 0.37.
    veil.setAlphaF(float(level.hazeAlpha * 0.45));
    p.fillRect(image.rect(), veil);
    return image;
}

// Alpha-only marks: drawn in black on transparency, tinted when shown.
QImage mark(int size)
{
    // A new QImage holds undefined pixels, so the fill is what makes the background transparent.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A bar above a dot, placed around the centre. The bar ends 0.06 below it and the dot begins at
// about 0.094, in units of s * scale, so the two never touch.
QPainterPath exclamation(double s, QPointF centre, double scale)
{
    QPainterPath path;
    const double w = 0.09 * s * scale;
    path.addRoundedRect(QRectF(centre.x() - w / 2, centre.y() - 0.2 * s * scale, w, 0.26 * s * scale), w / 2, w / 2);
    path.addEllipse(QPointF(centre.x(), centre.y() + 0.15 * s * scale), w * 0.62, w * 0.62);
    return path;
}

// Level 1 is a ring with the exclamation mark drawn inside; level 2 is a solid triangle and any
// other value a solid octagon, both with the mark cut out as a hole.
QImage alertMark(int level)
{
    const int s = 96;
    QImage image = mark(s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    if (level == 1) {
        outline.addEllipse(QPointF(s / 2.0, s / 2.0), s * 0.44, s * 0.44);
    } else if (level == 2) {
        outline.moveTo(s / 2.0, s * 0.08);
        outline.lineTo(s * 0.94, s * 0.88);
        outline.lineTo(s * 0.06, s * 0.88);
        outline.closeSubpath();
    } else {
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees puts flat sides, not corners, at the top, the bottom and
            // the two sides.
            const double a = (22.5 + 45 * i) * M_PI / 180;
            const QPointF corner(s / 2.0 + s * 0.46 * std::cos(a), s / 2.0 + s * 0.46 * std::sin(a));
            i == 0 ? outline.moveTo(corner) : outline.lineTo(corner);
        }
        outline.closeSubpath();
    }
    QPainterPathStroker stroker;
    stroker.setWidth(s * 0.08);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath shape = level == 1 ? stroker.createStroke(outline) : outline;
    // The stroked circle has an outer and an inner edge; the odd-even rule keeps the space between
    // them filled and the middle empty.
    shape.setFillRule(Qt::OddEvenFill);
    // A triangle has its centre of mass low, here at about 0.61 of the height, so the mark moves
    // down with it.
    const QPointF centre(s / 2.0, level == 2 ? s * 0.6 : s / 2.0);
    if (level == 1)
        shape = shape.united(exclamation(s, centre, 0.9));
    else
        shape = shape.subtracted(exclamation(s, centre, level == 2 ? 0.8 : 0.95));
    p.fillPath(shape, Qt::black);
    return image;
}

QImage startMark()
{
    const int s = 64;
    QImage image = mark(s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A clock face: the alert's start.
    QPen pen(Qt::black, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawEllipse(QPointF(s / 2.0, s / 2.0), s * 0.38, s * 0.38);
    p.drawLine(QPointF(s / 2.0, s / 2.0), QPointF(s / 2.0, s * 0.26));
    p.drawLine(QPointF(s / 2.0, s / 2.0), QPointF(s * 0.68, s * 0.58));
    return image;
}

QImage endMark()
{
    const int s = 64;
    QImage image = mark(s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A flag: the alert's end.
    QPen pen(Qt::black, s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawLine(QPointF(s * 0.26, s * 0.12), QPointF(s * 0.26, s * 0.9));
    QPainterPath flag(QPointF(s * 0.26, s * 0.14));
    // The lower edge repeats this curve 0.36 of the side further down and in the opposite
    // direction, so the cloth has the same height all along.
    flag.cubicTo(QPointF(s * 0.45, s * 0.06), QPointF(s * 0.6, s * 0.26), QPointF(s * 0.8, s * 0.16));
    flag.lineTo(s * 0.8, s * 0.52);
    flag.cubicTo(QPointF(s * 0.6, s * 0.62), QPointF(s * 0.45, s * 0.42), QPointF(s * 0.26, s * 0.5));
    flag.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(flag, Qt::black);
    return image;
}

QImage arrowMark()
{
    const int s = 48;
    QImage image = mark(s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Points up; the views turn it.
    QPen pen(Qt::black, s * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // The shaft ends just below the tip of the head, so the two round strokes merge into one
    // shape.
    p.drawLine(QPointF(s / 2.0, s * 0.86), QPointF(s / 2.0, s * 0.16));
    p.drawPolyline(QPolygonF({QPointF(s * 0.2, s * 0.44), QPointF(s / 2.0, s * 0.14), QPointF(s * 0.8, s * 0.44)}));
    return image;
}

// Our own marks for the forecast sources: a rounded badge with a small emblem, no agency logos.
QImage providerMark(const QString &id)
{
    const int s = 64;
    QImage image = mark(s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath badge;
    badge.addRoundedRect(QRectF(2, 2, s - 4, s - 4), 14, 14);
    QPainterPath emblem;
    if (id == QLatin1String("vc")) { // a cloud
        emblem.addEllipse(QPointF(s * 0.38, s * 0.56), s * 0.14, s * 0.14);
        emblem.addEllipse(QPointF(s * 0.56, s * 0.46), s * 0.18, s * 0.18);
        emblem.addRoundedRect(QRectF(s * 0.24, s * 0.56, s * 0.54, s * 0.14), s * 0.07, s * 0.07);
        // Paths fill by the odd-even rule by default, where overlapping parts would cancel out;
        // merging them first gives one solid cloud.
        emblem = emblem.simplified();
    } else if (id == QLatin1String("noaa")) { // a wave under a sun
        emblem.addEllipse(QPointF(s / 2.0, s * 0.4), s * 0.14, s * 0.14);
        QPainterPath wave(QPointF(s * 0.18, s * 0.7));
        wave.cubicTo(QPointF(s * 0.34, s * 0.58), QPointF(s * 0.5, s * 0.82), QPointF(s * 0.82, s * 0.66));
        QPainterPathStroker stroker;
        stroker.setWidth(s * 0.08);
        stroker.setCapStyle(Qt::RoundCap);
        emblem = emblem.united(stroker.createStroke(wave));
    } else if (id == QLatin1String("dwd")) { // three bars
        // Each bar starts 0.12 higher and is 0.12 taller than the one before, so all three stand
        // on the line at 0.76.
        for (int i = 0; i < 3; ++i)
            emblem.addRoundedRect(QRectF(s * (0.24 + 0.19 * i), s * (0.56 - 0.12 * i), s * 0.13, s * (0.2 + 0.12 * i)), 3, 3);
    } else { // a globe
        emblem.addEllipse(QPointF(s / 2.0, s / 2.0), s * 0.26, s * 0.26);
        QPainterPath inner;
        inner.addEllipse(QPointF(s / 2.0, s / 2.0), s * 0.1, s * 0.26);
        QPainterPath band;
        band.addRect(QRectF(s * 0.24, s * 0.47, s * 0.52, s * 0.06));
        emblem = emblem.subtracted(inner).united(inner.subtracted(QPainterPath())).subtracted(band);
        emblem.setFillRule(Qt::OddEvenFill);
    }
    // The emblem is cut out of the badge: a tint colours the badge, and the background shows
    // through the emblem.
    p.fillPath(badge.subtracted(emblem), Qt::black);
    return image;
}

// The file suffix selects the image format. The error pointer is written on failure and must not
// be null.
bool save(const QImage &image, const QString &path, QString *error)
{
    if (image.save(path))
        return true;
    *error = QStringLiteral("cannot write ") + path;
    return false;
}

} // namespace

bool write(const QDir &imagesRoot, QString *error)
{
    // Creates missing parents too, so the root exists for the pictures saved directly in it. The
    // result is not looked at here; a folder that cannot be made shows up as a failed save.
    imagesRoot.mkpath(QStringLiteral("aqi"));
    imagesRoot.mkpath(QStringLiteral("WeatherProviders"));
    for (const AirLevel &level : levels) {
        if (!save(airPicture(level), imagesRoot.filePath(QStringLiteral("aqi/%1.png").arg(QLatin1String(level.name))), error))
            return false;
    }
    for (int level = 1; level <= 3; ++level) {
        if (!save(alertMark(level), imagesRoot.filePath(QStringLiteral("alert%1.png").arg(level)), error))
            return false;
    }
    for (const char *id : {"vc", "noaa", "dwd", "ecmwf"}) {
        if (!save(providerMark(QLatin1String(id)),
                  imagesRoot.filePath(QStringLiteral("WeatherProviders/%1.png").arg(QLatin1String(id))), error))
            return false;
    }
    return save(startMark(), imagesRoot.filePath(QStringLiteral("alertStartIcon.png")), error)
        && save(endMark(), imagesRoot.filePath(QStringLiteral("alertEndIcon.png")), error)
        && save(arrowMark(), imagesRoot.filePath(QStringLiteral("arrowIcon.png")), error);
}

} // namespace CardArt
