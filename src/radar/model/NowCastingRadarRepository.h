#pragma once

#include "RadarPath.h"

#include <QString>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

/** Fetches the nowcasting frame index. Holds no state but its service address. */
class NowCastingRadarRepository
{
public:
    /** `network` must outlive every call; `nowcastHost` is the nowcasting base address. */
    NowCastingRadarRepository(QNetworkAccessManager *network, QString nowcastHost);

    /**
     * GETs "/v1/radar/weather-maps.json" and decodes it (off the calling thread). Fails with the
     * address check's, the transport's, the status's (any non-2xx answer) or the decoder's error.
     * Answers on the network manager's thread.
     */
    QCoro::Task<Expected<NowcastingUrlsContainer::Radar>> getRadarUrls() const;

private:
    QNetworkAccessManager *m_network;
    QString m_host;
};
