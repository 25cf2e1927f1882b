#pragma once

#include "platform/PositionSource.h"

#include <QPointer>
#include <QString>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

/**
 * Position fixes from Qt Positioning: the system's default source (GeoClue2 on a desktop), or,
 * when `$CIRRANEL_NMEA_FILE` names an NMEA log, fixes replayed from that file. Each request
 * replays the log from its start, so every request gets a fix. A machine without any source
 * fails each request with `PositionSourceError::NotAvailable`.
 */
class QtPositionSource : public PositionSource
{
    Q_OBJECT

public:
    explicit QtPositionSource(QObject *parent = nullptr);
    /** Replays the given NMEA log instead of asking the system (empty: the system's source). */
    explicit QtPositionSource(const QString &nmeaFile, QObject *parent = nullptr);
    ~QtPositionSource() override;

    void requestLocation() override;
    void stopUpdatingLocation() override;

    /** How long one request may wait for a fix before it fails with a time-out. */
    static constexpr int requestTimeoutMs = 30000;

private:
    void ensureSource();
    void onPositionUpdated(const QGeoPositionInfo &info);
    void onError(int error);

    QString m_nmeaFile;
    QGeoPositionInfoSource *m_source = nullptr;
    bool m_requestActive = false;
};
