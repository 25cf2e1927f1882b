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
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Lanes of `x` (UTF-16 code units, compared as signed 16-bit numbers) within [lo, hi]; code units
// from 0x8000 up are negative there and fall outside every range below.
inline __m128i inRange(__m128i x, short lo, short hi)
{
    return _mm_and_si128(_mm_cmpgt_epi16(x, _mm_set1_epi16(short(lo - 1))),
                         _mm_cmplt_epi16(x, _mm_set1_epi16(short(hi + 1))));
}
#endif

// No allocation: every character unreserved or "/", and no segment "." or "..". Eight characters
// at a time where SSE2 is there (paths are mostly longer than eight); the segments are only looked
// at when the path has a dot at all.
bool isSafePath(QStringView trimmed)
{
    if (trimmed.isEmpty())
        return false;
    const char16_t *text = trimmed.utf16();
    const qsizetype size = trimmed.size();
    bool plain = true;
    bool dotted = false;
    qsizetype i = 0;
#if defined(__SSE2__)
    __m128i allowedLanes = _mm_set1_epi16(-1);
    __m128i dotLanes = _mm_setzero_si128();
    for (; i + 8 <= size; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        // "-", ".", "/" and the digits are one run (0x2D to 0x39); setting bit 0x20 maps the
        // capitals onto the small letters and nothing else onto them.
        const __m128i allowed = _mm_or_si128(
            _mm_or_si128(inRange(x, '-', '9'), inRange(_mm_or_si128(x, _mm_set1_epi16(0x20)), 'a', 'z')),
            _mm_or_si128(_mm_cmpeq_epi16(x, _mm_set1_epi16('_')), _mm_cmpeq_epi16(x, _mm_set1_epi16('~'))));
        allowedLanes = _mm_and_si128(allowedLanes, allowed);
        dotLanes = _mm_or_si128(dotLanes, _mm_cmpeq_epi16(x, _mm_set1_epi16('.')));
    }
    plain = _mm_movemask_epi8(allowedLanes) == 0xFFFF;
    dotted = _mm_movemask_epi8(dotLanes) != 0;
#endif
    // The rest (or everything), without a branch per character: beyond ASCII fails on `c < 128`.
    for (; i < size; ++i) {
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
    const QCborValue::Type type = value.type();
    if (type == QCborValue::Integer) {
        seconds = value.toInteger();
    } else if (type == QCborValue::Double) {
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

// Frames written in place into a list sized once; any bad frame fails the whole list.
Expected<QList<RadarPath>> readFrames(const QCborArray &array)
{
    QList<RadarPath> frames(array.size());
    RadarPath *frame = frames.data();
    for (auto entry = array.constBegin(); entry != array.constEnd(); ++entry, ++frame) {
        if (std::optional<DataError> error = readFrame(*entry, *frame))
            return *std::move(error);
    }
    return frames;
}

Expected<QList<RadarPath>> readFrameList(const QCborMap &parent, QLatin1StringView key)
{
    const auto entry = parent.constFind(key);
    if (entry == parent.constEnd() || !entry.value().isArray())
        return DataError::decoding(u"A radar frame list is not a list"_s);
    return readFrames(entry.value().toArray());
}

// Reads the index in its plain form straight from the bytes: JSON whose texts are printable
// ASCII without escapes (so their bytes are their text), whose numbers are whole, without "-0"
// or leading zeros and of at most 18 digits, nested at most 32 deep. Every such document is
// valid JSON and means the same to the full parser. Anything outside that form, and anything
// the index would refuse, makes the scan give up; the full parser then decides, with its errors.
class PlainIndexScanner
{
public:
    explicit PlainIndexScanner(const QByteArray &body)
        : m_at(body.constData())
        , m_end(body.constData() + body.size())
    {
    }

    std::optional<NowcastingUrlsContainer> index()
    {
        NowcastingUrlsContainer container;
        bool sawRadar = false;
        const bool read = object([&](std::string_view key) {
            if (key != "radar")
                return skipValue(1);
            if (sawRadar)
                return false;
            sawRadar = true;
            bool sawPast = false;
            bool sawNowcast = false;
            return object([&](std::string_view list) {
                       if (list == "past")
                           return !std::exchange(sawPast, true) && frames(container.radar.past);
                       if (list == "nowcast")
                           return !std::exchange(sawNowcast, true) && frames(container.radar.nowcast);
                       return skipValue(2);
                   })
                && sawPast && sawNowcast;
        });
        skipSpace();
        if (!read || !sawRadar || m_at != m_end)
            return std::nullopt;
        return container;
    }

private:
    static constexpr int maxDepth = 32;

    void skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool consume(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    std::optional<std::string_view> string()
    {
        if (!consume('"'))
            return std::nullopt;
        const char *start = m_at;
        for (; m_at < m_end; ++m_at) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"')
                return std::string_view(start, size_t(m_at++ - start));
            if (c < 0x20 || c >= 0x7F || c == '\\')
                return std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<qint64> integer()
    {
        skipSpace();
        const char *at = m_at;
        const bool negative = at < m_end && *at == '-';
        if (negative)
            ++at;
        const char *digits = at;
        qint64 value = 0;
        for (; at < m_end && *at >= '0' && *at <= '9' && at - digits < 19; ++at)
            value = value * 10 + (*at - '0');
        const qsizetype count = at - digits;
        if (count == 0 || count > 18 || (*digits == '0' && (count > 1 || negative)))
            return std::nullopt;
        if (at < m_end && ((*at >= '0' && *at <= '9') || *at == '.' || *at == 'e' || *at == 'E'))
            return std::nullopt;
        m_at = at;
        return negative ? -value : value;
    }

    bool literal(std::string_view word)
    {
        if (size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    template<typename Member>
    bool object(Member member)
    {
        if (!consume('{'))
            return false;
        if (consume('}'))
            return true;
        do {
            const std::optional<std::string_view> key = string();
            if (!key || !consume(':') || !member(*key))
                return false;
        } while (consume(','));
        return consume('}');
    }

    bool skipValue(int depth)
    {
        skipSpace();
        if (m_at == m_end || depth > maxDepth)
            return false;
        switch (*m_at) {
        case '"':
            return string().has_value();
        case '{':
            return object([&](std::string_view) { return skipValue(depth + 1); });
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
        default:
            return integer().has_value();
        }
    }

    bool frames(QList<RadarPath> &list)
    {
        if (!consume('['))
            return false;
        if (consume(']'))
            return true;
        do {
            RadarPath frame;
            bool sawTime = false;
            bool sawPath = false;
            const bool read = object([&](std::string_view key) {
                if (key == "time") {
                    const std::optional<qint64> seconds = integer();
                    if (std::exchange(sawTime, true) || !seconds || *seconds > timeLimit || *seconds < -timeLimit)
                        return false;
                    frame.time = *seconds;
                    return true;
                }
                if (key == "path") {
                    const std::optional<std::string_view> text = string();
                    if (std::exchange(sawPath, true) || !text)
                        return false;
                    frame.path = QString::fromLatin1(text->data(), qsizetype(text->size()));
                    return isSafePath(trimmedView(frame.path));
                }
                return skipValue(3);
            });
            if (!read || !sawTime || !sawPath)
                return false;
            list.append(std::move(frame));
        } while (consume(','));
        return consume(']');
    }

    const char *m_at;
    const char *const m_end;
};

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
    return readFrames(QCborArray::fromJsonArray(value.toArray()));
}

QString RadarPath::trimmedPath() const
{
    return trimSlashes(path);
}

Expected<NowcastingUrlsContainer> NowcastingUrlsContainer::decode(const QByteArray &body)
{
    if (std::optional<NowcastingUrlsContainer> plain = decodePlain(body))
        return *std::move(plain);
    return decodeDocument(body);
}

std::optional<NowcastingUrlsContainer> NowcastingUrlsContainer::decodePlain(const QByteArray &body)
{
    return PlainIndexScanner(body).index();
}

Expected<NowcastingUrlsContainer> NowcastingUrlsContainer::decodeDocument(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return DataError::decoding(u"The nowcasting index is not a JSON object"_s);
    // Read through the document's CBOR form (it shares the parsed storage), so no member is
    // copied into a value of its own on the way to the frames.
    const QCborMap root = QCborMap::fromJsonObject(document.object());
    const auto radar = root.constFind("radar"_L1);
    if (radar == root.constEnd() || !radar.value().isMap())
        return DataError::decoding(u"The nowcasting index has no \"radar\" object"_s);
    const QCborMap lists = radar.value().toMap();
    Expected<QList<RadarPath>> past = readFrameList(lists, "past"_L1);
    if (!past)
        return past.error();
    Expected<QList<RadarPath>> nowcast = readFrameList(lists, "nowcast"_L1);
    if (!nowcast)
        return nowcast.error();
    NowcastingUrlsContainer container;
    container.radar.past = std::move(past).value();
    container.radar.nowcast = std::move(nowcast).value();
    return container;
}
