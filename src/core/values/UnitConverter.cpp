/*
 * Converts weather values from fixed base units by a single factor per target unit. Beaufort is
 * the exception: it is a step scale, found by searching a table of upper bounds.
 */
#include "values/UnitConverter.h"

#include <array>
#include <cmath>

namespace UnitConverter {

double beaufort(double kmh)
{
    // NaN fails every comparison below, so without this check it would come out as 12.
    if (std::isnan(kmh))
        return -1;
    // Rounding first leaves no gaps between the whole-number bounds: 19.4 becomes 19 and gives 3,
    // while 19.5 becomes 20 and gives 4.
    const double rounded = std::round(kmh);
    // Highest rounded km/h of each Beaufort number 0 to 11; anything above is 12.
    static constexpr std::array<double, 12> upperBounds{0, 6, 11, 19, 29, 39, 50, 62, 75, 87, 102, 117};
    for (size_t number = 0; number < upperBounds.size(); ++number) {
        if (rounded <= upperBounds[number])
            return double(number);
    }
    return 12;
}

double speed(double kmh, Units::Speed unit)
{
    switch (unit) {
    case Units::Speed::kmh:
        return kmh;
    case Units::Speed::mph:
        return kmh * kmhToMph;
    case Units::Speed::ms:
        return kmh / kmhPerMs;
    case Units::Speed::knots:
        return kmh * kmhToKnots;
    case Units::Speed::beaufourt:
        return beaufort(kmh);
    }
    return kmh;
}

double pressure(double hPa, Units::Pressure unit)
{
    switch (unit) {
    case Units::Pressure::hectoPascal:
    case Units::Pressure::mBar:
        return hPa;
    case Units::Pressure::psi:
        return hPa * hPaToPsi;
    case Units::Pressure::mmHg:
        return hPa * hPaToMmHg;
    case Units::Pressure::inHg:
        return hPa * hPaToInHg;
    }
    return hPa;
}

double precipitation(double mm, Units::Precipitation unit)
{
    return unit == Units::Precipitation::inch ? mm / mmPerInch : mm;
}

double distance(double km, QStringView distanceUnit)
{
    // Only the exact text "mi" selects miles; any other text leaves the value in kilometres.
    return distanceUnit == QLatin1StringView("mi") ? km * kmToMiles : km;
}

} // namespace UnitConverter
