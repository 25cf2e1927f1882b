/*
 * Turns a request path into one clip file below a root directory and answers with its bytes. The
 * folder is checked against a pattern and the condition against a fixed list before either becomes
 * part of a file name. Each refusal is a 404, whether the path, the root directory or the file is
 * at fault.
 */
#include "AnimationRoute.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kPrefix = QStringLiteral("/animations/");
constexpr qint64 kMaxClipBytes = 16 << 20;

bool isPlainName(const QString &part)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return plain.match(part).hasMatch();
}

bool isServedCondition(const QString &condition)
{
    static const QStringList conditions = {
        QStringLiteral("clear-day"), QStringLiteral("clear-night"), QStringLiteral("partly-cloudy-day"),
        QStringLiteral("partly-cloudy-night"), QStringLiteral("rain"), QStringLiteral("snow"),
        QStringLiteral("wind"), QStringLiteral("fog"), QStringLiteral("cloudy")};
    return conditions.contains(condition);
}

} // namespace

QString AnimationRoute::defaultDirectory()
{
#ifdef CIRRANEL_STANDIN_ANIMATIONS_DIR
    return QStringLiteral(CIRRANEL_STANDIN_ANIMATIONS_DIR);
#else
    return {};
#endif
}

bool AnimationRoute::matches(const QString &path) const
{
    return path.startsWith(kPrefix);
}

StandinResponse AnimationRoute::handle(const StandinRouteRequest &request) const
{
    // Plain names need no encoding: an encoded character ("%2F", "%2e") is refused as it stands.
    if (request.encodedPath.contains(u'%'))
        return StandinResponse::error(404, QStringLiteral("no such animation"));
    // Counts on matches() having accepted the path, since the prefix is cut by length alone.
    // "/animations/a/rain.mp4" leaves "a" and "rain.mp4"; a further slash makes a third part and
    // is refused.
    const QStringList parts = request.path.mid(kPrefix.size()).split(u'/');
    if (parts.size() != 2 || !parts[1].endsWith(QLatin1String(".mp4")))
        return StandinResponse::error(404, QStringLiteral("no such animation"));
    const QString folder = parts[0];
    // Drops the four characters of ".mp4", which the check above has found at the end.
    const QString condition = parts[1].chopped(4);
    if (!isPlainName(folder) || !isServedCondition(condition))
        return StandinResponse::error(404, QStringLiteral("no such animation"));

    // A directory given with the request wins over the built-in one.
    const QString root = request.animationsDirectory.isEmpty() ? defaultDirectory() : request.animationsDirectory;
    if (root.isEmpty())
        return StandinResponse::error(404, QStringLiteral("no animation directory"));
    QFile file(QDir(root).filePath(folder + u'/' + condition + QLatin1String(".mp4")));
    // The size is tested before readAll() because the whole clip is held in memory; exactly 16 MiB
    // still passes.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxClipBytes)
        return StandinResponse::error(404, QStringLiteral("no such animation"));
    StandinResponse response;
    response.body = file.readAll();
    response.contentType = QByteArrayLiteral("video/mp4");
    return response;
}
