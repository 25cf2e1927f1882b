/*
 * Turns bare resource names into addresses that views and the media player can open. Each part of
 * a name is checked to be a single path component before it goes into a path, and a rejected or
 * missing resource gives an empty URL. Images are addressed in place, through "qrc" or the
 * prefetching image provider, while fileUrl() has extractToFile() copy the resource into the
 * cache.
 */
#include "app/AppResources.h"

#include "app/PrefetchedImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Names come from our own QML, but keep them to one plain path component all the same.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

QUrl AppResources::imageUrl(const QString &name)
{
    if (!isPlainName(name))
        return {};
    // The first match wins, so a name bundled as both png and svg resolves to the png.
    for (const char *extension : {"png", "jpg", "svg"}) {
        const QString path = QStringLiteral(":/Images/%1.%2").arg(name, QLatin1String(extension));
        if (QFile::exists(path))
            return QUrl(QStringLiteral("qrc") + path);
    }
    return {};
}

QUrl AppResources::prefetchedImageUrl(const QString &name)
{
    // A rejected name also goes to imageUrl(), which checks it again and returns the empty URL.
    if (!isPlainName(name) || !PrefetchedImages::isPrefetched(name))
        return imageUrl(name);
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(PrefetchedImages::providerName), name));
}

QUrl AppResources::fileUrl(const QString &folder, const QString &name, const QString &extension)
{
    if (!isPlainName(folder) || !isPlainName(name) || !isPlainName(extension))
        return {};
    const QString cacheRoot =
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("resources"));
    return extractToFile(QStringLiteral(":/%1/%2.%3").arg(folder, name, extension), cacheRoot);
}

QUrl AppResources::extractToFile(const QString &resourcePath, const QString &cacheRoot)
{
    QFile source(resourcePath);
    if (!source.exists())
        return {};
    // Dropping the leading ":/" makes the rest relative: ":/Raw/onboarding_video.mp4" lands in
    // "Raw/onboarding_video.mp4" under the cache root.
    const QString target = QDir(cacheRoot).filePath(resourcePath.mid(2));
    const QFileInfo existing(target);
    if (existing.exists() && existing.size() == source.size())
        return QUrl::fromLocalFile(target);
    if (!QDir().mkpath(existing.absolutePath()) || !source.open(QIODevice::ReadOnly))
        return {};
    // QSaveFile writes to a temporary file and renames it in commit(), so a half-written clip
    // never takes the target's name. A failed write makes commit() return false.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(source.readAll());
    if (!out.commit())
        return {};
    return QUrl::fromLocalFile(target);
}
