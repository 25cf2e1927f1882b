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
    QNetworkAccessManager *network = m_network;
    Expected<QByteArray> body = co_await HttpFetch::get(network, QUrl(prefix + "v1/radar/weather-maps.json"_L1));
    if (!body)
        co_return body.error();
    const Expected<NowcastingUrlsContainer> decoded = co_await runOnWorker(
        QThreadPool::globalInstance(), [bytes = std::move(body).value()] { return NowcastingUrlsContainer::decode(bytes); });
    if (!decoded)
        co_return decoded.error();
    co_return decoded->radar;
}
