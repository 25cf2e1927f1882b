// Any bytes through the forecast decoder: the service's answer and the cached text take this road.
// The fast scanner may decline a document, but whatever it accepts must be exactly what the full
// JSON parser makes of the same bytes, and the decoder must answer as the full parser does. A
// decoded forecast must encode, and its encoding must decode again.
#include "Forecast.h"

#include <QByteArray>

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace {

// Field by field, doubles by their bits (so -0 and 0 differ).
bool same(double a, double b) { return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b); }

bool same(const Currently &a, const Currently &b)
{
    return a.time == b.time && same(a.feelsLike, b.feelsLike) && same(a.humidity, b.humidity)
        && same(a.pressure, b.pressure) && same(a.windSpeed, b.windSpeed)
        && same(a.cloudCover, b.cloudCover) && same(a.precipProbability, b.precipProbability)
        && same(a.precipitation, b.precipitation) && same(a.temperature, b.temperature)
        && same(a.dewPoint, b.dewPoint) && same(a.visibility, b.visibility) && a.uvIndex == b.uvIndex
        && a.summary == b.summary && a.icon == b.icon;
}

bool same(const Daily &a, const Daily &b)
{
    return a.time == b.time && same(a.humidity, b.humidity) && same(a.pressure, b.pressure)
        && same(a.cloudCover, b.cloudCover) && same(a.windSpeed, b.windSpeed)
        && same(a.windGust, b.windGust) && same(a.precipProbability, b.precipProbability)
        && same(a.precipitation, b.precipitation) && a.sunrise == b.sunrise && a.sunset == b.sunset
        && same(a.temperatureMin, b.temperatureMin) && same(a.temperatureMax, b.temperatureMax)
        && a.uvIndex == b.uvIndex && a.summary == b.summary && a.icon == b.icon;
}

bool same(const Hourly &a, const Hourly &b)
{
    return a.time == b.time && same(a.humidity, b.humidity) && same(a.pressure, b.pressure)
        && same(a.windSpeed, b.windSpeed) && same(a.windBearing, b.windBearing)
        && same(a.precipProbability, b.precipProbability) && same(a.precipitation, b.precipitation)
        && same(a.temperature, b.temperature) && a.uvIndex == b.uvIndex && a.summary == b.summary
        && a.icon == b.icon;
}

bool same(const Alert &a, const Alert &b) { return a == b; }

template<typename Record>
bool same(const QList<Record> &a, const QList<Record> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i]))
            return false;
    }
    return true;
}

bool same(const Forecast &a, const Forecast &b)
{
    return a.timezone == b.timezone && same(a.currently, b.currently) && same(a.daily, b.daily)
        && same(a.hourly, b.hourly) && same(a.alert, b.alert);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<Forecast> plain = Forecast::decodePlain(bytes);
    const Expected<Forecast> full = Forecast::decodeDocument(bytes);
    if (plain && (!full || !same(*plain, full.value())))
        std::abort();
    const Expected<Forecast> forecast = Forecast::fromJson(bytes);
    if (forecast.hasValue() != full.hasValue())
        std::abort();
    if (!forecast) {
        if (forecast.error().message != full.error().message)
            std::abort();
        return 0;
    }
    if (!same(forecast.value(), full.value()))
        std::abort();
    const Expected<Forecast> again = Forecast::fromJson(forecast.value().toJson());
    if (!again)
        std::abort(); // what we wrote, we must read back
    return 0;
}
