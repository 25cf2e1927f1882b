// cirranel-resgen: regenerates the application's resources from the npm sources and our own drawing.
//   cirranel-resgen [--node-modules DIR] [--resources DIR] [--ffmpeg PATH] [--sheet FILE] WHAT...
// WHAT is any of: icons themes art cards videos animations fonts sheet basemap swatches all (all: everything but swatches)

#include "Artwork.h"
#include "CardArt.h"
#include "IconSets.h"
#include "NaturalEarth.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTextStream>

// Runs the requested steps in the order given and stops at the first that fails, returning 1, or 2
// for an unknown name. Files written by earlier steps stay in place.
int main(int argc, char **argv)
{
    // QGuiApplication picks its platform plugin while it is constructed, so this has to come
    // first. Offscreen lets the tool run without a display, and a value already set by the user is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // The defaults start from a folder compiled into the program, so they do not depend on the
    // working directory.
    const QString here = QStringLiteral(CIRRANEL_LICENCE_DIR "/../../..");
    QCommandLineOption nodeModules("node-modules", "npm packages folder", "dir", here + "/node_modules");
    QCommandLineOption resources("resources", "resources folder to write", "dir", here + "/resources");
    QCommandLineOption ffmpeg("ffmpeg", "ffmpeg program", "path", "ffmpeg");
    // Unlike the folders above, this default is relative to the working directory.
    QCommandLineOption sheet("sheet", "where the icon contact sheet goes", "file", "icon-sheet.png");
    parser.addOptions({nodeModules, resources, ffmpeg, sheet});
    parser.addPositionalArgument("what", "icons themes art cards videos animations fonts sheet basemap all");
    parser.process(app);

    QTextStream err(stderr);
    const QDir modules(parser.value(nodeModules));
    const QDir res(parser.value(resources));
    QStringList what = parser.positionalArguments();
    // "all" replaces the whole list, so other names given beside it are dropped: "all swatches"
    // does not write swatches.
    if (what.isEmpty() || what.contains("all"))
        what = {"fonts", "icons", "themes", "art", "cards", "videos", "animations", "sheet", "basemap"};

    // The configuration comes from the compiled-in location, and neither folder option changes
    // that.
    QFile configFile(QStringLiteral(CIRRANEL_LICENCE_DIR "/../iconsets.json"));
    if (!configFile.open(QIODevice::ReadOnly)) {
        err << "cannot read iconsets.json\n";
        return 1;
    }
    // Malformed JSON does not stop the program here: it gives an empty configuration.
    const QJsonObject config = QJsonDocument::fromJson(configFile.readAll()).object();
    IconSets sets(modules, config);
    Artwork::loadFonts(modules);

    QString error;
    for (const QString &step : what) {
        bool ok = true;
        err << "== " << step << "\n";
        // Flushed at once so that the step's name is visible while a long step is still running.
        err.flush();
        if (step == "icons") {
            ok = sets.renderAll(QDir(res.filePath("Icons")), 128, 64);
            // Copied whether or not the step succeeded, since the text is printed only when ok is
            // false.
            error = sets.lastError();
        } else if (step == "themes") {
            ok = Artwork::writeThemes(QDir(res.filePath("Themes")), &error);
        } else if (step == "art") {
            // The chain stops at the first writer that returns false, so a later one cannot
            // replace its error text.
            ok = Artwork::writeIllustrations(QDir(res.filePath("Themes")), &error)
                 && Artwork::writeAppIcons(QDir(res.filePath("Images")), &error)
                 && Artwork::writeAppIconCatalogue(QDir(res.filePath("Images")), &error);
        } else if (step == "cards") {
            ok = CardArt::write(QDir(res.filePath("Images")), &error);
        } else if (step == "animations") {
            ok = Artwork::writeAnimations(QDir(res.filePath("Animations")), parser.value(ffmpeg), &error);
        } else if (step == "videos") {
            ok = Artwork::writeVideos(QDir(res.filePath("Raw")), parser.value(ffmpeg), &error);
        } else if (step == "fonts") {
            QDir fonts(res.filePath("Fonts"));
            // QFile::copy does not create folders, so the target folder has to exist before the
            // loop.
            fonts.mkpath(".");
            const std::pair<const char *, const char *> faces[] = {
                {"400", "metropolis-regular"}, {"500", "metropolis-medium"},
                {"600", "metropolis-semibold"}, {"700", "metropolis-bold"}};
            for (const auto &[weight, name] : faces) {
                const QString from = modules.filePath(QStringLiteral("@fontsource/metropolis/files/metropolis-latin-%1-normal.woff").arg(weight));
                const QString to = fonts.filePath(QString(name) + ".woff");
                // QFile::copy refuses to overwrite, so without this a second run would fail on
                // every face.
                QFile::remove(to);
                if (!QFile::copy(from, to)) {
                    // The loop goes on after a failure, so the remaining faces are still copied
                    // and the message names the last one that failed.
                    ok = false;
                    error = "cannot copy " + from;
                }
            }
            QFile::remove(fonts.filePath("Metropolis-LICENCE.txt"));
            QFile::copy(modules.filePath("@fontsource/metropolis/LICENSE"), fonts.filePath("Metropolis-LICENCE.txt"));
        } else if (step == "basemap") {
            // The map goes to a fixed place relative to the compiled-in folder, so --resources
            // does not move it.
            ok = NaturalEarth::writeBaseMapData(modules,
                QStringLiteral(CIRRANEL_LICENCE_DIR "/../../standin/basemap/naturalearth-50m.cne"), &error);
        } else if (step == "swatches") {
            ok = Artwork::swatches().save("theme-swatches.png");
            // Set in advance, as save() returns only true or false.
            error = "cannot write theme-swatches.png";
        } else if (step == "sheet") {
            ok = sets.contactSheet(QDir(res.filePath("Icons"))).save(parser.value(sheet));
            error = "cannot write the contact sheet";
        } else {
            // Names are not checked up front, so a misspelt step is noticed only when its turn
            // comes, after the steps before it have run.
            err << "unknown step " << step << "\n";
            return 2;
        }
        if (!ok) {
            err << step << " failed: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
