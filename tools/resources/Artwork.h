#pragma once

#include "ThemePalettes.h"

#include <QDir>
#include <QImage>
#include <QString>

/** The drawn resources: theme files, illustrations and previews, the splash and app icons, the videos. */
namespace Artwork {

/** Loads the Metropolis faces from node_modules so previews and icons draw with the app's own type. */
void loadFonts(const QDir &nodeModules);

bool writeThemes(const QDir &themesRoot, QString *error);
bool writeIllustrations(const QDir &themesRoot, QString *error);
bool writeAppIcons(const QDir &imagesRoot, QString *error);
QImage appIcon(int size, bool plate);

/** The alternative icons: a tile picture per icon and its two preview layers (AppIconPreview/...). */
bool writeAppIconCatalogue(const QDir &imagesRoot, QString *error);

/** Every theme's colours in both appearances for a few conditions, as small mock cards, for a visual check. */
QImage swatches();

/**
 * The weather illustrations as clips the animation server hands out: for every theme and every
 * condition but "error", `<root>/<folder>/<condition>.mp4`, 640 × 480, a seamless 4 s loop whose
 * first frame is the theme's still illustration.
 */
bool writeAnimations(const QDir &animationsRoot, const QString &ffmpeg, QString *error);

/** Renders the three clips through ffmpeg (H.264, yuv420p). */
bool writeVideos(const QDir &rawRoot, const QString &ffmpeg, QString *error);

} // namespace Artwork
