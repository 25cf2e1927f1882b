#include "companions/AppLocationAuthorization.h"

#include "platform/StoredLocationAuthorization.h"

#include <QDir>
#include <QStandardPaths>

AppLocationAuthorization::AppLocationAuthorization(const QString &filePath, QObject *parent)
    : LocationAuthorization(parent)
    , m_filePath(filePath.isEmpty() ? appFilePath() : filePath)
    // The app's reader only reads in its constructor; its prompt is never raised here.
    , m_status(StoredLocationAuthorization(m_filePath).status())
{
}

QString AppLocationAuthorization::appFilePath()
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(configHome).filePath(QLatin1String(appName) + QLatin1String("/location-authorization.json"));
}
