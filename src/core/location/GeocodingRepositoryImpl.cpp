#include "location/GeocodingRepositoryImpl.h"

#include "location/LocationError.h"
#include "platform/GeonamesGeocoder.h"
#include "platform/PlaceGeocoder.h"

GeocodingRepositoryImpl::GeocodingRepositoryImpl()
    : GeocodingRepositoryImpl(std::make_shared<GeonamesGeocoder>())
{
}

GeocodingRepositoryImpl::GeocodingRepositoryImpl(std::shared_ptr<PlaceGeocoder> geocoder)
    : m_geocoder(std::move(geocoder))
    , m_alive(std::make_shared<bool>(true))
{
}

GeocodingRepositoryImpl::~GeocodingRepositoryImpl()
{
    *m_alive = false;
}

Address GeocodingRepositoryImpl::address(const std::optional<Placemark> &placemark)
{
    Address a;
    if (!placemark)
        return a;
    if (placemark->latitude && placemark->longitude) {
        a.latitude = placemark->latitude;
        a.longitude = placemark->longitude;
    }
    a.name = placemark->name;
    a.countryCode = placemark->isoCountryCode;
    a.country = placemark->country;
    a.postalColde = placemark->postalCode;
    a.administrativeArea = placemark->administrativeArea;
    a.subAdministrativeArea = placemark->subAdministrativeArea;
    a.locality = placemark->locality;
    a.subLocality = placemark->subLocality;
    a.thorougfare = placemark->thoroughfare;
    a.subThorougfare = placemark->subThoroughfare;
    a.timezone = placemark->timeZone;
    return a;
}

// Both coroutines touch nothing of `this` after their suspension: they hold only the liveness
// flag. They keep no reference to the geocoder while they wait, so a geocoder that goes away ends
// its requests and these frames with them, instead of the two keeping each other alive. Awaited
// tasks are named locals: GCC 12 destroys temporaries of a co_await expression twice.
QCoro::Task<Address> GeocodingRepositoryImpl::reverseGeocode(double latitude, double longitude)
{
    auto alive = m_alive;
    auto answer = m_geocoder->reverseGeocode(latitude, longitude);
    const QList<Placemark> placemarks = co_await answer;
    if (!*alive)
        throw LocationError(LocationError::GeocodingError);
    co_return address(placemarks.isEmpty() ? std::nullopt : std::optional<Placemark>(placemarks.first()));
}

QCoro::Task<QList<Address>> GeocodingRepositoryImpl::geocodeAddress(QString text)
{
    auto alive = m_alive;
    auto answer = m_geocoder->geocode(std::move(text));
    const QList<Placemark> placemarks = co_await answer;
    if (!*alive)
        throw LocationError(LocationError::GeocodingError);
    QList<Address> addresses;
    addresses.reserve(placemarks.size());
    for (const auto &p : placemarks)
        addresses.append(address(p));
    co_return addresses;
}
