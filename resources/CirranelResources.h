#pragma once

#include <QStringList>

/**
 * The compiled-in resources of the application (themes, icon sets, illustrations, fonts, videos).
 * Linking cirranel_resources makes them readable under ":/"; this header only adds the font set-up
 * that every program showing text needs before its first view.
 */
namespace CirranelResources {

/**
 * Registers the bundled Metropolis and Inter faces with the font database. Safe to call more than
 * once; needs a QGuiApplication. Returns the families that were added (empty when none loaded,
 * which leaves the platform's fonts in use).
 */
QStringList loadFonts();

} // namespace CirranelResources
