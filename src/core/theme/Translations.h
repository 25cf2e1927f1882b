#pragma once

#include <QString>

class QCoreApplication;

/**
 * Installs the application's compiled string table so that qsTrId()/qtTrId() resolve text keys.
 * The table is embedded as ":/i18n/cirranel_<lang>.qm"; English is the one shipped table and the
 * fallback for every other locale. A key without an entry shows as the key itself.
 */
namespace Translations {

/** Resource path of the embedded English table. */
inline constexpr auto englishTablePath = ":/i18n/cirranel_en.qm";

/**
 * Loads the table for the current locale (English when there is none) and installs it on @p app.
 * The translator is parented to @p app, so it lives as long as the application. Returns false,
 * after one log line, when no table could be loaded; texts then show their keys.
 */
bool install(QCoreApplication *app);

} // namespace Translations
