/*
 * Lets a LocationProvider run without a real device. TestProvider builds the fakes, moves or lends
 * them to the provider in one Services bundle, and keeps handles through which a test plays the
 * platform's part. Requests for a position or a permission are merely counted; the test answers
 * them itself with deliver() or answer(). Geocoding and search finish without suspending. The
 * saved-places store is the real one, so a test needs its group directory in place before it
 * creates a TestProvider.
 */
#pragma once

// Platform stand-ins for the onboarding tests: a position source, an authorisation and a geocoder
// and place search that answer at once (through the event loop).

#include "location/CacheLocationImpl.h"
#include "location/LocationProvider.h"
#include "platform/GeocoderError.h"
#include "platform/LocationAuthorization.h"
#include "platform/PlaceGeocoder.h"
#include "platform/PlaceSearch.h"
#include "platform/PositionSource.h"

#include <QTimer>

#include <memory>

class TestPositionSource : public PositionSource
{
    Q_OBJECT
public:
    int requests = 0;
    void requestLocation() override { ++requests; }
    void stopUpdatingLocation() override {}
    // Emits a list with a single fix. Directly connected slots have run by the time this returns;
    // queued work still needs the event loop.
    void deliver(double latitude, double longitude)
    {
        Q_EMIT locationsUpdated({PositionFix{latitude, longitude, 10.0, {}}});
    }
};

class TestAuthorization : public LocationAuthorization
{
    Q_OBJECT
public:
    explicit TestAuthorization(LocationAuthorizationStatus::Status status)
        : m_status(status)
    {
    }
    int requests = 0;
    LocationAuthorizationStatus::Status status() const override { return m_status; }
    // Leaves the status as it is, like a prompt the user has not answered yet; answer() changes
    // it.
    void requestWhenInUseAuthorization() override { ++requests; }
    void answer(LocationAuthorizationStatus::Status status)
    {
        // Stored before the signal, so a slot that calls status() already reads the new value.
        m_status = status;
        Q_EMIT statusChanged();
    }

private:
    LocationAuthorizationStatus::Status m_status;
};

/** Names every position "Testville" and resolves suggestions that `resolvable` allows. */
class TestPlaces : public PlaceGeocoder, public PlaceSearch
{
public:
    bool resolvable = true;

    QCoro::Task<QList<Placemark>> reverseGeocode(double latitude, double longitude) override
    {
        Placemark p;
        p.latitude = latitude;
        p.longitude = longitude;
        p.locality = QStringLiteral("Testville");
        p.country = QStringLiteral("Testland");
        co_return QList<Placemark>{p};
    }
    // An empty list means no match, which is different from the exception that search throws.
    QCoro::Task<QList<Placemark>> geocode(QString) override { co_return QList<Placemark>{}; }
    void cancel() override {}
    QCoro::Task<QList<Placemark>> search(SearchCompletion completion) override
    {
        // Thrown inside a coroutine, so the caller meets the exception when it awaits the task and
        // not at the call itself.
        if (!resolvable)
            throw GeocoderError(GeocoderError::Failed, QStringLiteral("no such place"));
        Placemark p;
        p.latitude = 48.85;
        p.longitude = 2.35;
        p.name = completion.title;
        co_return QList<Placemark>{p};
    }
};

/** A provider over the fakes and a real saved-places store in the current group directory. */
struct TestProvider
{
    explicit TestProvider(LocationAuthorizationStatus::Status status)
        : authorization(std::make_unique<TestAuthorization>(status))
        , places(std::make_shared<TestPlaces>())
    {
        LocationProvider::Services services;
        auto positionSource = std::make_unique<TestPositionSource>();
        // Taken before the move below, after which the provider owns the source. The pointer is
        // therefore valid only as long as the provider lives.
        source = positionSource.get();
        services.locationManager = std::move(positionSource);
        services.authorization = authorization.get();
        // One object fills both roles, and the test keeps a share of it to switch resolvable
        // later.
        services.geocoder = places;
        services.search = places;
        services.locationCache = std::make_unique<CacheLocationImpl>();
        provider = std::make_unique<LocationProvider>(std::move(services));
    }

    // Lent to the provider as a raw pointer. It is declared before the provider and so outlives
    // it.
    std::unique_ptr<TestAuthorization> authorization;
    std::shared_ptr<TestPlaces> places;
    TestPositionSource *source = nullptr;
    std::unique_ptr<LocationProvider> provider;
};
