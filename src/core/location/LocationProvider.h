#pragma once

#include "location/CacheLocation.h"
#include "model/Location.h"
#include "platform/Distance.h"
#include "platform/LocationAuthorization.h"
#include "platform/PositionSource.h"
#include "platform/SearchCompletion.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class PlaceGeocoder;
class PlaceSearch;
struct Placemark;

/**
 * The current place: the place whose weather the home screen shows. One instance lives for the
 * whole run (the application object owns it).
 *
 * A position fix becomes the device-position place (id 0), reverse-geocoded into a title and
 * subtitle, unless it lies within 2500 m of the device-position place that is already current:
 * then the place is only confirmed (`locationRevision` rises). Every place that becomes current
 * is written to the saved-places store, so the choice survives a restart.
 *
 * A position request that brings no usable answer within `Services::requestTimeout` ends with the
 * "location_fetch_failed" error. Everything runs on the main thread.
 */
class LocationProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object owns the one LocationProvider")
    Q_PROPERTY(Location currentLocation READ currentLocationValue NOTIFY currentLocationChanged FINAL)
    Q_PROPERTY(bool hasCurrentLocation READ hasCurrentLocation NOTIFY currentLocationChanged FINAL)
    Q_PROPERTY(LocationAuthorizationStatus::Status authorizationStatus READ authorizationStatus NOTIFY
                   authorizationStatusChanged FINAL)
    Q_PROPERTY(QString locationError READ locationError WRITE setLocationError NOTIFY locationErrorChanged FINAL)
    Q_PROPERTY(int locationRevision READ locationRevision NOTIFY locationRevisionChanged FINAL)
    Q_PROPERTY(bool forceUpdateLocation READ forceUpdateLocation WRITE setForceUpdateLocation NOTIFY
                   forceUpdateLocationChanged FINAL)
    Q_PROPERTY(bool storeReady READ isStoreReady NOTIFY storeReadyChanged FINAL)

public:
    /** The platform parts the provider works with. */
    struct Services
    {
        std::unique_ptr<PositionSource> locationManager;
        LocationAuthorization *authorization = nullptr; ///< not owned; must outlive the provider
        std::shared_ptr<PlaceGeocoder> geocoder;
        std::shared_ptr<PlaceSearch> search;
        std::unique_ptr<CacheLocation> locationCache;
        /**
         * The store is being opened elsewhere (off the GUI thread, where a lock may be waited
         * for) and comes through `attachLocationCache`; until then `storeReady` is false and the
         * provider has no current place.
         */
        bool storeArrivesLater = false;
        DistanceFunction distance = geodesicDistance;
        std::chrono::milliseconds requestTimeout = std::chrono::seconds(30);
    };

    static constexpr double confirmationRadiusMetres = 2500.0;

    /** Over the system's position source, the stored authorisation, the offline geocoder and
     *  place search, and a new connection to the saved-places store. */
    explicit LocationProvider(QObject *parent = nullptr);
    /** The system's platform parts of the plain constructor, without a store (`locationCache`
     *  is null): the caller adds the one it opened. */
    static Services systemServices();
    explicit LocationProvider(Services services, QObject *parent = nullptr);
    ~LocationProvider() override;

    std::optional<Location> currentLocation() const { return m_currentLocation; }
    Location currentLocationValue() const { return m_currentLocation.value_or(Location{}); }
    bool hasCurrentLocation() const { return m_currentLocation.has_value(); }
    /** Makes a place (or none) current and saves it. */
    void setCurrentLocation(const std::optional<Location> &location);

    LocationAuthorizationStatus::Status authorizationStatus() const { return m_authorizationStatus; }

    /** Already localized; empty when there is no error. Views may write and clear it. */
    QString locationError() const { return m_locationError; }
    void setLocationError(const QString &error);

    int locationRevision() const { return m_locationRevision; }

    bool forceUpdateLocation() const { return m_forceUpdateLocation; }
    void setForceUpdateLocation(bool force);

    /** Whether a position request is under way and its answer is wanted. */
    bool gpsRequestPending() const { return m_gpsRequestPending; }

    CacheLocation *locationCache() const { return m_locationCache.get(); }

    /**
     * Whether the saved-places store has been opened (or found unusable, which leaves no store for
     * the session). Until then there is no current place and nothing is saved.
     */
    bool isStoreReady() const { return m_storeReady; }

    /**
     * Hands over the store opened elsewhere (a cache with no database stands for no store) and
     * runs what construction runs with a store at hand: the selected place becomes current, or,
     * when a place was made current meanwhile, that place is saved. Only the first call counts.
     */
    void attachLocationCache(std::unique_ptr<CacheLocation> cache);

    /** Asks for one position fix, or for the authorisation first. */
    Q_INVOKABLE virtual void requestLocation();

    /**
     * Resolves a suggestion into its position and makes it the current place (a new stored,
     * selected row; the current place then carries the row's identifier). Throws the search's
     * `GeocoderError`, or `LocationError::GeocodingError` when nothing was found; nothing changes
     * then.
     */
    virtual QCoro::Task<> selectSearchCompletion(SearchCompletion completion);

    /** Drops the answer of a suggestion still being resolved: it will change nothing. */
    void abandonSearchCompletion() { ++m_choiceGeneration; }

    /** For views: runs `selectSearchCompletion` and reports its end with `searchCompletionDone`. */
    Q_INVOKABLE void chooseSearchCompletion(const SearchCompletion &completion);

    /** Makes a chosen place current at once, ending any position request. */
    Q_INVOKABLE void setManualLocation(const Location &location);

    /** Raises the revision and writes the current place to the store. */
    void saveCurrentLocation();

Q_SIGNALS:
    void currentLocationChanged();
    void authorizationStatusChanged();
    void locationErrorChanged();
    void locationRevisionChanged();
    void forceUpdateLocationChanged();
    void storeReadyChanged();
    /** End of `chooseSearchCompletion`: `resolved` false when the suggestion found no place. */
    void searchCompletionDone(bool resolved);

protected:
    /** The authorisation changed (platform callback). */
    virtual void authorizationChanged();

private:
    void didUpdateLocations(const QList<PositionFix> &fixes);
    void didFail(PositionSourceError error);
    void startFix();
    void endRequest();
    void setAuthorizationStatus(LocationAuthorizationStatus::Status status);
    QCoro::Task<> reverseGeocode(PositionFix fix, quint64 generation);
    void didReverseGeocode(const PositionFix &fix, const std::optional<QList<Placemark>> &placemarks,
                           quint64 generation);

    std::unique_ptr<PositionSource> m_locationManager;
    LocationAuthorization *m_authorization = nullptr;
    std::shared_ptr<PlaceGeocoder> m_geocoder;
    std::shared_ptr<PlaceSearch> m_search;
    std::unique_ptr<CacheLocation> m_locationCache;
    DistanceFunction m_distance;
    QTimer m_requestTimer;

    bool m_storeReady = true;
    bool m_forceUpdateLocation = false;
    bool m_gpsRequestPending = false;
    quint64 m_requestGeneration = 0; // answers of an earlier request are dropped
    quint64 m_choiceGeneration = 0;  // a suggestion resolved after a later choice is dropped
    QString m_locationError;
    int m_locationRevision = 0;
    std::optional<Location> m_currentLocation;
    LocationAuthorizationStatus::Status m_authorizationStatus = LocationAuthorizationStatus::NotDetermined;
};
