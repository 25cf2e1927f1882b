/*
 * Writes an hour's precipitation in its unit, catching traces before rounding can turn them into
 * zero.
 */
#include "HourlyModel.h"

#include "SectionFormat.h"
#include "values/NumberFormat.h"
#include "values/UnitConverter.h"

QString HourlyModel::precipitationText() const
{
    const double mm = hourly.precipitation;
    if (precipitationUnit == QLatin1String("in")) {
        const double inches = mm / UnitConverter::mmPerInch;
        // An amount of 0.02 gives "<0.04"; zero fails the first test and reads "0.0".
        if (inches > 0 && inches < 0.0393701)
            return QStringLiteral("<0.04");
        return SectionFormat::plainDecimal(roundToPlaces(2, inches));
    }
    if (mm > 0 && mm < 0.1)
        return QStringLiteral("<0.1");
    return SectionFormat::plainDecimal(roundToPlaces(1, mm));
}
