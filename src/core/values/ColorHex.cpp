/*
 * Parses hexadecimal colour texts and computes luminance from a colour's channels. Parsing strips
 * the prefix characters, gathers the digits into one number and cuts the channels out of its low
 * bytes.
 */
#include "values/ColorHex.h"

#include <cmath>

namespace {
int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

double linearised(double component)
{
    // Undoes the sRGB gamma curve: dark components lie on a straight line, the rest on a power
    // curve.
    if (component < 0.03928)
        return component / 12.92;
    return double(std::pow(float((component + 0.055) / 1.055), 2.4f));
}
} // namespace

QColor colorFromHex(const QString &hex)
{
    QString digits = hex;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    // Sixteen hex digits fill an unsigned 64-bit number; more would overflow.
    if (digits.isEmpty() || digits.size() > 16)
        return {};

    quint64 number = 0;
    for (const QChar c : std::as_const(digits)) {
        const int value = hexDigitValue(c);
        if (value < 0)
            return {};
        number = (number << 4) | quint64(value);
    }

    const int red = int((number >> 16) & 0xff);
    const int green = int((number >> 8) & 0xff);
    const int blue = int(number & 0xff);
    // The length tested is that of the untouched input, including "#". "#FF0000" is opaque, while
    // "FF0000" has 6 characters and takes its alpha from the empty fourth byte, giving 0.
    const int alpha = hex.size() == 7 ? 255 : int((number >> 24) & 0xff);
    return QColor::fromRgb(red, green, blue, alpha);
}

double relativeLuminance(const QColor &color)
{
    // Colours held in another model, such as HSV, are converted before the channels are read.
    const QColor rgb = color.toRgb();
    const double red = linearised(rgb.redF());
    const double green = linearised(rgb.greenF());
    const double blue = linearised(rgb.blueF());
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue;
}
