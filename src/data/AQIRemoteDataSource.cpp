/*
 * Builds the request address from a host and a position and leaves sending it and judging the
 * answer to HttpFetch.
 */
#include "AQIRemoteDataSource.h"

#include "HttpFetch.h"

#include <QUrl>

using namespace Qt::StringLiterals;

AQIRemoteDataSource::AQIRemoteDataSource(QNetworkAccessManager *network, QString baseUrl)
    : m_network(network), m_baseUrl(std::move(baseUrl))
{
}

AQIRemoteDataSource AQIRemoteDataSource::forHost(QNetworkAccessManager *network, const QString &host)
{
    QString root = host;
    while (root.endsWith(u'/'))
        root.chop(1);
    return AQIRemoteDataSource(network, root + u"/aqi"_s);
}

QCoro::Task<Expected<QByteArray>> AQIRemoteDataSource::getAQI(Location location) const
{
    const QUrl url(m_baseUrl + u"?lat="_s + HttpFetch::decimalText(location.latitude) + u"&lon="_s
                       + HttpFetch::decimalText(location.longitude),
                   QUrl::StrictMode);
    return HttpFetch::get(m_network, url);
}
