#include "RadarPath.h"

#include "data/JsonRead.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

bool isUnreserved(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
        || u == u'.' || u == u'_' || u == u'~';
}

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

// One pass, no allocation: every character unreserved or "/", and no segment "." or "..".
bool isSafePath(QStringView trimmed)
{
    if (trimmed.isEmpty())
        return false;
    qsizetype segmentStart = 0;
    qsizetype dots = 0;
    for (qsizetype i = 0; i <= trimmed.size(); ++i) {
        if (i == trimmed.size() || trimmed[i] == u'/') {
            const qsizetype length = i - segmentStart;
            if ((length == 1 || length == 2) && dots == length)
                return false;
            segmentStart = i + 1;
            dots = 0;
            continue;
        }
        const QChar c = trimmed[i];
        if (!isUnreserved(c))
            return false;
        if (c == u'.')
            ++dots;
    }
    return true;
}

} // namespace

Expected<RadarPath> RadarPath::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return DataError::decoding(u"A radar frame is not an object"_s);
    // Lookups by Latin-1 key compare in place; walking the members would make a text of each key.
    const QJsonObject object = value.toObject();
    const std::optional<qint64> time = JsonRead::int64(object.value("time"_L1));
    const std::optional<QString> path = JsonRead::text(object.value("path"_L1));
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000;
    if (!time || *time > limit || *time < -limit)
        return DataError::decoding(u"A radar frame's \"time\" is not whole seconds in range"_s);
    if (!path)
        return DataError::decoding(u"A radar frame has no \"path\" text"_s);
    RadarPath frame{*time, *path};
    if (!isSafePath(trimmedView(frame.path)))
        return DataError::decoding(u"A radar frame's \"path\" is not a plain path: %1"_s.arg(*path));
    return frame;
}

Expected<QList<RadarPath>> RadarPath::listFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return DataError::decoding(u"A radar frame list is not a list"_s);
    const QJsonArray array = value.toArray();
    QList<RadarPath> frames;
    frames.reserve(array.size());
    for (const QJsonValue &entry : array) {
        Expected<RadarPath> frame = RadarPath::fromJson(entry);
        if (!frame)
            return frame.error();
        frames.append(std::move(frame).value());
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
