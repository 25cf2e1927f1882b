#pragma once

#include <QGeoCoordinate>

/**
 * An animated camera move: 0.35 s with an ease-out, taking the shorter way across ±180°.
 * Screen-free so that its arithmetic is tested on its own; the map steps it from its clock.
 */
struct CameraMotion
{
    static constexpr double kDurationSeconds = 0.35;

    QGeoCoordinate fromCenter;
    double fromZoom = 0.0;
    double fromHeading = 0.0;
    QGeoCoordinate toCenter;
    double toZoom = 0.0;
    double toHeading = 0.0;
    double startTime = 0.0; ///< seconds on the map's clock

    /** Eased progress 0 … 1 at `time`. */
    double progress(double time) const;
    bool finished(double time) const { return time - startTime >= kDurationSeconds - 1e-9; }

    QGeoCoordinate centerAt(double time) const;
    double zoomAt(double time) const;
    double headingAt(double time) const;
};
