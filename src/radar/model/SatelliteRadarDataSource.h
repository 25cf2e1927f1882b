#pragma once

#include "RadarDataSource.h"
#include "RadarPath.h"

class QNetworkAccessManager;

/**
 * Frames of the infrared satellite layer: observed frames only (the forecast range is empty).
 * Tiles: "<host>/<path>/256/<z>/<x>/<y>/0/1_0.png".
 */
class SatelliteRadarDataSource final : public RadarDataSource
{
public:
    /** Ranges 0 ..< 0 and no frames until the first load. */
    SatelliteRadarDataSource(QNetworkAccessManager *network, QString nowcastHost);

    QList<RadarPath> framesList() const;

    /**
     * GETs "/v1/satellite/weather-maps.json" on the nowcasting host. Fails with the transport's
     * error, `BadServerResponse` for any status but 2xx, or a decoding error.
     */
    QCoro::Task<Expected<QList<qint64>>> loadFrames() override;
    QString tileURL(qint64 x, qint64 y, int z, int index) const override;

    /** Decodes {"satellite": {"infrared": [frames]}}. Pure. */
    static Expected<QList<RadarPath>> decodeIndex(const QByteArray &body);

private:
    QNetworkAccessManager *m_network;
    QString m_host;
    QString m_hostPrefix;
    std::atomic<std::shared_ptr<const QList<RadarPath>>> m_frames;
};
