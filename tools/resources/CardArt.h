#pragma once

#include <QDir>
#include <QString>

/** The pictures of the home cards, drawn here. */
namespace CardArt {

/**
 * Under @p imagesRoot: the air-quality pictures "aqi/bg_<level>.png" (aspect 1.43: a landscape
 * under a sky that hazes over from clear to smog), the alert level marks "alert1" to "alert3",
 * the time-bar markers "alertStartIcon" and "alertEndIcon", "arrowIcon", and a mark of our own
 * for each forecast source, "WeatherProviders/<id>.png". Marks are alpha-only, to be tinted.
 */
bool write(const QDir &imagesRoot, QString *error);

} // namespace CardArt
