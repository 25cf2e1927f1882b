/*
 * Keeps the one current place up to date from position fixes, manual choices and search
 * suggestions, and writes it to the store. A fix passes from requestLocation through startFix,
 * didUpdateLocations and reverseGeocode to didReverseGeocode, which hands the finished place to
 * setCurrentLocation. A resolved suggestion goes through setManualLocation instead, and both
 * routes meet in saveCurrentLocation. Answers can arrive late, so m_gpsRequestPending tells
 * whether one is still wanted, while m_requestGeneration and m_choiceGeneration tell whether a
 * newer request or choice has overtaken it.
 */
#include "location/LocationProvider.h"

#include "location/CacheLocationImpl.h"
#include "location/LocationError.h"
#include "platform/GeocoderError.h"
#include "platform/GeonamesGeocoder.h"
#include "platform/GeonamesPlaceSearch.h"
#include "platform/PlaceGeocoder.h"
#include "platform/PlaceSearch.h"
#include "platform/QtPositionSource.h"
#include "platform/StoredLocationAuthorization.h"
#include "storage/LocationDatabase.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QPointer>

Q_LOGGING_CATEGORY(lcProvider, "cirranel.location.provider")

LocationProvider::Services LocationProvider::systemServices()
{
    LocationProvider::Services services;
    services.locationManager = std::make_unique<QtPositionSource>();
    services.authorization = StoredLocationAuthorization::shared();
    services.geocoder = std::make_shared<GeonamesGeocoder>();
    services.search = std::make_shared<GeonamesPlaceSearch>();
    return services;
}

namespace {

QString accessUnavailableText()
{
    //: Shown when the app may not use the device position.
    return qtTrId("location_access_unavailable");
}

QString fetchFailedText()
{
    //: Shown when no position fix could be obtained.
    return qtTrId("location_fetch_failed");
}

} // namespace

LocationProvider::LocationProvider(QObject *parent)
    : LocationProvider(
          [] {
              Services services = systemServices();
              services.locationCache = std::make_unique<CacheLocationImpl>();
              return services;
          }(),
          parent)
{
}

LocationProvider::LocationProvider(Services services, QObject *parent)
    : QObject(parent)
    , m_locationManager(std::move(services.locationManager))
    , m_authorization(services.authorization)
    , m_geocoder(std::move(services.geocoder))
    , m_search(std::move(services.search))
    , m_locationCache(std::move(services.locationCache))
    , m_distance(services.distance ? std::move(services.distance) : DistanceFunction(geodesicDistance))
{
    m_requestTimer.setSingleShot(true);
    m_requestTimer.setInterval(services.requestTimeout);
    // The time-out also covers the reverse geocoding, because a fix that needs a new title leaves
    // the timer running until didReverseGeocode ends the request.
    connect(&m_requestTimer, &QTimer::timeout, this, [this] {
        if (!m_gpsRequestPending)
            return;
        qCInfo(lcProvider) << "position request timed out";
        // The request ends before the source is stopped, so a failure reported during the stop
        // finds nothing pending and is ignored.
        endRequest();
        if (m_locationManager)
            m_locationManager->stopUpdatingLocation();
        setLocationError(fetchFailedText());
    });

    m_storeReady = !services.storeArrivesLater;
    if (m_storeReady) {
        if (LocationDatabase *database = m_locationCache ? m_locationCache->database() : nullptr)
            m_currentLocation = database->selectedLocation();
        saveCurrentLocation();
    }

    if (m_authorization) {
        m_authorizationStatus = m_authorization->status();
        connect(m_authorization, &LocationAuthorization::statusChanged, this, &LocationProvider::authorizationChanged);
    }

    if (m_locationManager) {
        connect(m_locationManager.get(), &PositionSource::locationsUpdated, this, &LocationProvider::didUpdateLocations);
        connect(m_locationManager.get(), &PositionSource::failed, this, &LocationProvider::didFail);
        m_locationManager->setDesiredAccuracy(100.0);
        m_locationManager->setDistanceFilter(100.0);
    }
}

LocationProvider::~LocationProvider()
{
    // Ends the reverse geocoding under way, so its suspended frames run to their end and are freed.
    if (m_geocoder)
        m_geocoder->cancel();
}

void LocationProvider::attachLocationCache(std::unique_ptr<CacheLocation> cache)
{
    if (m_storeReady)
        return;
    m_locationCache = std::move(cache);
    m_storeReady = true;
    LocationDatabase *database = m_locationCache ? m_locationCache->database() : nullptr;
    if (m_currentLocation) {
        // Chosen before the store was there: the choice wins and is stored now.
        saveCurrentLocation();
    } else if (database) {
        setCurrentLocation(database->selectedLocation());
    }
    // Emitted last, so a listener that reacts to the store being ready already finds the stored
    // place loaded.
    Q_EMIT storeReadyChanged();
}

void LocationProvider::setCurrentLocation(const std::optional<Location> &location)
{
    const bool changed = m_currentLocation != location;
    m_currentLocation = location;
    // The save can replace notStoredId with a row identifier. Setting a place with id -1 that is
    // already current counts as unchanged at first, but if the save turns the id into 7, views
    // still have to be told.
    const auto beforeSave = m_currentLocation;
    saveCurrentLocation();
    if (changed || m_currentLocation != beforeSave)
        Q_EMIT currentLocationChanged();
}

void LocationProvider::setLocationError(const QString &error)
{
    if (m_locationError == error)
        return;
    m_locationError = error;
    Q_EMIT locationErrorChanged();
}

void LocationProvider::setForceUpdateLocation(bool force)
{
    if (m_forceUpdateLocation == force)
        return;
    m_forceUpdateLocation = force;
    Q_EMIT forceUpdateLocationChanged();
}

void LocationProvider::setAuthorizationStatus(LocationAuthorizationStatus::Status status)
{
    if (m_authorizationStatus == status)
        return;
    m_authorizationStatus = status;
    Q_EMIT authorizationStatusChanged();
}

void LocationProvider::startFix()
{
    // Started before the fix is asked for: a failure reported from within that call, or by the
    // else branch, stops the timer through didFail, whereas a later start would leave it running
    // for a dead request.
    m_requestTimer.start();
    if (m_locationManager)
        m_locationManager->requestLocation();
    else
        didFail(PositionSourceError::NotAvailable);
}

void LocationProvider::endRequest()
{
    m_gpsRequestPending = false;
    m_requestTimer.stop();
}

void LocationProvider::requestLocation()
{
    setLocationError({});
    m_gpsRequestPending = true;
    // Outdates a geocoding answer still on its way. If request 1 waits for its title when request
    // 2 begins, the pending flag is true again, and only 1 != 2 reveals that the first answer is
    // stale.
    ++m_requestGeneration;
    ++m_choiceGeneration;
    // Without an authorization service the status counts as Restricted, so the request ends at
    // once with the access error.
    const auto status = m_authorization ? m_authorization->status() : LocationAuthorizationStatus::Restricted;
    if (LocationAuthorizationStatus::isAuthorized(status)) {
        startFix();
    } else if (status == LocationAuthorizationStatus::NotDetermined) {
        // The fix is asked for once the answer comes (authorizationChanged).
        m_authorization->requestWhenInUseAuthorization();
    } else {
        endRequest();
        setLocationError(accessUnavailableText());
    }
}

void LocationProvider::authorizationChanged()
{
    const auto status = m_authorization->status();
    setAuthorizationStatus(status);
    // Status changes also come when nobody asked for a position; they only update the property.
    // For a pending request, NotDetermined matches neither branch below and the wait goes on.
    if (!m_gpsRequestPending)
        return;
    if (LocationAuthorizationStatus::isAuthorized(status)) {
        startFix();
    } else if (status == LocationAuthorizationStatus::Restricted || status == LocationAuthorizationStatus::Denied) {
        endRequest();
        setLocationError(accessUnavailableText());
    }
}

void LocationProvider::didUpdateLocations(const QList<PositionFix> &fixes)
{
    // Every path ends the platform's updates: one fix per request is all the provider wants.
    const auto stop = qScopeGuard([this] { m_locationManager->stopUpdatingLocation(); });
    if (!m_gpsRequestPending || fixes.isEmpty())
        return;
    const PositionFix fix = fixes.last();
    if (fix.horizontalAccuracy < 0)
        return; // invalid: the request stays pending until a fix, a failure or the time-out
    // The distance is measured from the stored coordinates, which a confirmation leaves untouched,
    // so small moves add up. A fix 2000 m away only confirms the place; a later one 2600 m from
    // that same point goes on to geocoding. Forcing an update skips this check.
    if (!m_forceUpdateLocation && m_currentLocation && m_currentLocation->id == Location::devicePositionId
        && m_distance(fix.latitude, fix.longitude, m_currentLocation->latitude, m_currentLocation->longitude)
               <= confirmationRadiusMetres) {
        endRequest();
        // Raised directly and not through saveCurrentLocation, because the place is unchanged and
        // needs no write.
        ++m_locationRevision;
        Q_EMIT locationRevisionChanged();
        return;
    }
    reverseGeocode(fix, m_requestGeneration);
}

// The fix is taken by value because the frame outlives the caller's variable. The caller drops the
// returned task, so the outcome reaches the provider only through didReverseGeocode.
QCoro::Task<> LocationProvider::reverseGeocode(PositionFix fix, quint64 generation)
{
    // The provider can be destroyed during the wait, so after the co_await it is reached only
    // through this guarded pointer.
    QPointer<LocationProvider> self(this);
    std::optional<QList<Placemark>> placemarks;
    if (m_geocoder) {
        try {
            // The frame keeps no reference to the geocoder while it waits: a geocoder that goes
            // away (or is cancelled when this provider goes) ends the request, and this frame
            // with it, instead of both keeping each other alive for ever.
            auto answer = m_geocoder->reverseGeocode(fix.latitude, fix.longitude);
            placemarks = co_await answer;
        } catch (const std::exception &e) {
            // Not an error for the user: the place is published with its coordinates as title.
            qCInfo(lcProvider) << "reverse geocoding failed:" << e.what();
        }
    }
    if (self)
        self->didReverseGeocode(fix, placemarks, generation);
}

void LocationProvider::didReverseGeocode(const PositionFix &fix, const std::optional<QList<Placemark>> &placemarks,
                                         quint64 generation)
{
    const Placemark *first = placemarks && !placemarks->isEmpty() ? &placemarks->first() : nullptr;
    QString title;
    if (first) {
        // The first field that has a value gives the title, in this order: without a subLocality,
        // a locality of "Porto" becomes the title even when a thoroughfare is known.
        for (const auto *field : {&first->subLocality, &first->locality, &first->thoroughfare, &first->name}) {
            if (field->has_value()) {
                title = **field;
                break;
            }
        }
    }
    // Covers a missing geocoder, a failed lookup and an empty answer: 41.14961, -8.61099 is titled
    // "41.150, -8.611".
    if (title.isEmpty())
        title = QString::asprintf("%.3f, %.3f", fix.latitude, fix.longitude);

    // Stays absent when there is no placemark, but becomes an empty text when a placemark has
    // neither area nor country. Location's equality tells the two apart.
    std::optional<QString> subtitle;
    if (first) {
        if (first->administrativeArea && first->country)
            subtitle = *first->administrativeArea + QStringLiteral(", ") + *first->country;
        else if (first->administrativeArea)
            subtitle = *first->administrativeArea;
        else if (first->country)
            subtitle = *first->country;
        else
            subtitle = QString();
    }

    // A request that was ended (a manual choice, a time-out) or replaced meanwhile drops its answer.
    if (!m_gpsRequestPending || generation != m_requestGeneration)
        return;
    // Ended before the place is published, so listeners to the change no longer see a request
    // pending.
    endRequest();
    Location place;
    place.id = Location::devicePositionId;
    place.latitude = fix.latitude;
    place.longitude = fix.longitude;
    place.title = title;
    place.subtitle = subtitle;
    setCurrentLocation(place);
}

void LocationProvider::didFail(PositionSourceError error)
{
    // A failure that arrives while the fix is being geocoded still counts: it ends the request,
    // and didReverseGeocode then drops the title.
    if (!m_gpsRequestPending)
        return;
    qCInfo(lcProvider) << "position fix failed:" << PositionSourceFailure(error).what();
    endRequest();
    setLocationError(fetchFailedText());
}

void LocationProvider::saveCurrentLocation()
{
    if (!m_currentLocation)
        return;
    // Rises even without a store, and also when the same place is saved again, so the revision
    // counts saves and confirmations rather than different places.
    ++m_locationRevision;
    if (LocationDatabase *database = m_locationCache ? m_locationCache->database() : nullptr) {
        // The device-position place is written first, so that the selection below follows its
        // newest coordinates and title.
        if (m_currentLocation->id == Location::devicePositionId)
            database->insertLocation(*m_currentLocation);
        database->selectLocation(*m_currentLocation);
        if (m_currentLocation->id == Location::notStoredId) {
            // The place now has a row: carry its identifier, so saving it again selects that row
            // instead of adding a copy.
            const auto stored = database->selectedLocation();
            // The identifier is taken over only if the selected row matches in all four fields.
            // Otherwise the selection belongs to another place, and the current one keeps
            // notStoredId.
            if (stored && stored->latitude == m_currentLocation->latitude
                && stored->longitude == m_currentLocation->longitude && stored->title == m_currentLocation->title
                && stored->subtitle == m_currentLocation->subtitle)
                m_currentLocation->id = stored->id;
        }
    }
    Q_EMIT locationRevisionChanged();
}

void LocationProvider::setManualLocation(const Location &location)
{
    // The flag and both generations change before the geocoder is cancelled, because cancelling
    // may resume the waiting frame at once; it must then find its request ended, or it would
    // overwrite this choice.
    endRequest();
    ++m_requestGeneration;
    ++m_choiceGeneration;
    if (m_locationManager)
        m_locationManager->stopUpdatingLocation();
    if (m_geocoder)
        m_geocoder->cancel();
    setLocationError({});
    setCurrentLocation(location);
}

QCoro::Task<> LocationProvider::selectSearchCompletion(SearchCompletion completion)
{
    QPointer<LocationProvider> self(this);
    // A choice made while the search runs (another suggestion, a saved place, the device position)
    // wins: this answer then changes nothing.
    const quint64 choice = ++m_choiceGeneration;
    // This copy keeps the search object alive for the suspended frame, even if the provider goes
    // away meanwhile.
    auto search = m_search;
    if (!search)
        throw LocationError(LocationError::GeocodingError);
    // Tasks are named locals: GCC 12 destroys temporaries of a co_await expression twice.
    auto searching = search->search(completion);
    const QList<Placemark> items = co_await searching;
    // Checked before the staleness test below, so a search without a usable position throws even
    // when its answer is no longer wanted.
    if (items.isEmpty() || !items.first().latitude || !items.first().longitude)
        throw LocationError(LocationError::GeocodingError);
    if (!self || self->m_choiceGeneration != choice)
        co_return;
    Location place;
    // Marks the place as new, which makes saveCurrentLocation look up the row's identifier after
    // selecting it.
    place.id = Location::notStoredId;
    place.latitude = *items.first().latitude;
    place.longitude = *items.first().longitude;
    // Title and subtitle come from the suggestion, so the place keeps the wording that was picked;
    // the search result supplies only the position.
    place.title = completion.title;
    place.subtitle = completion.subtitle;
    self->setManualLocation(place);
}

void LocationProvider::chooseSearchCompletion(const SearchCompletion &completion)
{
    // The lambda captures nothing on purpose. Its closure is destroyed at the end of this
    // statement, while parameters are copied into the coroutine frame and survive the wait.
    [](QPointer<LocationProvider> self, SearchCompletion completion) -> QCoro::Task<> {
        bool resolved = false;
        try {
            auto selecting = self->selectSearchCompletion(completion);
            co_await selecting;
            // Reached whenever nothing was thrown, so it is also true for an answer dropped
            // because of a later choice.
            resolved = true;
        } catch (const std::exception &e) {
            qCInfo(lcProvider) << "suggestion not resolved:" << e.what();
        }
        if (self)
            Q_EMIT self->searchCompletionDone(resolved);
    }(QPointer<LocationProvider>(this), completion);
}
