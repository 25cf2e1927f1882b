/*
 * Supplies the theme screen's choices and passes the user's picks on to the current theme. The
 * swatches and colour-mode labels are built once in the constructor, while the dark-background
 * rule is worked out from the theme at each read. Changes of the theme's colour mode or dynamic
 * colours are forwarded as notifications of that rule, and setTheme() moves those connections from
 * the old theme to the new one. The icon-set helpers are static and need no model.
 */
#include "themes/ThemeSelectorModel.h"

#include "analytics/Analytics2.h"
#include "platform/WidgetCenter.h"
#include "theme/ColorPalettes.h"
#include "theme/Theme.h"
#include "theme/ThemeResources.h"

#include <QFile>
#include <QVariantMap>

QString DarkBackgroundPreview::name() const
{
    switch (id) {
    case ThemeDarkBackground::Oled:
        return QStringLiteral("Oled");
    case ThemeDarkBackground::Dark:
        return QStringLiteral("Dark");
    case ThemeDarkBackground::Space:
        return QStringLiteral("Space");
    case ThemeDarkBackground::Purple:
        return QStringLiteral("Purple");
    }
    // Reached only for a value outside the four enumerators above.
    return {};
}

QList<DarkBackgroundPreview> DarkBackgroundPreview::all()
{
    QList<DarkBackgroundPreview> previews;
    for (ThemeDarkBackground background : {ThemeDarkBackground::Oled, ThemeDarkBackground::Dark,
                                           ThemeDarkBackground::Space, ThemeDarkBackground::Purple}) {
        QColor color = ColorPalettes::forDarkBackground(background).background;
        // The swatch is made opaque whatever alpha the palette's background has.
        color.setAlphaF(1.0);
        previews.append({background, color});
    }
    return previews;
}

ThemeSelectorModel::ThemeSelectorModel(QObject *parent)
    : QObject(parent)
    , m_darkBackgroundPreviews(DarkBackgroundPreview::all())
{
    // The order here is the order of the list handed to QML, and each id is translated as the list
    // is built.
    const std::pair<ThemeColorMode, const char *> modes[] = {
        {ThemeColorMode::system, "color_mode_system"},
        {ThemeColorMode::light, "color_mode_light"},
        {ThemeColorMode::dark, "color_mode_dark"},
    };
    for (const auto &[mode, key] : modes)
        m_colorModes.append(QVariantMap{{QStringLiteral("key"), int(mode)}, {QStringLiteral("value"), qtTrId(key)}});
}

void ThemeSelectorModel::setTheme(Theme *theme)
{
    if (m_theme == theme)
        return;
    // Must be read before m_theme changes, because the rule is computed from the current theme.
    const bool wasSelectable = isDarkBackgroundSelectable();
    // Without these disconnects a replaced theme that is still alive would go on notifying for
    // this model.
    disconnect(m_modeConnection);
    disconnect(m_dynamicConnection);
    m_theme = theme;
    if (theme) {
        // The signal is forwarded without comparing values, so it can also arrive when the answer
        // stays the same, as on a switch from dark to system.
        m_modeConnection = connect(theme, &Theme::colorModeChanged, this, &ThemeSelectorModel::isDarkBackgroundSelectableChanged);
        m_dynamicConnection =
            connect(theme, &Theme::dynamicColorsChanged, this, &ThemeSelectorModel::isDarkBackgroundSelectableChanged);
    }
    Q_EMIT themeChanged();
    // Going from no theme (false) to a dark one without dynamic colours (true) notifies; swapping
    // two themes with the same answer does not.
    if (wasSelectable != isDarkBackgroundSelectable())
        Q_EMIT isDarkBackgroundSelectableChanged();
}

bool ThemeSelectorModel::darkBackgroundSelectable(ThemeColorMode mode, bool dynamicColors)
{
    return mode != ThemeColorMode::light && !dynamicColors;
}

bool ThemeSelectorModel::isDarkBackgroundSelectable() const
{
    // The QPointer becomes null when the theme is destroyed, and the answer is then false.
    return m_theme && darkBackgroundSelectable(m_theme->colorMode(), m_theme->dynamicColors());
}

QVariantList ThemeSelectorModel::themeStyles() const
{
    return {int(ThemeStyle::classic), int(ThemeStyle::card)};
}

void ThemeSelectorModel::pickTheme(const ThemePreview &preview)
{
    Analytics2::logThemeSelected(preview);
    // Without a theme only the load is skipped; the pick is still logged and the widgets are still
    // asked to reload.
    if (m_theme)
        m_theme->loadTheme(preview.relativePath);
    WidgetCenter::reloadAllTimelines();
}

void ThemeSelectorModel::changeStyle(ThemeChoices::ThemeStyle style)
{
    if (m_theme)
        m_theme->setThemeStyle(style);
}

QString ThemeSelectorModel::styleLabel(ThemeChoices::ThemeStyle style)
{
    // Any value other than classic is labelled as card.
    return style == ThemeStyle::classic ? QStringLiteral("Classic") : QStringLiteral("Card");
}

QList<WeatherCondition> ThemeSelectorModel::iconSetPreviewConditions()
{
    QList<WeatherCondition> conditions;
    for (WeatherCondition condition : WeatherConditions::allCases) {
        if (condition != WeatherCondition::cloudy && condition != WeatherCondition::error)
            conditions.append(condition);
    }
    return conditions;
}

QList<QUrl> ThemeSelectorModel::iconSetPreview(const WeatherIconPalette &palette)
{
    QList<QUrl> urls;
    for (WeatherCondition condition : iconSetPreviewConditions()) {
        // The card's own file only: the image item draws nothing for a file it cannot decode.
        const QString path = palette.weatherFolder() + u'/' + WeatherConditions::rawValue(condition) + QStringLiteral(".png");
        // A missing file adds an empty address instead of being skipped, so position i still
        // belongs to condition i of iconSetPreviewConditions().
        urls.append(QFile::exists(ThemeResources::filePath(path)) ? ThemeResources::url(path) : QUrl());
    }
    return urls;
}
