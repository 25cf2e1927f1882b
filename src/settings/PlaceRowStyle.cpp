/*
 * Copies a few fonts, colours and icon values out of the theme and keeps them current. Setting a
 * theme reads everything; later theme signals reread only the colours or the icons.
 */
#include "PlaceRowStyle.h"

#include "theme/Theme.h"

PlaceRowStyle::PlaceRowStyle(QObject *parent)
    : QObject(parent)
{
}

void PlaceRowStyle::setTheme(Theme *theme)
{
    if (m_theme == theme)
        return;
    // Otherwise the previous theme's signals would keep triggering reads here.
    if (m_theme)
        disconnect(m_theme, nullptr, this, nullptr);
    m_theme = theme;
    if (theme) {
        connect(theme, &Theme::colorsChanged, this, &PlaceRowStyle::readColors);
        connect(theme, &Theme::iconsChanged, this, &PlaceRowStyle::readIcons);
        // Fonts are read only at this point, so themeChanged is their sole notification.
        const Typography typography = theme->typography();
        m_titleFont = typography.subtitle1;
        m_subtitleFont = typography.body1;
        m_temperatureFont = typography.h6;
        m_actionFont = typography.button;
    } else {
        m_titleFont = m_subtitleFont = m_temperatureFont = m_actionFont = QFont();
    }
    emit themeChanged();
    readColors();
    readIcons();
}

void PlaceRowStyle::readColors()
{
    // Without a theme the default colours apply, so clearing it also resets the copies. The
    // comparison keeps colorsChanged quiet when the values in use stay the same.
    const Colors colors = m_theme ? m_theme->colors() : Colors();
    if (colors.primaryText == m_primaryText && colors.secondaryText == m_secondaryText
        && colors.background == m_background && colors.primaryAccent == m_accent)
        return;
    m_primaryText = colors.primaryText;
    m_secondaryText = colors.secondaryText;
    m_background = colors.background;
    m_accent = colors.primaryAccent;
    emit colorsChanged();
}

void PlaceRowStyle::readIcons()
{
    const Icons icons = m_theme ? m_theme->icons() : Icons();
    if (icons.gpsPosition == m_positionIcon && icons.isInfoIconTintend == m_positionIconTinted)
        return;
    m_positionIcon = icons.gpsPosition;
    m_positionIconTinted = icons.isInfoIconTintend;
    emit iconsChanged();
}
