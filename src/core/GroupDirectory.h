#pragma once

#include <QString>

/**
 * The application-group directory shared by the app and the intents extension: both SQLite files
 * and the group's preference suite live there. `$CIRRANEL_GROUP_DIR` wins; otherwise it is
 * `<XDG data home>/group.com.weather.cirranel`. The directory is created on first use.
 */
namespace GroupDirectory {
inline constexpr const char suiteName[] = "group.com.weather.cirranel";

/** Absolute path of the group directory, created if missing. Empty when it cannot be created. */
QString path();

/** Absolute path of the group directory, whether it exists or not; nothing is created or checked. */
QString location();

/** Absolute path of `fileName` inside the group directory. */
QString filePath(const QString &fileName);
} // namespace GroupDirectory
