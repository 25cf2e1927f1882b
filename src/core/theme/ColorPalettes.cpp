#include "theme/ColorPalettes.h"

#include "values/ColorHex.h"

namespace ColorPalettes {

QColor standardWhite() { return QColor(255, 255, 255); }
QColor standardBlack() { return QColor(0, 0, 0); }
QColor standardBlue() { return QColor(0x00, 0x7A, 0xFF); }

namespace {

Colors make(QColor primaryText, const char *secondaryText, QColor background, QColor surface, const char *outline)
{
    return Colors{primaryText,
                  colorFromHex(QLatin1String(secondaryText)),
                  background,
                  surface,
                  colorFromHex(QLatin1String(outline)),
                  standardBlue(),
                  standardWhite()};
}

Colors makeDark(const char *secondaryText, const char *background, const char *surface, const char *outline)
{
    return make(standardWhite(), secondaryText, colorFromHex(QLatin1String(background)),
                colorFromHex(QLatin1String(surface)), outline);
}

} // namespace

const Colors &lightPalette()
{
    static const Colors palette =
        make(standardBlack(), "#ff717484", colorFromHex(QStringLiteral("#FFF8F9FC")), standardWhite(), "#fff1f1f4");
    return palette;
}

const Colors &oledPalette()
{
    static const Colors palette = make(standardWhite(), "#ffa2a3a4", standardBlack(),
                                       colorFromHex(QStringLiteral("#FF141416")), "#ff343434");
    return palette;
}

const Colors &darkPalette()
{
    static const Colors palette = makeDark("#ffa2a3a4", "#ff1A1B1F", "#ff232429", "#ff343434");
    return palette;
}

const Colors &spacePalette()
{
    static const Colors palette = makeDark("#ffA2A3A4", "#ff0E0F2D", "#ff171843", "#ff2F3158");
    return palette;
}

const Colors &purplePalette()
{
    static const Colors palette = makeDark("#ffA2A3A4", "#FF200E2D", "#FF311743", "#FF4A2F58");
    return palette;
}

const Colors &forDarkBackground(ThemeDarkBackground background)
{
    switch (background) {
    case ThemeDarkBackground::Dark: return darkPalette();
    case ThemeDarkBackground::Space: return spacePalette();
    case ThemeDarkBackground::Purple: return purplePalette();
    case ThemeDarkBackground::Oled: break;
    }
    return oledPalette();
}

} // namespace ColorPalettes
