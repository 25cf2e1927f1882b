#pragma once

#include "RadarDataSource.h"
#include "RadarScheduler.h"

#include <optional>

/**
 * Frames of a map-tile layer, built from the clock: one an hour from six hours before the current
 * hour to twenty-four after it (31 frames, the current hour at index 6). Tiles:
 * "<tiles host>/<endpoint>/<x>/<y>/<z>/<frame time in seconds>".
 */
class CirranelRadarDataSource final : public RadarDataSource
{
public:
    static constexpr qint64 hourMs = 3'600'000;
    static constexpr int pastFrames = 7;
    static constexpr int futureFrames = 24;

    /** Ranges 0 ..< 1 and no times until the first load. */
    CirranelRadarDataSource(QString endpointName, QString tilesHost, RadarClock clock = systemRadarClock());

    /** Rendering options of the tile service; never set by the radar and never sent. */
    std::optional<QString> palette;
    std::optional<double> opacity;
    std::optional<bool> useNorm;

    const QString &endpointName() const { return m_endpointName; }
    QList<qint64> timeStamps() const { return frames().times; }

    /** Builds the 31 hours around the clock's current hour; never fails or suspends. */
    QCoro::Task<Expected<QList<qint64>>> loadFrames() override;

    /**
     * An index outside the list first rebuilds the list from the clock, then is clamped (negative
     * to 0, past the end to the last frame).
     */
    QString tileURL(qint64 x, qint64 y, int z, int index) const override;

private:
    std::shared_ptr<const Frames> build() const;

    QString m_endpointName;
    QString m_prefix;
    RadarClock m_clock;
};
