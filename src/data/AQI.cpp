/*
 * Decodes the air-quality answer from JSON and encodes it again. Decoding runs every value through
 * one reader that stops at the first refusal, so the calls can follow each other without a check
 * after each, and the outcome is tested once at the end. Encoding goes top down, each record
 * inserting the JSON of the records it holds. Both directions take their key texts from the
 * codingKey functions, which keeps them in step.
 */
#include "AQI.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

// Walks the document and remembers the first refused value, so the error can name its path.
class StrictReader
{
public:
    bool failed() const { return m_error.has_value(); }
    // Call only after failed() returned true: the optional is dereferenced without a check.
    DataError error() const { return *m_error; }

    // After an earlier refusal this returns 0 without looking at the object, so the first error is
    // kept. The 0 is only a filler, since a failed reader's results are thrown away. Integers
    // count as numbers too, because JSON has a single number type.
    double number(const QJsonObject &object, QLatin1StringView key, const QString &path)
    {
        if (failed())
            return 0;
        const QJsonValue value = object.value(key);
        if (!value.isDouble()) {
            refuse(value, path + key, u"a number"_s);
            return 0;
        }
        return value.toDouble();
    }

    QString text(const QJsonObject &object, QLatin1StringView key, const QString &path)
    {
        if (failed())
            return {};
        const QJsonValue value = object.value(key);
        if (!value.isString()) {
            refuse(value, path + key, u"a string"_s);
            return {};
        }
        return value.toString();
    }

    // Takes the value itself rather than an object and key, so that it serves both keyed values
    // and list elements.
    QJsonObject object(const QJsonValue &value, const QString &path)
    {
        if (failed())
            return {};
        if (!value.isObject()) {
            refuse(value, path, u"an object"_s);
            return {};
        }
        return value.toObject();
    }

    // Reads a list of day records. An empty list is accepted and gives an empty result; a missing
    // or null list is refused.
    QList<PollutantForecast> days(const QJsonObject &object, QLatin1StringView key,
                                  const QString &path)
    {
        if (failed())
            return {};
        const QJsonValue value = object.value(key);
        const QString listPath = path + key;
        if (!value.isArray()) {
            refuse(value, listPath, u"a list"_s);
            return {};
        }
        const QJsonArray array = value.toArray();
        QList<PollutantForecast> result;
        result.reserve(array.size());
        // Testing failed() here ends the loop after the first bad day, so later elements are not
        // read.
        for (qsizetype i = 0; i < array.size() && !failed(); ++i) {
            const QString elementPath = u"%1[%2]"_s.arg(listPath).arg(i);
            const QJsonObject day = this->object(array.at(i), elementPath);
            using K = PollutantForecast::CodingKeys;
            // Builds the path piece by piece: the third O3 entry has elementPath
            // "Forecast.Daily.O3[2]", the prefix adds the dot, and a bad average is reported as
            // "Forecast.Daily.O3[2].Avg".
            const QString prefix = elementPath + u'.';
            PollutantForecast entry;
            entry.avg = number(day, PollutantForecast::codingKey(K::avg), prefix);
            entry.day = text(day, PollutantForecast::codingKey(K::day), prefix);
            entry.max = number(day, PollutantForecast::codingKey(K::max), prefix);
            entry.min = number(day, PollutantForecast::codingKey(K::min), prefix);
            result.append(entry);
        }
        // The day that failed was still appended with filler values, so the whole list is dropped.
        return failed() ? QList<PollutantForecast>() : result;
    }

private:
    // Callers check failed() first, which is what keeps an earlier error from being overwritten
    // here.
    void refuse(const QJsonValue &value, const QString &path, const QString &expected)
    {
        // A key that is absent yields an undefined value, which is told apart from an explicit
        // null. A text where a number belongs reads "is not a number".
        const QString problem = value.isUndefined() ? u"is missing"_s
                                : value.isNull()    ? u"is null"_s
                                                    : u"is not %1"_s.arg(expected);
        m_error = DataError::decoding(u"Air-quality value \"%1\" %2"_s.arg(path, problem));
    }

    std::optional<DataError> m_error;
};

QJsonArray writeDays(const QList<PollutantForecast> &days)
{
    QJsonArray array;
    for (const PollutantForecast &day : days)
        array.append(day.toJson());
    return array;
}

} // namespace

// These texts are the exact, case-sensitive JSON keys for both reading and writing. The switch has
// no default, so compilers that warn about unhandled enum values can point out a key without a
// text.
QLatin1StringView PollutantForecast::codingKey(CodingKeys key)
{
    switch (key) {
    case CodingKeys::avg: return "Avg"_L1;
    case CodingKeys::day: return "Day"_L1;
    case CodingKeys::max: return "Max"_L1;
    case CodingKeys::min: return "Min"_L1;
    }
    return {};
}

QJsonObject PollutantForecast::toJson() const
{
    QJsonObject o;
    o.insert(codingKey(CodingKeys::avg), avg);
    o.insert(codingKey(CodingKeys::day), day);
    o.insert(codingKey(CodingKeys::max), max);
    o.insert(codingKey(CodingKeys::min), min);
    return o;
}

QLatin1StringView AQIDailyForecast::codingKey(CodingKeys key)
{
    switch (key) {
    case CodingKeys::o3: return "O3"_L1;
    case CodingKeys::pm10: return "Pm10"_L1;
    case CodingKeys::pm25: return "Pm25"_L1;
    case CodingKeys::uvi: return "Uvi"_L1;
    }
    return {};
}

QJsonObject AQIDailyForecast::toJson() const
{
    QJsonObject o;
    o.insert(codingKey(CodingKeys::o3), writeDays(o3));
    o.insert(codingKey(CodingKeys::pm10), writeDays(pm10));
    o.insert(codingKey(CodingKeys::pm25), writeDays(pm25));
    o.insert(codingKey(CodingKeys::uvi), writeDays(uvi));
    return o;
}

QLatin1StringView AQIForecast::codingKey(CodingKeys key)
{
    switch (key) {
    case CodingKeys::daily: return "Daily"_L1;
    }
    return {};
}

QJsonObject AQIForecast::toJson() const
{
    QJsonObject o;
    o.insert(codingKey(CodingKeys::daily), daily.toJson());
    return o;
}

QLatin1StringView AQI::codingKey(CodingKeys key)
{
    switch (key) {
    case CodingKeys::aqi: return "Aqi"_L1;
    case CodingKeys::pm25: return "Pm25"_L1;
    // "CO" is all capitals, unlike "No2" and "O3"; another spelling would make decoding report the
    // value as missing.
    case CodingKeys::co: return "CO"_L1;
    case CodingKeys::no2: return "No2"_L1;
    case CodingKeys::o3: return "O3"_L1;
    case CodingKeys::pm10: return "Pm10"_L1;
    case CodingKeys::relevantPol: return "RelevantPol"_L1;
    case CodingKeys::forecast: return "Forecast"_L1;
    }
    return {};
}

Expected<AQI> AQI::fromJson(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Syntax errors are reported with their offset, apart from valid JSON whose top level is
    // something else, such as a list.
    if (parseError.error != QJsonParseError::NoError)
        return DataError::decoding(u"The air-quality answer is not valid JSON: %1 at offset %2"_s
                                       .arg(parseError.errorString())
                                       .arg(parseError.offset));
    if (!document.isObject())
        return DataError::decoding(u"The air-quality document is not a JSON object"_s);
    return fromJson(document.object());
}

Expected<AQI> AQI::fromJson(const QJsonObject &o)
{
    using K = CodingKeys;
    StrictReader read;
    // Top-level keys have an empty path, so an error there names just the key, for example "Aqi".
    const QString root;
    AQI result;
    result.aqi = read.number(o, codingKey(K::aqi), root);
    result.pm25 = read.number(o, codingKey(K::pm25), root);
    result.co = read.number(o, codingKey(K::co), root);
    result.no2 = read.number(o, codingKey(K::no2), root);
    result.o3 = read.number(o, codingKey(K::o3), root);
    result.pm10 = read.number(o, codingKey(K::pm10), root);
    result.relevantPol = read.text(o, codingKey(K::relevantPol), root);

    const QJsonValue forecast = o.value(codingKey(K::forecast));
    // An absent or null forecast leaves the optional empty. Once a forecast is present it must be
    // complete: "Daily" and all four lists are then required.
    if (!read.failed() && !forecast.isUndefined() && !forecast.isNull()) {
        const QString forecastPath = codingKey(K::forecast);
        const QJsonObject forecastObject = read.object(forecast, forecastPath);
        // If the forecast was not an object, forecastObject is empty and daily is undefined. The
        // next read returns at once because the reader has already failed, so the error still
        // names "Forecast" and not "Forecast.Daily".
        const QJsonValue daily = forecastObject.value(AQIForecast::codingKey(AQIForecast::CodingKeys::daily));
        const QString dailyPath = forecastPath + u'.' + AQIForecast::codingKey(AQIForecast::CodingKeys::daily);
        const QJsonObject dailyObject = read.object(daily, dailyPath);
        using D = AQIDailyForecast::CodingKeys;
        const QString prefix = dailyPath + u'.';
        AQIForecast decoded;
        decoded.daily.o3 = read.days(dailyObject, AQIDailyForecast::codingKey(D::o3), prefix);
        decoded.daily.pm10 = read.days(dailyObject, AQIDailyForecast::codingKey(D::pm10), prefix);
        decoded.daily.pm25 = read.days(dailyObject, AQIDailyForecast::codingKey(D::pm25), prefix);
        decoded.daily.uvi = read.days(dailyObject, AQIDailyForecast::codingKey(D::uvi), prefix);
        result.forecast = decoded;
    }
    // The single check for all the reads above; a partly filled result never leaves this function.
    if (read.failed())
        return read.error();
    return result;
}

QJsonObject AQI::toJsonObject() const
{
    using K = CodingKeys;
    QJsonObject o;
    o.insert(codingKey(K::aqi), aqi);
    o.insert(codingKey(K::pm25), pm25);
    o.insert(codingKey(K::co), co);
    o.insert(codingKey(K::no2), no2);
    o.insert(codingKey(K::o3), o3);
    o.insert(codingKey(K::pm10), pm10);
    o.insert(codingKey(K::relevantPol), relevantPol);
    // An empty optional writes no key at all, which fromJson reads back as no forecast.
    if (forecast)
        o.insert(codingKey(K::forecast), forecast->toJson());
    return o;
}

QByteArray AQI::toJson() const
{
    return QJsonDocument(toJsonObject()).toJson(QJsonDocument::Compact);
}
