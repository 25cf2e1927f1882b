#pragma once

// A location provider over platform stand-ins for the shell and home tests: the position source and
// authorisation of LocationFakes.h, and a geocoder and place search that answer at once.

#include "LocationFakes.h"

#include "location/CacheLocationImpl.h"
#include "location/LocationProvider.h"
#include "platform/GeocoderError.h"
#include "platform/LocationAuthorization.h"
#include "platform/PlaceGeocoder.h"
#include "platform/PlaceSearch.h"
#include "platform/PositionSource.h"

#include <QTimer>

#include <memory>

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
    QCoro::Task<QList<Placemark>> geocode(QString) override { co_return QList<Placemark>{}; }
    void cancel() override {}
    QCoro::Task<QList<Placemark>> search(SearchCompletion completion) override
    {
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
        : authorization(std::make_unique<FakeAuthorization>(status))
        , places(std::make_shared<TestPlaces>())
    {
        LocationProvider::Services services;
        auto positionSource = std::make_unique<FakePositionSource>();
        source = positionSource.get();
        services.locationManager = std::move(positionSource);
        services.authorization = authorization.get();
        services.geocoder = places;
        services.search = places;
        services.locationCache = std::make_unique<CacheLocationImpl>();
        provider = std::make_unique<LocationProvider>(std::move(services));
    }

    std::unique_ptr<FakeAuthorization> authorization;
    std::shared_ptr<TestPlaces> places;
    FakePositionSource *source = nullptr;
    std::unique_ptr<LocationProvider> provider;
};
