#pragma once

#include <QFont>
#include <QString>

/** The fonts that ship with the application. */
namespace Fonts {

/**
 * Registers every font file embedded under ":/Fonts" (TTF, OTF, WOFF) with the application's font
 * database. Call once at start-up, after the QGuiApplication exists and before any view is built.
 * Returns how many files were registered; a file that does not load is logged and skipped.
 * Later calls register nothing and return the same count; while a registration started by
 * registerBundledFontsInBackground() runs, a call waits for it and returns its count.
 */
int registerBundledFonts();

/**
 * Starts registerBundledFonts()'s work on a thread of its own and returns at once, so the program
 * can go on building its window meanwhile (the font database is thread-safe). Call after the
 * QGuiApplication exists. named() and registerBundledFonts() wait for it to finish.
 */
void registerBundledFontsInBackground();

/** Returns once a registration started in the background has finished (at once when none runs). */
void waitForBundledFonts();

/**
 * A font by the typography's name ("metropolis-semibold": family and weight) at @p pixelSize.
 * When the family is not installed the system font of that size is used. Waits for a background
 * registration first, so a bundled family is never looked up before it is registered.
 */
QFont named(const QString &name, int pixelSize);

} // namespace Fonts
