/*
 * Turns a forecast document into records and back. The byte form of Forecast::fromJson parses the
 * text and hands the top-level object to the other form, which looks up its members by key and
 * builds the nested records. readRecord fills a nested record by walking the JSON members, asking
 * FieldCursor which field a key belongs to and letting the matching readField overload store it.
 * Both directions take their key names from codingKey, so a renamed key changes reading and
 * writing together. Malformed text, a top level that is no object and an unusable "Currently" are
 * errors; other bad values fall back to defaults.
 */
#include "Forecast.h"

#include "JsonRead.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <array>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// --- Reading a member's value ------------------------------------------------------------------
//
// Each known member is handed in place (no QJsonValue copy) to its record's readField().

qint64 readInt64(QJsonValueConstRef value)
{
    // A value that JsonRead does not accept becomes 0 instead of failing the record, so afterwards
    // it looks the same as a real zero.
    return JsonRead::int64Of(value).value_or(0);
}

qint8 readInt8(QJsonValueConstRef value)
{
    return JsonRead::int8Of(value).value_or(0);
}

double readDouble(QJsonValueConstRef value)
{
    return JsonRead::numberOf(value).value_or(0.0);
}

QString readText(QJsonValueConstRef value)
{
    // Values of another type are not converted: the number 5 gives an empty string, not "5".
    return value.isString() ? value.toString() : QString();
}

WeatherCondition readCondition(QJsonValueConstRef value)
{
    // A value that is not text becomes the error condition here; text, known or not, is left to
    // fromText to judge.
    return value.isString() ? WeatherConditions::fromText(value.toString()) : WeatherCondition::error;
}

// --- The fields of each record -----------------------------------------------------------------

void readField(Currently &c, Currently::CodingKeys field, QJsonValueConstRef value)
{
    using K = Currently::CodingKeys;
    // There is no default label, so a compiler with switch warnings can point out a coding key
    // that was added to the enum but is not read here.
    switch (field) {
    case K::time: c.time = readInt64(value); break;
    case K::feelsLike: c.feelsLike = readDouble(value); break;
    case K::humidity: c.humidity = readDouble(value); break;
    case K::pressure: c.pressure = readDouble(value); break;
    case K::windSpeed: c.windSpeed = readDouble(value); break;
    case K::cloudCover: c.cloudCover = readDouble(value); break;
    case K::precipProbability: c.precipProbability = readDouble(value); break;
    case K::precipitation: c.precipitation = readDouble(value); break;
    case K::temperature: c.temperature = readDouble(value); break;
    case K::dewPoint: c.dewPoint = readDouble(value); break;
    case K::visibility: c.visibility = readDouble(value); break;
    // The UV index is the one number here with an 8-bit field, so it needs the narrower reader;
    // readDouble would lose the check that the value fits.
    case K::uvIndex: c.uvIndex = readInt8(value); break;
    case K::summary: c.summary = readText(value); break;
    case K::icon: c.icon = readCondition(value); break;
    }
}

void readField(Daily &d, Daily::CodingKeys field, QJsonValueConstRef value)
{
    using K = Daily::CodingKeys;
    switch (field) {
    case K::time: d.time = readInt64(value); break;
    case K::humidity: d.humidity = readDouble(value); break;
    case K::pressure: d.pressure = readDouble(value); break;
    case K::cloudCover: d.cloudCover = readDouble(value); break;
    case K::windSpeed: d.windSpeed = readDouble(value); break;
    case K::windGust: d.windGust = readDouble(value); break;
    case K::precipProbability: d.precipProbability = readDouble(value); break;
    case K::precipitation: d.precipitation = readDouble(value); break;
    case K::sunrise: d.sunrise = readInt64(value); break;
    case K::sunset: d.sunset = readInt64(value); break;
    case K::temperatureMin: d.temperatureMin = readDouble(value); break;
    case K::temperatureMax: d.temperatureMax = readDouble(value); break;
    case K::uvIndex: d.uvIndex = readInt8(value); break;
    case K::summary: d.summary = readText(value); break;
    case K::icon: d.icon = readCondition(value); break;
    }
}

void readField(Hourly &h, Hourly::CodingKeys field, QJsonValueConstRef value)
{
    using K = Hourly::CodingKeys;
    switch (field) {
    case K::time: h.time = readInt64(value); break;
    case K::humidity: h.humidity = readDouble(value); break;
    case K::pressure: h.pressure = readDouble(value); break;
    case K::windSpeed: h.windSpeed = readDouble(value); break;
    case K::windBearing: h.windBearing = readDouble(value); break;
    case K::precipProbability: h.precipProbability = readDouble(value); break;
    case K::precipitation: h.precipitation = readDouble(value); break;
    case K::temperature: h.temperature = readDouble(value); break;
    case K::uvIndex: h.uvIndex = readInt8(value); break;
    case K::summary: h.summary = readText(value); break;
    case K::icon: h.icon = readCondition(value); break;
    }
}

void readField(Alert &a, Alert::CodingKeys field, QJsonValueConstRef value)
{
    using K = Alert::CodingKeys;
    switch (field) {
    case K::time: a.time = readInt64(value); break;
    case K::expires: a.expires = readInt64(value); break;
    case K::title: a.title = readText(value); break;
    case K::description: a.description = readText(value); break;
    case K::uri: a.uri = readText(value); break;
    case K::severity: a.severity = readText(value); break;
    }
}

// Records are read in one walk over their members rather than by a lookup per field: a lookup is
// a binary search with several string comparisons, and the walk is what keeps decoding close to
// the cost of parsing the text at all. Parsed objects list their keys in sorted order, so the
// table is sorted the same way and the next entry is tried first; any other order still finds
// every key, only more slowly.
template<typename Record>
class FieldCursor
{
    using K = typename Record::CodingKeys;
    // Must equal the number of enumerators, which must run from 0 without gaps, because table()
    // casts each index to a key. A new field therefore needs its enumerator, this count, a
    // codingKey case, a readField case and an insert in toJson.
    static constexpr int count = Record::codingKeyCount;
    using Table = std::array<std::pair<QLatin1StringView, K>, count>;

public:
    // Finds the field for a key, trying the entry after the last match before scanning the table.
    // For Alert the table runs Description, Expires, Severity, Time, Title, Uri. Given only
    // "Description" and "Severity", the first matches entry 0 at once; the second fails against
    // Expires, is found by the scan at 2, and leaves m_next at 3.
    std::optional<K> fieldOf(const QString &key)
    {
        const Table &fields = table();
        // After the last entry has matched, m_next equals count, so the bound has to be tested
        // before the table is indexed.
        if (m_next < count && key == fields[m_next].first)
            return fields[m_next++].second;
        for (int i = 0; i < count; ++i) {
            if (key == fields[i].first) {
                // Resuming behind the match lets the keys that follow a skipped field match at the
                // first try again.
                m_next = i + 1;
                return fields[i].second;
            }
        }
        // An unknown key leaves m_next alone, so an extra member in the document does not spoil
        // the guess for the next known one.
        return std::nullopt;
    }

private:
    static const Table &table()
    {
        // Built once for each record type, on first use. C++ makes the initialisation of a local
        // static thread-safe, so records may be decoded on several threads.
        static const Table sorted = [] {
            Table fields;
            for (int i = 0; i < count; ++i)
                fields[i] = {Record::codingKey(K(i)), K(i)};
            // The keys are ASCII, so byte order is the parser's order.
            std::sort(fields.begin(), fields.end(), [](const auto &a, const auto &b) {
                // Upper case sorts before lower case in byte order, so "PrecipProb" comes before
                // "Precipitation". A comparison that ignored case would swap them and send such
                // keys to the slow scan.
                return std::string_view(a.first.data(), size_t(a.first.size()))
                    < std::string_view(b.first.data(), size_t(b.first.size()));
            });
            return fields;
        }();
        return sorted;
    }

    int m_next = 0;
};

// Fills a default-constructed record from whatever members the object has. A missing key keeps the
// record's initial value and an unknown key is skipped, so this cannot report a failure.
template<typename Record>
Record readRecord(const QJsonObject &object)
{
    Record record;
    // The cursor carries its position from key to key, so each object needs a new one starting at
    // entry 0.
    FieldCursor<Record> fields;
    for (auto it = object.constBegin(), end = object.constEnd(); it != end; ++it) {
        if (const auto field = fields.fieldOf(it.key()))
            readField(record, *field, it.value());
    }
    return record;
}

// A list is all or nothing: one element that is not an object empties it.
template<typename Record>
QList<Record> readList(const QJsonObject &object, QLatin1StringView key)
{
    // A missing key gives an undefined value, which is not an array either. The caller thus gets
    // the same empty list for a missing, a mistyped and an empty member.
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return {};
    const QJsonArray array = value.toArray();
    QList<Record> records;
    records.reserve(array.size());
    for (const QJsonValue element : array) {
        // Records already read are dropped as well: [{}, 5, {}] gives no records, not one or two.
        // An empty object is still an object and gives a record with initial values.
        if (!element.isObject())
            return {};
        records.append(Record::fromJson(element.toObject()));
    }
    return records;
}

// Keeps the order of the records and writes an empty list as [], which readList turns back into an
// empty list.
template<typename Record>
QJsonArray writeList(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

// Supplies the text that readCondition hands to fromText when the document is read again.
QString conditionText(WeatherCondition condition)
{
    return WeatherConditions::rawValue(condition);
}

} // namespace

// --- Currently ---------------------------------------------------------------------------------

QLatin1StringView Currently::codingKey(CodingKeys key)
{
    // These strings are the document's spelling and need not follow the field names:
    // precipProbability is "PrecipProb". Changing one changes which documents can be read as well
    // as what is written.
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
    // Reached only by a value that is not an enumerator; the empty view then matches no real key.
    return {};
}

Currently Currently::fromJson(const QJsonObject &o)
{
    // An empty object is accepted and gives a record with its initial values.
    return readRecord<Currently>(o);
}

QJsonObject Currently::toJson() const
{
    using K = CodingKeys;
    // Every coded field is written, zeros and empty texts included. The order of the inserts does
    // not matter, since QJsonObject keeps its keys sorted.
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
    // Widened from the 8-bit field so that it is stored as an ordinary JSON number, which readInt8
    // narrows again.
    o.insert(codingKey(K::uvIndex), int(uvIndex));
    o.insert(codingKey(K::summary), summary);
    o.insert(codingKey(K::icon), conditionText(icon));
    return o;
}

// --- Daily -------------------------------------------------------------------------------------

QLatin1StringView Daily::codingKey(CodingKeys key)
{
    // The temperature limits are shortened to "TempMin" and "TempMax" in the document, and
    // "PrecipProb" is shared with the other weather records.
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
    return readRecord<Daily>(o);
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
    // Sunrise and sunset are whole numbers like the time, and readField takes them back through
    // readInt64, not readDouble.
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
    // Has its own table although many names recur, because the enumerators of each record are
    // numbered separately and wind bearing occurs only here.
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
    return readRecord<Hourly>(o);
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
    // Only the two times are numbers; the other four members are text, and one of another type is
    // read as empty.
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
    return readRecord<Alert>(o);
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

// Mixes all six coded fields. QHash and QSet need equal alerts to hash alike, so a field that
// equality ignores must not be included here.
size_t qHash(const Alert &alert, size_t seed) noexcept
{
    return qHashMulti(seed, alert.time, alert.expires, alert.title, alert.description, alert.uri,
                      alert.severity);
}

// --- Forecast ----------------------------------------------------------------------------------

QLatin1StringView Forecast::codingKey(CodingKeys key)
{
    // These keys are looked up one by one instead of through FieldCursor, as their values are
    // objects and lists. "Alert" is singular but holds a list.
    switch (key) {
    case CodingKeys::timezone: return "Timezone"_L1;
    case CodingKeys::currently: return "Currently"_L1;
    case CodingKeys::daily: return "Daily"_L1;
    case CodingKeys::hourly: return "Hourly"_L1;
    case CodingKeys::alert: return "Alert"_L1;
    }
    return {};
}

// Parses the text and checks its outer shape, then leaves the members to the overload below. Empty
// input already fails as a parse error.
Expected<Forecast> Forecast::fromJson(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return DataError::decoding(u"The forecast is not valid JSON: %1 at offset %2"_s
                                       .arg(parseError.errorString())
                                       .arg(parseError.offset));
    // Valid JSON can still have the wrong shape: "[]" passes the parser and is turned away here.
    if (!document.isObject())
        return DataError::decoding(u"The forecast document is not a JSON object"_s);
    return fromJson(document.object());
}

Expected<Forecast> Forecast::fromJson(const QJsonObject &o)
{
    using K = CodingKeys;
    const QJsonValue currently = o.value(codingKey(K::currently));
    // The only member a forecast cannot do without. A missing key and a wrong type get different
    // messages, and null counts as a wrong type; an empty object passes.
    if (!currently.isObject())
        return DataError::decoding(currently.isUndefined()
                                       ? u"The forecast has no \"Currently\" key"_s
                                       : u"The forecast's \"Currently\" value is not an object"_s);
    Forecast f;
    const QJsonValue timezone = o.value(codingKey(K::timezone));
    f.timezone = timezone.isString() ? timezone.toString() : QString();
    f.currently = Currently::fromJson(currently.toObject());
    // Each list is read on its own, so a bad element in "Hourly" empties that list and leaves the
    // daily forecasts and alerts intact.
    f.daily = readList<Daily>(o, codingKey(K::daily));
    f.hourly = readList<Hourly>(o, codingKey(K::hourly));
    f.alert = readList<Alert>(o, codingKey(K::alert));
    return f;
}

// "Currently" is always written as an object, even when it holds only initial values, so fromJson
// accepts the result.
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
    // The compact form has no indentation or line breaks; the byte form of fromJson reads it back.
    return QJsonDocument(toJsonObject()).toJson(QJsonDocument::Compact);
}
