#include "Forecast.h"

#include "JsonRead.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

namespace {

qint64 readInt64(const QJsonObject &object, QLatin1StringView key)
{
    return JsonRead::int64(object.value(key)).value_or(0);
}

qint8 readInt8(const QJsonObject &object, QLatin1StringView key)
{
    return JsonRead::int8(object.value(key)).value_or(0);
}

double readDouble(const QJsonObject &object, QLatin1StringView key)
{
    return JsonRead::number(object.value(key)).value_or(0.0);
}

QString readText(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

WeatherCondition readCondition(const QJsonObject &object, QLatin1StringView key)
{
    return WeatherConditions::fromJson(object.value(key));
}

// A list is all or nothing: one element that is not an object empties it.
template<typename Record>
QList<Record> readList(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return {};
    const QJsonArray array = value.toArray();
    QList<Record> records;
    records.reserve(array.size());
    for (const QJsonValue element : array) {
        if (!element.isObject())
            return {};
        records.append(Record::fromJson(element.toObject()));
    }
    return records;
}

template<typename Record>
QJsonArray writeList(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

QString conditionText(WeatherCondition condition)
{
    return WeatherConditions::rawValue(condition);
}

} // namespace

// --- Currently ---------------------------------------------------------------------------------

QLatin1StringView Currently::codingKey(CodingKeys key)
{
    switch (key) {
    case CodingKeys::time: return "Time"_L1;
    case CodingKeys::feelsLike: return "FeelsLike"_L1;
    case CodingKeys::humidity: return "Humidity"_L1;
    case CodingKeys::pressure: return "Pressure"_L1;
    case CodingKeys::windSpeed: return "WindSpeed"_L1;
    case CodingKeys::cloudCover: return "CloudCover"_L1;
    case CodingKeys::precipProbability: return "PrecipProb"_L1;
    case CodingKeys::precipitation: return "Precipitation"_L1;
    case CodingKeys::temperature: return "Temperature"_L1;
    case CodingKeys::dewPoint: return "DewPoint"_L1;
    case CodingKeys::visibility: return "Visibility"_L1;
    case CodingKeys::uvIndex: return "UVIndex"_L1;
    case CodingKeys::summary: return "Summary"_L1;
    case CodingKeys::icon: return "Icon"_L1;
    }
    return {};
}

Currently Currently::fromJson(const QJsonObject &o)
{
    using K = CodingKeys;
    Currently c;
    c.time = readInt64(o, codingKey(K::time));
    c.feelsLike = readDouble(o, codingKey(K::feelsLike));
    c.humidity = readDouble(o, codingKey(K::humidity));
    c.pressure = readDouble(o, codingKey(K::pressure));
    c.windSpeed = readDouble(o, codingKey(K::windSpeed));
    c.cloudCover = readDouble(o, codingKey(K::cloudCover));
    c.precipProbability = readDouble(o, codingKey(K::precipProbability));
    c.precipitation = readDouble(o, codingKey(K::precipitation));
    c.temperature = readDouble(o, codingKey(K::temperature));
    c.dewPoint = readDouble(o, codingKey(K::dewPoint));
    c.visibility = readDouble(o, codingKey(K::visibility));
    c.uvIndex = readInt8(o, codingKey(K::uvIndex));
    c.summary = readText(o, codingKey(K::summary));
    c.icon = readCondition(o, codingKey(K::icon));
    return c;
}

QJsonObject Currently::toJson() const
{
    using K = CodingKeys;
    QJsonObject o;
    o.insert(codingKey(K::time), time);
    o.insert(codingKey(K::feelsLike), feelsLike);
    o.insert(codingKey(K::humidity), humidity);
    o.insert(codingKey(K::pressure), pressure);
    o.insert(codingKey(K::windSpeed), windSpeed);
    o.insert(codingKey(K::cloudCover), cloudCover);
    o.insert(codingKey(K::precipProbability), precipProbability);
    o.insert(codingKey(K::precipitation), precipitation);
    o.insert(codingKey(K::temperature), temperature);
    o.insert(codingKey(K::dewPoint), dewPoint);
    o.insert(codingKey(K::visibility), visibility);
    o.insert(codingKey(K::uvIndex), int(uvIndex));
    o.insert(codingKey(K::summary), summary);
    o.insert(codingKey(K::icon), conditionText(icon));
    return o;
}

// --- Daily -------------------------------------------------------------------------------------

QLatin1StringView Daily::codingKey(CodingKeys key)
{
    switch (key) {
    case CodingKeys::time: return "Time"_L1;
    case CodingKeys::humidity: return "Humidity"_L1;
    case CodingKeys::pressure: return "Pressure"_L1;
    case CodingKeys::cloudCover: return "CloudCover"_L1;
    case CodingKeys::windSpeed: return "WindSpeed"_L1;
    case CodingKeys::windGust: return "WindGust"_L1;
    case CodingKeys::precipProbability: return "PrecipProb"_L1;
    case CodingKeys::precipitation: return "Precipitation"_L1;
    case CodingKeys::sunrise: return "Sunrise"_L1;
    case CodingKeys::sunset: return "Sunset"_L1;
    case CodingKeys::temperatureMin: return "TempMin"_L1;
    case CodingKeys::temperatureMax: return "TempMax"_L1;
    case CodingKeys::uvIndex: return "UVIndex"_L1;
    case CodingKeys::summary: return "Summary"_L1;
    case CodingKeys::icon: return "Icon"_L1;
    }
    return {};
}

Daily Daily::fromJson(const QJsonObject &o)
{
    using K = CodingKeys;
    Daily d;
    d.time = readInt64(o, codingKey(K::time));
    d.humidity = readDouble(o, codingKey(K::humidity));
    d.pressure = readDouble(o, codingKey(K::pressure));
    d.cloudCover = readDouble(o, codingKey(K::cloudCover));
    d.windSpeed = readDouble(o, codingKey(K::windSpeed));
    d.windGust = readDouble(o, codingKey(K::windGust));
    d.precipProbability = readDouble(o, codingKey(K::precipProbability));
    d.precipitation = readDouble(o, codingKey(K::precipitation));
    d.sunrise = readInt64(o, codingKey(K::sunrise));
    d.sunset = readInt64(o, codingKey(K::sunset));
    d.temperatureMin = readDouble(o, codingKey(K::temperatureMin));
    d.temperatureMax = readDouble(o, codingKey(K::temperatureMax));
    d.uvIndex = readInt8(o, codingKey(K::uvIndex));
    d.summary = readText(o, codingKey(K::summary));
    d.icon = readCondition(o, codingKey(K::icon));
    return d;
}

QJsonObject Daily::toJson() const
{
    using K = CodingKeys;
    QJsonObject o;
    o.insert(codingKey(K::time), time);
    o.insert(codingKey(K::humidity), humidity);
    o.insert(codingKey(K::pressure), pressure);
    o.insert(codingKey(K::cloudCover), cloudCover);
    o.insert(codingKey(K::windSpeed), windSpeed);
    o.insert(codingKey(K::windGust), windGust);
    o.insert(codingKey(K::precipProbability), precipProbability);
    o.insert(codingKey(K::precipitation), precipitation);
    o.insert(codingKey(K::sunrise), sunrise);
    o.insert(codingKey(K::sunset), sunset);
    o.insert(codingKey(K::temperatureMin), temperatureMin);
    o.insert(codingKey(K::temperatureMax), temperatureMax);
    o.insert(codingKey(K::uvIndex), int(uvIndex));
    o.insert(codingKey(K::summary), summary);
    o.insert(codingKey(K::icon), conditionText(icon));
    return o;
}

// --- Hourly ------------------------------------------------------------------------------------

QLatin1StringView Hourly::codingKey(CodingKeys key)
{
    switch (key) {
    case CodingKeys::time: return "Time"_L1;
    case CodingKeys::humidity: return "Humidity"_L1;
    case CodingKeys::pressure: return "Pressure"_L1;
    case CodingKeys::windSpeed: return "WindSpeed"_L1;
    case CodingKeys::windBearing: return "WindBearing"_L1;
    case CodingKeys::precipProbability: return "PrecipProb"_L1;
    case CodingKeys::precipitation: return "Precipitation"_L1;
    case CodingKeys::temperature: return "Temperature"_L1;
    case CodingKeys::uvIndex: return "UVIndex"_L1;
    case CodingKeys::summary: return "Summary"_L1;
    case CodingKeys::icon: return "Icon"_L1;
    }
    return {};
}

Hourly Hourly::fromJson(const QJsonObject &o)
{
    using K = CodingKeys;
    Hourly h;
    h.time = readInt64(o, codingKey(K::time));
    h.humidity = readDouble(o, codingKey(K::humidity));
    h.pressure = readDouble(o, codingKey(K::pressure));
    h.windSpeed = readDouble(o, codingKey(K::windSpeed));
    h.windBearing = readDouble(o, codingKey(K::windBearing));
    h.precipProbability = readDouble(o, codingKey(K::precipProbability));
    h.precipitation = readDouble(o, codingKey(K::precipitation));
    h.temperature = readDouble(o, codingKey(K::temperature));
    h.uvIndex = readInt8(o, codingKey(K::uvIndex));
    h.summary = readText(o, codingKey(K::summary));
    h.icon = readCondition(o, codingKey(K::icon));
    return h;
}

QJsonObject Hourly::toJson() const
{
    using K = CodingKeys;
    QJsonObject o;
    o.insert(codingKey(K::time), time);
    o.insert(codingKey(K::humidity), humidity);
    o.insert(codingKey(K::pressure), pressure);
    o.insert(codingKey(K::windSpeed), windSpeed);
    o.insert(codingKey(K::windBearing), windBearing);
    o.insert(codingKey(K::precipProbability), precipProbability);
    o.insert(codingKey(K::precipitation), precipitation);
    o.insert(codingKey(K::temperature), temperature);
    o.insert(codingKey(K::uvIndex), int(uvIndex));
    o.insert(codingKey(K::summary), summary);
    o.insert(codingKey(K::icon), conditionText(icon));
    return o;
}

// --- Alert -------------------------------------------------------------------------------------

QLatin1StringView Alert::codingKey(CodingKeys key)
{
    switch (key) {
    case CodingKeys::time: return "Time"_L1;
    case CodingKeys::expires: return "Expires"_L1;
    case CodingKeys::title: return "Title"_L1;
    case CodingKeys::description: return "Description"_L1;
    case CodingKeys::uri: return "Uri"_L1;
    case CodingKeys::severity: return "Severity"_L1;
    }
    return {};
}

Alert Alert::fromJson(const QJsonObject &o)
{
    using K = CodingKeys;
    Alert a;
    a.time = readInt64(o, codingKey(K::time));
    a.expires = readInt64(o, codingKey(K::expires));
    a.title = readText(o, codingKey(K::title));
    a.description = readText(o, codingKey(K::description));
    a.uri = readText(o, codingKey(K::uri));
    a.severity = readText(o, codingKey(K::severity));
    return a;
}

QJsonObject Alert::toJson() const
{
    using K = CodingKeys;
    QJsonObject o;
    o.insert(codingKey(K::time), time);
    o.insert(codingKey(K::expires), expires);
    o.insert(codingKey(K::title), title);
    o.insert(codingKey(K::description), description);
    o.insert(codingKey(K::uri), uri);
    o.insert(codingKey(K::severity), severity);
    return o;
}

size_t qHash(const Alert &alert, size_t seed) noexcept
{
    return qHashMulti(seed, alert.time, alert.expires, alert.title, alert.description, alert.uri,
                      alert.severity);
}

// --- Forecast ----------------------------------------------------------------------------------

QLatin1StringView Forecast::codingKey(CodingKeys key)
{
    switch (key) {
    case CodingKeys::timezone: return "Timezone"_L1;
    case CodingKeys::currently: return "Currently"_L1;
    case CodingKeys::daily: return "Daily"_L1;
    case CodingKeys::hourly: return "Hourly"_L1;
    case CodingKeys::alert: return "Alert"_L1;
    }
    return {};
}

Expected<Forecast> Forecast::fromJson(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return DataError::decoding(u"The forecast is not valid JSON: %1 at offset %2"_s
                                       .arg(parseError.errorString())
                                       .arg(parseError.offset));
    if (!document.isObject())
        return DataError::decoding(u"The forecast document is not a JSON object"_s);
    return fromJson(document.object());
}

Expected<Forecast> Forecast::fromJson(const QJsonObject &o)
{
    using K = CodingKeys;
    const QJsonValue currently = o.value(codingKey(K::currently));
    if (!currently.isObject())
        return DataError::decoding(currently.isUndefined()
                                       ? u"The forecast has no \"Currently\" key"_s
                                       : u"The forecast's \"Currently\" value is not an object"_s);
    Forecast f;
    f.timezone = readText(o, codingKey(K::timezone));
    f.currently = Currently::fromJson(currently.toObject());
    f.daily = readList<Daily>(o, codingKey(K::daily));
    f.hourly = readList<Hourly>(o, codingKey(K::hourly));
    f.alert = readList<Alert>(o, codingKey(K::alert));
    return f;
}

QJsonObject Forecast::toJsonObject() const
{
    using K = CodingKeys;
    QJsonObject o;
    o.insert(codingKey(K::timezone), timezone);
    o.insert(codingKey(K::currently), currently.toJson());
    o.insert(codingKey(K::daily), writeList(daily));
    o.insert(codingKey(K::hourly), writeList(hourly));
    o.insert(codingKey(K::alert), writeList(alert));
    return o;
}

QByteArray Forecast::toJson() const
{
    return QJsonDocument(toJsonObject()).toJson(QJsonDocument::Compact);
}
