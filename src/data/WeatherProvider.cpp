/*
 * Holds the fixed table of forecast sources and finds one by its identifier. The references handed
 * out point into a static list that is never changed, so callers may keep them.
 */
#include "WeatherProvider.h"

using namespace Qt::StringLiterals;

const QList<WeatherProvider> &WeatherProvider::allProviders()
{
    // Function-local statics: built once, safely, on the first use from any thread.
    static const QList<WeatherProvider> providers{
        {u"vc"_s, u"Cirranel"_s, QString()},
        {u"noaa"_s, u"NOAA"_s, u"Powered by NOAA"_s},
        {u"dwd"_s, u"DWD"_s, u"Powered by DWD"_s},
        {u"ecmwf"_s, u"ECMWF"_s, u"Powered by ECMWF"_s},
    };
    return providers;
}

const WeatherProvider &WeatherProvider::defaultProvider()
{
    return allProviders().first();
}

const WeatherProvider &WeatherProvider::provider(const QString &id)
{
    for (const WeatherProvider &provider : allProviders()) {
        if (provider.id == id)
            return provider;
    }
    // Reached for an empty or unknown identifier, so callers always get a usable source.
    return defaultProvider();
}
