#include "RadarPath.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QStringView trimmedView(QStringView path)
{
    qsizetype begin = 0;
    qsizetype end = path.size();
    while (begin < end && path[begin] == u'/')
        ++begin;
    while (end > begin && path[end - 1] == u'/')
        --end;
    return path.mid(begin, end - begin);
}

QString trimSlashes(const QString &path)
{
    return trimmedView(path).toString();
}

// The unreserved characters of a URL and "/", by ASCII code.
constexpr std::array<bool, 128> pathCharacters = [] {
    std::array<bool, 128> table{};
    for (char c = 'a'; c <= 'z'; ++c)
        table[size_t(c)] = true;
    for (char c = 'A'; c <= 'Z'; ++c)
        table[size_t(c)] = true;
    for (char c = '0'; c <= '9'; ++c)
        table[size_t(c)] = true;
    for (char c : {'-', '.', '_', '~', '/'})
        table[size_t(c)] = true;
    return table;
}();

// No allocation: every character unreserved or "/", and no segment "." or "..". The segments are
// only looked at when the path has a dot at all.
bool isSafePath(QStringView trimmed)
{
    if (trimmed.isEmpty())
        return false;
    const char16_t *text = trimmed.utf16();
    const qsizetype size = trimmed.size();
    // Without a branch per character: anything beyond ASCII fails through `c < 128`.
    bool plain = true;
    bool dotted = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i];
        plain &= (c < 128) & pathCharacters[c & 127];
        dotted |= c == u'.';
    }
    if (!plain)
        return false;
    if (!dotted)
        return true;
    for (const QStringView segment : trimmed.tokenize(u'/')) {
        if (segment == u"." || segment == u"..")
            return false;
    }
    return true;
}

constexpr qint64 timeLimit = std::numeric_limits<qint64>::max() / 1000;

// Whole seconds whose milliseconds fit in 64 bits, read as QJsonValue::toInteger would (an
// integer, or a double without fraction), else none.
std::optional<qint64> wholeSeconds(const QCborValueConstRef &value)
{
    qint64 seconds = 0;
    if (value.isInteger()) {
        seconds = value.toInteger();
    } else if (value.isDouble()) {
        const double number = value.toDouble();
        // Within the limit every double is exact as a qint64; NaN fails the range test.
        if (!(number >= -double(timeLimit) && number <= double(timeLimit)) || std::trunc(number) != number)
            return std::nullopt;
        seconds = qint64(number);
    } else {
        return std::nullopt;
    }
    if (seconds > timeLimit || seconds < -timeLimit)
        return std::nullopt;
    return seconds;
}

// The members are read through the parsed document's CBOR form, which shares its storage and
// looks keys up without making values or texts of the keys.
std::optional<DataError> readFrame(const QCborValueConstRef &value, RadarPath &frame)
{
    if (!value.isMap())
        return DataError::decoding(u"A radar frame is not an object"_s);
    const QCborMap object = value.toMap();
    const auto timeEntry = object.constFind("time"_L1);
    const std::optional<qint64> time = timeEntry == object.constEnd() ? std::nullopt : wholeSeconds(timeEntry.value());
    if (!time)
        return DataError::decoding(u"A radar frame's \"time\" is not whole seconds in range"_s);
    const auto pathEntry = object.constFind("path"_L1);
    if (pathEntry == object.constEnd() || !pathEntry.value().isString())
        return DataError::decoding(u"A radar frame has no \"path\" text"_s);
    frame.time = *time;
    frame.path = pathEntry.value().toString();
    if (!isSafePath(trimmedView(frame.path)))
        return DataError::decoding(u"A radar frame's \"path\" is not a plain path: %1"_s.arg(frame.path));
    return std::nullopt;
}

} // namespace

Expected<RadarPath> RadarPath::fromJson(const QJsonValue &value)
{
    const QCborArray wrapped = QCborArray::fromJsonArray(QJsonArray{value});
    RadarPath frame;
    if (std::optional<DataError> error = readFrame(*wrapped.constBegin(), frame))
        return *std::move(error);
    return frame;
}

Expected<QList<RadarPath>> RadarPath::listFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return DataError::decoding(u"A radar frame list is not a list"_s);
    const QCborArray array = QCborArray::fromJsonArray(value.toArray());
    QList<RadarPath> frames(array.size());
    RadarPath *frame = frames.data();
    for (auto entry = array.constBegin(); entry != array.constEnd(); ++entry, ++frame) {
        if (std::optional<DataError> error = readFrame(*entry, *frame))
            return *std::move(error);
    }
    return frames;
}

QString RadarPath::trimmedPath() const
{
    return trimSlashes(path);
}

Expected<NowcastingUrlsContainer> NowcastingUrlsContainer::decode(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return DataError::decoding(u"The nowcasting index is not a JSON object"_s);
    const QJsonValue radar = document.object().value("radar"_L1);
    if (!radar.isObject())
        return DataError::decoding(u"The nowcasting index has no \"radar\" object"_s);
    Expected<QList<RadarPath>> past = RadarPath::listFromJson(radar.toObject().value("past"_L1));
    if (!past)
        return past.error();
    Expected<QList<RadarPath>> nowcast = RadarPath::listFromJson(radar.toObject().value("nowcast"_L1));
    if (!nowcast)
        return nowcast.error();
    NowcastingUrlsContainer container;
    container.radar.past = std::move(past).value();
    container.radar.nowcast = std::move(nowcast).value();
    return container;
}
