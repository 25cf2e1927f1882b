#pragma once

#include "DataError.h"
#include "Forecast.h"

#include <QSet>
#include <QString>
#include <QUrlQuery>

#include <qcoro/qcorotask.h>

#include <optional>

class QNetworkAccessManager;

/** The query of one forecast request; each key is the field's name. */
struct QueryParams
{
    double latitude = 0;  ///< degrees
    double longitude = 0; ///< degrees
    QString lang;         ///< language code, e.g. "en"
    QString unit;         ///< "ca" (Celsius) or "us" (Fahrenheit)
    std::optional<QString> agency; ///< left out of the query when absent

    /** The fields as percent-encoded "key=value" pairs joined by "&", in field order. */
    QString encodedQuery() const;
};

/**
 * Asks the weather service for the forecast of one position. It knows two addresses: the full
 * forecast and the current conditions only. The provider identifier is sent only as `agency`,
 * and only for the providers that the service serves through an agency.
 */
class WeatherRemoteDataSource
{
public:
    /** `network` must outlive this object; both addresses must carry their fixed query. */
    WeatherRemoteDataSource(QNetworkAccessManager *network, QString baseUrl, QString currentOnlyUrl);

    /** The two addresses of the weather service at `host` (scheme, host and port, no path). */
    static WeatherRemoteDataSource forHost(QNetworkAccessManager *network, const QString &host);

    /** "noaa", "dwd" and "ecmwf". */
    static const QSet<QString> &agencyProviderIds();

    const QString &baseUrl() const { return m_baseUrl; }
    const QString &currentOnlyUrl() const { return m_currentOnlyUrl; }

    /**
     * GETs the forecast and decodes it. Fails with the address check's, the transport's, the
     * status's (`BadServerResponse` for any non-2xx answer, whose body is not decoded) or the
     * decoder's error. Answers on the network manager's (the main) thread.
     */
    QCoro::Task<Expected<Forecast>> getWeatherData(double latitude, double longitude, QString lang,
                                                   QString provider, QString unit,
                                                   bool currentOnly) const;

private:
    QNetworkAccessManager *m_network;
    QString m_baseUrl;
    QString m_currentOnlyUrl;
};
