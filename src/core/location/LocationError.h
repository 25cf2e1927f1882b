#pragma once

#include <QObject>

#include <exception>

/**
 * The error of the location services, thrown as an exception and compared by case.
 * `GpsNotAvailable`: no position source; `GpsUnauthorized`: access to the position refused;
 * `NoCurrentLocationCached`: no stored place to fall back on; `GeocodingError`: a position or text
 * could not be turned into a place.
 */
class LocationError : public std::exception
{
    Q_GADGET

public:
    enum Case {
        GpsNotAvailable,
        GpsUnauthorized,
        NoCurrentLocationCached,
        GeocodingError,
    };
    Q_ENUM(Case)

    explicit LocationError(Case value)
        : m_case(value)
    {
    }

    Case value() const { return m_case; }
    const char *what() const noexcept override;

    bool operator==(const LocationError &other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

inline size_t qHash(const LocationError &error, size_t seed = 0) noexcept
{
    return ::qHash(int(error.value()), seed);
}
