/*
 * Loads the nowcast index and turns it into frame times and tile address parts. loadFrames builds
 * both lists aside and swaps them in when complete, while radarUrls and tileURL read whatever was
 * last put in place.
 */
#include "RadarNowCastingDataSource.h"

#include "RadarHosts.h"

using namespace Qt::StringLiterals;

namespace {
const QString kNowcastTail = u"/2/1_0.png"_s;
}

RadarNowCastingDataSource::RadarNowCastingDataSource(QNetworkAccessManager *network, QString nowcastHost)
    : RadarDataSource(IndexRange{0, 1})
    , m_repository(network, nowcastHost)
    , m_hostPrefix(RadarHosts::checkedPrefix(nowcastHost))
    , m_radarUrls(std::make_shared<const QList<RadarPath>>())
{
}

QList<RadarPath> RadarNowCastingDataSource::radarUrls() const
{
    return *m_radarUrls.load(std::memory_order_acquire);
}

QCoro::Task<Expected<QList<qint64>>> RadarNowCastingDataSource::loadFrames()
{
    auto request = m_repository.getRadarUrls();
    Expected<NowcastingUrlsContainer::Radar> radar = co_await request;
    // Returns before anything is stored, so a failed load leaves the earlier frames in use.
    if (!radar)
        co_return radar.error();

    auto urls = std::make_shared<QList<RadarPath>>(radar->past);
    urls->append(radar->nowcast);
    const int past = int(radar->past.size());
    const int count = int(urls->size());

    auto frames = std::make_shared<Frames>();
    // The ranges are half-open: 13 observed and 3 forecast frames give 0 to 13, 13 to 16 and 0 to
    // 16.
    frames->past = {0, past};
    frames->future = {past, count};
    frames->complete = {0, count};
    frames->times.reserve(count);
    frames->prefixes.reserve(count);
    frames->suffixes.reserve(count);
    for (const RadarPath &frame : std::as_const(*urls)) {
        frames->times.append(frame.milliseconds());
        frames->prefixes.append(m_hostPrefix.isEmpty() ? QString()
                                                       : m_hostPrefix + frame.trimmedPath() + "/256/"_L1);
        frames->suffixes.append(kNowcastTail);
    }
    // Copied first, because frames is empty once moved into publish.
    QList<qint64> times = frames->times;
    // The release pairs with the acquire in radarUrls, so a reader sees a fully built list.
    m_radarUrls.store(std::move(urls), std::memory_order_release);
    publish(std::move(frames));
    co_return times;
}

QString RadarNowCastingDataSource::tileURL(qint64 x, qint64 y, int z, int index) const
{
    return address(frames(), index, TileOrder::ZoomColumnRow, x, y, z);
}
