#pragma once

#include "location/CacheLocation.h"
#include "location/GeocodingRepository.h"
#include "model/Location.h"
#include "platform/LocationAuthorization.h"
#include "platform/PositionSource.h"

#include <QCoroTask>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <variant>

/** Told of every change of the location authorisation seen by a `LocationManager`. */
class LocationManagerAuthorizationDelegate
{
public:
    virtual ~LocationManagerAuthorizationDelegate() = default;
    virtual void didChangeAuthorization(LocationAuthorizationStatus::Status status) = 0;
};

/**
 * A position-fix object for code that does not use the `LocationProvider` (the intent handler):
 * each fix is reverse-geocoded into the device-position place, written into the device-position
 * row of the store and handed to `update`. Fixes less than `gpsTimeMillisMaxInterval` after the
 * last handled one are ignored.
 *
 * Lives on the main thread; its platform callbacks and geocoding answers arrive there.
 */
class LocationManager : public QObject
{
    Q_OBJECT

public:
    /** A geocoded device place, or the error that ended the fix (`LocationError`, the position
     *  source's `PositionSourceFailure`, or the geocoder's `GeocoderError`). */
    using Result = std::variant<Location, std::exception_ptr>;
    using UpdateHandler = std::function<void(const Result &)>;
    using Clock = std::function<qint64()>; ///< milliseconds since 1970

    /**
     * Takes ownership of the position source and the cache; `authorization` must outlive the
     * manager. Asks for when-in-use authorisation when it is not determined yet.
     */
    LocationManager(std::unique_ptr<PositionSource> locationManager, LocationAuthorization *authorization,
                    std::unique_ptr<CacheLocation> locationCache, std::shared_ptr<GeocodingRepository> geocoder,
                    QObject *parent = nullptr);
    ~LocationManager() override;

    PositionSource *locationManager() const { return m_locationManager.get(); }
    CacheLocation *locationCache() const { return m_locationCache.get(); }
    GeocodingRepository *geocoder() const { return m_geocoder.get(); }

    UpdateHandler update;
    qint64 latestGpsUpdateMillis = 0;
    qint64 gpsTimeMillisMaxInterval = 500;
    LocationManagerAuthorizationDelegate *authorizationDelegate = nullptr; ///< not owned

    /** Replaces the wall clock (tests). */
    void setClock(Clock clock) { m_clock = std::move(clock); }

    /**
     * Suggested places from the addresses of a forward geocoding, in order: identifier -1, the
     * address's position, its title and subtitle. Addresses without a position are skipped.
     * (Errors of the geocoding itself are thrown by the awaited `geocodeAddress` and so never
     * reach this point.)
     */
    static QList<Location> geocodeSuggestions(const QList<Address> &addresses);

private:
    void didUpdateLocations(const QList<PositionFix> &fixes);
    void didFail(PositionSourceError error);
    void didChangeAuthorization();
    QCoro::Task<> geocodeFix(Location place);
    void deliver(const Result &result);

    std::unique_ptr<PositionSource> m_locationManager;
    LocationAuthorization *m_authorization;
    std::unique_ptr<CacheLocation> m_locationCache;
    std::shared_ptr<GeocodingRepository> m_geocoder;
    Clock m_clock;
};
