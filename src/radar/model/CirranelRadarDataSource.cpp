/*
 * Derives hourly frames and their tile addresses from a clock, without a network request. build
 * makes a complete snapshot, and loadFrames or tileURL publishes it; readers work on a published
 * snapshot that is replaced, not edited.
 */
#include "CirranelRadarDataSource.h"

#include "RadarHosts.h"

CirranelRadarDataSource::CirranelRadarDataSource(QString endpointName, QString tilesHost, RadarClock clock)
    : RadarDataSource(IndexRange{0, 1})
    , m_endpointName(std::move(endpointName))
    , m_clock(clock ? std::move(clock) : systemRadarClock())
{
    const QString host = RadarHosts::checkedPrefix(tilesHost);
    // The prefix stays empty if the host check gives nothing or there is no endpoint name.
    if (!host.isEmpty() && !m_endpointName.isEmpty())
        m_prefix = host + m_endpointName + QLatin1Char('/');
}

std::shared_ptr<const RadarDataSource::Frames> CirranelRadarDataSource::build() const
{
    const qint64 now = m_clock();
    // Integer division rounds towards zero; the hour before 1970 still rounds down.
    qint64 hour = (now / hourMs) * hourMs;
    // For now = -1 the division gives 0, so one hour is taken off and the result is -3600000.
    if (now < 0 && now % hourMs != 0)
        hour -= hourMs;
    auto frames = std::make_shared<Frames>();
    constexpr int count = pastFrames + futureFrames;
    frames->past = {0, pastFrames};
    frames->future = {pastFrames, count};
    frames->complete = {0, count};
    frames->times.reserve(count);
    frames->prefixes.reserve(count);
    frames->suffixes.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Index 0 is six hours back, index 6 the current hour and index 30 twenty-four hours
        // ahead.
        const qint64 time = hour + qint64(i - (pastFrames - 1)) * hourMs;
        frames->times.append(time);
        frames->prefixes.append(m_prefix);
        frames->suffixes.append(QLatin1Char('/') + QString::number(time / 1000));
    }
    return frames;
}

QCoro::Task<Expected<QList<qint64>>> CirranelRadarDataSource::loadFrames()
{
    std::shared_ptr<const Frames> frames = build();
    // Copied before publish takes over the frames pointer.
    QList<qint64> times = frames->times;
    publish(std::move(frames));
    co_return times;
}

QString CirranelRadarDataSource::tileURL(qint64 x, qint64 y, int z, int index) const
{
    const Frames *current = &frames();
    if (index < 0 || index >= current->times.size()) {
        // A rebuild from a tile thread: published like a load, so other readers see it whole; an
        // unchanged hour keeps the snapshot there is.
        std::shared_ptr<const Frames> rebuilt = build();
        if (rebuilt->times != current->times) {
            // Taken before the move, which leaves rebuilt empty.
            current = rebuilt.get();
            publish(std::move(rebuilt));
        }
        // Clamped against the list chosen above, so index 40 of 31 frames becomes 30. Before the
        // first load the rebuilt list differs from the empty one and replaces it, so the size is
        // not zero here.
        index = index < 0 ? 0 : int(current->times.size()) - 1;
    }
    return address(*current, index, TileOrder::ColumnRowZoom, x, y, z);
}
