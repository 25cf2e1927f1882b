/*
 * Fetches the nowcasting index in one coroutine: check the host, download, decode on a worker
 * pool, return the radar part. Each step that fails ends the call with its own error, so later
 * steps can rely on a value being there.
 */
#include "NowCastingRadarRepository.h"

#include "data/HttpFetch.h"
#include "RadarHosts.h"
#include "platform/WorkerTask.h"

#include <QCoroFuture>
#include <QThreadPool>
#include <QUrl>

using namespace Qt::StringLiterals;

NowCastingRadarRepository::NowCastingRadarRepository(QNetworkAccessManager *network, QString nowcastHost)
    : m_network(network)
    , m_host(std::move(nowcastHost))
{
}

QCoro::Task<Expected<NowcastingUrlsContainer::Radar>> NowCastingRadarRepository::getRadarUrls() const
{
    const QString prefix = RadarHosts::checkedPrefix(m_host);
    if (prefix.isEmpty())
        co_return DataError::insecureAddress(u"Refused nowcasting host: %1"_s.arg(m_host));
    // Awaited tasks are named locals: GCC 12 destroys temporaries of a co_await expression twice.
    const QUrl url(prefix + "v1/radar/weather-maps.json"_L1);
    auto request = HttpFetch::get(m_network, url);
    Expected<QByteArray> body = co_await request;
    if (!body)
        co_return body.error();
    // The bytes are moved into the task, so the worker owns its data and shares no buffer with
    // this coroutine.
    auto decoding = runOnWorker(HttpFetch::decodingPool(),
                                [bytes = std::move(body).value()] { return NowcastingUrlsContainer::decode(bytes); });
    const Expected<NowcastingUrlsContainer> decoded = co_await decoding;
    if (!decoded)
        co_return decoded.error();
    co_return decoded->radar;
}
