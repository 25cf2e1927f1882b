#include "Forecast.h"

#include "JsonRead.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// --- Reading a member's value ------------------------------------------------------------------
//
// Both roads below hand each known member to the same per-record readField(): the parsed tree gives
// the member in place, the scanner gives a PlainValue. The conversions are JsonRead's.

qint64 readInt64(QJsonValueConstRef value)
{
    if (!value.isDouble())
        return 0;
    // toInteger() refuses fractions and numbers outside qint64, so a sentinel test is enough.
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    const qint64 result = value.toInteger(sentinel);
    return result == sentinel && value.toDouble() != double(sentinel) ? 0 : result;
}

qint8 narrowInt8(qint64 wide)
{
    return wide < std::numeric_limits<qint8>::min() || wide > std::numeric_limits<qint8>::max()
        ? 0
        : qint8(wide);
}

qint8 readInt8(QJsonValueConstRef value)
{
    return narrowInt8(readInt64(value));
}

double readDouble(QJsonValueConstRef value)
{
    return value.isDouble() ? value.toDouble() : 0.0;
}

QString readText(QJsonValueConstRef value)
{
    return value.isString() ? value.toString() : QString();
}

WeatherCondition readCondition(QJsonValueConstRef value)
{
    return value.isString() ? WeatherConditions::fromText(value.toString()) : WeatherCondition::error;
}

// A member's value as the scanner found it: a number, a text (its bytes between the quotes, with
// the escapes still in), or anything else (which every field reads as its default).
struct PlainValue
{
    enum class Kind : quint8 { integer, real, text, other };
    Kind kind = Kind::other;
    bool escaped = false; ///< the text holds backslash escapes
    bool ascii = true;    ///< the text's bytes are all ASCII
    qint64 integer = 0;
    double real = 0;
    std::string_view text;
};

qint64 readInt64(const PlainValue &value)
{
    switch (value.kind) {
    case PlainValue::Kind::integer: return value.integer;
    case PlainValue::Kind::real: return JsonRead::int64(QJsonValue(value.real)).value_or(0);
    default: return 0;
    }
}

qint8 readInt8(const PlainValue &value)
{
    return narrowInt8(readInt64(value));
}

double readDouble(const PlainValue &value)
{
    switch (value.kind) {
    case PlainValue::Kind::integer: return double(value.integer);
    case PlainValue::Kind::real: return value.real;
    default: return 0;
    }
}

// The escapes the scanner lets through are the one-letter ones; the text is valid UTF-8.
QString decodeText(const PlainValue &value)
{
    if (!value.escaped)
        return QString::fromUtf8(value.text.data(), qsizetype(value.text.size()));
    QVarLengthArray<char, 256> bytes;
    for (size_t i = 0; i < value.text.size(); ++i) {
        char c = value.text[i];
        if (c == '\\') {
            switch (value.text[++i]) {
            case 'b': c = '\b'; break;
            case 'f': c = '\f'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            default: c = value.text[i]; break; // '"', '\\' and '/' stand for themselves
            }
        }
        bytes.append(c);
    }
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString readText(const PlainValue &value)
{
    return value.kind == PlainValue::Kind::text ? decodeText(value) : QString();
}

WeatherCondition readCondition(const PlainValue &value)
{
    if (value.kind != PlainValue::Kind::text)
        return WeatherCondition::error;
    // Icon words are short ASCII: widened in place, they need no QString.
    constexpr size_t shortText = 32;
    if (!value.escaped && value.ascii && value.text.size() <= shortText) {
        std::array<char16_t, shortText> wide;
        std::copy(value.text.begin(), value.text.end(), wide.begin());
        return WeatherConditions::fromText(QStringView(wide.data(), qsizetype(value.text.size())));
    }
    return WeatherConditions::fromText(decodeText(value));
}

// --- The fields of each record -----------------------------------------------------------------

template<typename Value>
void readField(Currently &c, Currently::CodingKeys field, const Value &value)
{
    using K = Currently::CodingKeys;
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
    case K::uvIndex: c.uvIndex = readInt8(value); break;
    case K::summary: c.summary = readText(value); break;
    case K::icon: c.icon = readCondition(value); break;
    }
}

template<typename Value>
void readField(Daily &d, Daily::CodingKeys field, const Value &value)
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

template<typename Value>
void readField(Hourly &h, Hourly::CodingKeys field, const Value &value)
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

template<typename Value>
void readField(Alert &a, Alert::CodingKeys field, const Value &value)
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

std::string_view bytesOf(QLatin1StringView key)
{
    return {key.data(), size_t(key.size())};
}

// Records are read in one walk over their members rather than by a lookup per field: a lookup is
// a binary search with several string comparisons, dearer than the walk even though the walk gets
// each key of a parsed object as a new QString. The scanner walks the same way over key bytes. Parsed objects list their keys in sorted order, and the
// service writes them so, so the table is sorted the same way and the next entry is tried first;
// any other order still finds every key, only more slowly.
template<typename Record>
class FieldCursor
{
    using K = typename Record::CodingKeys;
    static constexpr int count = Record::codingKeyCount;
    using Table = std::array<std::pair<std::string_view, K>, count>;

public:
    std::optional<K> fieldOf(std::string_view key) { return find([&](std::string_view name) { return key == name; }); }

    std::optional<K> fieldOf(const QString &key)
    {
        return find([&](std::string_view name) {
            return key == QLatin1StringView(name.data(), qsizetype(name.size()));
        });
    }

private:
    template<typename Equal>
    std::optional<K> find(Equal equal)
    {
        const Table &fields = table();
        if (m_next < count && equal(fields[m_next].first))
            return fields[m_next++].second;
        for (int i = 0; i < count; ++i) {
            if (equal(fields[i].first)) {
                m_next = i + 1;
                return fields[i].second;
            }
        }
        return std::nullopt;
    }

    static const Table &table()
    {
        static const Table sorted = [] {
            Table fields;
            for (int i = 0; i < count; ++i)
                fields[i] = {bytesOf(Record::codingKey(K(i))), K(i)};
            // The keys are ASCII, so byte order is the parser's order.
            std::sort(fields.begin(), fields.end(),
                      [](const auto &a, const auto &b) { return a.first < b.first; });
            return fields;
        }();
        return sorted;
    }

    int m_next = 0;
};

template<typename Record>
Record readRecord(const QJsonObject &object)
{
    Record record;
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

// Reads a forecast in plain form straight from the bytes, without building the JSON tree first:
// JSON whose texts are valid UTF-8 with no escapes but the one-letter ones (\" \\ \/ \b \f \n \r \t)
// and no control characters, whose keys have no escapes at all, whose numbers follow the JSON
// grammar and are finite and not too small to tell from zero, nested at most 32 deep, and whose
// top-level "Currently" (the last one, if repeated) is an object. Every such document is valid JSON
// and means the same to the full parser, a repeated key included: its last value counts. Anything
// outside that form makes the scan give up; the full parser then decides, with its errors.
class PlainForecastScanner
{
public:
    explicit PlainForecastScanner(const QByteArray &json)
        : m_at(json.constData())
        , m_end(json.constData() + json.size())
    {
    }

    std::optional<Forecast> forecast()
    {
        using K = Forecast::CodingKeys;
        Forecast f;
        bool currentlyIsObject = false;
        const bool read = members([&](std::string_view key) {
            if (key == bytesOf(Forecast::codingKey(K::hourly)))
                return list(f.hourly);
            if (key == bytesOf(Forecast::codingKey(K::daily)))
                return list(f.daily);
            if (key == bytesOf(Forecast::codingKey(K::alert)))
                return list(f.alert);
            if (key == bytesOf(Forecast::codingKey(K::currently))) {
                f.currently = {};
                currentlyIsObject = next() == '{';
                return currentlyIsObject ? record(f.currently) : skipValue(1);
            }
            if (key == bytesOf(Forecast::codingKey(K::timezone))) {
                PlainValue timezone;
                if (!value(timezone, 1))
                    return false;
                f.timezone = readText(timezone);
                return true;
            }
            return skipValue(1);
        });
        skipSpace();
        if (!read || m_at != m_end || !currentlyIsObject)
            return std::nullopt;
        return f;
    }

private:
    static constexpr int maxDepth = 32;
    static constexpr qsizetype maxNumberLength = 64;

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    // The next byte after any space, or 0 at the end.
    char next()
    {
        skipSpace();
        return m_at < m_end ? *m_at : '\0';
    }

    bool consume(char c)
    {
        if (next() != c)
            return false;
        ++m_at;
        return true;
    }

    bool literal(std::string_view word)
    {
        if (size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // One UTF-8 sequence after its lead byte, well formed (no overlong forms, no surrogates,
    // nothing beyond U+10FFFF), which is what the parser accepts.
    bool utf8Tail(unsigned char lead)
    {
        int count = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            count = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            count = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            count = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (m_end - m_at < count)
            return false;
        for (int i = 0; i < count; ++i) {
            const auto c = static_cast<unsigned char>(m_at[i]);
            if (c < low || c > high)
                return false;
            low = 0x80;
            high = 0xBF;
        }
        m_at += count;
        return true;
    }

    // A text after its opening quote, up to and past the closing one.
    bool text(PlainValue &value)
    {
        value.kind = PlainValue::Kind::text;
        const char *start = m_at;
        while (m_at < m_end) {
            const auto c = static_cast<unsigned char>(*m_at++);
            if (c == '"') {
                value.text = std::string_view(start, size_t(m_at - 1 - start));
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (m_at == m_end || std::string_view("\"\\/bfnrt").find(*m_at) == std::string_view::npos)
                    return false;
                value.escaped = true;
                ++m_at;
            } else if (c >= 0x80) {
                value.ascii = false;
                if (!utf8Tail(c))
                    return false;
            }
        }
        return false;
    }

    bool number(PlainValue &value)
    {
        const char *start = m_at;
        const char *at = m_at;
        if (at < m_end && *at == '-')
            ++at;
        if (at == m_end || !isDigit(*at))
            return false;
        bool nonZeroDigit = false;
        if (*at == '0') {
            ++at;
        } else {
            nonZeroDigit = true;
            while (at < m_end && isDigit(*at))
                ++at;
        }
        bool whole = true;
        if (at < m_end && *at == '.') {
            whole = false;
            ++at;
            if (at == m_end || !isDigit(*at))
                return false;
            for (; at < m_end && isDigit(*at); ++at)
                nonZeroDigit = nonZeroDigit || *at != '0';
        }
        if (at < m_end && (*at == 'e' || *at == 'E')) {
            whole = false;
            ++at;
            if (at < m_end && (*at == '+' || *at == '-'))
                ++at;
            if (at == m_end || !isDigit(*at))
                return false;
            while (at < m_end && isDigit(*at))
                ++at;
        }
        if (at - start > maxNumberLength)
            return false;
        m_at = at;
        // Like the parser: a whole number that fits is an integer, anything else a double.
        if (whole) {
            const auto [end, error] = std::from_chars(start, at, value.integer);
            if (error == std::errc() && end == at) {
                value.kind = PlainValue::Kind::integer;
                return true;
            }
        }
        const auto [end, error] = std::from_chars(start, at, value.real);
        if (error != std::errc() || end != at || !std::isfinite(value.real)
            || (value.real == 0 && nonZeroDigit))
            return false;
        // The parser keeps a double with a whole value as an integer, so a zero loses its sign.
        if (value.real == 0)
            value.real = 0;
        value.kind = PlainValue::Kind::real;
        return true;
    }

    // Any value; numbers and texts are kept in `value`, everything else is only checked.
    bool value(PlainValue &value, int depth)
    {
        const char c = next();
        if (c == '"') {
            ++m_at;
            return text(value);
        }
        if (c == '-' || isDigit(c))
            return number(value);
        return skipValue(depth);
    }

    bool skipValue(int depth)
    {
        if (depth > maxDepth)
            return false;
        const char c = next();
        switch (c) {
        case '{':
            return members([&](std::string_view) { return skipValue(depth + 1); });
        case '[':
            ++m_at;
            if (consume(']'))
                return true;
            do {
                if (!skipValue(depth + 1))
                    return false;
            } while (consume(','));
            return consume(']');
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default: {
            PlainValue scalar;
            return (c == '"' || c == '-' || isDigit(c)) && value(scalar, depth);
        }
        }
    }

    // An object, handing each key (its bytes) to `member`, which reads the value.
    template<typename Member>
    bool members(Member member)
    {
        if (!consume('{'))
            return false;
        if (consume('}'))
            return true;
        do {
            PlainValue key;
            if (!consume('"') || !text(key) || key.escaped || !consume(':') || !member(key.text))
                return false;
        } while (consume(','));
        return consume('}');
    }

    template<typename Record>
    bool record(Record &record)
    {
        FieldCursor<Record> fields;
        return members([&](std::string_view key) {
            const auto field = fields.fieldOf(key);
            if (!field)
                return skipValue(3);
            PlainValue member;
            if (!value(member, 3))
                return false;
            readField(record, *field, member);
            return true;
        });
    }

    // A list is all or nothing: one element that is not an object empties it.
    template<typename Record>
    bool list(QList<Record> &records)
    {
        records = {};
        if (next() != '[')
            return skipValue(1);
        ++m_at;
        if (consume(']'))
            return true;
        bool allObjects = true;
        do {
            if (next() == '{') {
                Record element;
                if (!record(element))
                    return false;
                if (allObjects)
                    records.append(std::move(element));
            } else {
                allObjects = false;
                if (!skipValue(2))
                    return false;
            }
        } while (consume(','));
        if (!allObjects)
            records = {};
        return consume(']');
    }

    const char *m_at;
    const char *const m_end;
};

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
    return readRecord<Currently>(o);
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
    if (std::optional<Forecast> plain = decodePlain(json))
        return *std::move(plain);
    return decodeDocument(json);
}

std::optional<Forecast> Forecast::decodePlain(const QByteArray &json)
{
    return PlainForecastScanner(json).forecast();
}

Expected<Forecast> Forecast::decodeDocument(const QByteArray &json)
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
    const QJsonValue timezone = o.value(codingKey(K::timezone));
    f.timezone = timezone.isString() ? timezone.toString() : QString();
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
