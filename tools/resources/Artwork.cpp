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

#include <cmath>
#include <functional>

namespace Artwork {

namespace {

constexpr double Pi = 3.14159265358979323846;
QString g_family = QStringLiteral("Metropolis");

QColor colourOf(const QJsonObject &file, const char *mode, const char *key, const QString &condition)
{
    return QColor(file.value(mode).toObject().value(key).toObject().value(condition).toString());
}

double ease(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

double easeOutBack(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    const double c1 = 1.4, c3 = c1 + 1;
    return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

SceneColors mix(const SceneColors &a, const SceneColors &b, double t)
{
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

QFont font(double pixelSize, int weight)
{
    QFont f(g_family);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(QFont::Weight(weight));
    return f;
}

void softShadow(QPainter &p, const QRectF &r, double radius, double strength)
{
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
    const double w = area.width(), u = w / 300.0;
    const QRectF header(area.left() + 10 * u, area.top() + 10 * u, w - 20 * u, area.height() * 0.44);
    {
        QPainterPath clip;
        clip.addRoundedRect(header, 22 * u, 22 * u);
        p.save();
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
            for (int k = 0; k <= 40; ++k) {
                const double x = plot.left() + plot.width() * k / 40.0;
                const double yy = plot.center().y() - plot.height() * 0.4 * std::sin(k / 40.0 * 2.2 * Pi + 0.6);
                k == 0 ? curve.moveTo(x, yy) : curve.lineTo(x, yy);
            }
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
    for (const char *weight : {"400", "500", "600", "700"}) {
        const QString file = nodeModules.filePath(
            QStringLiteral("@fontsource/metropolis/files/metropolis-latin-%1-normal.woff").arg(weight));
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            g_family = QFontDatabase::applicationFontFamilies(id).first();
    }
}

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
        shine.setColorAt(0, QColor(255, 255, 255, 60));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(squircle, shine);
    }
    SceneColors c;
    c.sun = QColor("#FFC233");
    c.sunGlow = QColor("#FFE9A8");
    Scene::sun(p, QPointF(s * 0.62, s * 0.38), s * 0.17, c, 0);
    Scene::cloud(p, QPointF(s * 0.45, s * 0.64), s * 0.62, QColor("#FFFFFF"), QColor("#D6E6FA"));
    p.end();
    return image;
}

bool writeAppIcons(const QDir &imagesRoot, QString *error)
{
    imagesRoot.mkpath(".");
    return save(appIcon(512, true), imagesRoot.filePath("AppIcon_splash.png"), "PNG", 0, error)
           && save(appIcon(256, true), imagesRoot.filePath("AppIcon.png"), "PNG", 0, error);
}

namespace {

using FramePainter = std::function<void(QPainter &, const QSize &, double t)>;

bool encode(const QString &ffmpeg, const QString &out, QSize size, double seconds, const FramePainter &paint,
            QString *error)
{
    const int fps = 30;
    QProcess proc;
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc.start(ffmpeg, {"-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
                        "-s", QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), "-r", QString::number(fps),
                        "-i", "-", "-an", "-c:v", "libx264", "-preset", "slow", "-crf", "28", "-pix_fmt", "yuv420p",
                        "-profile:v", "high", "-movflags", "+faststart", out});
    if (!proc.waitForStarted()) {
        *error = "cannot start " + ffmpeg;
        return false;
    }
    const int frames = int(std::lround(seconds * fps));
    QImage frame(size, QImage::Format_RGBA8888);
    for (int i = 0; i < frames; ++i) {
        frame.fill(Qt::black);
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, size, double(i) / fps);
        p.end();
        proc.write(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes());
        while (proc.bytesToWrite() > (8 << 20))
            proc.waitForBytesWritten(-1);
    }
    proc.closeWriteChannel();
    proc.waitForFinished(-1);
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        *error = "ffmpeg failed for " + out;
        return false;
    }
    return true;
}

void widgetCard(QPainter &p, const QRectF &r, double opacity, int kind, const SceneColors &sky)
{
    p.save();
    p.setOpacity(opacity);
    softShadow(p, r, r.height() * 0.2, 0.25);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(r, r.height() * 0.2, r.height() * 0.2);
    const double u = r.height() / 100.0;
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
    const QPointF c(tip.x(), tip.y() - h + r);
    QPainterPath path;
    path.moveTo(tip);
    path.cubicTo(tip + QPointF(-r * 0.35, -h * 0.3), c + QPointF(-r, r * 0.5), c + QPointF(-r, 0));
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

bool writeVideos(const QDir &rawRoot, const QString &ffmpeg, QString *error)
{
    rawRoot.mkpath(".");
    const QList<ThemeSeed> seeds = ThemePalettes::seeds();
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
            o.sunY = 0.9 - 0.62 * rise;
            SceneColors c = mix(night, day, ease(t / 1.8));
            if (t >= 7.4)
                c = mix(day, partly, ease((t - 7.4) / 0.8));
            c.night = false;
            Scene::paint(p, size, c, o);
            if (t >= 2.4 && t < 8.2) {
                // Three widgets rise into place one after another, then slip away before the providers.
                const double leave = ease((t - 7.4) / 0.7);
                const QRectF rects[] = {{w * 0.08, h * 0.2, w * 0.38, w * 0.38},
                                        {w * 0.54, h * 0.2, w * 0.38, w * 0.38},
                                        {w * 0.08, h * 0.2 + w * 0.44, w * 0.84, w * 0.36}};
                for (int i = 0; i < 3; ++i) {
                    const double in = easeOutBack((t - 2.6 - i * 0.7) / 0.9);
                    if (in <= 0)
                        continue;
                    const double opacity = std::clamp((t - 2.6 - i * 0.7) / 0.5, 0.0, 1.0) * (1 - leave);
                    QRectF r = rects[i].translated(0, (1 - in) * h * 0.25 - leave * h * 0.12);
                    widgetCard(p, r, opacity, i == 2 ? 1 : i == 0 ? 0 : 2, c);
                }
            }
            if (t >= 7.9) {
                // Four forecast sources join one forecast: orbs drift in and link to a central cloud.
                const double in = ease((t - 7.9) / 1.6);
                const QPointF centre(w * 0.5, h * 0.42);
                const QColor orbs[] = {QColor("#0066FF"), QColor("#22B8CF"), QColor("#FF8A3D"), QColor("#7C5CFF")};
                for (int i = 0; i < 4; ++i) {
                    const double angle = -Pi / 2 + i * Pi / 2 + Pi / 4 + 0.15 * std::sin(t * 0.8 + i);
                    const double radius = w * (0.5 - 0.18 * in);
                    const QPointF at = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius * 0.8);
                    QColor line(255, 255, 255);
                    line.setAlphaF(float(0.7 * in));
                    p.setPen(QPen(line, w / 240.0, Qt::DashLine, Qt::RoundCap));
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
        const int index = std::min(int(local / each), int(seeds.size()) - 1);
        const QStringList conds = {"clear-day", "partly-cloudy-day", "clear-day", "rain", "clear-night", "snow"};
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
            softShadow(p, phone, w * 0.04, 0.35);
            QPainterPath clip;
            clip.addRoundedRect(phone, w * 0.04, w * 0.04);
            p.setClipPath(clip);
            drawPreview(p, phone, seeds[i], file);
            p.restore();
        };
        const double into = local - index * each;
        drawTheme(index, 1.0, 0);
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
                const double phase = std::fmod(t - 2.0 + k * 0.4, 1.2) / 1.2;
                const double fade = 1 - ease((t - 5.0) / 0.4);
                QColor ring(255, 255, 255);
                ring.setAlphaF(float((1 - phase) * 0.8 * fade));
                p.setPen(QPen(ring, w / 180.0));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(ground, w * 0.05 + phase * w * 0.32, (w * 0.05 + phase * w * 0.32) * 0.35);
            }
        }
        const double drop = easeOutBack(t / 1.3);
        const double bounce = t > 5.2 ? 0.06 * std::sin(std::clamp((t - 5.2) / 0.6, 0.0, 1.0) * Pi) : 0;
        const QPointF tip(ground.x(), ground.y() - h * 0.6 * (1 - drop) - h * bounce);
        QColor shadow(20, 30, 60);
        shadow.setAlphaF(float(0.25 * std::clamp(drop, 0.0, 1.0)));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(ground, w * 0.06, w * 0.018);
        pin(p, tip, h * 0.26, QColor("#0066FF"), std::clamp(t / 0.3, 0.0, 1.0));
        if (t > 5.3) {
            const double pop = easeOutBack((t - 5.3) / 0.6);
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
            const double a = 0.35 + 0.45 * (0.5 + 0.5 * std::sin(2 * Pi * t / 3.0 - k * 0.9));
            QColor arc = ink;
            arc.setAlphaF(float(a));
            p.setPen(QPen(arc, w / 90.0, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            const double r = w * (0.035 + 0.035 * k);
            p.drawArc(QRectF(base.x() - r, base.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(base, w / 110.0, w / 110.0);
        p.setPen(QPen(ink, w / 100.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(base + QPointF(-w * 0.08, -h * 0.15), base + QPointF(w * 0.08, h * 0.02));
    };

    return encode(ffmpeg, rawRoot.filePath("onboarding_video.mp4"), QSize(720, 720), 20.0, onboarding, error)
           && encode(ffmpeg, rawRoot.filePath("onboarding_location_video.mp4"), QSize(720, 720), 8.0, location, error)
           && encode(ffmpeg, rawRoot.filePath("connection_lost.mp4"), QSize(960, 720), 6.0, lost, error);
}

} // namespace Artwork
