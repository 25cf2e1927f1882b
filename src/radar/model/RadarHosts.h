#pragma once

#include <QString>

/**
 * Base addresses of the services the radar talks to (scheme, host and port, no trailing slash):
 * the nowcasting host (frame indexes and their tiles), the map-tile host and the weather host
 * (legends and the cyclone feed).
 */
struct RadarHosts
{
    QString nowcast;
    QString tiles;
    QString weather;

    /** The program's hosts (`ServiceHosts`: the build's settings or their environment overrides). */
    static RadarHosts configured();

    /**
     * `base` with every trailing "/" removed and then one "/" added, when `HttpFetch::checkAddress`
     * accepts it; an empty text otherwise, so that no address is ever formed on a refused host.
     */
    static QString checkedPrefix(const QString &base);

    friend bool operator==(const RadarHosts &, const RadarHosts &) = default;
};
