#pragma once

#include <QList>
#include <QString>

#include <optional>

class QThreadPool;

/**
 * Access to the offline city database of libgeonames (about 24 000 cities with their region,
 * country, country code, IANA time zone, position and population).
 *
 * Every call is synchronous and may take tens of milliseconds (a text query scans the whole
 * database), so callers on the main thread run them on `worker()`. The functions are safe to call
 * from any thread: one lock serialises every use of the library.
 */
namespace GeonamesCities {

/** One city of the database; `index` identifies it for `city()`. Positions are in degrees. */
struct City
{
    int index = -1;
    QString name;        ///< in the current language where the database has a translation
    QString state;       ///< first-level region, may be empty
    QString country;
    QString countryCode; ///< ISO 3166 two-letter code
    QString timezone;    ///< IANA identifier, e.g. "Europe/Berlin"
    double latitude = 0;
    double longitude = 0;
    quint32 population = 0;

    bool operator==(const City &) const = default;
};

/** Number of cities; valid indexes are 0 .. count() - 1. */
int count();

/** The city at `index`, or none for an index out of range. */
std::optional<City> city(int index);

/** Every city, in index order. Takes about 10 ms. */
QList<City> allCities();

/**
 * Cities matching the search terms of `text`, best match first (the library weighs how well and
 * how many terms match and the city's importance). Empty or blank text gives no cities.
 */
QList<City> query(const QString &text);

/**
 * The one background thread that geonames work runs on. Jobs run in the order they are started,
 * so answers to successive queries arrive in the order the queries were made.
 */
QThreadPool *worker();

} // namespace GeonamesCities
