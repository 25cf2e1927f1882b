/*
 * Each accessor parses its hex text through colorFromHex on the first call and returns a reference
 * to the stored QColor, so later calls cost no parsing and callers need no copy.
 */
#include "themes/InterfaceColors.h"

#include "values/ColorHex.h"

// Function-local statics: made on first use, once, also when first used from two threads at once.
namespace InterfaceColors {
const QColor &brandBlue()
{
    static const QColor color = colorFromHex(QStringLiteral("#0066FF"));
    return color;
}
const QColor &slateText()
{
    static const QColor color = colorFromHex(QStringLiteral("#717484"));
    return color;
}
const QColor &cloudFill()
{
    static const QColor color = colorFromHex(QStringLiteral("#F6F7F9"));
    return color;
}
const QColor &skyTint()
{
    static const QColor color = colorFromHex(QStringLiteral("#A8D8FF"));
    return color;
}
const QColor &mistOutline()
{
    static const QColor color = colorFromHex(QStringLiteral("#D8DEE9"));
    return color;
}
const QColor &mistFill()
{
    // Its own static with its own text: editing it here leaves the outlines' colour as it is.
    static const QColor color = colorFromHex(QStringLiteral("#D8DEE9"));
    return color;
}
const QColor &steelDots()
{
    static const QColor color = colorFromHex(QStringLiteral("#B5BDCF"));
    return color;
}
} // namespace InterfaceColors
