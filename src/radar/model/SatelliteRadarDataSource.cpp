/*
 * Fetches the index of infrared satellite frames and turns it into the parts from which tile
 * addresses are built. loadFrames downloads the body, decodes it with decodeIndex on a worker
 * pool, stores the decoded list for framesList, and then publishes the ranges, times, prefixes and
 * suffixes that tileURL reads back through frames(). A failure at any of these steps returns
 * before the store, so the earlier list and frames stay in place.
 */
#include "SatelliteRadarDataSource.h"

#include "data/HttpFetch.h"
#include "RadarHosts.h"
#include "platform/WorkerTask.h"

#include <QCoroFuture>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
const QString kSatelliteTail = u"/0/1_0.png"_s;
}

// m_host is declared before m_hostPrefix, so the prefix is checked against the host already moved
// in. m_frames starts as an empty list, not null, because framesList dereferences it without a
// test.
SatelliteRadarDataSource::SatelliteRadarDataSource(QNetworkAccessManager *network, QString nowcastHost)
    : RadarDataSource(IndexRange{0, 0})
    , m_network(network)
    , m_host(std::move(nowcastHost))
    , m_hostPrefix(RadarHosts::checkedPrefix(m_host))
    , m_frames(std::make_shared<const QList<RadarPath>>())
{
}

QList<RadarPath> SatelliteRadarDataSource::framesList() const
{
    // The loaded shared pointer keeps this list alive until it is copied, even if loadFrames
    // stores a new one meanwhile.
    return *m_frames.load(std::memory_order_acquire);
}

Expected<QList<RadarPath>> SatelliteRadarDataSource::decodeIndex(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return DataError::decoding(u"The satellite index is not a JSON object"_s);
    const QJsonValue satellite = document.object().value("satellite"_L1);
    if (!satellite.isObject())
        return DataError::decoding(u"The satellite index has no \"satellite\" object"_s);
    return RadarPath::listFromJson(satellite.toObject().value("infrared"_L1));
}

QCoro::Task<Expected<QList<qint64>>> SatelliteRadarDataSource::loadFrames()
{
    // An empty prefix means the host was refused, so no request is sent.
    if (m_hostPrefix.isEmpty())
        co_return DataError::insecureAddress(u"Refused nowcasting host: %1"_s.arg(m_host));
    // Awaited tasks are named locals: GCC 12 destroys temporaries of a co_await expression twice.
    const QUrl url(m_hostPrefix + "v1/satellite/weather-maps.json"_L1);
    auto request = HttpFetch::get(m_network, url);
    Expected<QByteArray> body = co_await request;
    if (!body)
        co_return body.error();
    // The worker owns the bytes through the move, and decodeIndex is static, so the lambda needs
    // no access to this object.
    auto decoding =
        runOnWorker(HttpFetch::decodingPool(), [bytes = std::move(body).value()] { return decodeIndex(bytes); });
    Expected<QList<RadarPath>> decoded = co_await decoding;
    if (!decoded)
        co_return decoded.error();

    auto list = std::make_shared<QList<RadarPath>>(std::move(decoded).value());
    const int count = int(list->size());
    auto frames = std::make_shared<Frames>();
    // With 12 frames, past and complete are 0 ..< 12 and future is 12 ..< 12, which is empty.
    frames->past = {0, count};
    frames->future = {count, count};
    frames->complete = {0, count};
    // Times, prefixes and suffixes grow together, so one index addresses the same frame in each.
    for (const RadarPath &frame : std::as_const(*list)) {
        frames->times.append(frame.milliseconds());
        frames->prefixes.append(m_hostPrefix + frame.trimmedPath() + "/256/"_L1);
        frames->suffixes.append(kSatelliteTail);
    }
    // Copied now because publish takes the frames away by move.
    QList<qint64> times = frames->times;
    m_frames.store(std::move(list), std::memory_order_release);
    publish(std::move(frames));
    co_return times;
}

QString SatelliteRadarDataSource::tileURL(qint64 x, qint64 y, int z, int index) const
{
    return address(frames(), index, TileOrder::ZoomColumnRow, x, y, z);
}
