#pragma once

#include <QFont>
#include <QString>

/** The fonts that ship with the application. */
namespace Fonts {

/**
 * Registers every font file embedded under ":/Fonts" (TTF, OTF, WOFF) with the application's font
 * database. Call once at start-up, after the QGuiApplication exists and before any view is built.
 * Returns how many files were registered; a file that does not load is logged and skipped.
 * Later calls register nothing and return the same count.
 */
int registerBundledFonts();

/**
 * A font by the typography's name ("metropolis-semibold": family and weight) at @p pixelSize.
 * When the family is not installed the system font of that size is used.
 */
QFont named(const QString &name, int pixelSize);

} // namespace Fonts
