/*
 * Answers geocoding requests in both directions from the city database. Each request runs its
 * lookup on the worker, suspends, and converts the cities found to placemarks when it resumes. It
 * notes a generation number first; cancel() and the destructor raise that number, so a request
 * resuming with an outdated one throws instead of returning.
 */
#include "platform/GeonamesGeocoder.h"

#include "platform/CityIndex.h"
#include "platform/GeocoderError.h"
#include "platform/WorkerTask.h"

#include <QCoroFuture>

#include <mutex>

namespace {

// The numbers stored in `index` are positions in `cities`, so both must come from the same list
// and stay unchanged afterwards.
struct ReverseIndex
{
    CityIndex index;
    QList<GeonamesCities::City> cities; // by index
};

const ReverseIndex &reverseIndex()
{
    static ReverseIndex *shared = nullptr;
    static std::once_flag once;
    // Concurrent first callers wait here until one of them has built the index.
    std::call_once(once, [] {
        auto *built = new ReverseIndex;
        built->cities = GeonamesCities::allCities();
        QList<CityIndex::Point> points;
        points.reserve(built->cities.size());
        for (qsizetype i = 0; i < built->cities.size(); ++i) {
            const auto &c = built->cities[i];
            // The list position is stored, not the city's own index, because allCities() skips
            // cities it cannot read: were database index 5 skipped, city 6 would sit at position
            // 5.
            points.append({c.latitude, c.longitude, int(i)});
        }
        built->index = CityIndex(points);
        shared = built; // kept for the life of the process, like the library's own data
    });
    return *shared;
}

std::optional<QString> nonEmpty(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

GeonamesGeocoder::GeonamesGeocoder()
    : m_state(std::make_shared<State>())
{
}

GeonamesGeocoder::~GeonamesGeocoder()
{
    // Requests still under way end as cancelled rather than reaching a released geocoder.
    ++m_state->generation;
}

Placemark GeonamesGeocoder::placemark(const GeonamesCities::City &city)
{
    Placemark p;
    p.latitude = city.latitude;
    p.longitude = city.longitude;
    p.name = nonEmpty(city.name);
    p.locality = nonEmpty(city.name);
    p.administrativeArea = nonEmpty(city.state);
    p.country = nonEmpty(city.country);
    p.isoCountryCode = nonEmpty(city.countryCode);
    p.timeZone = nonEmpty(city.timezone);
    return p;
}

std::optional<GeonamesCities::City> GeonamesGeocoder::nearestCity(double latitude, double longitude,
                                                                  double maxDistanceMetres)
{
    const ReverseIndex &shared = reverseIndex();
    const auto hit = shared.index.nearest(latitude, longitude, maxDistanceMetres);
    if (!hit)
        return std::nullopt;
    return shared.cities.at(*hit);
}

QCoro::Task<QList<Placemark>> GeonamesGeocoder::reverseGeocode(double latitude, double longitude)
{
    // This copy lives in the coroutine frame, so the check after the await works even when the
    // geocoder is gone; reading m_state there would not.
    auto state = m_state;
    const quint64 generation = state->generation;
    // The future is a named local: GCC 12 destroys temporaries of a co_await expression twice.
    auto lookup = runOnWorker(GeonamesCities::worker(), [latitude, longitude] { return nearestCity(latitude, longitude); });
    const auto city = co_await lookup;
    // A request begun at generation 3 and cancelled once finds 4 here. Cancelling does not
    // interrupt the lookup; its result is discarded.
    if (state->generation != generation)
        throw GeocoderError(GeocoderError::Cancelled, QStringLiteral("geocoding cancelled"));
    QList<Placemark> placemarks;
    if (city)
        placemarks.append(placemark(*city));
    co_return placemarks;
}

QCoro::Task<QList<Placemark>> GeonamesGeocoder::geocode(QString text)
{
    auto state = m_state;
    const quint64 generation = state->generation;
    auto query = runOnWorker(GeonamesCities::worker(), [text] { return GeonamesCities::query(text); });
    const auto cities = co_await query;
    if (state->generation != generation)
        throw GeocoderError(GeocoderError::Cancelled, QStringLiteral("geocoding cancelled"));
    QList<Placemark> placemarks;
    placemarks.reserve(cities.size());
    // The query's order is kept, so the best match stays first.
    for (const auto &c : cities)
        placemarks.append(placemark(c));
    co_return placemarks;
}

void GeonamesGeocoder::cancel()
{
    // Requests started later read the raised number and are unaffected.
    ++m_state->generation;
}
