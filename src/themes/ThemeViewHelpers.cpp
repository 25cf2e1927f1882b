/*
 * Answers file and label lookups for QML, either by forwarding to ThemeSelectorModel or by
 * checking the file system. A failed check gives an empty address.
 */
#include "themes/ThemeViewHelpers.h"

#include "theme/ThemeResources.h"
#include "themes/ThemeSelectorModel.h"

#include <QFile>
#include <QFileInfo>

QList<QUrl> ThemeViewHelpers::iconSetPreview(const WeatherIconPalette &palette) const
{
    return ThemeSelectorModel::iconSetPreview(palette);
}

QString ThemeViewHelpers::styleLabel(ThemeChoices::ThemeStyle style) const
{
    return ThemeSelectorModel::styleLabel(style);
}

QUrl ThemeViewHelpers::ownStillUrl(const QString &folder, const QString &animationFileName) const
{
    const auto checked = ThemeResources::validatedThemeFolder(folder);
    // Only the part after the last slash is used; a name without a slash is taken whole.
    const QString condition = animationFileName.section(u'/', -1);
    // Both parts are checked before they are joined into a path.
    if (!checked || !ThemeResources::isPlainPathComponent(condition))
        return {};
    const QString path = *checked + QStringLiteral("/illustrations/") + condition + QStringLiteral(".jpg");
    return QFile::exists(ThemeResources::filePath(path)) ? ThemeResources::url(path) : QUrl();
}

QUrl ThemeViewHelpers::playableClip(const QUrl &url) const
{
    if (!url.isLocalFile())
        return {};
    QFile file(url.toLocalFile());
    // A missing file has size 0 and is rejected here too.
    if (file.size() <= 1024 || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(8);
    // An MP4 box starts with a four-byte length, so its type sits at bytes 4 to 7.
    return head.size() == 8 && head.mid(4, 4) == "ftyp" ? url : QUrl();
}
