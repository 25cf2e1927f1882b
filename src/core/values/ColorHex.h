#pragma once

#include <QColor>
#include <QString>

/**
 * Colour from a hexadecimal text as theme files and fixed screen colours write it: the first "#"
 * (wherever it stands) is dropped, the rest is read as a base-16 number (optionally after "+")
 * whose low three bytes are red, green and blue. The colour is opaque when the whole text has
 * exactly 7 characters ("#RRGGBB"); otherwise the fourth byte is the alpha ("#AARRGGBB").
 * A text that is not such a number (no digits, other characters, more than 16 digits) gives an
 * invalid QColor.
 */
QColor colorFromHex(const QString &hex);

/**
 * Relative luminance (0 to 1) of the colour's red, green and blue; alpha is ignored. Above 0.5
 * a surface counts as light (draw dark content on it).
 */
double relativeLuminance(const QColor &color);
