/*
 * Builds the forecast request, sends it and decodes the answer. forHost derives both addresses
 * from one host; getWeatherData picks one of them, joins its fixed query with the text from
 * QueryParams::encodedQuery, awaits the body and decodes it on a worker. An error from either step
 * comes back inside the Expected result in place of a forecast.
 */
#include "WeatherRemoteDataSource.h"

#include "DataLog.h"
#include "HttpFetch.h"
#include "platform/WorkerTask.h"

#include <QCoroFuture>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Encoding the value keeps a "&" or "=" inside it from splitting the pair: "a&b" becomes "a%26b".
// The key goes in unchanged, so it must need no encoding.
QString pair(const char *key, const QString &value)
{
    return QLatin1StringView(key) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString QueryParams::encodedQuery() const
{
    QStringList pairs{pair("latitude", HttpFetch::decimalText(latitude)),
                      pair("longitude", HttpFetch::decimalText(longitude)),
                      pair("lang", lang),
                      pair("unit", unit)};
    if (agency)
        pairs.append(pair("agency", *agency));
    return pairs.join(u'&');
}

WeatherRemoteDataSource::WeatherRemoteDataSource(QNetworkAccessManager *network, QString baseUrl,
                                                 QString currentOnlyUrl)
    : m_network(network), m_baseUrl(std::move(baseUrl)), m_currentOnlyUrl(std::move(currentOnlyUrl))
{
}

WeatherRemoteDataSource WeatherRemoteDataSource::forHost(QNetworkAccessManager *network,
                                                         const QString &host)
{
    QString root = host;
    // Without this a host ending in "/" would give a path that starts with "//v1".
    while (root.endsWith(u'/'))
        root.chop(1);
    return WeatherRemoteDataSource(
        network, root + u"/v1/weather?current=true&hourly=true&daily=true"_s,
        root + u"/v1/weather?current=true&hourly=false&daily=false&alerts=false"_s);
}

const QSet<QString> &WeatherRemoteDataSource::agencyProviderIds()
{
    static const QSet<QString> ids{u"noaa"_s, u"dwd"_s, u"ecmwf"_s};
    return ids;
}

QCoro::Task<Expected<Forecast>> WeatherRemoteDataSource::getWeatherData(
    double latitude, double longitude, QString lang, QString provider, QString unit,
    bool currentOnly) const
{
    QueryParams params{latitude, longitude, lang, unit, std::nullopt};
    // With "dwd" the query ends in "&agency=dwd"; a provider outside the set is dropped without an
    // error and the query ends after the unit.
    if (agencyProviderIds().contains(provider))
        params.agency = provider;

    QUrl url(currentOnly ? m_currentOnlyUrl : m_baseUrl);
    const QString ownQuery = url.query(QUrl::FullyEncoded);
    // Both halves are percent-encoded already, so StrictMode takes them as they are.
    url.setQuery(ownQuery.isEmpty() ? params.encodedQuery() : ownQuery + u'&' + params.encodedQuery(),
                 QUrl::StrictMode);

    // A named local: GCC 12 destroys temporaries of a co_await expression twice.
    auto request = HttpFetch::get(m_network, url);
    Expected<QByteArray> body = co_await request;
    if (!body)
        co_return body.error();
    // Up to the byte limit of a document: decoded on a worker, resumed here.
    auto decoding = runOnWorker(HttpFetch::decodingPool(),
                                [bytes = std::move(body).value()] { return Forecast::fromJson(bytes); });
    Expected<Forecast> forecast = co_await decoding;
    if (!forecast)
        logDataError(forecast.error(), url);
    co_return forecast;
}
