/*
 * Joins root-relative paths into resource addresses and checks folder names before they become
 * part of one. The joining functions check nothing themselves.
 */
#include "theme/ThemeResources.h"

#include <QFile>
#include <QImageReader>

namespace ThemeResources {

QString filePath(const QString &relativePath)
{
    return QStringLiteral(":/") + relativePath;
}

QUrl url(const QString &relativePath)
{
    return QUrl(QStringLiteral("qrc:/") + relativePath);
}

bool isPlainPathComponent(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

std::optional<QString> validatedThemeFolder(const QString &path)
{
    static const QString prefix = QStringLiteral("Themes/");
    if (!path.startsWith(prefix))
        return std::nullopt;
    QString component = path.mid(prefix.size());
    // Only one slash is dropped: "Themes/Light/" leaves "Light", but "Themes/Light//" leaves
    // "Light/", which the check below rejects, as it does the empty name from "Themes/".
    if (component.endsWith(u'/'))
        component.chop(1);
    if (!isPlainPathComponent(component))
        return std::nullopt;
    // Both accepted spellings give the same text, so results can be compared directly.
    return prefix + component;
}

QString themeName(const QString &folder)
{
    // Skipping empty parts makes "Themes/Light/" give "Light", not an empty name.
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

QString themeFilePath(const QString &folder)
{
    return folder + QStringLiteral("/theme.json");
}

QImage loadImage(const QString &relativePath)
{
    QImageReader reader(filePath(relativePath));
    return reader.read();
}

} // namespace ThemeResources
