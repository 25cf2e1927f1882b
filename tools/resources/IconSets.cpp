/*
 * Turns SVG glyphs into PNG icons as a JSON configuration describes them. For each set,
 * renderAll() takes the references of its two groups; rasterise() resolves combinations and tints,
 * rasteriseGlyph() draws a single glyph from the text svgFor() finds, and fit() brings the result
 * to its final size. Between these steps a picture travels with the rectangle of its drawn pixels,
 * so empty margins do not count. Parsed icon collections are kept in m_iconify, and the drawing
 * steps leave their messages in m_error. contactSheet() reads the finished files back, so it has
 * to run after renderAll() on the same folder.
 */
#include "IconSets.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTextStream>

#include <cmath>

namespace {

// Side in pixels of the square working canvas. fit() scales down from it, so a glyph that fills
// only part of its grid still has plenty of pixels left after cropping.
constexpr int RawCanvas = 1024;

// Smallest rectangle around the visible pixels, or an empty one if there are none; callers treat
// empty as a failure. Pixels are read as QRgb, so the image must have a 32-bit ARGB format.
QRectF opaqueExtent(const QImage &image)
{
    int minX = image.width(), minY = image.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Nearly transparent pixels are ignored, so a faint antialiased fringe does not
            // enlarge the rectangle.
            if (qAlpha(line[x]) > 6) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0)
        return {};
    // Both limits are inclusive, hence the 1: pixels 100 to 299 make a width of 200.
    return QRectF(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

// Gives an empty string when the file cannot be opened; writeLicence() takes that as the sign to
// look elsewhere.
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Nothing is opened here. Packages are read when a glyph needs them, so a missing one shows up
// during rendering.
IconSets::IconSets(const QDir &nodeModules, const QJsonObject &config)
    : m_nodeModules(nodeModules)
    , m_config(config)
{
}

// Returns the SVG text of one glyph, or an empty array if it cannot be found. It sets no message
// itself; rasteriseGlyph() does that for the empty result.
QByteArray IconSets::svgFor(const QString &source, const QString &name)
{
    const QJsonObject src = m_config.value("sources").toObject().value(source).toObject();
    QByteArray svg;
    if (src.value("kind").toString() == "iconify") {
        // A collection is one JSON file holding many icons, so it is parsed once per source and
        // reused for later glyphs.
        if (!m_iconify.contains(source)) {
            QFile f(m_nodeModules.filePath(src.value("file").toString()));
            if (!f.open(QIODevice::ReadOnly))
                return {};
            m_iconify.insert(source, QJsonDocument::fromJson(f.readAll()).object());
        }
        const QJsonObject &set = m_iconify[source];
        const QJsonObject icons = set.value("icons").toObject();
        const QJsonObject aliases = set.value("aliases").toObject();
        QString current = name;
        bool hFlip = false;
        // An alias names a parent, which may itself be an alias. The limit of eight steps ends the
        // search if aliases point at each other; the name is then still not among the icons and
        // the lookup below returns nothing.
        for (int depth = 0; !icons.contains(current) && depth < 8; ++depth) {
            const QJsonObject alias = aliases.value(current).toObject();
            if (alias.isEmpty())
                return {};
            // Flips along the chain cancel in pairs: a flipped alias of a flipped alias shows the
            // icon unflipped.
            hFlip ^= alias.value("hFlip").toBool();
            current = alias.value("parent").toString();
        }
        const QJsonObject icon = icons.value(current).toObject();
        if (icon.isEmpty())
            return {};
        // Each measure comes from the icon, else from the collection, else from the fixed default.
        const double w = icon.value("width").toDouble(set.value("width").toDouble(16));
        const double h = icon.value("height").toDouble(set.value("height").toDouble(16));
        const double left = icon.value("left").toDouble(set.value("left").toDouble(0));
        const double top = icon.value("top").toDouble(set.value("top").toDouble(0));
        QString body = icon.value("body").toString();
        // Mirrors within the view box by mapping x to 2 * left + w - x. With left 0 and width 24,
        // x = 3 lands on 21.
        if (hFlip)
            body = QStringLiteral("<g transform=\"translate(%1 0) scale(-1 1)\">%2</g>").arg(2 * left + w).arg(body);
        // The body is inserted last, because a later arg() call would also replace any %1-like
        // text inside it.
        svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                             "viewBox=\"%1 %2 %3 %4\" width=\"%3\" height=\"%4\">%5</svg>")
                  .arg(left).arg(top).arg(w).arg(h).arg(body)
                  .toUtf8();
    } else {
        // Any other kind means one file per glyph, with the name put into the file name pattern.
        QFile f(m_nodeModules.filePath(src.value("dir").toString() + "/" + src.value("pattern").toString().arg(name)));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        svg = f.readAll();
    }
    // Glyphs that take their colour from the surroundings become plain black. Tinting and
    // templates use only the coverage, and glyphs with colours of their own are not affected.
    svg.replace("currentColor", "#000000");
    return svg;
}

// Draws one glyph as large as the working canvas allows. A null image in the result means failure,
// with the reason in m_error.
IconSets::Raw IconSets::rasteriseGlyph(const QString &source, const QString &name)
{
    const QByteArray svg = svgFor(source, name);
    QSvgRenderer renderer(svg);
    if (svg.isEmpty() || !renderer.isValid()) {
        m_error = QStringLiteral("cannot load glyph %1:%2").arg(source, name);
        return {};
    }
    QImage image(RawCanvas, RawCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF box = renderer.viewBoxF();
    // The longer side of the view box fills the canvas and the other is centred, which keeps the
    // proportions: a box of 24 × 16 is drawn 1024 wide and about 683 high, starting about 171 from
    // the top.
    const double k = RawCanvas / std::max(box.width(), box.height());
    const QRectF target((RawCanvas - box.width() * k) / 2, (RawCanvas - box.height() * k) / 2, box.width() * k,
                        box.height() * k);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, target);
    p.end();
    return {image, opaqueExtent(image)};
}

// Resolves a reference by recursion: an operator splits it into two references, and the plain ones
// carry an optional tint prefix followed by source:name. On failure the image is null; a glyph
// that draws nothing also ends this way, but without a message.
IconSets::Raw IconSets::rasterise(const QString &reference, bool forTemplate, const QJsonArray &tint)
{
    // "a+b": b in front of a (a smaller, up and to the left); "a*b": b as a badge at the lower right.
    for (const QChar op : {QChar('+'), QChar('*')}) {
        const int at = reference.indexOf(op);
        if (at < 0)
            continue;
        // Both halves are tinted on their own, each by its own prefix, before they are put
        // together.
        const Raw back = rasterise(reference.left(at), forTemplate, tint);
        const Raw front = rasterise(reference.mid(at + 1), forTemplate, tint);
        if (back.image.isNull() || front.image.isNull())
            return {};
        QImage image(RawCanvas, RawCanvas, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fits the drawn part of a picture into a box given in fractions of the canvas, centred
        // and undistorted. The front box of a plus is about 881 × 737 pixels, so a drawn area of
        // 400 × 200 grows by 2.2 to about 881 × 440. The drawn area is never empty here, because
        // empty glyphs have already come back as null.
        auto place = [&](const Raw &raw, const QRectF &unitBox) {
            const QRectF box(unitBox.x() * RawCanvas, unitBox.y() * RawCanvas, unitBox.width() * RawCanvas,
                             unitBox.height() * RawCanvas);
            const double k = std::min(box.width() / raw.extent.width(), box.height() / raw.extent.height());
            const QSizeF size = raw.extent.size() * k;
            const QRectF dest(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                              size.height());
            p.drawImage(dest, raw.image, raw.extent);
        };
        // The boxes overlap on purpose of the layout, and the second picture covers the first
        // where they meet.
        if (op == '+') {
            place(back, QRectF(0.02, 0.0, 0.62, 0.62));
            place(front, QRectF(0.14, 0.26, 0.86, 0.72));
        } else {
            place(back, QRectF(0.0, 0.0, 1.0, 0.86));
            place(front, QRectF(0.56, 0.54, 0.44, 0.44));
        }
        p.end();
        // The extent is measured again, since fit() must crop to the pair and not to one of its
        // halves.
        return {image, opaqueExtent(image)};
    }

    bool tinted = false;
    QString ref = reference;
    QJsonArray colours = tint;
    if (ref.startsWith("tint:")) {
        tinted = true;
        ref = ref.mid(5);
    } else if (ref.startsWith("tint(")) {
        // tint(#top,#bottom):source:name picks its own gradient instead of the set's.
        const int close = ref.indexOf("):");
        if (close < 0) {
            m_error = QStringLiteral("bad reference %1").arg(reference);
            return {};
        }
        // For tint(#fff,#000):a:b the closing mark is at 14, so the nine characters from 5 on are
        // the colours and the text from 16 on, a:b, is the glyph.
        colours = QJsonArray::fromStringList(ref.mid(5, close - 5).split(','));
        tinted = true;
        ref = ref.mid(close + 2);
    }
    const int colon = ref.indexOf(':');
    if (colon < 0) {
        m_error = QStringLiteral("bad reference %1").arg(reference);
        return {};
    }
    Raw raw = rasteriseGlyph(ref.left(colon), ref.mid(colon + 1));
    if (raw.image.isNull() || raw.extent.isEmpty())
        return {};
    // Templates skip this, because their colours are dropped later anyway. Without exactly two
    // colours the glyph keeps what it has.
    if (tinted && !forTemplate && colours.size() == 2) {
        QPainter p(&raw.image);
        // SourceIn replaces the colour but keeps the coverage, so the gradient appears only where
        // the glyph is drawn.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // Running between the corners of the drawn area, not of the canvas, lets even a small
        // glyph show the full range of the gradient.
        QLinearGradient g(raw.extent.topLeft(), raw.extent.bottomRight());
        g.setColorAt(0, QColor(colours.at(0).toString()));
        g.setColorAt(1, QColor(colours.at(1).toString()));
        p.fillRect(raw.image.rect(), g);
    }
    return raw;
}

// Crops to the drawn area, scales its longer side to size * fill and centres it. An extent of 800
// × 400 at size 64 and fill 0.86 becomes 55 × 28, placed at 4, 18. The extent must not be empty,
// as its longer side is a divisor.
QImage IconSets::fit(const Raw &raw, int size, double fill) const
{
    const double side = std::max(raw.extent.width(), raw.extent.height());
    // The lower limit of one pixel below keeps a very thin shape from being rounded away.
    const double target = size * fill;
    const QSize scaled(std::max(1, int(std::lround(raw.extent.width() * target / side))),
                       std::max(1, int(std::lround(raw.extent.height() * target / side))));
    const QImage piece = raw.image.copy(raw.extent.toAlignedRect())
                             .scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(QPoint((size - piece.width()) / 2, (size - piece.height()) / 2), piece);
    p.end();
    return out;
}

// Keeps the alpha of each pixel and sets its colour to black. The conversion to the format without
// premultiplication comes first, so that the pixels can be rewritten as plain QRgb values.
static QImage toAlphaOnly(const QImage &in)
{
    QImage out = in.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgba(0, 0, 0, qAlpha(line[x]));
    }
    return out;
}

// Works through the sets in the order of the configuration and stops at the first failure; files
// written up to then stay on disk.
bool IconSets::renderAll(const QDir &outRoot, int weatherSize, int infoSize)
{
    const QJsonArray sets = m_config.value("sets").toArray();
    for (const QJsonValue &v : sets) {
        const QJsonObject set = v.toObject();
        const QString folder = set.value("folder").toString();
        const bool isTemplate = set.value("template").toBool();
        const QJsonArray tint = set.value("tint").toArray();
        const double fill = set.value("fill").toDouble(0.86);
        // Collects the sources over both groups, since one licence file covers the whole set.
        QSet<QString> used;
        for (const auto &[group, size] : {std::pair{QStringLiteral("weather"), weatherSize},
                                          std::pair{QStringLiteral("info"), infoSize}}) {
            QDir dir(outRoot.filePath(folder + "/" + group));
            dir.mkpath(".");
            const QJsonObject map = set.value(group).toObject();
            for (auto it = map.begin(); it != map.end(); ++it) {
                const QString ref = it.value().toString();
                // A combined reference can draw on several sources: tint:a:x+b:y yields a and b.
                // The tint prefix goes first, as it contains a colon and would otherwise be taken
                // for the source.
                for (QString part : ref.split(QRegularExpression("[+*]"))) {
                    part.remove(QRegularExpression("^tint(\\([^)]*\\))?:"));
                    used.insert(part.section(':', 0, 0));
                }
                const Raw raw = rasterise(ref, isTemplate, tint);
                // A glyph without visible pixels brings no message of its own, so one is supplied
                // here; a more specific message from below is kept.
                if (raw.image.isNull() || raw.extent.isEmpty()) {
                    if (m_error.isEmpty())
                        m_error = QStringLiteral("empty glyph %1").arg(ref);
                    return false;
                }
                // Info icons fill slightly more of their canvas, up to 0.9: a fill of 0.86 gives
                // 0.88, and 0.95 gives 0.9.
                QImage image = fit(raw, size, group == "weather" ? fill : std::min(0.9, fill + 0.02));
                image = isTemplate ? toAlphaOnly(image) : image.convertToFormat(QImage::Format_ARGB32);
                // For PNG the quality only steers compression; 0 asks for small files and loses
                // nothing.
                if (!image.save(dir.filePath(it.key() + ".png"), "PNG", 0)) {
                    m_error = QStringLiteral("cannot write %1").arg(dir.filePath(it.key() + ".png"));
                    return false;
                }
            }
        }
        QStringList sources(used.begin(), used.end());
        // A QSet has no fixed order, so sorting keeps the licence file the same from run to run.
        sources.sort();
        if (!writeLicence(QDir(outRoot.filePath(folder)), sources))
            return false;
    }
    return true;
}

// Writes LICENCE.md into the folder of a set, with a section for each source in the given order.
// The folder must already exist; renderAll() creates it along with the groups.
bool IconSets::writeLicence(const QDir &setDir, const QStringList &sourcesUsed) const
{
    QFile out(setDir.filePath("LICENCE.md"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream s(&out);
    s << "# Sources of the " << setDir.dirName() << " icon set\n\n"
      << "The images in this folder were rendered from the SVG glyphs of the packages below by\n"
      << "tools/resources (cropped, resized";
    s << (sourcesUsed.contains("bybas") || sourcesUsed.contains("fe") ? ", composed" : ", converted to alpha-only templates");
    s << "). The glyph chosen for each file is listed in tools/resources/iconsets.json.\n\n";
    const QJsonObject sources = m_config.value("sources").toObject();
    for (const QString &name : sourcesUsed) {
        const QJsonObject src = sources.value(name).toObject();
        const QString package = src.value("package").toString();
        // The version is read from the installed package, so it names what was really rendered. If
        // that file cannot be opened, the version stays empty.
        const QJsonObject pkg = QJsonDocument::fromJson([&] {
                                    QFile f(m_nodeModules.filePath(package + "/package.json"));
                                    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                                }())
                                    .object();
        s << "## " << src.value("set").toString() << "\n\n"
          << "npm package `" << package << "` version " << pkg.value("version").toString() << "\n\n";
        QString licence = readText(m_nodeModules.filePath(src.value("licence").toString()));
        if (licence.isEmpty()) {
            // The iconify packages carry the licence of the set in info.json rather than as a file.
            QFile f(m_nodeModules.filePath(package + "/info.json"));
            QJsonObject info;
            if (f.open(QIODevice::ReadOnly))
                info = QJsonDocument::fromJson(f.readAll()).object();
            const QJsonObject lic = info.value("license").toObject();
            const QJsonObject author = info.value("author").toObject();
            s << "Author: " << author.value("name").toString() << " (" << author.value("url").toString() << ")  \n"
              << "Licence: " << lic.value("title").toString() << " (" << lic.value("spdx").toString() << "), "
              << lic.value("url").toString() << "\n\n";
            const QString text = readText(QStringLiteral(CIRRANEL_LICENCE_DIR "/") + lic.value("spdx").toString() + ".txt");
            licence = QString(text).replace("<COPYRIGHT HOLDERS>", author.value("name").toString());
        }
        s << "```\n" << licence.trimmed() << "\n```\n\n";
    }
    return true;
}

// One row per set, first all sets on light, then all on dark. Rows show the weather icons at full
// cell size, followed by the info icons at half of it.
QImage IconSets::contactSheet(const QDir &iconRoot) const
{
    const QJsonArray sets = m_config.value("sets").toArray();
    const int cell = 72, label = 110, pad = 8;
    const int perRow = 10 + 24;
    // Leaves room for ten weather and 24 info icons: 110 for the label, 10 × 76 and 24 × 40 make
    // 1830 of the 1870 pixels. Further icons would run off the right edge.
    const int width = label + perRow * (cell / 2 + 4) + 10 * (cell / 2) + 40;
    const int rowHeight = cell + pad;
    QImage sheet(width, sets.size() * rowHeight * 2 + pad, QImage::Format_ARGB32);
    sheet.fill(QColor("#f8f9fc"));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int y = pad;
    for (const bool dark : {false, true}) {
        for (const QJsonValue &v : sets) {
            const QJsonObject set = v.toObject();
            const QString folder = set.value("folder").toString();
            const bool isTemplate = set.value("template").toBool();
            const QColor bg = dark ? QColor("#1a1b1f") : QColor("#ffffff");
            const QColor fg = dark ? QColor("#f1f1f4") : QColor("#1c1d22");
            p.fillRect(QRect(0, y - pad / 2, width, rowHeight), bg);
            p.setPen(fg);
            p.drawText(QRect(8, y, label - 8, cell), Qt::AlignVCenter, folder);
            int x = label;
            // Draws one file and moves on to the right. A file that does not load leaves a red
            // square and takes up the same width, so the icons after it keep their columns.
            auto draw = [&](const QString &path, int side) {
                QImage img(path);
                if (img.isNull()) {
                    p.fillRect(QRect(x, y, side, side), Qt::red);
                } else {
                    if (isTemplate) {
                        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                        QPainter t(&img);
                        // Template pictures hold only coverage; here they take on the text colour
                        // of the row and stay visible on the dark background.
                        t.setCompositionMode(QPainter::CompositionMode_SourceIn);
                        t.fillRect(img.rect(), fg);
                    }
                    p.drawImage(QRect(x, y + (cell - side) / 2, side, side), img);
                }
                x += side + 4;
            };
            // QJsonObject lists its keys in sorted order, so sets with the same keys show the same
            // icon in the same column.
            for (const QString &c : set.value("weather").toObject().keys())
                draw(iconRoot.filePath(folder + "/weather/" + c + ".png"), cell);
            for (const QString &c : set.value("info").toObject().keys())
                draw(iconRoot.filePath(folder + "/info/" + c + ".png"), cell / 2);
            y += rowHeight;
        }
    }
    p.end();
    return sheet;
}
