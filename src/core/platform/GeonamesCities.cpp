#include "platform/GeonamesCities.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>

// GLib names struct members "signals", which Qt defines as a keyword macro.
#pragma push_macro("signals")
#undef signals
#include <geonames.h>
#pragma pop_macro("signals")

namespace GeonamesCities {
namespace {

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
    result.name = text(geonames_city_get_name(c));
    result.state = text(geonames_city_get_state(c));
    result.country = text(geonames_city_get_country(c));
    result.countryCode = text(geonames_city_get_country_code(c));
    result.timezone = text(geonames_city_get_timezone(c));
    result.latitude = geonames_city_get_latitude(c);
    result.longitude = geonames_city_get_longitude(c);
    result.population = geonames_city_get_population(c);
    return result;
}

std::optional<City> cityLocked(int index)
{
    if (index < 0 || index >= geonames_get_n_cities())
        return std::nullopt;
    GeonamesCity *c = geonames_get_city(index);
    if (!c)
        return std::nullopt;
    City result = fromLibrary(index, c);
    geonames_city_free(c);
    return result;
}

} // namespace

int count()
{
    QMutexLocker locker(&libraryLock());
    return geonames_get_n_cities();
}

std::optional<City> city(int index)
{
    QMutexLocker locker(&libraryLock());
    return cityLocked(index);
}

QList<City> allCities()
{
    QMutexLocker locker(&libraryLock());
    const int n = geonames_get_n_cities();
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
    guint length = 0;
    GError *error = nullptr;
    gint *indexes = geonames_query_cities_sync(utf8.constData(), GEONAMES_QUERY_DEFAULT, &length, nullptr, &error);
    QList<City> cities;
    if (error) {
        g_error_free(error);
    } else if (indexes) {
        cities.reserve(int(length));
        for (guint i = 0; i < length; ++i) {
            if (auto c = cityLocked(indexes[i]))
                cities.append(std::move(*c));
        }
    }
    g_free(indexes);
    return cities;
}

QThreadPool *worker()
{
    // Deliberately leaked: jobs may still be queued while static destructors run at exit.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

} // namespace GeonamesCities
