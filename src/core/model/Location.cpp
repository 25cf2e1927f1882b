/*
 * Projects a position in degrees onto Web-Mercator tile indices, flooring with saturation so that
 * huge values cannot overflow.
 */
#include "model/Location.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Floor to a 64-bit index without the undefined conversion of NaN or out-of-range doubles.
qint64 saturatingFloor(double value)
{
    if (std::isnan(value))
        return 0;
    const double floored = std::floor(value);
    constexpr double limit = 9223372036854775807.0; // 2^63, the first double past qint64's range
    if (floored >= limit)
        return std::numeric_limits<qint64>::max();
    // Strict, because -2^63 itself still fits into qint64.
    if (floored < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(floored);
}

} // namespace

Location::TileCoordinate Location::tileCoordinate(double latitude, double longitude, quint8 zoom)
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return {};
    const double n = std::ldexp(1.0, zoom);
    double s = std::sin(latitude * std::numbers::pi / 180.0);
    // At a pole the sine reaches 1 or -1 and the logarithm below would become infinite.
    if (s > 0.9999)
        s = 0.9999;
    else if (s <= -0.9999)
        s = -0.9999;
    // At zoom 1, latitude 0 and longitude 90 give x = 1.5 and y = 1, hence tile (1, 1).
    const double x = (longitude / 360.0 + 0.5) * n;
    const double y = (0.5 - std::log((1.0 + s) / (1.0 - s)) / (4.0 * std::numbers::pi)) * n;
    return {saturatingFloor(x), saturatingFloor(y)};
}
