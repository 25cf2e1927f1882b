#pragma once

#include "platform/GeonamesCities.h"
#include "platform/PlaceGeocoder.h"

#include <memory>
#include <optional>

/**
 * The geocoder over the offline city database. Forward geocoding is a city query; reverse
 * geocoding gives the nearest city within `reverseRadiusMetres` (nothing beyond it, e.g. at sea).
 * The nearest-city index is built once per process, on the geonames worker thread at the first
 * reverse request, so start-up never waits for it.
 *
 * A city becomes a placemark with `name` and `locality` set to the city's name,
 * `administrativeArea` to its region (when it has one), `country`, `isoCountryCode`, `timeZone`
 * and the city's position.
 */
class GeonamesGeocoder : public PlaceGeocoder
{
public:
    static constexpr double reverseRadiusMetres = 50000.0;

    GeonamesGeocoder();
    ~GeonamesGeocoder() override;

    QCoro::Task<QList<Placemark>> reverseGeocode(double latitude, double longitude) override;
    QCoro::Task<QList<Placemark>> geocode(QString text) override;
    void cancel() override;

    static Placemark placemark(const GeonamesCities::City &city);

    /** Synchronous nearest-city lookup (builds the index on first use; any thread). */
    static std::optional<GeonamesCities::City> nearestCity(double latitude, double longitude,
                                                           double maxDistanceMetres = reverseRadiusMetres);

private:
    struct State
    {
        quint64 generation = 0;
    };
    std::shared_ptr<State> m_state;
};
