/*
 * Builds repeatable weather by hashing the points of a coarse latitude, longitude and time lattice
 * and blending between them. noise() provides one smooth field per channel; hour() takes cloud
 * from it first, since rain, temperature range, humidity, pressure and visibility all depend on
 * cloud, and classifies the sky last, from the rounded figures. day() calls hour() from one local
 * midnight to the next and folds the results into sums, means and extremes. pollution() shares the
 * wind field with hour(), while cellChance() is a plain hash without blending. Objects hold just
 * the place and what the constructor derives from the provider.
 */
#include "SyntheticWeather.h"

#include "SolarPosition.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr qint64 kMsPerHour = 3600 * 1000;
constexpr qint64 kMsPerDay = 24 * kMsPerHour;

// These values are hashed into the draws, so each field varies independently of the others.
// Renumbering an entry changes the weather generated from it.
enum Channel : quint64 {
    CloudChannel = 1,
    WindChannel,
    BearingChannel,
    RainChannel,
    TemperatureChannel,
    PressureChannel,
    PollutionChannel,
    TrafficChannel,
    ProviderChannel,
};

quint64 mix(quint64 x)
{
    // splitmix64 finaliser: cheap and well spread.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

double unitHash(qint64 a, qint64 b, qint64 c, quint64 channel)
{
    // Mixing after each input makes the order matter, so (1, 2) and (2, 1) give unrelated results.
    // The top 53 bits fit a double exactly, which keeps the quotient below 1.
    quint64 h = mix(channel);
    h = mix(h ^ quint64(a));
    h = mix(h ^ quint64(b));
    h = mix(h ^ quint64(c));
    return double(h >> 11) / double(1ULL << 53);
}

double smoothstep(double t)
{
    // Maps 0 to 0 and 1 to 1 with zero slope at both ends, so noise has no kinks at lattice
    // points; 0.25 becomes about 0.156.
    return t * t * (3 - 2 * t);
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

// Rounds to a step of 1/10^n; dividing by the exact power keeps the shortest decimal form.
double roundTo(double value, double step)
{
    const double scale = std::round(1.0 / step);
    return std::round(value * scale) / scale;
}

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

double dayOfYear(qint64 ms)
{
    // Floor division, since C++ truncates towards zero: -1 ms must belong to day -1, not day 0.
    // The result counts from 1, so noon on 1 January is 1.5.
    const qint64 days = ms >= 0 ? ms / kMsPerDay : (ms - kMsPerDay + 1) / kMsPerDay;
    return QDate(1970, 1, 1).addDays(days).dayOfYear() + double(ms - days * kMsPerDay) / kMsPerDay;
}

// Australian apparent temperature, with the wind chill index in the cold.
double apparentTemperature(double celsius, double humidity, double windKmh)
{
    // Wind chill ignores humidity and applies to cold, moving air; a cold hour with wind at or
    // below 4.8 km/h uses the formula below, which wants wind in m/s.
    if (celsius <= 10.0 && windKmh > 4.8) {
        const double v = std::pow(windKmh, 0.16);
        return 13.12 + 0.6215 * celsius - 11.37 * v + 0.3965 * celsius * v;
    }
    const double vapour = humidity * 6.105 * std::exp(17.27 * celsius / (237.7 + celsius));
    return celsius + 0.33 * vapour - 0.70 * (windKmh / 3.6) - 4.0;
}

double dewPoint(double celsius, double humidity)
{
    // Magnus approximation. The floor of 0.01 keeps the logarithm finite at zero humidity; at
    // humidity 1 the logarithm is 0 and the dew point equals the temperature.
    const double gamma = std::log(std::max(humidity, 0.01)) + 17.62 * celsius / (243.12 + celsius);
    return 243.12 * gamma / (17.62 - gamma);
}

Sky skyOf(double temperature, double cloud, double precipitation, double wind, double humidity)
{
    // The first match wins, so precipitation hides wind, fog and cloud. Within it the temperature
    // tests run upwards: 0.5 °C is snow, 2 °C is sleet, and a storm needs both heavy rain and
    // warmth.
    if (precipitation >= 0.1) {
        if (temperature <= 1.0)
            return Sky::Snow;
        if (temperature <= 3.0)
            return Sky::Sleet;
        if (precipitation >= 2.5 && temperature >= 22.0)
            return Sky::Thunderstorm;
        return Sky::Rain;
    }
    if (wind >= 50.0)
        return Sky::Wind;
    if (humidity >= 0.9 && wind < 8.0)
        return Sky::Fog;
    if (cloud >= 0.8)
        return Sky::Cloudy;
    if (cloud >= 0.4)
        return Sky::PartlyCloudy;
    return Sky::Clear;
}

// One language's phrases, indexed by int(Sky), so a change to the enum's order needs the same
// change in each row.
struct SummaryTexts
{
    const char *lang;
    const char *texts[9]; // in the order of Sky
};

constexpr SummaryTexts kSummaries[] = {
    {"en", {"Clear", "Partly cloudy", "Cloudy", "Rain", "Sleet", "Thunderstorms", "Snow", "Windy", "Fog"}},
    {"it", {"Sereno", "Parzialmente nuvoloso", "Nuvoloso", "Pioggia", "Nevischio", "Temporali", "Neve",
            "Ventoso", "Nebbia"}},
    {"de", {"Klar", "Teilweise bewölkt", "Bewölkt", "Regen", "Schneeregen", "Gewitter", "Schnee", "Windig",
            "Nebel"}},
    {"fr", {"Dégagé", "Partiellement nuageux", "Nuageux", "Pluie", "Neige fondue", "Orages", "Neige",
            "Venteux", "Brouillard"}},
    {"es", {"Despejado", "Parcialmente nublado", "Nublado", "Lluvia", "Aguanieve", "Tormentas", "Nieve",
            "Ventoso", "Niebla"}},
};

} // namespace

// An empty provider gets seed 0, which hour() reads as no cloud jitter, and no temperature bias; a
// named one gets a fixed bias from -1 to 1 °C. The bias is computed from m_providerSeed, so that
// member must stay declared before m_temperatureBias.
SyntheticWeather::SyntheticWeather(double latitude, double longitude, const QString &provider)
    : m_latitude(latitude)
    , m_longitude(longitude)
    , m_providerSeed(provider.isEmpty() ? 0 : mix(qHash(provider, 0x5eed)))
    , m_temperatureBias(provider.isEmpty() ? 0.0 : (unitHash(0, 0, 0, m_providerSeed ^ ProviderChannel) - 0.5) * 2.0)
{
}

double SyntheticWeather::noise(double hours, double hourScale, double cellDegrees, quint64 channel) const
{
    // Value noise over (latitude, longitude, time), smoothly interpolated between lattice points.
    const double x = m_latitude / cellDegrees;
    const double y = m_longitude / cellDegrees;
    const double z = hours / hourScale;
    // floor, not truncation, keeps the fractions in 0 to 1 for southern and western places:
    // latitude -33.9 with 3 degree cells gives -11.3, hence cell -12 and fraction 0.7.
    const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const double tx = smoothstep(x - fx), ty = smoothstep(y - fy), tz = smoothstep(z - fz);
    const qint64 ix = qint64(fx), iy = qint64(fy), iz = qint64(fz);
    double corners[2][2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c)
                corners[a][b][c] = unitHash(ix + a, iy + b, iz + c, channel);
    const auto alongZ = [&](int a, int b) { return lerp(corners[a][b][0], corners[a][b][1], tz); };
    return lerp(lerp(alongZ(0, 0), alongZ(0, 1), ty), lerp(alongZ(1, 0), alongZ(1, 1), ty), tx);
}

WeatherHour SyntheticWeather::hour(qint64 hourStartMs) const
{
    const double hours = double(hourStartMs) / kMsPerHour;
    const double absLatitude = std::abs(m_latitude);
    WeatherHour h;
    h.time = hourStartMs;

    const double providerJitter = m_providerSeed == 0 ? 0.0 : (noise(hours, 5, 3, m_providerSeed ^ CloudChannel) - 0.5) * 0.2;
    const double cloud = clamp01((noise(hours, 8, 3, CloudChannel) - 0.15) / 0.75 + providerJitter);
    const double rainBurst = noise(hours, 3, 2, RainChannel);
    // Rain starts above 70% cloud and grows with it. Cloud 0.8 with a burst of 0.6 gives a third
    // of 0.2 + 1.8, about 0.67 mm.
    const double precipitation = cloud > 0.7 ? (cloud - 0.7) / 0.3 * (0.2 + 5.0 * rainBurst * rainBurst) : 0.0;

    const double elevation = SolarPosition::elevationDegrees(hourStartMs + kMsPerHour / 2, m_latitude, m_longitude);
    h.daylight = elevation > -0.833;

    // Climate: warm tropics, cold poles, seasons that grow with latitude and flip south of the equator.
    // Antarctica is far colder than the Arctic at the same latitude.
    const double base = 28.0 - 0.0062 * m_latitude * m_latitude - (m_latitude < -60.0 ? (absLatitude - 60.0) * 0.8 : 0.0);
    const double seasonAmplitude = 0.18 * absLatitude * (m_latitude >= 0 ? 1.0 : -1.0);
    // The cosine peaks at day 200, in July. At 45° north the base is about 15.4 and the amplitude
    // 8.1, so the mean swings between roughly 7.3 and 23.5 °C.
    const double season = seasonAmplitude * std::cos(2 * std::numbers::pi * (dayOfYear(hourStartMs) - 200.0) / 365.25);
    // The day's warmest hour is mid-afternoon solar time; clouds flatten the curve.
    const double solarHour = std::fmod(std::fmod(hours, 24.0) + m_longitude / 15.0 + 48.0, 24.0) + 0.5;
    const double dailyRange = 2.5 + 4.5 * (1.0 - cloud);
    // Peaks at 15:00 solar time. The range is applied to both sides of the mean: 7 °C under a
    // clear sky, 2.5 °C when overcast.
    const double diurnal = dailyRange * std::cos(2 * std::numbers::pi * (solarHour - 15.0) / 24.0);
    const double anomaly = (noise(hours, 36, 5, TemperatureChannel) - 0.5) * 10.0;
    const double celsius = base + season + diurnal + anomaly + m_temperatureBias - std::min(precipitation, 3.0) * 0.6;

    const double windNoise = noise(hours, 6, 3, WindChannel);
    const double wind = 3.0 + 45.0 * windNoise * windNoise + 0.1 * absLatitude;
    const double humidity = std::clamp(0.38 + 0.45 * cloud + (h.daylight ? 0.0 : 0.12) + (precipitation > 0 ? 0.08 : 0.0), 0.1, 1.0);

    h.temperature = roundTo(celsius, 0.1);
    h.humidity = roundTo(humidity, 0.01);
    h.apparentTemperature = roundTo(apparentTemperature(celsius, humidity, wind), 0.1);
    h.dewPoint = roundTo(dewPoint(celsius, humidity), 0.1);
    h.pressure = roundTo(1013.0 + (0.5 - cloud) * 22.0 + (noise(hours, 48, 6, PressureChannel) - 0.5) * 10.0, 0.1);
    h.windSpeed = roundTo(wind, 0.1);
    h.windBearing = std::round(noise(hours, 12, 4, BearingChannel) * 359.0);
    h.cloudCover = roundTo(cloud, 0.01);
    // Rises from 0 at 45% cloud to 1 at 85%, so an hour at 65% shows a chance of 0.5 yet stays
    // dry.
    h.precipProbability = roundTo(clamp01((cloud - 0.45) / 0.4), 0.01);
    h.precipitation = roundTo(precipitation, 0.1);
    // Classified from the rounded values so the sky agrees with the published figures: 0.04 mm is
    // published as 0 and does not count as rain.
    h.sky = skyOf(h.temperature, h.cloudCover, h.precipitation, h.windSpeed, h.humidity);
    const double fogCut = h.sky == Sky::Fog ? 0.08 : 1.0;
    h.visibility = roundTo(std::max(0.2, (24.0 - 3.0 * std::min(precipitation, 5.0) - 8.0 * cloud) * fogCut), 0.1);
    // With the sun down the index keeps its default of 0, and pow() is spared a negative base,
    // which would give NaN with this fractional exponent.
    if (elevation > 0) {
        const double strength = std::pow(std::sin(elevation * std::numbers::pi / 180.0), 2.4);
        h.uvIndex = std::clamp(int(std::lround(12.5 * strength * (1.0 - 0.7 * cloud * cloud))), 0, 15);
    }
    return h;
}

WeatherDay SyntheticWeather::day(const QDate &date, const QTimeZone &zone) const
{
    WeatherDay d;
    d.date = date;
    d.time = QDateTime(date, QTime(0, 0), zone).toMSecsSinceEpoch();
    // Taken from the next local midnight rather than by adding 24 hours, because a day with a
    // clock change may have 23 or 25 hours. The means therefore divide by count.
    const qint64 end = QDateTime(date.addDays(1), QTime(0, 0), zone).toMSecsSinceEpoch();
    const SolarPosition::SunTimes sun = SolarPosition::sunTimes(date, m_latitude, m_longitude);
    d.sunrise = sun.sunrise;
    d.sunset = sun.sunset;

    int count = 0;
    int daylightHours = 0;
    double daylightCloud = 0;
    double wetTemperature = 0;
    int wetHours = 0;
    int fogHours = 0;
    d.temperatureMin = 1e9;
    d.temperatureMax = -1e9;
    for (qint64 t = d.time; t < end; t += kMsPerHour) {
        const WeatherHour h = hour(t);
        ++count;
        d.temperatureMin = std::min(d.temperatureMin, h.temperature);
        d.temperatureMax = std::max(d.temperatureMax, h.temperature);
        d.humidity += h.humidity;
        d.pressure += h.pressure;
        d.cloudCover += h.cloudCover;
        d.windSpeed += h.windSpeed;
        d.windGust = std::max(d.windGust, h.windSpeed * 1.45);
        d.precipProbability = std::max(d.precipProbability, h.precipProbability);
        d.precipitation += h.precipitation;
        d.uvIndex = std::max(d.uvIndex, h.uvIndex);
        if (h.precipitation >= 0.1) {
            wetTemperature += h.temperature;
            ++wetHours;
        }
        if (h.sky == Sky::Fog)
            ++fogHours;
        if (h.daylight) {
            daylightCloud += h.cloudCover;
            ++daylightHours;
        }
    }
    if (count == 0)
        return d;
    d.humidity = roundTo(d.humidity / count, 0.01);
    d.pressure = roundTo(d.pressure / count, 0.1);
    d.cloudCover = roundTo(d.cloudCover / count, 0.01);
    d.windSpeed = roundTo(d.windSpeed / count, 0.1);
    d.windGust = roundTo(d.windGust, 0.1);
    d.precipitation = roundTo(d.precipitation, 0.1);

    // Judges the sky by what is seen in daylight; in polar night, with no daylight hours, it falls
    // back to the mean computed above.
    const double dayCloud = daylightHours > 0 ? daylightCloud / daylightHours : d.cloudCover;
    // Snow, sleet or rain follows the mean temperature of the wet hours alone, so a mild dry
    // afternoon does not turn a morning's snow into rain.
    if (d.precipitation >= 1.0 && wetHours > 0) {
        const double wet = wetTemperature / wetHours;
        d.sky = wet <= 1.0 ? Sky::Snow : wet <= 3.0 ? Sky::Sleet
              : (d.precipitation >= 20.0 && d.temperatureMax >= 22.0) ? Sky::Thunderstorm : Sky::Rain;
    } else if (d.windGust >= 75.0) {
        d.sky = Sky::Wind;
    } else if (fogHours >= 6) {
        d.sky = Sky::Fog;
    } else if (dayCloud >= 0.75) {
        d.sky = Sky::Cloudy;
    } else if (dayCloud >= 0.35) {
        d.sky = Sky::PartlyCloudy;
    } else {
        d.sky = Sky::Clear;
    }
    return d;
}

double SyntheticWeather::pollution(qint64 hourStartMs) const
{
    const double hours = double(hourStartMs) / kMsPerHour;
    // Some regions are industrial, most are not; the level drifts over days and rises at rush hours.
    const double region = noise(0, 1, 4, PollutionChannel);
    // The regional level above uses a fixed time of 0 and so stays constant for a place; this
    // factor varies with the hour, over a 30 hour scale.
    const double drift = noise(hours, 30, 4, PollutionChannel + 1);
    const double solarHour = std::fmod(std::fmod(hours, 24.0) + m_longitude / 15.0 + 48.0, 24.0);
    // A 12 hour period puts the peaks at 8:30 and 20:30 solar time.
    const double traffic = 0.5 + 0.5 * std::cos(2 * std::numbers::pi * (solarHour - 8.5) / 12.0);
    const double windNoise = noise(hours, 6, 3, WindChannel);
    // Same field as the wind in hour(), so windier hours have cleaner air, by up to half.
    const double dilution = 1.0 - 0.5 * windNoise * windNoise;
    return clamp01((0.15 + 0.85 * region * region) * (0.6 + 0.4 * drift) * (0.8 + 0.2 * traffic) * dilution);
}

double SyntheticWeather::cellChance(qint64 dayNumber, quint64 purpose) const
{
    // Whole-degree cells: places within the same cell share the draw, and different purposes give
    // separate draws for one day.
    return unitHash(qint64(std::floor(m_latitude)), qint64(std::floor(m_longitude)), dayNumber,
                    purpose ^ TrafficChannel);
}

QString SyntheticWeather::iconText(Sky sky, bool daylight)
{
    // Clear and partly cloudy are the two skies with separate night icons; the others ignore
    // daylight.
    switch (sky) {
    case Sky::Clear: return daylight ? QStringLiteral("clear-day") : QStringLiteral("clear-night");
    case Sky::PartlyCloudy:
        return daylight ? QStringLiteral("partly-cloudy-day") : QStringLiteral("partly-cloudy-night");
    case Sky::Cloudy: return QStringLiteral("cloudy");
    case Sky::Rain: return QStringLiteral("rain");
    case Sky::Sleet: return QStringLiteral("sleet");
    case Sky::Thunderstorm: return QStringLiteral("thunderstorm");
    case Sky::Snow: return QStringLiteral("snow");
    case Sky::Wind: return QStringLiteral("wind");
    case Sky::Fog: return QStringLiteral("fog");
    }
    return QStringLiteral("cloudy");
}

QString SyntheticWeather::summary(Sky sky, const QString &lang)
{
    // Keeps the primary subtag, so "de-AT" and "de_AT" both become "de". Without a match the first
    // row, English, stays selected.
    const QString language = lang.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    const SummaryTexts *texts = &kSummaries[0];
    for (const SummaryTexts &candidate : kSummaries) {
        if (language == QLatin1String(candidate.lang))
            texts = &candidate;
    }
    return QString::fromUtf8(texts->texts[int(sky)]);
}
