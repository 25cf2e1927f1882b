#pragma once

#include "theme/ThemeJSonDecoder.h"
#include "theme/ThemeTypes.h"
#include "theme/WeatherIconPath.h"
#include "values/WeatherCondition.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <mutex>

class SettingsPreferences;
class UserDefaults;

/**
 * The one object that decides how every screen looks: fonts, the seven colours, the info and
 * condition icons, the home list's card style, the light or dark appearance, the dark background
 * and the illustration video of the current weather condition.
 *
 * The application object owns the single instance for the whole run and hands it to QML (as a
 * singleton instance or a required property); QML cannot create one. Every choice made through a
 * setter is stored in the shared preference store at once, and the next start reads it back.
 * All members are used from the main thread.
 *
 * Nothing here stops the program: an unusable theme file, folder name or icon set is logged and
 * the Light theme's colours and the Light icon set are used instead.
 *
 * Icons are image addresses. Views draw them with the shared `TintedImage` item, tinted when the
 * set is monochrome: `tinted: theme.icons.isInfoIconTintend` for `icons.*`, and
 * `tinted: theme.icons.isConditionIconTinted` for `conditionIconUrl(...)`. C++ drawing code tints
 * a `conditionIcon` image with `tinted()` (components/Tinting.h) under the same flag.
 */
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the one Theme")

    Q_PROPERTY(Typography typography READ typography CONSTANT FINAL)
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged FINAL)
    /** The folder of the loaded theme ("Themes/Light"): what the theme screen marks as chosen. */
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged FINAL)
    Q_PROPERTY(ThemeChoices::ThemeStyle themeStyle READ themeStyle WRITE setThemeStyle NOTIFY themeStyleChanged FINAL)
    Q_PROPERTY(WeatherConditions::WeatherCondition currentCondition READ currentCondition NOTIFY currentConditionChanged FINAL)
    Q_PROPERTY(Colors colors READ colors NOTIFY colorsChanged FINAL)
    Q_PROPERTY(Icons icons READ icons NOTIFY iconsChanged FINAL)
    Q_PROPERTY(Paths paths READ paths NOTIFY pathsChanged FINAL)
    Q_PROPERTY(QUrl animationUrl READ animationUrl NOTIFY animationUrlChanged FINAL)
    Q_PROPERTY(QString animationFileName READ animationFileName NOTIFY animationFileNameChanged FINAL)
    Q_PROPERTY(QUrl animationImageUrl READ animationImageUrl NOTIFY animationFileNameChanged FINAL)
    Q_PROPERTY(ThemeChoices::ThemeColorMode colorMode READ colorMode WRITE setColorMode NOTIFY colorModeChanged FINAL)
    Q_PROPERTY(ThemeChoices::ColorScheme currentSystemColorScheme READ currentSystemColorScheme NOTIFY currentSystemColorSchemeChanged FINAL)
    Q_PROPERTY(ThemeChoices::ThemeDarkBackground darkBackground READ darkBackground WRITE setDarkBackground NOTIFY darkBackgroundChanged FINAL)
    Q_PROPERTY(WeatherIconPalette iconsPalette READ iconsPalette WRITE setIconsPalette NOTIFY iconsPaletteChanged FINAL)
    Q_PROPERTY(QList<WeatherIconPalette> iconPalettes READ iconPalettes CONSTANT FINAL)
    Q_PROPERTY(bool dynamicColors READ dynamicColors WRITE setDynamicColors NOTIFY dynamicColorsChanged FINAL)
    Q_PROPERTY(Values values READ values NOTIFY valuesChanged FINAL)

public:
    /**
     * Builds the theme from @p themePath (the stored "themeSelected") and the stored choices.
     * Writes no preference. @p settingsPreferences is the shared group store and @p standardDefaults
     * the application's own store (it keeps the last condition); neither is owned, both must
     * outlive the theme. A null @p standardDefaults means UserDefaults::standard().
     */
    Theme(const QString &themePath, SettingsPreferences *settingsPreferences,
          UserDefaults *standardDefaults = nullptr, QObject *parent = nullptr);
    ~Theme() override;

    /** Made on first use: the bundled fonts may still be registering in the background until then. */
    Typography typography() const;
    QString fileName() const { return m_fileName; }
    ThemeStyle themeStyle() const { return m_themeStyle; }
    WeatherCondition currentCondition() const { return m_currentCondition; }
    Colors colors() const { return m_colors; }
    Icons icons() const { return m_icons; }
    Paths paths() const { return m_paths; }
    QUrl animationUrl() const { return m_animationUrl; }
    ThemeColorMode colorMode() const { return m_colorMode; }
    ColorScheme currentSystemColorScheme() const { return m_systemColorScheme; }
    ThemeDarkBackground darkBackground() const { return m_darkBackground; }
    WeatherIconPalette iconsPalette() const { return m_iconsPalette; }
    QList<WeatherIconPalette> iconPalettes() const { return WeatherIconPalette::all(); }
    bool dynamicColors() const { return m_dynamicColors; }
    Values values() const { return m_values; }
    /** The folder of the loaded theme, e.g. "Themes/Light". */
    QString folder() const { return m_folder; }

    // Each setter stores its choice also when it is the one in use (so a user's choice replaces an
    // unreadable stored text); only a change notifies.
    /** Replaces `values` (first) and stores the style under "themeStyle". */
    void setThemeStyle(ThemeStyle style);
    /** Stores the mode under "colorModeSelected" and recolours. */
    void setColorMode(ThemeColorMode mode);
    /** Stores the background under "themeDarkColorBackground" and recolours. */
    void setDarkBackground(ThemeDarkBackground background);
    /** Stores the flag under "monetColor" and recolours. */
    void setDynamicColors(bool enabled);
    /**
     * Switches to another icon set. When the set's info icons cannot all be loaded the change is
     * refused with one log line: the previous set stays in use and stays stored.
     */
    void setIconsPalette(const WeatherIconPalette &palette);

    /**
     * The image address of @p condition's icon in the current set; the Light set's when the current
     * set lacks it, empty when neither has it. QML does not see what this reads, so a binding that
     * calls it must also read `paths` (or `iconsPalette`) to follow a change of icon set:
     * `source: theme.paths.weatherIcons, theme.conditionIconUrl(condition)`.
     */
    Q_INVOKABLE QUrl conditionIconUrl(WeatherConditions::WeatherCondition condition) const;
    /** The decoded icon of @p condition in the current set; a null image when there is none. */
    QImage conditionIcon(WeatherCondition condition) const;

    /**
     * Reports the weather now shown. `error` only switches the illustration to the connection-lost
     * video; any other condition is stored, becomes current and recolours.
     */
    Q_INVOKABLE void setCurrentCondition(WeatherConditions::WeatherCondition condition);
    /** The dark appearance's colours for @p condition, whatever the mode; changes nothing. */
    Q_INVOKABLE Colors updateColors(WeatherConditions::WeatherCondition condition) const;
    /** Reports the platform's colour scheme; recolours when the mode is `system`. */
    Q_INVOKABLE void setSystemColorScheme(ThemeChoices::ColorScheme scheme);
    /** Computes and publishes the colours of @p mode for @p condition. */
    Q_INVOKABLE void applyColorScheme(ThemeChoices::ThemeColorMode mode, WeatherConditions::WeatherCondition condition);
    /**
     * Switches to the theme in folder @p themePath and stores it under "themeSelected". An unknown
     * or unsafe folder name, or an unusable theme file, is logged ("Failed to load theme file for
     * <path>") and leaves the theme exactly as it was; the result then is false.
     */
    Q_INVOKABLE bool loadTheme(const QString &themePath);

    /** The lower-cased theme name, "/" and the current condition's text, e.g. "light/clear-day". */
    QString animationFileName() const;
    /**
     * The still picture that `animationFileName` names, shown until the video is there: the
     * theme folder's "illustrations/<condition>.jpg", or the Light theme's when the folder has none.
     */
    QUrl animationImageUrl() const;

    /** The stored icon set's image for @p condition (as `conditionIcon`, without a theme). */
    static QImage weatherIconImage(WeatherCondition condition, const SettingsPreferences &settingsPreferences);
    /** The cached illustration video: <caches>/animations/<name>/<conditionText>.mp4. */
    static QUrl animationFileURL(const QString &name, const QString &conditionText);
    /** The info icon @p name of @p palette's info folder, or `missingParameter` naming the icon. */
    static ThemeExpected<QUrl> infoIcon(const QString &name, const WeatherIconPalette &palette);
    /** All twenty-four info icons of @p palette, or the first failure. */
    static ThemeExpected<Icons> makeInfoIcons(const WeatherIconPalette &palette);
    static Typography makeTypography();
    static Values themeStyleValues(ThemeStyle style);
    /** The image address of @p condition's icon in @p palette's weather folder (empty when missing). */
    static QUrl conditionIconUrl(WeatherCondition condition, const WeatherIconPalette &palette);

Q_SIGNALS:
    void fileNameChanged();
    void folderChanged();
    void themeStyleChanged();
    void currentConditionChanged();
    void colorsChanged();
    void iconsChanged();
    void pathsChanged();
    void animationUrlChanged();
    void animationFileNameChanged();
    void colorModeChanged();
    void currentSystemColorSchemeChanged();
    void darkBackgroundChanged();
    void iconsPaletteChanged();
    void dynamicColorsChanged();
    void valuesChanged();

private:
    struct ThemeFile
    {
        ThemeJSonDecoder light;
        ThemeJSonDecoder dark;
    };
    static std::optional<ThemeFile> readThemeFile(const QString &folder);
    static bool appearanceIsDark(ThemeColorMode mode, ColorScheme systemScheme);

    Colors computeColors(bool dark, WeatherCondition condition) const;
    static std::optional<Colors> dynamicColorsFrom(const ThemeJSonDecoder &decoder, WeatherCondition condition,
                                                   const QString &themeName);
    const ThemeFile &lightThemeFile() const;

    void publishColors(const Colors &colors);
    void setAnimationUrl(const QUrl &url);
    void setPaths(const Paths &paths);
    void setFileName(const QString &name);

    SettingsPreferences *m_settingsPreferences = nullptr;
    UserDefaults *m_standardDefaults = nullptr;

    mutable std::once_flag m_typographyMade;
    mutable Typography m_typography;
    QString m_folder;
    QString m_fileName;
    ThemeStyle m_themeStyle = ThemeStyle::card;
    WeatherCondition m_currentCondition = WeatherCondition::clear_day;
    Colors m_colors;
    Icons m_icons;
    Paths m_paths;
    QUrl m_animationUrl;
    ThemeColorMode m_colorMode = ThemeColorMode::system;
    ColorScheme m_systemColorScheme = ColorScheme::light;
    ThemeDarkBackground m_darkBackground = ThemeDarkBackground::Oled;
    WeatherIconPalette m_iconsPalette;
    bool m_dynamicColors = false;
    ThemeJSonDecoder m_darkColorsDecoder;
    ThemeJSonDecoder m_lightColorsDecoder;
    Values m_values;
    // The Light theme's file, read on first need when another theme's colours cannot be used.
    mutable std::optional<ThemeFile> m_lightThemeFile;
};
