/*
 * Paints the app's artwork in code: theme files, weather stills, preview miniatures, a swatch
 * sheet, icons and video clips. Colours come from ThemePalettes and the weather pictures from
 * Scene; the functions here combine them with QPainter and then save an image or pipe raw frames
 * into ffmpeg. The writers stop at the first failure they detect, put a message into error, which
 * must not be null, and leave earlier output in place. writeThemes has to run before
 * writeIllustrations, which reads each theme.json back. loadFonts belongs before anything that
 * draws text, because it sets the font family the drawing helpers share.
 */
#include "Artwork.h"

#include "Scene.h"

#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <functional>

namespace Artwork {

namespace {

constexpr double Pi = 3.14159265358979323846;
// Shared by everything that calls font(). This name stays in use when loadFonts() can't register a
// file.
QString g_family = QStringLiteral("Metropolis");

// Looks up file[mode][key][condition]. A missing level reads as an empty object or string, so a
// misspelt key gives an invalid QColor and no error.
QColor colourOf(const QJsonObject &file, const char *mode, const char *key, const QString &condition)
{
    return QColor(file.value(mode).toObject().value(key).toObject().value(condition).toString());
}

// Smooth step from 0 to 1 that is flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.156. The clamp
// lets callers pass a time before the start or after the end of a movement.
double ease(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// Runs from 0 to 1 but overshoots on the way: 0.5 gives 1 - 0.3 + 0.35 = 1.05, and the peak is
// about 1.07. A caller that needs a value of at most 1, such as an opacity, has to clamp it. c3
// must stay c1 + 1, or the curve no longer starts at 0.
double easeOutBack(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    const double c1 = 1.4, c3 = c1 + 1;
    return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
}

// Blends each channel, alpha included. t isn't clamped here, so it has to lie between 0 and 1, as
// the results of ease() do.
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

SceneColors mix(const SceneColors &a, const SceneColors &b, double t)
{
    // Starting from b means that colours not blended below, such as those of the sun and moon, are
    // b's from the first moment. The night flag can't be blended and switches at the halfway
    // point.
    SceneColors s = b;
    s.skyTop = mix(a.skyTop, b.skyTop, t);
    s.skyBottom = mix(a.skyBottom, b.skyBottom, t);
    s.cloudLight = mix(a.cloudLight, b.cloudLight, t);
    s.cloudShade = mix(a.cloudShade, b.cloudShade, t);
    s.far = mix(a.far, b.far, t);
    s.near = mix(a.near, b.near, t);
    s.night = t < 0.5 ? a.night : b.night;
    return s;
}

// Rounds to whole pixels and keeps at least 1, because QFont refuses a pixel size of zero or less.
QFont font(double pixelSize, int weight)
{
    QFont f(g_family);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(QFont::Weight(weight));
    return f;
}

void softShadow(QPainter &p, const QRectF &r, double radius, double strength)
{
    // Paints six rounded rectangles from the largest to the smallest. They overlap, so the shadow
    // gets darker towards the shape: with strength 0.25 the outermost layer has alpha 0.019 and
    // the innermost 0.114. Spread and offset are fixed in painter units, up to 9.6 around and 4
    // down, whatever the size of the shape. The pen and brush stay changed, so callers set their
    // own afterwards.
    for (int i = 6; i >= 1; --i) {
        QColor c(20, 30, 60);
        c.setAlphaF(float(strength / (i * 2.2)));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const double grow = i * 1.6;
        p.drawRoundedRect(r.adjusted(-grow, -grow + 4, grow, grow + 4), radius + grow, radius + grow);
    }
}

/** A miniature of the home screen in one theme: header illustration, temperature, three cards. */
void drawPreview(QPainter &p, const QRectF &area, const ThemeSeed &seed, const QJsonObject &file)
{
    const QString cond = "clear-day";
    const QColor bg = colourOf(file, "light", "background_color", cond);
    const QColor surface = colourOf(file, "light", "surface_color", cond);
    const QColor outline = colourOf(file, "light", "outline_color", cond);
    const QColor primary = colourOf(file, "light", "primary_text_color", cond);
    const QColor secondary = colourOf(file, "light", "secondary_text_color", cond);
    const QColor accent = colourOf(file, "light", "primary_accent_color", cond);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(area, bg);
    // Lengths below are in units of 1/300 of the width, so the miniature scales as a whole. A 300
    // pixel preview has u = 1, and the 288 pixel one in the feature clip has u = 0.96.
    const double w = area.width(), u = w / 300.0;
    const QRectF header(area.left() + 10 * u, area.top() + 10 * u, w - 20 * u, area.height() * 0.44);
    {
        QPainterPath clip;
        clip.addRoundedRect(header, 22 * u, 22 * u);
        p.save();
        // This replaces any clip the caller has set, and the restore() below brings that one back.
        // The scene is painted from the origin, so the painter is moved to the header's corner
        // first; the texts come after the restore because they use the coordinates of the whole
        // area.
        p.setClipPath(clip);
        p.translate(header.topLeft());
        Scene::Options o;
        o.condition = cond;
        o.ground = seed.ground;
        o.sunX = 0.74;
        o.sunY = 0.3;
        Scene::paint(p, header.size(), ThemePalettes::scene(seed, cond), o);
        p.restore();
        p.setPen(QColor(255, 255, 255));
        p.setFont(font(54 * u, 600));
        p.drawText(header.adjusted(18 * u, 14 * u, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("21°"));
        p.setFont(font(13 * u, 500));
        p.drawText(header.adjusted(20 * u, 78 * u, 0, 0), Qt::AlignLeft | Qt::AlignTop, seed.name);
    }
    double y = header.bottom() + 12 * u;
    const double cardH[] = {62, 78, 70};
    for (int i = 0; i < 3; ++i) {
        const QRectF card(area.left() + 10 * u, y, w - 20 * u, cardH[i] * u);
        // A card may run up to 40 units past the bottom, where the image edge or the caller's clip
        // cuts it off. At 300 x 420 the third card ends at 436.8, below the limit of 460, so it is
        // drawn with its lower part missing.
        if (card.bottom() > area.bottom() + 40 * u)
            break;
        p.setPen(QPen(outline, 1.2 * u));
        p.setBrush(surface);
        p.drawRoundedRect(card, 18 * u, 18 * u);
        p.setPen(Qt::NoPen);
        if (i == 0) {
            for (int k = 0; k < 5; ++k) {
                const QPointF c(card.left() + 30 * u + k * 52 * u, card.center().y());
                p.setBrush(k == 1 ? accent : secondary.lighter(170));
                p.drawEllipse(c + QPointF(0, -8 * u), 8 * u, 8 * u);
                p.setBrush(primary);
                p.drawRoundedRect(QRectF(c.x() - 10 * u, c.y() + 6 * u, 20 * u, 5 * u), 2.5 * u, 2.5 * u);
            }
        } else if (i == 1) {
            QPainterPath curve;
            const QRectF plot = card.adjusted(16 * u, 18 * u, -16 * u, -18 * u);
            // 41 points give 40 short segments over 1.1 sine periods. The sine is subtracted
            // because y grows downwards.
            for (int k = 0; k <= 40; ++k) {
                const double x = plot.left() + plot.width() * k / 40.0;
                const double yy = plot.center().y() - plot.height() * 0.4 * std::sin(k / 40.0 * 2.2 * Pi + 0.6);
                k == 0 ? curve.moveTo(x, yy) : curve.lineTo(x, yy);
            }
            // The fill needs a closed shape down to the plot's lower edge. It works on a copy, so
            // the stroke drawn later follows the curve only and not the sides.
            QPainterPath area2 = curve;
            area2.lineTo(plot.right(), plot.bottom());
            area2.lineTo(plot.left(), plot.bottom());
            area2.closeSubpath();
            QColor fillColour = accent;
            fillColour.setAlphaF(0.15f);
            p.fillPath(area2, fillColour);
            p.setPen(QPen(accent, 2.4 * u, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(curve);
        } else {
            p.setBrush(primary);
            p.drawRoundedRect(QRectF(card.left() + 16 * u, card.top() + 16 * u, 90 * u, 8 * u), 4 * u, 4 * u);
            p.setBrush(secondary.lighter(150));
            p.drawRoundedRect(QRectF(card.left() + 16 * u, card.top() + 34 * u, 170 * u, 6 * u), 3 * u, 3 * u);
            p.setBrush(accent);
            p.drawRoundedRect(QRectF(card.right() - 70 * u, card.top() + 16 * u, 54 * u, 22 * u), 11 * u, 11 * u);
        }
        y = card.bottom() + 10 * u;
    }
    p.restore();
}

bool save(const QImage &image, const QString &path, const char *format, int quality, QString *error)
{
    if (!image.save(path, format, quality)) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

void loadFonts(const QDir &nodeModules)
{
    // Registers each weight so that setWeight() in font() can find a real face. A file that is
    // missing or unreadable is skipped, and the family name comes from the last one that loaded.
    // QFontDatabase needs a running QGuiApplication.
    for (const char *weight : {"400", "500", "600", "700"}) {
        const QString file = nodeModules.filePath(
            QStringLiteral("@fontsource/metropolis/files/metropolis-latin-%1-normal.woff").arg(weight));
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            g_family = QFontDatabase::applicationFontFamilies(id).first();
    }
}

// Draws a sheet for comparing palettes by eye: one row per theme, with its six light cells first
// and its six dark cells after them.
QImage swatches()
{
    const QList<ThemeSeed> seeds = ThemePalettes::seeds();
    const QStringList conditions = {"clear-day", "clear-night", "rain", "snow", "fog", "error"};
    const int cw = 150, ch = 96, gap = 6;
    // The width is an 80 pixel name column, twelve cells of 150 with a gap of 6 after each, and
    // one leading gap: 6 + 12 * 156 + 80 = 1958. Another condition in the list widens the sheet by
    // itself.
    QImage image(gap + 2 * conditions.size() * (cw + gap) + 80, gap + seeds.size() * (ch + gap), QImage::Format_RGB32);
    image.fill(QColor("#808080"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < seeds.size(); ++row) {
        const QJsonObject file = ThemePalettes::themeFile(seeds[row]);
        p.setPen(Qt::white);
        p.setFont(font(13, 600));
        p.drawText(QRectF(4, gap + row * (ch + gap), 76, ch), Qt::AlignVCenter, seeds[row].name);
        // Counts on across both modes, which puts the first dark cell in column 6, at x = 86 + 6 *
        // 156 = 1022.
        int col = 0;
        for (const char *mode : {"light", "dark"}) {
            for (const QString &c : conditions) {
                const QRectF r(80 + gap + col * (cw + gap), gap + row * (ch + gap), cw, ch);
                auto colour = [&](const char *key) { return colourOf(file, mode, key, c); };
                p.fillRect(r, colour("background_color"));
                const QRectF card = r.adjusted(8, 8, -8, -8);
                p.setPen(QPen(colour("outline_color"), 1));
                p.setBrush(colour("surface_color"));
                p.drawRoundedRect(card, 10, 10);
                p.setPen(colour("primary_text_color"));
                p.setFont(font(14, 600));
                p.drawText(card.adjusted(8, 6, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("21° ") + c);
                p.setPen(colour("secondary_text_color"));
                p.setFont(font(11, 500));
                p.drawText(card.adjusted(8, 26, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(mode) + " feels like 19°");
                const QRectF button(card.left() + 8, card.bottom() - 30, 70, 22);
                p.setPen(Qt::NoPen);
                p.setBrush(colour("primary_accent_color"));
                p.drawRoundedRect(button, 11, 11);
                p.setPen(colour("onPrimary_color"));
                p.drawText(button, Qt::AlignCenter, QStringLiteral("Continue"));
                ++col;
            }
        }
    }
    p.end();
    return image;
}

// Writes one theme.json per seed and then the catalogue. The catalogue comes last, so it isn't
// written when one of the theme files can't be opened.
bool writeThemes(const QDir &themesRoot, QString *error)
{
    themesRoot.mkpath(".");
    QJsonArray catalogue;
    for (const ThemeSeed &seed : ThemePalettes::seeds()) {
        QDir dir(themesRoot.filePath(seed.folder));
        dir.mkpath(".");
        QFile f(dir.filePath("theme.json"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = "cannot write " + f.fileName();
            return false;
        }
        f.write(QJsonDocument(ThemePalettes::themeFile(seed)).toJson(QJsonDocument::Indented));
        // file_name holds the theme's folder and not the name of a file. The order of the entries
        // is that of ThemePalettes::seeds().
        catalogue.append(QJsonObject{{"name", seed.name}, {"file_name", seed.folder}});
    }
    QFile f(themesRoot.filePath("themes.json"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = "cannot write " + f.fileName();
        return false;
    }
    f.write(QJsonDocument(QJsonObject{{"themes", catalogue}}).toJson(QJsonDocument::Indented));
    return true;
}

// Takes the preview's colours from theme.json on disk but paints the scenes from the seed. An edit
// to the file therefore shows in preview.jpg and leaves the illustrations as they were.
bool writeIllustrations(const QDir &themesRoot, QString *error)
{
    for (const ThemeSeed &seed : ThemePalettes::seeds()) {
        QDir dir(themesRoot.filePath(seed.folder));
        QFile themeFile(dir.filePath("theme.json"));
        if (!themeFile.open(QIODevice::ReadOnly)) {
            *error = "run the themes step first: no " + themeFile.fileName();
            return false;
        }
        const QJsonObject file = QJsonDocument::fromJson(themeFile.readAll()).object();
        dir.mkpath("illustrations");
        for (const QString &cond : ThemePalettes::conditionTexts()) {
            // A new QImage has undefined pixels and isn't filled here, so the scene has to cover
            // the whole picture.
            QImage image(640, 480, QImage::Format_RGB32);
            QPainter p(&image);
            Scene::Options o;
            o.condition = cond;
            o.ground = seed.ground;
            Scene::paint(p, image.size(), ThemePalettes::scene(seed, cond), o);
            p.end();
            if (!save(image, dir.filePath("illustrations/" + cond + ".jpg"), "JPEG", 84, error))
                return false;
        }
        QImage preview(300, 420, QImage::Format_RGB32);
        QPainter p(&preview);
        drawPreview(p, preview.rect(), seed, file);
        p.end();
        if (!save(preview, dir.filePath("preview.jpg"), "JPEG", 86, error))
            return false;
    }
    return true;
}

// Positions and sizes are shares of the side, so the same picture comes out at any size. Without
// the plate, the sun and cloud stand on a transparent ground.
QImage appIcon(int size, bool plate)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    if (plate) {
        QPainterPath squircle;
        squircle.addRoundedRect(QRectF(0, 0, s, s), s * 0.225, s * 0.225);
        QLinearGradient g(0, 0, s * 0.4, s);
        g.setColorAt(0, QColor("#5AB0FF"));
        g.setColorAt(1, QColor("#0052D9"));
        p.fillPath(squircle, g);
        QRadialGradient shine(QPointF(s * 0.3, s * 0.15), s * 0.8);
        // Both stops are white and differ only in alpha, so the highlight fades out without
        // turning grey.
        shine.setColorAt(0, QColor(255, 255, 255, 60));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(squircle, shine);
    }
    SceneColors c;
    c.sun = QColor("#FFC233");
    c.sunGlow = QColor("#FFE9A8");
    // The sun is painted first so that the cloud can cover part of it.
    Scene::sun(p, QPointF(s * 0.62, s * 0.38), s * 0.17, c, 0);
    Scene::cloud(p, QPointF(s * 0.45, s * 0.64), s * 0.62, QColor("#FFFFFF"), QColor("#D6E6FA"));
    p.end();
    return image;
}

bool writeAppIcons(const QDir &imagesRoot, QString *error)
{
    imagesRoot.mkpath(".");
    // Quality 0 asks Qt for the strongest PNG compression; PNG is lossless, so the picture doesn't
    // suffer. If the first icon can't be saved, the second isn't tried.
    return save(appIcon(512, true), imagesRoot.filePath("AppIcon_splash.png"), "PNG", 0, error)
           && save(appIcon(256, true), imagesRoot.filePath("AppIcon.png"), "PNG", 0, error);
}

namespace {

/** One alternative icon: its layer name, its tile picture's name, and how its two layers are drawn. */
struct IconDesign {
    const char *layer;
    const char *tile;
    // The number is the side of the square layer in pixels. A background has to cover the whole
    // square, because it is saved without alpha. A foreground should keep its motif between 1/6
    // and 5/6 of the side, the part that the tile shows.
    std::function<void(QPainter &, double)> background;
    std::function<void(QPainter &, double)> foreground;
};

void cloudOutline(QPainter &p, QPointF c, double w, const QPen &pen, const QBrush &fill = Qt::NoBrush)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const double h = w * 0.32;
    path.addRoundedRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), h / 2, h / 2);
    path.addEllipse(QPointF(c.x() - w * 0.16, c.y() - h * 0.45), w * 0.2, w * 0.2);
    path.addEllipse(QPointF(c.x() + w * 0.1, c.y() - h * 0.65), w * 0.25, w * 0.25);
    path.addEllipse(QPointF(c.x() + w * 0.32, c.y() - h * 0.2), w * 0.14, w * 0.14);
    p.setPen(pen);
    p.setBrush(fill);
    // simplified() merges the bar and the three circles into one outline; without it the pen would
    // also draw the arcs inside the cloud. Winding fill keeps the overlaps filled.
    p.drawPath(path.simplified());
}

void gradientFill(QPainter &p, double s, const char *top, const char *bottom)
{
    // The end point is shifted sideways by 0.3 of the side, which tilts the gradient a little off
    // the vertical.
    QLinearGradient g(0, 0, s * 0.3, s);
    g.setColorAt(0, QColor(top));
    g.setColorAt(1, QColor(bottom));
    p.fillRect(QRectF(0, 0, s, s), g);
}

SceneColors sunColours(const char *disc, const char *glow)
{
    SceneColors c;
    c.sun = QColor(disc);
    c.sunGlow = QColor(glow);
    return c;
}

/** The standard motif: a sun behind a cloud, centred on the layer. */
void sunAndCloud(QPainter &p, double s, const SceneColors &sun, const QColor &light, const QColor &shade)
{
    Scene::sun(p, QPointF(s * 0.58, s * 0.42), s * 0.11, sun, 0);
    Scene::cloud(p, QPointF(s * 0.47, s * 0.59), s * 0.4, light, shade);
}

// To add an icon, add an entry. The layer and tile names become file names and need not agree, as
// blue_sky and ic_blue_sky show, but each must be unique or one picture overwrites another. The
// painters capture nothing and work from their arguments alone.
QList<IconDesign> iconDesigns()
{
    return {
        {"blue_sky", "ic_blue_sky", [](QPainter &p, double s) { gradientFill(p, s, "#5AB0FF", "#0052D9"); },
         [](QPainter &p, double s) { sunAndCloud(p, s, sunColours("#FFC233", "#FFE9A8"), QColor("#FFFFFF"), QColor("#D6E6FA")); }},
        {"onyx", "ic_black", [](QPainter &p, double s) { gradientFill(p, s, "#2B2D33", "#060607"); },
         [](QPainter &p, double s) { sunAndCloud(p, s, sunColours("#F5B93A", "#8A6A2A"), QColor("#F4F5F7"), QColor("#A9AEB8")); }},
        {"rainbow", "ic_rainbow", [](QPainter &p, double s) { gradientFill(p, s, "#BFE3FF", "#F3F8FF"); },
         [](QPainter &p, double s) {
             const char *bands[] = {"#FF6B6B", "#FFA94D", "#FFD43B", "#69DB7C", "#4DABF7", "#9775FA"};
             for (int i = 0; i < 6; ++i) {
                 // The radii shrink from 0.26 to 0.135 of the side in steps of 0.025. The pen is
                 // 0.026 wide, a touch more than a step, so no gap opens between the bands.
                 const double r = s * (0.26 - i * 0.025);
                 p.setPen(QPen(QColor(bands[i]), s * 0.026, Qt::SolidLine, Qt::FlatCap));
                 p.setBrush(Qt::NoBrush);
                 // Qt measures arc angles in sixteenths of a degree, counted from the right-hand
                 // side, so this is the upper half of the circle.
                 p.drawArc(QRectF(s * 0.5 - r, s * 0.56 - r, 2 * r, 2 * r), 0, 180 * 16);
             }
             Scene::cloud(p, QPointF(s * 0.33, s * 0.6), s * 0.2, QColor("#FFFFFF"), QColor("#DCE7F5"));
             Scene::cloud(p, QPointF(s * 0.68, s * 0.6), s * 0.2, QColor("#FFFFFF"), QColor("#DCE7F5"));
         }},
        {"silhouette", "outline_black", [](QPainter &p, double s) { p.fillRect(QRectF(0, 0, s, s), QColor("#FFFFFF")); },
         [](QPainter &p, double s) {
             const QPen pen(QColor("#111111"), s * 0.016, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
             p.setPen(pen);
             p.setBrush(Qt::NoBrush);
             const QPointF c(s * 0.58, s * 0.42);
             p.drawEllipse(c, s * 0.08, s * 0.08);
             for (int i = 0; i < 8; ++i) {
                 // Eight rays, 45 degrees apart, run from 0.11 to 0.14 of the side and so stand
                 // clear of the disc, whose radius is 0.08.
                 const double a = i * Pi / 4;
                 p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * s * 0.11, c + QPointF(std::cos(a), std::sin(a)) * s * 0.14);
             }
             // The fill has the background's white and hides the part of the sun behind the cloud,
             // so this must be drawn after the sun.
             cloudOutline(p, QPointF(s * 0.46, s * 0.6), s * 0.4, pen, QColor("#FFFFFF"));
         }},
        {"8bit", "8bit", [](QPainter &p, double s) {
             p.fillRect(QRectF(0, 0, s, s), QColor("#3B82F6"));
             // The strips fade from alpha 48 at the top to 2 at the bottom, in visible steps.
             const double cell = s / 24;
             for (int y = 0; y < 24; ++y)
                 p.fillRect(QRectF(0, y * cell, s, cell), QColor(255, 255, 255, (24 - y) * 2));
         },
         [](QPainter &p, double s) {
             // On a 384 pixel layer a cell is exactly 8 pixels, so the blocks end on whole pixels
             // and keep hard edges in spite of antialiasing.
             const double cell = s / 48;
             auto block = [&](int x, int y, int w, int h, const char *colour) {
                 p.fillRect(QRectF(x * cell, y * cell, w * cell, h * cell), QColor(colour));
             };
             // Three overlapping rectangles, 8 x 8, 10 x 6 and 6 x 10, share the centre (28, 16)
             // and together make a stepped disc. The fourth is its highlight.
             block(24, 12, 8, 8, "#FFD43B");
             block(23, 13, 10, 6, "#FFD43B");
             block(25, 11, 6, 10, "#FFD43B");
             block(26, 14, 3, 3, "#FFF3BF");
             block(13, 24, 22, 6, "#FFFFFF");
             block(15, 20, 8, 4, "#FFFFFF");
             block(21, 18, 9, 6, "#FFFFFF");
             // The shade covers rows 29 and 30, which are the lowest row of the white base and one
             // more below it. It has to come after the white blocks.
             block(13, 29, 22, 2, "#C5D5EA");
         }},
        {"baloon_party", "baloon_party", [](QPainter &p, double s) { gradientFill(p, s, "#FFE3EC", "#E5DBFF"); },
         [](QPainter &p, double s) {
             const struct { double x, y; const char *c; } balloons[] = {
                 {0.38, 0.4, "#FF6B9A"}, {0.52, 0.34, "#FFC233"}, {0.64, 0.42, "#4DABF7"}};
             for (const auto &b : balloons) {
                 p.setPen(QPen(QColor("#7C6F91"), s * 0.004));
                 QPainterPath string;
                 // Each string starts at the lower edge of its balloon, 0.075 below the centre,
                 // and ends at (0.5, 0.66). The cloud drawn last is centred on that point and
                 // covers the meeting ends.
                 string.moveTo(b.x * s, b.y * s + s * 0.075);
                 string.cubicTo(b.x * s - s * 0.02, b.y * s + s * 0.13, b.x * s + s * 0.02, b.y * s + s * 0.17, s * 0.5, s * 0.66);
                 p.setBrush(Qt::NoBrush);
                 p.drawPath(string);
                 QRadialGradient g(QPointF(b.x * s - s * 0.02, b.y * s - s * 0.03), s * 0.09);
                 g.setColorAt(0, QColor(b.c).lighter(135));
                 g.setColorAt(1, QColor(b.c));
                 p.setPen(Qt::NoPen);
                 p.setBrush(g);
                 p.drawEllipse(QPointF(b.x * s, b.y * s), s * 0.06, s * 0.075);
             }
             Scene::cloud(p, QPointF(s * 0.5, s * 0.66), s * 0.32, QColor("#FFFFFF"), QColor("#E2D9F3"));
         }},
        {"rose", "rose", [](QPainter &p, double s) { gradientFill(p, s, "#FFB3C7", "#D6336C"); },
         [](QPainter &p, double s) { sunAndCloud(p, s, sunColours("#FFE0B2", "#FFD6E0"), QColor("#FFFFFF"), QColor("#F8D0DC")); }},
        {"synthwave", "synthwave", [](QPainter &p, double s) {
             gradientFill(p, s, "#2B1055", "#D53A9D");
             p.setPen(QPen(QColor(255, 120, 220, 150), s * 0.005));
             for (int i = 0; i < 8; ++i) {
                 // The exponent above 1 widens the gaps towards the viewer: the lines lie at 0.66
                 // for i = 0, about 0.77 for i = 4 and 0.93 for i = 7.
                 const double y = s * (0.66 + std::pow(i / 8.0, 1.6) * 0.34);
                 p.drawLine(QPointF(0, y), QPointF(s, y));
             }
             // The lines are 0.02 apart at the horizon and 0.16 at the lower edge, so they seem to
             // run towards a distant point.
             for (int i = -6; i <= 6; ++i)
                 p.drawLine(QPointF(s * 0.5 + i * s * 0.02, s * 0.66), QPointF(s * 0.5 + i * s * 0.16, s));
         },
         [](QPainter &p, double s) {
             const QPointF c(s * 0.5, s * 0.48);
             const double r = s * 0.15;
             QLinearGradient g(0, c.y() - r, 0, c.y() + r);
             g.setColorAt(0, QColor("#FFE66D"));
             g.setColorAt(1, QColor("#FF5E9C"));
             QPainterPath disc;
             disc.addEllipse(c, r, r);
             // Cuts four stripes out of the lower half of the disc, each thicker than the one
             // above. They are removed and not painted over, because the foreground is a layer of
             // its own and the background has to show through.
             for (int i = 0; i < 4; ++i) {
                 QPainterPath gap;
                 gap.addRect(QRectF(c.x() - r, c.y() + r * (0.1 + i * 0.22), 2 * r, r * (0.05 + i * 0.02)));
                 disc = disc.subtracted(gap);
             }
             p.fillPath(disc, g);
         }},
        {"neon", "neon", [](QPainter &p, double s) { gradientFill(p, s, "#0B1026", "#1B1140"); },
         [](QPainter &p, double s) {
             auto glowPen = [&](const char *colour, int glow) {
                 QColor c(colour);
                 c.setAlphaF(glow == 0 ? 1.0f : 0.12f);
                 return QPen(c, s * (0.012 + glow * 0.012), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
             };
             // Goes from the widest and faintest pass to the narrow opaque core: the width falls
             // from 0.06 to 0.012 of the side. In the opposite order the glow would lie on top of
             // the bright line.
             for (int glow = 4; glow >= 0; --glow) {
                 p.setPen(glowPen("#FF4FD8", glow));
                 p.setBrush(Qt::NoBrush);
                 p.drawEllipse(QPointF(s * 0.6, s * 0.42), s * 0.09, s * 0.09);
             }
             // Fills the cloud without a pen first, which hides the ring behind it; the glowing
             // outline then goes on top.
             cloudOutline(p, QPointF(s * 0.46, s * 0.6), s * 0.4, Qt::NoPen, QColor("#141034"));
             for (int glow = 4; glow >= 0; --glow)
                 cloudOutline(p, QPointF(s * 0.46, s * 0.6), s * 0.4, glowPen("#3BF0FF", glow));
         }},
        {"90_calling", "90_calling", [](QPainter &p, double s) {
             p.fillRect(QRectF(0, 0, s, s), QColor("#2EC4B6"));
             p.setPen(QPen(QColor("#FF9F1C"), s * 0.012, Qt::SolidLine, Qt::RoundCap));
             for (int i = 0; i < 5; ++i) {
                 QPainterPath squiggle;
                 // Multiplying by 3 modulo 5 gives the rows 0, 3, 1, 4, 2, so the squiggles look
                 // scattered while no two share a row.
                 const double x = s * (0.12 + 0.19 * i), y = s * (0.14 + 0.17 * ((i * 3) % 5));
                 squiggle.moveTo(x, y);
                 squiggle.cubicTo(x + s * 0.02, y - s * 0.03, x + s * 0.04, y + s * 0.03, x + s * 0.06, y);
                 p.drawPath(squiggle);
             }
             p.setPen(Qt::NoPen);
             p.setBrush(QColor("#FFBF69"));
             for (int i = 0; i < 4; ++i) {
                 const QPointF c(s * (0.2 + 0.2 * i), s * (0.82 - 0.06 * (i % 2)));
                 p.drawPolygon(QPolygonF({c + QPointF(0, -s * 0.025), c + QPointF(s * 0.025, s * 0.02), c + QPointF(-s * 0.025, s * 0.02)}));
             }
         },
         [](QPainter &p, double s) {
             p.setPen(QPen(QColor("#111111"), s * 0.012));
             p.setBrush(QColor("#FFD23F"));
             p.drawEllipse(QPointF(s * 0.6, s * 0.42), s * 0.1, s * 0.1);
             QPainterPath cloud;
             cloud.setFillRule(Qt::WindingFill);
             const QPointF c(s * 0.46, s * 0.6);
             const double w = s * 0.4, h = w * 0.32;
             cloud.addRoundedRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), h / 2, h / 2);
             cloud.addEllipse(QPointF(c.x() - w * 0.16, c.y() - h * 0.45), w * 0.2, w * 0.2);
             cloud.addEllipse(QPointF(c.x() + w * 0.1, c.y() - h * 0.65), w * 0.25, w * 0.25);
             cloud = cloud.simplified();
             p.setBrush(QColor("#FFFFFF"));
             // The shifted copy goes down first, and the cloud on top leaves only its lower right
             // rim visible. Both use the dark pen set for the sun.
             p.drawPath(cloud.translated(s * 0.012, s * 0.012));
             p.drawPath(cloud);
         }},
        {"doodle", "doodle", [](QPainter &p, double s) { p.fillRect(QRectF(0, 0, s, s), QColor("#FFF8E7")); },
         [](QPainter &p, double s) {
             const QPen pen(QColor("#2F3A56"), s * 0.01, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
             // Two slightly different passes give the hand-drawn double line.
             for (int pass = 0; pass < 2; ++pass) {
                 const double jitter = pass * s * 0.006;
                 p.setPen(pen);
                 p.setBrush(Qt::NoBrush);
                 p.drawEllipse(QPointF(s * 0.6 + jitter, s * 0.42 - jitter), s * 0.085, s * 0.08);
             }
             // This fill has to come between the sun and the cloud outline, as it wipes away the
             // sun's lines where the cloud covers them.
             cloudOutline(p, QPointF(s * 0.46, s * 0.6), s * 0.4, Qt::NoPen, QColor("#FFF8E7"));
             for (int pass = 0; pass < 2; ++pass) {
                 const double jitter = pass * s * 0.006;
                 cloudOutline(p, QPointF(s * 0.46 + jitter, s * 0.6 + jitter * 0.5), s * 0.4, pen);
             }
             p.setPen(QPen(QColor("#4DABF7"), s * 0.01, Qt::SolidLine, Qt::RoundCap));
             for (int i = 0; i < 3; ++i)
                 p.drawLine(QPointF(s * (0.38 + i * 0.08), s * 0.7), QPointF(s * (0.36 + i * 0.08), s * 0.75));
         }},
        {"dots", "dots", [](QPainter &p, double s) {
             p.fillRect(QRectF(0, 0, s, s), QColor("#1C7ED6"));
             p.setPen(Qt::NoPen);
             const int n = 24;
             for (int y = 0; y < n; ++y)
                 for (int x = 0; x < n; ++x) {
                     // The dots grow downwards: with a layer of 384 and 16 pixels per dot, the
                     // radius rises from about 1.5 in the top row to 3.5 in the bottom row.
                     const double r = s / n * 0.16 * (0.6 + 0.8 * double(y) / n);
                     p.setBrush(QColor(255, 255, 255, 55));
                     p.drawEllipse(QPointF((x + 0.5) * s / n, (y + 0.5) * s / n), r, r);
                 }
         },
         [](QPainter &p, double s) { sunAndCloud(p, s, sunColours("#FFD43B", "#FFEC99"), QColor("#FFFFFF"), QColor("#D0E4F7")); }},
        {"constellation", "constellation", [](QPainter &p, double s) {
             gradientFill(p, s, "#0B1437", "#28356E");
             // The fixed seed makes the star field repeatable from run to run. Adding or removing
             // a draw from the generator moves the stars that follow.
             QRandomGenerator rng(21);
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 90; ++i) {
                 p.setBrush(QColor(255, 255, 255, 60 + int(rng.bounded(140))));
                 const double r = s * (0.001 + rng.generateDouble() * 0.003);
                 p.drawEllipse(QPointF(rng.generateDouble() * s, rng.generateDouble() * s), r, r);
             }
         },
         [](QPainter &p, double s) {
             SceneColors c;
             c.moon = QColor("#FFF1C1");
             Scene::moon(p, QPointF(s * 0.4, s * 0.44), s * 0.1, c);
             const QPointF stars[] = {{0.52, 0.5}, {0.58, 0.4}, {0.66, 0.44}, {0.7, 0.56}, {0.62, 0.62}};
             p.setPen(QPen(QColor(255, 255, 255, 150), s * 0.004));
             // Five stars need four lines. The lines come before the dots, so that the dots cover
             // their ends.
             for (int i = 0; i + 1 < 5; ++i)
                 p.drawLine(stars[i] * s, stars[i + 1] * s);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor("#FFFFFF"));
             for (const QPointF &st : stars)
                 p.drawEllipse(st * s, s * 0.011, s * 0.011);
         }},
        {"paperdrop", "paperdrop", [](QPainter &p, double s) { gradientFill(p, s, "#D0EBFF", "#A5D8FF"); },
         [](QPainter &p, double s) {
             // Stacked paper-cut clouds, each casting a soft shadow on the one below.
             const char *tones[] = {"#E7F5FF", "#F8FBFF", "#FFFFFF"};
             for (int i = 0; i < 3; ++i)
                 Scene::cloud(p, QPointF(s * (0.44 + i * 0.03), s * (0.5 + i * 0.05)), s * (0.42 - i * 0.05),
                              QColor(tones[i]), QColor(tones[i]).darker(108));
             QPainterPath drop;
             const QPointF tip(s * 0.6, s * 0.64);
             // The drop is two mirrored curves, down the right side and back up the left, that
             // meet in a point at the top; it is 0.1 of the side tall.
             drop.moveTo(tip);
             drop.cubicTo(tip + QPointF(s * 0.04, s * 0.05), tip + QPointF(s * 0.035, s * 0.1), tip + QPointF(0, s * 0.1));
             drop.cubicTo(tip + QPointF(-s * 0.035, s * 0.1), tip + QPointF(-s * 0.04, s * 0.05), tip);
             p.fillPath(drop, QColor("#339AF0"));
         }},
    };
}

} // namespace

// Paints each design as two separate layers, lays one over the other and cuts the flat tile from
// the middle, so the tile matches the layers.
bool writeAppIconCatalogue(const QDir &imagesRoot, QString *error)
{
    // Layers are half as large again as the icon square, so shifting them shows more of the artwork.
    const int layer = 384, tile = 256;
    for (const QString &sub : {QStringLiteral("AppIconPreview/foreground"), QStringLiteral("AppIconPreview/background")})
        imagesRoot.mkpath(sub);
    for (const IconDesign &d : iconDesigns()) {
        QImage back(layer, layer, QImage::Format_ARGB32_Premultiplied);
        back.fill(Qt::transparent);
        // Has to be copied before anything is painted. The two images share their pixels until the
        // first painter detaches its own, so both layers start out transparent.
        QImage front = back;
        {
            // The block ends the painter before the image is copied, composed or saved.
            QPainter p(&back);
            p.setRenderHint(QPainter::Antialiasing);
            d.background(p, layer);
        }
        {
            QPainter p(&front);
            p.setRenderHint(QPainter::Antialiasing);
            d.foreground(p, layer);
        }
        QImage composed = back;
        {
            QPainter p(&composed);
            p.drawImage(0, 0, front);
        }
        // The inset is (384 - 256) / 2 = 64, so the tile is the central 256 pixel square. At these
        // sizes the scaling below changes nothing; it matters once layer or tile is altered.
        const int inset = (layer - layer * 2 / 3) / 2;
        const QImage tileImage = composed.copy(inset, inset, layer * 2 / 3, layer * 2 / 3)
                                     .scaled(tile, tile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString name = QString::fromLatin1(d.layer);
        // The background and the tile lose their alpha channel here, while the foreground keeps
        // it, since it has to be laid over a background later.
        if (!save(back.convertToFormat(QImage::Format_RGB32), imagesRoot.filePath("AppIconPreview/background/" + name + ".png"), "PNG", 0, error)
            || !save(front, imagesRoot.filePath("AppIconPreview/foreground/" + name + ".png"), "PNG", 0, error)
            || !save(tileImage.convertToFormat(QImage::Format_RGB32), imagesRoot.filePath(QString::fromLatin1(d.tile) + ".png"), "PNG", 0, error))
            return false;
    }
    return true;
}

namespace {

using FramePainter = std::function<void(QPainter &, const QSize &, double t)>;

// Renders a clip frame by frame and streams it into ffmpeg, which replaces any file at out. It
// returns only when ffmpeg has ended, so a painter may capture the caller's locals by reference. A
// lower crf means better quality and a larger file.
bool encode(const QString &ffmpeg, const QString &out, QSize size, double seconds, const FramePainter &paint,
            QString *error, int crf = 28)
{
    const int fps = 30;
    QProcess proc;
    // The encoder's own messages go straight to this program's error output; error only says which
    // clip failed.
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Raw video has no header, so the size, rate and pixel format given here must agree with the
    // frames written below. The yuv420p output needs an even width and height.
    proc.start(ffmpeg, {"-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
                        "-s", QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), "-r", QString::number(fps),
                        "-i", "-", "-an", "-c:v", "libx264", "-preset", "slow", "-crf", QString::number(crf), "-pix_fmt", "yuv420p",
                        "-profile:v", "high", "-movflags", "+faststart", out});
    if (!proc.waitForStarted()) {
        *error = "cannot start " + ffmpeg;
        return false;
    }
    // Four seconds make 120 frames, with t from 0 to 119 / 30. The end time itself is left out,
    // because in a loop it would show the first frame twice.
    const int frames = int(std::lround(seconds * fps));
    QImage frame(size, QImage::Format_RGBA8888);
    for (int i = 0; i < frames; ++i) {
        // One image serves the whole clip, so the last frame has to be wiped before the next is
        // painted.
        frame.fill(Qt::black);
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, size, double(i) / fps);
        p.end();
        // Four bytes per pixel leave no padding at the end of a row, so the buffer is exactly one
        // raw frame: 640 x 480 gives 1,228,800 bytes.
        proc.write(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes());
        // QProcess queues whatever it is given, and painting can outrun the encoder. Waiting above
        // 8 MiB, about four frames of 720 x 720, keeps the queue from growing with the length of
        // the clip.
        while (proc.bytesToWrite() > (8 << 20))
            proc.waitForBytesWritten(-1);
    }
    // The closed channel tells ffmpeg that the stream is over. Without it the encoder would wait
    // for more input and the unlimited wait below would not end.
    proc.closeWriteChannel();
    proc.waitForFinished(-1);
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        *error = "ffmpeg failed for " + out;
        return false;
    }
    return true;
}

// Kind 0 is a sun above two text bars, kind 1 a row of five small forecasts, and any other value a
// curve under a title bar. Sizes are in hundredths of the card's height, so a wide card spreads
// its content without stretching it.
void widgetCard(QPainter &p, const QRectF &r, double opacity, int kind, const SceneColors &sky)
{
    p.save();
    p.setOpacity(opacity);
    softShadow(p, r, r.height() * 0.2, 0.25);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(r, r.height() * 0.2, r.height() * 0.2);
    const double u = r.height() / 100.0;
    // Takes over the sky's colours but gives the sun its own, so it looks the same on the white
    // card under whatever sky is behind.
    SceneColors sunColours = sky;
    sunColours.sun = QColor("#FFB627");
    sunColours.sunGlow = QColor("#FFE29A");
    const QColor ink("#1F2A44"), soft("#C9D3E6"), accent("#0066FF");
    if (kind == 0) {
        Scene::sun(p, QPointF(r.left() + 30 * u, r.top() + 32 * u), 13 * u, sunColours, 0);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(r.left() + 14 * u, r.top() + 60 * u, 46 * u, 11 * u), 5 * u, 5 * u);
        p.setBrush(soft);
        p.drawRoundedRect(QRectF(r.left() + 14 * u, r.top() + 78 * u, 66 * u, 7 * u), 3.5 * u, 3.5 * u);
    } else if (kind == 1) {
        for (int k = 0; k < 5; ++k) {
            const double x = r.left() + r.width() * (0.12 + 0.19 * k);
            p.setBrush(soft);
            p.drawRoundedRect(QRectF(x - 9 * u, r.top() + 16 * u, 18 * u, 7 * u), 3.5 * u, 3.5 * u);
            if (k % 2 == 0)
                Scene::sun(p, QPointF(x, r.top() + 46 * u), 9 * u, sunColours, 0);
            else
                Scene::cloud(p, QPointF(x, r.top() + 50 * u), 30 * u, QColor("#FFFFFF"), QColor("#B9C8E0"));
            p.setBrush(ink);
            p.drawRoundedRect(QRectF(x - 11 * u, r.top() + 72 * u, 22 * u, 9 * u), 4.5 * u, 4.5 * u);
        }
    } else {
        QPainterPath curve;
        const QRectF plot = r.adjusted(14 * u, 24 * u, -14 * u, -20 * u);
        for (int k = 0; k <= 40; ++k) {
            const double x = plot.left() + plot.width() * k / 40.0;
            const double y = plot.center().y() - plot.height() * 0.4 * std::sin(k / 40.0 * 2 * Pi + 0.9);
            k == 0 ? curve.moveTo(x, y) : curve.lineTo(x, y);
        }
        p.setPen(QPen(accent, 4 * u, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(r.left() + 14 * u, r.top() + 10 * u, 50 * u, 8 * u), 4 * u, 4 * u);
    }
    p.restore();
}

void pin(QPainter &p, QPointF tip, double h, const QColor &colour, double opacity = 1.0)
{
    p.save();
    p.setOpacity(opacity);
    const double r = h * 0.36;
    // Puts the round head so that its top lies exactly h above the tip. The tip is the point that
    // stays on the ground.
    const QPointF c(tip.x(), tip.y() - h + r);
    QPainterPath path;
    path.moveTo(tip);
    path.cubicTo(tip + QPointF(-r * 0.35, -h * 0.3), c + QPointF(-r, r * 0.5), c + QPointF(-r, 0));
    // The arc starts at the left of the head, where the curve before it ends, and the negative
    // sweep takes it clockwise over the top to the right.
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, -180);
    path.cubicTo(c + QPointF(r, r * 0.5), tip + QPointF(r * 0.35, -h * 0.3), tip);
    QLinearGradient g(c.x() - r, c.y() - r, c.x() + r, tip.y());
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour.darker(110));
    p.setPen(Qt::NoPen);
    p.fillPath(path, g);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(c, r * 0.42, r * 0.42);
    p.restore();
}

} // namespace

// Makes one looping clip for each theme and condition, leaving out "error". The clips get a crf of
// 23, finer than the default 28 used for the longer videos.
bool writeAnimations(const QDir &animationsRoot, const QString &ffmpeg, QString *error)
{
    constexpr double seconds = 4.0;
    for (const ThemeSeed &seed : ThemePalettes::seeds()) {
        QDir dir(animationsRoot.filePath(seed.folder));
        dir.mkpath(".");
        for (const QString &cond : ThemePalettes::conditionTexts()) {
            if (cond == "error")
                continue;
            const SceneColors colors = ThemePalettes::scene(seed, cond);
            const auto paint = [&](QPainter &p, const QSize &size, double t) {
                // The still is the scene at t = 0; every motion turns whole periods, so the loop closes.
                Scene::Options o;
                o.condition = cond;
                o.ground = seed.ground;
                o.t = t;
                o.period = seconds;
                Scene::paint(p, size, colors, o);
            };
            if (!encode(ffmpeg, dir.filePath(cond + ".mp4"), QSize(640, 480), seconds, paint, error, 23))
                return false;
        }
    }
    return true;
}

bool writeVideos(const QDir &rawRoot, const QString &ffmpeg, QString *error)
{
    rawRoot.mkpath(".");
    const QList<ThemeSeed> seeds = ThemePalettes::seeds();
    // A reference into seeds, so that list has to live as long as the painters below; it must hold
    // at least one theme.
    const ThemeSeed &light = seeds.first();
    const SceneColors day = ThemePalettes::scene(light, "clear-day");
    const SceneColors night = ThemePalettes::scene(light, "clear-night");
    const SceneColors partly = ThemePalettes::scene(light, "partly-cloudy-day");

    // The feature clip: sunrise (to 2.4 s), widgets (to 7.4 s), providers (to 10.4 s), themes (to 19 s).
    const FramePainter onboarding = [&](QPainter &p, const QSize &size, double t) {
        const double w = size.width(), h = size.height();
        if (t < 10.4) {
            const double rise = ease(t / 2.2);
            Scene::Options o;
            o.condition = t < 7.4 ? "clear-day" : "partly-cloudy-day";
            o.ground = Ground::Hills;
            o.t = t;
            o.sunX = 0.7;
            // The sun climbs from 0.9 to 0.28 of the height, counted from the top, and arrives at
            // 2.2 s.
            o.sunY = 0.9 - 0.62 * rise;
            SceneColors c = mix(night, day, ease(t / 1.8));
            // At 7.4 s this blend still equals the day colours, so the sky changes without a jump.
            if (t >= 7.4)
                c = mix(day, partly, ease((t - 7.4) / 0.8));
            // mix() hands on the night flag for the first half of its blend, here until 0.9 s,
            // although the condition is a daytime one from the start.
            c.night = false;
            Scene::paint(p, size, c, o);
            if (t >= 2.4 && t < 8.2) {
                // Three widgets rise into place one after another, then slip away before the providers.
                const double leave = ease((t - 7.4) / 0.7);
                const QRectF rects[] = {{w * 0.08, h * 0.2, w * 0.38, w * 0.38},
                                        {w * 0.54, h * 0.2, w * 0.38, w * 0.38},
                                        {w * 0.08, h * 0.2 + w * 0.44, w * 0.84, w * 0.36}};
                for (int i = 0; i < 3; ++i) {
                    // The cards start at 2.6, 3.3 and 4.0 s and take 0.9 s each. Zero means that a
                    // card's turn hasn't come yet.
                    const double in = easeOutBack((t - 2.6 - i * 0.7) / 0.9);
                    if (in <= 0)
                        continue;
                    // Uses its own half-second ramp, because the value from easeOutBack() goes
                    // above 1. The second factor fades the cards out between 7.4 and 8.1 s.
                    const double opacity = std::clamp((t - 2.6 - i * 0.7) / 0.5, 0.0, 1.0) * (1 - leave);
                    // A card starts a quarter of the height below its place, rises slightly past
                    // it where the easing overshoots, and leaves upwards.
                    QRectF r = rects[i].translated(0, (1 - in) * h * 0.25 - leave * h * 0.12);
                    // The square cards show kinds 0 and 2; the wide one at the bottom gets kind 1,
                    // whose five columns need the room.
                    widgetCard(p, r, opacity, i == 2 ? 1 : i == 0 ? 0 : 2, c);
                }
            }
            if (t >= 7.9) {
                // Four forecast sources join one forecast: orbs drift in and link to a central cloud.
                const double in = ease((t - 7.9) / 1.6);
                const QPointF centre(w * 0.5, h * 0.42);
                const QColor orbs[] = {QColor("#0066FF"), QColor("#22B8CF"), QColor("#FF8A3D"), QColor("#7C5CFF")};
                for (int i = 0; i < 4; ++i) {
                    // Places the orbs on the diagonals at -45, 45, 135 and 225 degrees. Each sways
                    // by up to 0.15 radians, out of step with the others because i shifts the
                    // phase.
                    const double angle = -Pi / 2 + i * Pi / 2 + Pi / 4 + 0.15 * std::sin(t * 0.8 + i);
                    const double radius = w * (0.5 - 0.18 * in);
                    const QPointF at = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius * 0.8);
                    QColor line(255, 255, 255);
                    line.setAlphaF(float(0.7 * in));
                    p.setPen(QPen(line, w / 240.0, Qt::DashLine, Qt::RoundCap));
                    // The link is drawn before its orb, which covers the outer end; the cloud
                    // painted after the loop covers the inner ends.
                    p.drawLine(at, centre);
                    p.setPen(Qt::NoPen);
                    p.setOpacity(in);
                    softShadow(p, QRectF(at.x() - w * 0.06, at.y() - w * 0.06, w * 0.12, w * 0.12), w * 0.06, 0.2);
                    QRadialGradient g(at - QPointF(w * 0.02, w * 0.02), w * 0.08);
                    g.setColorAt(0, orbs[i].lighter(135));
                    g.setColorAt(1, orbs[i]);
                    p.setBrush(g);
                    p.drawEllipse(at, w * 0.06, w * 0.06);
                    p.setBrush(QColor(255, 255, 255));
                    p.drawEllipse(at, w * 0.022, w * 0.022);
                    // The next link carries its own alpha and the cloud is meant to be solid, so
                    // neither may inherit the orb's opacity.
                    p.setOpacity(1);
                }
                Scene::cloud(p, centre + QPointF(0, w * 0.03), w * 0.34 * (0.8 + 0.2 * in), QColor("#FFFFFF"),
                             QColor("#CFDDF2"));
            }
            return;
        }
        // Themes: each theme's scene in turn, with its home miniature floating in front.
        const double local = t - 10.4;
        const double each = 8.6 / seeds.size();
        // The themes share 8.6 s and so end at 19.0 s, but the clip runs to 20. Without the limit
        // the index would go past the list in that last second; with it, the last theme stays on
        // screen.
        const int index = std::min(int(local / each), int(seeds.size()) - 1);
        const QStringList conds = {"clear-day", "partly-cloudy-day", "clear-day", "rain", "clear-night", "snow"};
        // Paints the full scene of theme i with its miniature in front. The conditions repeat
        // after six themes.
        auto drawTheme = [&](int i, double opacity, double slide) {
            p.save();
            p.setOpacity(opacity);
            Scene::Options o;
            o.condition = conds[i % conds.size()];
            o.ground = seeds[i].ground;
            o.t = t;
            Scene::paint(p, size, ThemePalettes::scene(seeds[i], o.condition), o);
            const QJsonObject file = ThemePalettes::themeFile(seeds[i]);
            const QRectF phone(w * 0.3 + slide * w, h * 0.14, w * 0.4, w * 0.4 * 1.4);
            // The shadow lies outside the rounded frame, so it must be painted before the clip is
            // set.
            softShadow(p, phone, w * 0.04, 0.35);
            QPainterPath clip;
            clip.addRoundedRect(phone, w * 0.04, w * 0.04);
            p.setClipPath(clip);
            drawPreview(p, phone, seeds[i], file);
            p.restore();
        };
        const double into = local - index * each;
        drawTheme(index, 1.0, 0);
        // For half a second the previous theme is painted again over the new one, fading out while
        // its miniature slides left by 0.15 of the width. The new theme is opaque beneath it, so
        // the black frame doesn't show through.
        if (index > 0 && into < 0.5) {
            const double f = ease(into / 0.5);
            drawTheme(index - 1, 1 - f, -0.15 * f);
        }
    };

    // The location clip: a pin drops (to 2 s), searching rings (to 5 s), found: sunshine and a check.
    const FramePainter location = [&](QPainter &p, const QSize &size, double t) {
        const double w = size.width(), h = size.height();
        const double found = ease((t - 5.0) / 1.2);
        Scene::Options o;
        o.condition = found > 0.5 ? "clear-day" : "partly-cloudy-day";
        o.ground = Ground::Hills;
        o.t = t;
        o.sunX = 0.72;
        o.sunY = 0.3;
        Scene::paint(p, size, mix(partly, day, found), o);
        const QPointF ground(w * 0.5, h * 0.78);
        if (t >= 2.0 && t < 5.4) {
            for (int k = 0; k < 3; ++k) {
                // The rings follow each other at a third of their 1.2 s cycle: 0.4 s apart.
                const double phase = std::fmod(t - 2.0 + k * 0.4, 1.2) / 1.2;
                // Fades in from 2.0 to 2.4 s and out from 5.0 to 5.4 s, which is when the block
                // ends, so the rings don't vanish abruptly.
                const double fade = ease((t - 2.0) / 0.4) * (1 - ease((t - 5.0) / 0.4));
                QColor ring(255, 255, 255);
                ring.setAlphaF(float((1 - phase) * 0.8 * fade));
                p.setPen(QPen(ring, w / 180.0));
                p.setBrush(Qt::NoBrush);
                // The height is 0.35 of the width, which makes the circles look as if they lay
                // flat on the ground.
                p.drawEllipse(ground, w * 0.05 + phase * w * 0.32, (w * 0.05 + phase * w * 0.32) * 0.35);
            }
        }
        const double drop = easeOutBack(t / 1.3);
        // Half a sine wave gives a single hop between 5.2 and 5.8 s that starts and ends on the
        // ground.
        const double bounce = t > 5.2 ? 0.06 * std::sin(std::clamp((t - 5.2) / 0.6, 0.0, 1.0) * Pi) : 0;
        // Falls from 0.6 of the height above the ground. Where the easing exceeds 1, the tip dips
        // about 0.04 of the height below the point and then settles by 1.3 s.
        const QPointF tip(ground.x(), ground.y() - h * 0.6 * (1 - drop) - h * bounce);
        QColor shadow(20, 30, 60);
        // The shadow darkens as the pin comes down; the clamp stops the overshoot from making it
        // darker than 0.25.
        shadow.setAlphaF(float(0.25 * std::clamp(drop, 0.0, 1.0)));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(ground, w * 0.06, w * 0.018);
        pin(p, tip, h * 0.26, QColor("#0066FF"), std::clamp(t / 0.3, 0.0, 1.0));
        if (t > 5.3) {
            const double pop = easeOutBack((t - 5.3) / 0.6);
            // The badge is placed from the tip and so hops along with the pin. Its parts are
            // shares of r, so disc and check grow together from nothing.
            const QPointF c(tip.x() + w * 0.1, tip.y() - h * 0.24);
            const double r = w * 0.05 * pop;
            softShadow(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), r, 0.2);
            p.setBrush(QColor("#22C55E"));
            p.drawEllipse(c, r, r);
            QPainterPath check;
            check.moveTo(c + QPointF(-r * 0.45, 0));
            check.lineTo(c + QPointF(-r * 0.1, r * 0.35));
            check.lineTo(c + QPointF(r * 0.5, -r * 0.35));
            p.setPen(QPen(Qt::white, r * 0.22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(check);
        }
    };

    // The connection-lost loop: a quiet overcast sky and a signal that fades in and out.
    const SceneColors grey = ThemePalettes::scene(light, "error");
    const FramePainter lost = [&](QPainter &p, const QSize &size, double t) {
        const double w = size.width(), h = size.height();
        Scene::Options o;
        o.condition = "error";
        o.ground = Ground::Hills;
        o.t = t;
        o.period = 6.0;
        Scene::paint(p, size, grey, o);
        // One steady cloud in front carries the slashed signal; the sky behind it keeps drifting.
        const double bob = h * 0.01 * std::sin(2 * Pi * t / 6.0);
        Scene::cloud(p, QPointF(w * 0.5, h * 0.5 + bob), w * 0.5, QColor("#F4F6FA"), QColor("#C9D0DC"));
        const QColor ink("#6B7385");
        const QPointF base(w * 0.5, h * 0.56 + bob);
        for (int k = 0; k < 3; ++k) {
            // The alpha moves between 0.35 and 0.8. Each larger arc lags by 0.9 radians, so the
            // pulse seems to travel outwards.
            const double a = 0.35 + 0.45 * (0.5 + 0.5 * std::sin(2 * Pi * t / 3.0 - k * 0.9));
            QColor arc = ink;
            arc.setAlphaF(float(a));
            p.setPen(QPen(arc, w / 90.0, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            const double r = w * (0.035 + 0.035 * k);
            // The angles are in sixteenths of a degree: a quarter circle from 45 to 135 degrees,
            // opening upwards from the dot.
            p.drawArc(QRectF(base.x() - r, base.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(base, w / 110.0, w / 110.0);
        p.setPen(QPen(ink, w / 100.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(base + QPointF(-w * 0.08, -h * 0.15), base + QPointF(w * 0.08, h * 0.02));
    };

    // The lengths have to fit the times written into the painters above. The clips are made in
    // turn, and a failure skips those that follow.
    return encode(ffmpeg, rawRoot.filePath("onboarding_video.mp4"), QSize(720, 720), 20.0, onboarding, error)
           && encode(ffmpeg, rawRoot.filePath("onboarding_location_video.mp4"), QSize(720, 720), 8.0, location, error)
           && encode(ffmpeg, rawRoot.filePath("connection_lost.mp4"), QSize(960, 720), 6.0, lost, error);
}

} // namespace Artwork
