/*
 * Turns position fixes into titled places. The last fix of an accepted batch is reverse-geocoded
 * in a coroutine, and the place is stored and then handed to the update callback. Position and
 * geocoding errors reach the same callback as exception pointers, while authorization changes go
 * to the delegate.
 */
#include "location/LocationManager.h"

#include "location/LocationError.h"
#include "storage/LocationDatabase.h"

#include <QDateTime>
#include <QPointer>

LocationManager::LocationManager(std::unique_ptr<PositionSource> locationManager,
                                 LocationAuthorization *authorization, std::unique_ptr<CacheLocation> locationCache,
                                 std::shared_ptr<GeocodingRepository> geocoder, QObject *parent)
    : QObject(parent)
    , m_locationManager(std::move(locationManager))
    , m_authorization(authorization)
    , m_locationCache(std::move(locationCache))
    , m_geocoder(std::move(geocoder))
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // Both the source and the authorization may be null; each is then left out of the setup.
    if (m_locationManager) {
        connect(m_locationManager.get(), &PositionSource::locationsUpdated, this, &LocationManager::didUpdateLocations);
        connect(m_locationManager.get(), &PositionSource::failed, this, &LocationManager::didFail);
        m_locationManager->setDesiredAccuracy(100.0);
        m_locationManager->setDistanceFilter(100.0);
    }
    if (m_authorization) {
        connect(m_authorization, &LocationAuthorization::statusChanged, this, &LocationManager::didChangeAuthorization);
        // The status signal is connected before this request, so an answer given during the call
        // is not missed.
        if (m_authorization->status() == LocationAuthorizationStatus::NotDetermined)
            m_authorization->requestWhenInUseAuthorization();
    }
}

LocationManager::~LocationManager() = default;

QList<Location> LocationManager::geocodeSuggestions(const QList<Address> &addresses)
{
    QList<Location> places;
    for (const Address &address : addresses) {
        // One address without a position must not hide the good ones after it.
        if (!address.latitude || !address.longitude)
            continue;
        Location place;
        place.id = Location::notStoredId;
        place.latitude = *address.latitude;
        place.longitude = *address.longitude;
        place.title = address.placeTitle();
        place.subtitle = address.placeSubtitle();
        places.append(place);
    }
    return places;
}

void LocationManager::didUpdateLocations(const QList<PositionFix> &fixes)
{
    const qint64 now = m_clock();
    // With the 500 ms default, after a fix handled at 10000 one at 10400 is ignored and one at
    // 10500 is handled.
    if (!fixes.isEmpty() && now - latestGpsUpdateMillis >= gpsTimeMillisMaxInterval) {
        latestGpsUpdateMillis = now;
        Location place;
        place.id = Location::devicePositionId;
        place.latitude = fixes.last().latitude;
        place.longitude = fixes.last().longitude;
        // Not awaited: the coroutine keeps its own copy of the place and reports through deliver()
        // when it ends.
        geocodeFix(place);
    }
    // Ends updates after every batch, ignored and empty ones included, so further fixes need a new
    // start.
    m_locationManager->stopUpdatingLocation();
}

QCoro::Task<> LocationManager::geocodeFix(Location place)
{
    // Lives in the coroutine frame and turns null if the manager is destroyed during the wait;
    // members are reached through it after the suspension.
    QPointer<LocationManager> self(this);
    Address address;
    try {
        // No reference to the repository is kept while waiting (see GeocodingRepositoryImpl).
        auto answer = m_geocoder->reverseGeocode(place.latitude, place.longitude);
        address = co_await answer;
    } catch (...) {
        if (self)
            self->deliver(std::current_exception());
        co_return;
    }
    place.title = address.placeTitle();
    place.subtitle = address.placeSubtitle();
    if (!self)
        co_return;
    // Storing is optional: without a cache or database the place is still delivered. The insert
    // comes first, so it has been attempted by the time the handler runs.
    if (LocationDatabase *database = self->m_locationCache ? self->m_locationCache->database() : nullptr)
        database->insertLocation(place);
    self->deliver(place);
}

void LocationManager::deliver(const Result &result)
{
    // Without a handler the result is dropped.
    if (update)
        update(result);
}

void LocationManager::didFail(PositionSourceError error)
{
    if (error == PositionSourceError::AccessDenied) {
        deliver(std::make_exception_ptr(LocationError(LocationError::GpsUnauthorized)));
        // Only a refused access stops the source here; other errors are delivered below and leave
        // it running.
        m_locationManager->stopUpdatingLocation();
        return;
    }
    deliver(std::make_exception_ptr(PositionSourceFailure(error)));
}

void LocationManager::didChangeAuthorization()
{
    if (authorizationDelegate)
        authorizationDelegate->didChangeAuthorization(m_authorization->status());
}
