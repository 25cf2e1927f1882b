#pragma once

#include <QString>

/**
 * Number helpers with a fixed count of decimals. Both always use "." as decimal point, whatever
 * the process locale.
 */

/**
 * `value` rounded to `places` decimals exactly as printf's "%.Nf" rounds (on the exact binary
 * value, an exact tie to even). A negative count counts as 0; a non-finite value is returned as is.
 */
double roundToPlaces(int places, double value);

/**
 * `value` rounded to a whole number (halves away from zero), then written with `places` decimals.
 * A negative value above -0.5 gives "-0"; callers that show it replace that with "0".
 * A negative count counts as 0.
 */
QString formatRounded(int places, double value);
