#include "platform/GeonamesCities.h"

#include "SerialThreadPool.h"

#include <QLibrary>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>

#include <type_traits>

// GLib names struct members "signals", which Qt defines as a keyword macro.
#pragma push_macro("signals")
#undef signals
#include <geonames.h>
#pragma pop_macro("signals")

Q_LOGGING_CATEGORY(lcGeonames, "cirranel.geonames")

namespace GeonamesCities {
namespace {

// The library, and the GIO stack under it, is loaded the first time a city is asked for rather
// than with the program: most starts never search for or name a place, and loading it cost every
// start a few milliseconds before the first frame. Without it there are no cities.
struct Library
{
    decltype(&geonames_get_n_cities) getNCities = nullptr;
    decltype(&geonames_get_city) getCity = nullptr;
    decltype(&geonames_city_free) cityFree = nullptr;
    decltype(&geonames_city_get_name) name = nullptr;
    decltype(&geonames_city_get_state) state = nullptr;
    decltype(&geonames_city_get_country) country = nullptr;
    decltype(&geonames_city_get_country_code) countryCode = nullptr;
    decltype(&geonames_city_get_timezone) timezone = nullptr;
    decltype(&geonames_city_get_latitude) latitude = nullptr;
    decltype(&geonames_city_get_longitude) longitude = nullptr;
    decltype(&geonames_city_get_population) population = nullptr;
    decltype(&geonames_query_cities_sync) querySync = nullptr;
    decltype(&g_free) free = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    bool loaded = false;
};

// Called with the library lock held.
const Library &library()
{
    static const Library lib = [] {
        Library l;
        QLibrary file(QStringLiteral("geonames"), 0);
        if (!file.load()) {
            qCWarning(lcGeonames).noquote() << "No city database:" << file.errorString();
            return l;
        }
        bool complete = true;
        const auto resolve = [&](auto &function, const char *symbol) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(file.resolve(symbol));
            complete = complete && function;
        };
        resolve(l.getNCities, "geonames_get_n_cities");
        resolve(l.getCity, "geonames_get_city");
        resolve(l.cityFree, "geonames_city_free");
        resolve(l.name, "geonames_city_get_name");
        resolve(l.state, "geonames_city_get_state");
        resolve(l.country, "geonames_city_get_country");
        resolve(l.countryCode, "geonames_city_get_country_code");
        resolve(l.timezone, "geonames_city_get_timezone");
        resolve(l.latitude, "geonames_city_get_latitude");
        resolve(l.longitude, "geonames_city_get_longitude");
        resolve(l.population, "geonames_city_get_population");
        resolve(l.querySync, "geonames_query_cities_sync");
        resolve(l.free, "g_free");
        resolve(l.errorFree, "g_error_free");
        l.loaded = complete;
        if (!complete)
            qCWarning(lcGeonames) << "No city database: the geonames library lacks a function";
        return l;
    }();
    return lib;
}

// The library loads its data lazily into process-wide state; no part of it is documented as
// thread-safe, so every call goes through this lock.
QMutex &libraryLock()
{
    // Never destroyed: a worker may still hold it while static destructors run at exit.
    static QMutex *lock = new QMutex;
    return *lock;
}

QString text(const gchar *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

City fromLibrary(int index, GeonamesCity *c)
{
    City result;
    result.index = index;
    const Library &lib = library();
    result.name = text(lib.name(c));
    result.state = text(lib.state(c));
    result.country = text(lib.country(c));
    result.countryCode = text(lib.countryCode(c));
    result.timezone = text(lib.timezone(c));
    result.latitude = lib.latitude(c);
    result.longitude = lib.longitude(c);
    result.population = lib.population(c);
    return result;
}

std::optional<City> cityLocked(int index)
{
    const Library &lib = library();
    if (!lib.loaded || index < 0 || index >= lib.getNCities())
        return std::nullopt;
    GeonamesCity *c = lib.getCity(index);
    if (!c)
        return std::nullopt;
    City result = fromLibrary(index, c);
    lib.cityFree(c);
    return result;
}

} // namespace

int count()
{
    QMutexLocker locker(&libraryLock());
    return library().loaded ? library().getNCities() : 0;
}

std::optional<City> city(int index)
{
    QMutexLocker locker(&libraryLock());
    return cityLocked(index);
}

QList<City> allCities()
{
    QMutexLocker locker(&libraryLock());
    const int n = library().loaded ? library().getNCities() : 0;
    QList<City> cities;
    cities.reserve(n);
    for (int i = 0; i < n; ++i) {
        if (auto c = cityLocked(i))
            cities.append(std::move(*c));
    }
    return cities;
}

QList<City> query(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    QMutexLocker locker(&libraryLock());
    const Library &lib = library();
    if (!lib.loaded)
        return {};
    guint length = 0;
    GError *error = nullptr;
    gint *indexes = lib.querySync(utf8.constData(), GEONAMES_QUERY_DEFAULT, &length, nullptr, &error);
    QList<City> cities;
    if (error) {
        lib.errorFree(error);
    } else if (indexes) {
        cities.reserve(int(length));
        for (guint i = 0; i < length; ++i) {
            if (auto c = cityLocked(indexes[i]))
                cities.append(std::move(*c));
        }
    }
    lib.free(indexes);
    return cities;
}

QThreadPool *worker()
{
    // Deliberately leaked: jobs may still be queued while static destructors run at exit.
    static QThreadPool *pool = new SerialThreadPool;
    return pool;
}

} // namespace GeonamesCities
