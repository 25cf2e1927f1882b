#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

#include <optional>

/**
 * Where the theme's resources live and how a folder name from outside is checked. Resources are
 * addressed relative to the resource root ("Themes/Light/theme.json", "Icons/Light/info/close.png")
 * and embedded under ":/" (file access) and "qrc:/" (QML image sources).
 */
namespace ThemeResources {

/** The default theme folder, also the fallback for anything unusable. */
inline constexpr auto defaultThemeFolder = "Themes/Light";

/** ":/" followed by the relative path, for QFile. */
QString filePath(const QString &relativePath);
/** "qrc:/" followed by the relative path, for a QML Image. */
QUrl url(const QString &relativePath);

/**
 * @p path as a theme folder when it is safe to read from and to build cache paths with: "Themes/"
 * and exactly one plain path component (no "." or "..", no separators or control characters),
 * with at most one trailing "/" dropped. Anything else gives none.
 */
std::optional<QString> validatedThemeFolder(const QString &path);

/** Whether @p name can be used as one path component of a resource or cache path. */
bool isPlainPathComponent(const QString &name);

/** The theme's name: the last non-empty "/"-separated component of @p folder. */
QString themeName(const QString &folder);

/** The theme file of a folder ("<folder>/theme.json"), relative to the resource root. */
QString themeFilePath(const QString &folder);

/** The image at @p relativePath, or a null image when it is missing or does not decode. */
QImage loadImage(const QString &relativePath);

} // namespace ThemeResources
