/*
 * Computes the camera at a clock time from fixed end points: the three value methods share one
 * eased progress, so centre, zoom and heading arrive together.
 */
#include "CameraMotion.h"

#include "WebMercator.h"

#include <algorithm>
#include <cmath>

namespace {

// Signed shortest turn from a to b in degrees, in [−180, 180).
double shortestDelta(double a, double b)
{
    return WebMercator::wrapLongitude(b - a);
}

} // namespace

double CameraMotion::progress(double time) const
{
    const double t = std::clamp((time - startTime) / kDurationSeconds, 0.0, 1.0);
    // A NaN time passes through clamp and counts as arrived.
    if (std::isnan(t))
        return 1.0;
    const double r = 1.0 - t;
    // Halfway in time, r = 0.5 gives 0.875.
    return 1.0 - r * r * r; // cubic ease-out
}

QGeoCoordinate CameraMotion::centerAt(double time) const
{
    const double e = progress(time);
    const double lat = fromCenter.latitude() + (toCenter.latitude() - fromCenter.latitude()) * e;
    const double lon = WebMercator::wrapLongitude(
        fromCenter.longitude() + shortestDelta(fromCenter.longitude(), toCenter.longitude()) * e);
    return QGeoCoordinate(lat, lon);
}

double CameraMotion::zoomAt(double time) const
{
    return fromZoom + (toZoom - fromZoom) * progress(time);
}

double CameraMotion::headingAt(double time) const
{
    double h = fromHeading + shortestDelta(fromHeading, toHeading) * progress(time);
    // fmod keeps the sign: 10° to 350° turns by -20°, and at progress 0.875 h is -7.5, returned as
    // 352.5.
    h = std::fmod(h, 360.0);
    return h < 0.0 ? h + 360.0 : h;
}
