#include "RadarDataSource.h"

#include <QStringBuilder>

RadarDataSource::RadarDataSource(IndexRange initialRanges)
{
    auto initial = std::make_shared<Frames>();
    initial->past = initial->future = initial->complete = initialRanges;
    publish(std::move(initial));
}

void RadarDataSource::publish(std::shared_ptr<const Frames> frames) const
{
    QMutexLocker lock(&m_publishLock);
    const Frames *raw = frames.get();
    m_published.push_back(std::move(frames));
    m_current.store(raw, std::memory_order_release);
}

template<typename Edit>
void RadarDataSource::edit(Edit change)
{
    QMutexLocker lock(&m_publishLock);
    auto next = std::make_shared<Frames>(*m_current.load(std::memory_order_acquire));
    change(*next);
    const Frames *raw = next.get();
    m_published.push_back(std::move(next));
    m_current.store(raw, std::memory_order_release);
}

void RadarDataSource::setPastDataInterval(IndexRange range)
{
    edit([range](Frames &frames) { frames.past = range; });
}

void RadarDataSource::setFutureDataInterval(IndexRange range)
{
    edit([range](Frames &frames) { frames.future = range; });
}

void RadarDataSource::setCompleteInterval(IndexRange range)
{
    edit([range](Frames &frames) { frames.complete = range; });
}

QString RadarDataSource::address(const Frames &frames, int index, TileOrder order, qint64 x, qint64 y, int z)
{
    if (index < 0 || index >= frames.prefixes.size() || index >= frames.suffixes.size())
        return {};
    const QString &prefix = frames.prefixes.at(index);
    if (prefix.isEmpty())
        return {};
    const QString &suffix = frames.suffixes.at(index);
    if (order == TileOrder::ZoomColumnRow)
        return prefix % QString::number(z) % QLatin1Char('/') % QString::number(x) % QLatin1Char('/')
            % QString::number(y) % suffix;
    return prefix % QString::number(x) % QLatin1Char('/') % QString::number(y) % QLatin1Char('/')
        % QString::number(z) % suffix;
}
