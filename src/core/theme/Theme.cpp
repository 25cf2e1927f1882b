#include "theme/Theme.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferences.h"
#include "preferences/UserDefaults.h"
#include "theme/ColorPalettes.h"
#include "theme/Fonts.h"
#include "theme/ThemeResources.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcTheme, "cirranel.theme")

namespace Keys = PreferenceKeys;

namespace {

const QString kPrimaryAccentKey = QStringLiteral("primary_accent_color");

QString lottieFolder(const QString &folder)
{
    return folder + QStringLiteral("/lottieAnimations");
}

QString conditionIconPath(WeatherCondition condition, const WeatherIconPalette &palette)
{
    return palette.weatherFolder() + u'/' + WeatherConditions::rawValue(condition) + QStringLiteral(".png");
}

bool isReadableImage(const QString &relativePath)
{
    // The bundled resources do not change while the program runs, and every hourly chart point
    // asks for its icon: a file found readable once is not read again to answer. Misses are asked anew.
    static QMutex mutex;
    static QSet<QString> decodable;
    {
        const QMutexLocker lock(&mutex);
        if (decodable.contains(relativePath))
            return true;
    }
    // The header is enough to tell a picture from a missing or foreign file; decoding the two
    // dozen info icons in full on every start cost more than the rest of the theme together.
    QImageReader reader(ThemeResources::filePath(relativePath));
    if (!reader.canRead() || !reader.size().isValid())
        return false;
    const QMutexLocker lock(&mutex);
    decodable.insert(relativePath);
    return true;
}

QUrl connectionLostVideo()
{
    static const QString video = QStringLiteral("Raw/connection_lost.mp4");
    return QFile::exists(ThemeResources::filePath(video)) ? ThemeResources::url(video) : QUrl();
}

// The folder a stored or chosen theme path stands for, or none when it is unsafe to use.
std::optional<QString> checkedFolder(const QString &themePath)
{
    return ThemeResources::validatedThemeFolder(themePath);
}

} // namespace

Theme::Theme(const QString &themePath, SettingsPreferences *settingsPreferences, UserDefaults *standardDefaults,
             QObject *parent)
    : QObject(parent)
    , m_settingsPreferences(settingsPreferences)
    , m_standardDefaults(standardDefaults ? standardDefaults : &UserDefaults::standard())
{
    const auto readText = [this](const TextPreference &preference) {
        return m_settingsPreferences ? m_settingsPreferences->string(preference)
                                     : QString::fromUtf8(preference.defaultValue);
    };

    m_colorMode = themeColorModeFromString(readText(Keys::colorModeSelected)).value_or(ThemeColorMode::system);

    // The stored folder comes from a file other programs can write: only a plain folder under
    // "Themes/" is ever read from or turned into a cache path.
    const auto folder = checkedFolder(themePath);
    if (!folder)
        qCWarning(lcTheme).noquote() << "Unusable theme folder" << themePath << "- using" << ThemeResources::defaultThemeFolder;
    m_folder = folder.value_or(QString::fromLatin1(ThemeResources::defaultThemeFolder));
    m_fileName = ThemeResources::themeName(m_folder);

    m_darkBackground =
        themeDarkBackgroundFromString(readText(Keys::themeDarkColorBackground)).value_or(ThemeDarkBackground::Oled);
    m_iconsPalette = WeatherIconPalette::fromStored(readText(Keys::themeWeatherIcon));
    m_themeStyle = readText(Keys::themeStyle) == u"classic" ? ThemeStyle::classic : ThemeStyle::card;

    // A folder without a theme file borrows the Light theme's colours; its name and folder stay.
    std::optional<ThemeFile> file = readThemeFile(m_folder);
    if (!file) {
        if (QFile::exists(ThemeResources::filePath(ThemeResources::themeFilePath(m_folder))))
            qCWarning(lcTheme).noquote() << "Unusable theme file in" << m_folder << "- using the Light theme's colours";
        file = lightThemeFile();
    }
    m_lightColorsDecoder = file->light;
    m_darkColorsDecoder = file->dark;

    m_dynamicColors = m_settingsPreferences ? m_settingsPreferences->boolean(Keys::monetColor) : Keys::monetColor.defaultValue;

    const auto stored = m_standardDefaults->string(Keys::currentWeatherCondition.key());
    m_currentCondition =
        WeatherConditions::fromText(stored.value_or(QString::fromUtf8(Keys::currentWeatherCondition.defaultValue)));

    auto icons = makeInfoIcons(m_iconsPalette);
    if (!icons && m_iconsPalette != WeatherIconPalette(WeatherIconPath::light)) {
        qCWarning(lcTheme).noquote() << QStringLiteral("Icon set %1 is incomplete (%2); using the Light icon set")
                                            .arg(m_iconsPalette.id(), icons.error().description());
        m_iconsPalette = WeatherIconPalette(WeatherIconPath::light);
        icons = makeInfoIcons(m_iconsPalette);
    }
    if (icons) {
        m_icons = icons.value();
    } else {
        qCWarning(lcTheme).noquote() << "The Light icon set is incomplete:" << icons.error().description();
        m_icons.isConditionIconTinted = m_icons.isInfoIconTintend = m_iconsPalette.isTemplate();
    }

    // Same rule as every later recolouring: until the system scheme is reported it counts as light,
    // so `system` starts with one consistent light set rather than a dark palette with a light accent.
    m_colors = computeColors(appearanceIsDark(m_colorMode, m_systemColorScheme), m_currentCondition);
    m_paths = Paths{m_iconsPalette.weatherFolder(), m_iconsPalette.infoFolder(), lottieFolder(m_folder)};
    const QString conditionText = m_currentCondition == WeatherCondition::error
        ? WeatherConditions::rawValue(WeatherCondition::clear_day)
        : WeatherConditions::rawValue(m_currentCondition);
    m_animationUrl = animationFileURL(m_fileName, conditionText);
    m_values = themeStyleValues(m_themeStyle);
}

Theme::~Theme() = default;

// ---- colours -------------------------------------------------------------------------------

bool Theme::appearanceIsDark(ThemeColorMode mode, ColorScheme systemScheme)
{
    switch (mode) {
    case ThemeColorMode::light: return false;
    case ThemeColorMode::dark: return true;
    case ThemeColorMode::system: break;
    }
    return systemScheme == ColorScheme::dark;
}

std::optional<Colors> Theme::dynamicColorsFrom(const ThemeJSonDecoder &decoder, WeatherCondition condition,
                                               const QString &themeName)
{
    Colors colors;
    for (int i = 0; i < int(std::size(kColorKeys)); ++i) {
        const auto color = decoder.decodeTheme(QLatin1String(kColorKeys[i]), condition);
        if (!color) {
            qCWarning(lcTheme).noquote() << "Theme" << themeName << "has no full colour set:" << color.error().description();
            return std::nullopt;
        }
        colorField(colors, i) = color.value();
    }
    return colors;
}

Colors Theme::computeColors(bool dark, WeatherCondition condition) const
{
    const ThemeJSonDecoder &decoder = dark ? m_darkColorsDecoder : m_lightColorsDecoder;
    if (m_dynamicColors) {
        if (auto colors = dynamicColorsFrom(decoder, condition, m_fileName))
            return *colors;
        // Fall back to the Light theme's own colours, and to the fixed palette after that.
        const ThemeFile &light = lightThemeFile();
        if (auto colors = dynamicColorsFrom(dark ? light.dark : light.light, condition, QStringLiteral("Light")))
            return *colors;
    }
    Colors colors = dark ? ColorPalettes::forDarkBackground(m_darkBackground) : ColorPalettes::lightPalette();
    if (const auto accent = decoder.decodeTheme(kPrimaryAccentKey, condition))
        colors.primaryAccent = accent.value();
    return colors;
}

void Theme::applyColorScheme(ThemeColorMode mode, WeatherCondition condition)
{
    publishColors(computeColors(appearanceIsDark(mode, m_systemColorScheme), condition));
}

Colors Theme::updateColors(WeatherCondition condition) const
{
    return computeColors(true, condition);
}

void Theme::setSystemColorScheme(ColorScheme scheme)
{
    if (m_systemColorScheme != scheme) {
        m_systemColorScheme = scheme;
        Q_EMIT currentSystemColorSchemeChanged();
    }
    if (m_colorMode == ThemeColorMode::system)
        applyColorScheme(m_colorMode, m_currentCondition);
}

void Theme::publishColors(const Colors &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    Q_EMIT colorsChanged();
}

// ---- setters -------------------------------------------------------------------------------

void Theme::setThemeStyle(ThemeStyle style)
{
    if (m_themeStyle == style) {
        // A choice of the style in use is still stored: it replaces an unreadable stored text.
        if (m_settingsPreferences)
            m_settingsPreferences->set(toString(style), Keys::themeStyle.key());
        return;
    }
    const Values values = themeStyleValues(style);
    if (m_values != values) {
        m_values = values;
        Q_EMIT valuesChanged();
    }
    m_themeStyle = style;
    if (m_settingsPreferences)
        m_settingsPreferences->set(toString(style), Keys::themeStyle.key());
    Q_EMIT themeStyleChanged();
}

void Theme::setColorMode(ThemeColorMode mode)
{
    if (m_colorMode == mode) {
        if (m_settingsPreferences)
            m_settingsPreferences->set(toString(mode), Keys::colorModeSelected.key());
        return;
    }
    m_colorMode = mode;
    if (m_settingsPreferences)
        m_settingsPreferences->set(toString(mode), Keys::colorModeSelected.key());
    Q_EMIT colorModeChanged();
    applyColorScheme(m_colorMode, m_currentCondition);
}

void Theme::setDarkBackground(ThemeDarkBackground background)
{
    if (m_darkBackground == background) {
        if (m_settingsPreferences)
            m_settingsPreferences->set(toString(background), Keys::themeDarkColorBackground.key());
        return;
    }
    m_darkBackground = background;
    if (m_settingsPreferences)
        m_settingsPreferences->set(toString(background), Keys::themeDarkColorBackground.key());
    Q_EMIT darkBackgroundChanged();
    applyColorScheme(m_colorMode, m_currentCondition);
}

void Theme::setDynamicColors(bool enabled)
{
    if (m_dynamicColors == enabled) {
        if (m_settingsPreferences)
            m_settingsPreferences->set(enabled, Keys::monetColor.key());
        return;
    }
    m_dynamicColors = enabled;
    if (m_settingsPreferences)
        m_settingsPreferences->set(enabled, Keys::monetColor.key());
    Q_EMIT dynamicColorsChanged();
    applyColorScheme(m_colorMode, m_currentCondition);
}

void Theme::setIconsPalette(const WeatherIconPalette &palette)
{
    if (m_iconsPalette == palette) {
        if (m_settingsPreferences)
            m_settingsPreferences->set(palette.weatherFolder(), Keys::themeWeatherIcon.key());
        return;
    }
    // Load first: a set whose info icons are not all there is never stored, so the next start
    // does not come up with a broken set either.
    const auto icons = makeInfoIcons(palette);
    if (!icons) {
        qCWarning(lcTheme).noquote() << "Failed to update icons:" << icons.error().description();
        return;
    }
    m_iconsPalette = palette;
    if (m_settingsPreferences)
        m_settingsPreferences->set(palette.weatherFolder(), Keys::themeWeatherIcon.key());
    Q_EMIT iconsPaletteChanged();
    if (m_icons != icons.value()) {
        m_icons = icons.value();
        Q_EMIT iconsChanged();
    }
    setPaths(Paths{palette.weatherFolder(), palette.infoFolder(), m_paths.lottie});
}

void Theme::setPaths(const Paths &paths)
{
    if (m_paths == paths)
        return;
    m_paths = paths;
    Q_EMIT pathsChanged();
}

void Theme::setAnimationUrl(const QUrl &url)
{
    if (m_animationUrl == url)
        return;
    m_animationUrl = url;
    Q_EMIT animationUrlChanged();
}

void Theme::setFileName(const QString &name)
{
    if (m_fileName == name)
        return;
    m_fileName = name;
    Q_EMIT fileNameChanged();
    Q_EMIT animationFileNameChanged();
}

// ---- condition and theme file -------------------------------------------------------------

void Theme::setCurrentCondition(WeatherCondition condition)
{
    if (condition == WeatherCondition::error) {
        setAnimationUrl(connectionLostVideo());
        return;
    }
    m_standardDefaults->set(WeatherConditions::rawValue(condition), Keys::currentWeatherCondition.key());
    if (m_currentCondition != condition) {
        m_currentCondition = condition;
        Q_EMIT currentConditionChanged();
        Q_EMIT animationFileNameChanged();
    }
    setAnimationUrl(animationFileURL(m_fileName, WeatherConditions::rawValue(condition)));
    applyColorScheme(m_colorMode, condition);
}

std::optional<Theme::ThemeFile> Theme::readThemeFile(const QString &folder)
{
    QFile file(ThemeResources::filePath(ThemeResources::themeFilePath(folder)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Resource files are already in memory; map regular files rather than copying them.
    const qint64 size = file.size();
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size) : file.readAll();
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    if (!root.value(QStringLiteral("light")).isObject() || !root.value(QStringLiteral("dark")).isObject())
        return std::nullopt;
    return ThemeFile{ThemeJSonDecoder(root.value(QStringLiteral("light")).toObject()),
                     ThemeJSonDecoder(root.value(QStringLiteral("dark")).toObject())};
}

const Theme::ThemeFile &Theme::lightThemeFile() const
{
    if (!m_lightThemeFile) {
        m_lightThemeFile = readThemeFile(QString::fromLatin1(ThemeResources::defaultThemeFolder));
        if (!m_lightThemeFile) {
            qCWarning(lcTheme) << "The Light theme file is missing or unusable; using the fixed palettes";
            m_lightThemeFile = ThemeFile{};
        }
    }
    return *m_lightThemeFile;
}

bool Theme::loadTheme(const QString &themePath)
{
    const auto folder = checkedFolder(themePath);
    const auto file = folder ? readThemeFile(*folder) : std::nullopt;
    if (!file) {
        qCWarning(lcTheme).noquote() << QStringLiteral("Failed to load theme file for ") + themePath;
        return false;
    }
    if (m_settingsPreferences)
        m_settingsPreferences->set(*folder, Keys::themeSelected.key());
    m_lightColorsDecoder = file->light;
    m_darkColorsDecoder = file->dark;
    const bool folderChanges = m_folder != *folder;
    m_folder = *folder;
    if (folderChanges)
        Q_EMIT folderChanged();
    setPaths(Paths{m_iconsPalette.weatherFolder(), m_iconsPalette.infoFolder(), lottieFolder(m_folder)});
    setFileName(ThemeResources::themeName(m_folder));
    setAnimationUrl(animationFileURL(m_fileName, WeatherConditions::rawValue(m_currentCondition)));
    applyColorScheme(m_colorMode, m_currentCondition);
    return true;
}

QString Theme::animationFileName() const
{
    return m_fileName.toLower() + u'/' + WeatherConditions::rawValue(m_currentCondition);
}

QUrl Theme::animationImageUrl() const
{
    const QString file = QStringLiteral("/illustrations/") + WeatherConditions::rawValue(m_currentCondition)
        + QStringLiteral(".jpg");
    const QString own = m_folder + file;
    if (QFile::exists(ThemeResources::filePath(own)))
        return ThemeResources::url(own);
    const QString light = QLatin1String(ThemeResources::defaultThemeFolder) + file;
    return QFile::exists(ThemeResources::filePath(light)) ? ThemeResources::url(light) : QUrl();
}

// ---- icons ---------------------------------------------------------------------------------

QUrl Theme::conditionIconUrl(WeatherCondition condition, const WeatherIconPalette &palette)
{
    const QString path = conditionIconPath(condition, palette);
    if (isReadableImage(path))
        return ThemeResources::url(path);
    const WeatherIconPalette light(WeatherIconPath::light);
    if (palette != light) {
        const QString fallback = conditionIconPath(condition, light);
        qCWarning(lcTheme).noquote() << "Missing icon" << path << "- using" << fallback;
        if (isReadableImage(fallback))
            return ThemeResources::url(fallback);
    } else {
        qCWarning(lcTheme).noquote() << "Missing icon" << path;
    }
    return {};
}

QUrl Theme::conditionIconUrl(WeatherCondition condition) const
{
    return conditionIconUrl(condition, m_iconsPalette);
}

QImage Theme::conditionIcon(WeatherCondition condition) const
{
    return ThemeResources::loadImage(conditionIconPath(condition, m_iconsPalette));
}

QImage Theme::weatherIconImage(WeatherCondition condition, const SettingsPreferences &settingsPreferences)
{
    const auto palette = WeatherIconPalette::fromStored(settingsPreferences.string(Keys::themeWeatherIcon));
    return ThemeResources::loadImage(conditionIconPath(condition, palette));
}

QUrl Theme::animationFileURL(const QString &name, const QString &conditionText)
{
    const QString caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return QUrl::fromLocalFile(QDir(caches).filePath(QStringLiteral("animations/") + name + u'/' + conditionText
                                                     + QStringLiteral(".mp4")));
}

ThemeExpected<QUrl> Theme::infoIcon(const QString &name, const WeatherIconPalette &palette)
{
    const QString path = palette.infoFolder() + u'/' + name + QStringLiteral(".png");
    if (!isReadableImage(path))
        return ThemeError::missingParameter(name);
    return ThemeResources::url(path);
}

ThemeExpected<Icons> Theme::makeInfoIcons(const WeatherIconPalette &palette)
{
    Icons icons;
    const auto &names = Icons::fileNames();
    for (int i = 0; i < names.size(); ++i) {
        auto icon = infoIcon(names.at(i), palette);
        if (!icon)
            return icon.error();
        icons.field(i) = icon.value();
    }
    icons.isConditionIconTinted = icons.isInfoIconTintend = palette.isTemplate();
    return icons;
}

Typography Theme::typography() const
{
    std::call_once(m_typographyMade, [this] { m_typography = makeTypography(); });
    return m_typography;
}

Typography Theme::makeTypography()
{
    const auto font = [](const char *name, int size) { return Fonts::named(QLatin1String(name), size); };
    Typography t;
    t.h1 = font("metropolis-semibold", 46);
    t.h2 = font("metropolis-bold", 36);
    t.h3 = font("metropolis-semibold", 30);
    t.h4 = font("metropolis-regular", 26);
    t.h5 = font("metropolis-semibold", 23);
    t.h6 = font("metropolis-semibold", 17);
    t.subtitle1 = font("metropolis-semibold", 15);
    t.subtitle2 = font("metropolis-medium", 15);
    t.body1 = font("metropolis-regular", 14);
    t.body2 = font("metropolis-medium", 14);
    t.button = font("metropolis-semibold", 14);
    t.caption = font("metropolis-regular", 12);
    t.overline = font("metropolis-medium", 10);
    return t;
}

Values Theme::themeStyleValues(ThemeStyle style)
{
    return style == ThemeStyle::classic ? Values{0, 30, 15} : Values{20, 30, 8};
}
