#include "GroupDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace GroupDirectory {

namespace {
QString configuredDirectory()
{
    QString dir = qEnvironmentVariable("CIRRANEL_GROUP_DIR");
    if (dir.isEmpty()) {
        const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        dir = dataHome + QLatin1Char('/') + QLatin1String(suiteName);
    }
    return dir;
}
} // namespace

QString location()
{
    const QString dir = configuredDirectory();
    thread_local QString lastDir;
    thread_local QString lastAbsolute;
    if (dir == lastDir)
        return lastAbsolute;
    const QString absolute = QDir(dir).absolutePath();
    if (QDir::isAbsolutePath(dir)) { // a relative one follows the working directory
        lastDir = dir;
        lastAbsolute = absolute;
    }
    return absolute;
}

QString path()
{
    const QString dir = configuredDirectory();
    // Asked for often: make the folder once per thread and directory, and after that only check
    // that it is still there (one stat instead of mkdir, stat and a path walk).
    thread_local QString madeDir;
    thread_local QString madeAbsolute;
    if (dir == madeDir && QFileInfo(madeAbsolute).isDir())
        return madeAbsolute;
    if (!QDir().mkpath(dir))
        return {};
    const QString absolute = QDir(dir).absolutePath();
    if (QDir::isAbsolutePath(dir)) { // a relative one follows the working directory
        madeDir = dir;
        madeAbsolute = absolute;
    }
    return absolute;
}

QString filePath(const QString &fileName)
{
    return path() + QLatin1Char('/') + fileName;
}

} // namespace GroupDirectory
