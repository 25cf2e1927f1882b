#include "GroupDirectory.h"

#include <QDir>
#include <QStandardPaths>

namespace GroupDirectory {

QString path()
{
    QString dir = qEnvironmentVariable("CIRRANEL_GROUP_DIR");
    if (dir.isEmpty()) {
        const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        dir = dataHome + QLatin1Char('/') + QLatin1String(suiteName);
    }
    if (!QDir().mkpath(dir))
        return {};
    return QDir(dir).absolutePath();
}

QString filePath(const QString &fileName)
{
    return path() + QLatin1Char('/') + fileName;
}

} // namespace GroupDirectory
