#pragma once

#include "location/GeocodingRepository.h"

#include <memory>
#include <optional>

class PlaceGeocoder;
struct Placemark;

/** The geocoding repository over the platform's geocoder (the offline city database by default). */
class GeocodingRepositoryImpl : public GeocodingRepository
{
public:
    /** Over a new `GeonamesGeocoder`. */
    GeocodingRepositoryImpl();
    explicit GeocodingRepositoryImpl(std::shared_ptr<PlaceGeocoder> geocoder);
    ~GeocodingRepositoryImpl() override;

    QCoro::Task<Address> reverseGeocode(double latitude, double longitude) override;
    QCoro::Task<QList<Address>> geocodeAddress(QString text) override;

    /** The address a placemark stands for; no placemark gives an `Address` with nothing set. */
    static Address address(const std::optional<Placemark> &placemark);

    std::shared_ptr<PlaceGeocoder> geocoder() const { return m_geocoder; }

private:
    std::shared_ptr<PlaceGeocoder> m_geocoder;
    // Read by answers that arrive after the repository is gone, so that they end with an error.
    std::shared_ptr<bool> m_alive;
};
