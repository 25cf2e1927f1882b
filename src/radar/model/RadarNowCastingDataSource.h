#pragma once

#include "NowCastingRadarRepository.h"
#include "RadarDataSource.h"

/**
 * Frames of the precipitation nowcast: the observed frames, then the forecast frames, in the
 * order the index lists them. Tiles: "<host>/<path>/256/<z>/<x>/<y>/2/1_0.png".
 */
class RadarNowCastingDataSource final : public RadarDataSource
{
public:
    /** Ranges 0 ..< 1 and no frames until the first load. */
    RadarNowCastingDataSource(QNetworkAccessManager *network, QString nowcastHost);

    const NowCastingRadarRepository &repository() const { return m_repository; }
    /** The frame list (past then nowcast). */
    QList<RadarPath> radarUrls() const;

    QCoro::Task<Expected<QList<qint64>>> loadFrames() override;
    QString tileURL(qint64 x, qint64 y, int z, int index) const override;

private:
    NowCastingRadarRepository m_repository;
    QString m_hostPrefix;
    std::atomic<std::shared_ptr<const QList<RadarPath>>> m_radarUrls;
};
