#pragma once

#include "DataError.h"
#include "model/Location.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

/** Asks the air-quality service for the document of one position. */
class AQIRemoteDataSource
{
public:
    /** `baseUrl` is the endpoint, e.g. "https://host/aqi"; `network` must outlive this object. */
    AQIRemoteDataSource(QNetworkAccessManager *network, QString baseUrl);

    /** The endpoint of the air-quality service at `host` (scheme, host and port, no path). */
    static AQIRemoteDataSource forHost(QNetworkAccessManager *network, const QString &host);

    const QString &baseUrl() const { return m_baseUrl; }

    /**
     * GETs `<baseUrl>?lat=<latitude>&lon=<longitude>` and gives the body of a 2xx answer; any
     * other status is `BadServerResponse` and its body is dropped.
     */
    QCoro::Task<Expected<QByteArray>> getAQI(Location location) const;

private:
    QNetworkAccessManager *m_network;
    QString m_baseUrl;
};
