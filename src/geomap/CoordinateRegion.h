#pragma once

#include <QGeoCoordinate>
#include <QMetaType>
#include <QtGlobal>

#include <cmath>

/** Extent of a region in degrees: north–south and east–west. */
struct CoordinateSpan
{
    Q_GADGET
    Q_PROPERTY(double latitudeDelta MEMBER latitudeDelta FINAL)
    Q_PROPERTY(double longitudeDelta MEMBER longitudeDelta FINAL)

public:
    double latitudeDelta = 0.0;  ///< degrees
    double longitudeDelta = 0.0; ///< degrees

    friend bool operator==(const CoordinateSpan &, const CoordinateSpan &) = default;
};

/**
 * A region of the map: its centre and its span in degrees. The value the home radar card and the
 * radar screen keep for "what the map shows"; `GeoMap::region` reads and writes it.
 */
struct CoordinateRegion
{
    Q_GADGET
    Q_PROPERTY(QGeoCoordinate center MEMBER center FINAL)
    Q_PROPERTY(CoordinateSpan span MEMBER span FINAL)
    Q_PROPERTY(double latitude READ latitude FINAL)
    Q_PROPERTY(double longitude READ longitude FINAL)
    Q_PROPERTY(double latitudeDelta READ latitudeDelta FINAL)
    Q_PROPERTY(double longitudeDelta READ longitudeDelta FINAL)

public:
    QGeoCoordinate center;
    CoordinateSpan span;

    CoordinateRegion() = default;
    CoordinateRegion(const QGeoCoordinate &centre, const CoordinateSpan &spans)
        : center(centre), span(spans)
    {
    }
    /** Region centred on (latitude, longitude) spanning the given degrees. */
    static CoordinateRegion around(double latitude, double longitude, double latitudeDelta,
                                   double longitudeDelta)
    {
        return CoordinateRegion(QGeoCoordinate(latitude, longitude),
                                CoordinateSpan{latitudeDelta, longitudeDelta});
    }

    double latitude() const { return center.latitude(); }
    double longitude() const { return center.longitude(); }
    double latitudeDelta() const { return span.latitudeDelta; }
    double longitudeDelta() const { return span.longitudeDelta; }

    /** A usable region: finite centre within the world, finite non-negative spans. */
    bool isValid() const
    {
        return center.isValid() && std::isfinite(span.latitudeDelta)
            && std::isfinite(span.longitudeDelta) && span.latitudeDelta >= 0.0
            && span.longitudeDelta >= 0.0;
    }

    friend bool operator==(const CoordinateRegion &a, const CoordinateRegion &b)
    {
        return a.span == b.span && a.center.latitude() == b.center.latitude()
            && a.center.longitude() == b.center.longitude();
    }
};

Q_DECLARE_METATYPE(CoordinateSpan)
Q_DECLARE_METATYPE(CoordinateRegion)
