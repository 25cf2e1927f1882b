/*
 * Keeps the location authorisation in memory and mirrors it to a JSON file. The constructor loads
 * the stored status, a request raises the prompt while nothing is decided, and the prompt's answer
 * goes through setStatus, which stores it, lowers the prompt and announces a change. Reading falls
 * back to not determined whenever the file gives no usable status.
 */
#include "platform/StoredLocationAuthorization.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcAuthorization, "cirranel.location.authorization")

namespace {
constexpr auto statusKey = "status";
constexpr qint64 maxFileSize = 4096; // the file holds one small object
} // namespace

// m_filePath must stay declared before m_status, because readStatus uses it during initialisation.
StoredLocationAuthorization::StoredLocationAuthorization(const QString &filePath, QObject *parent)
    : LocationAuthorization(parent)
    , m_filePath(filePath.isEmpty() ? defaultFilePath() : filePath)
    , m_status(readStatus(m_filePath))
    , m_prompt(this)
{
    connect(&m_prompt, &LocationPermissionPrompt::answered, this, [this](bool allowed) {
        if (m_status != LocationAuthorizationStatus::NotDetermined)
            return; // decided elsewhere meanwhile
        setStatus(allowed ? LocationAuthorizationStatus::AuthorizedWhenInUse : LocationAuthorizationStatus::Denied);
    });
}

StoredLocationAuthorization *StoredLocationAuthorization::shared()
{
    static auto *instance = new StoredLocationAuthorization;
    return instance;
}

QString StoredLocationAuthorization::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("location-authorization.json"));
}

void StoredLocationAuthorization::requestWhenInUseAuthorization()
{
    if (m_status == LocationAuthorizationStatus::NotDetermined)
        m_prompt.setPending(true);
}

void StoredLocationAuthorization::setStatus(LocationAuthorizationStatus::Status status)
{
    // Guards against integers cast to the enum; such a value changes neither the file nor the
    // status.
    if (status < LocationAuthorizationStatus::NotDetermined || status > LocationAuthorizationStatus::AuthorizedWhenInUse)
        return;
    // A failed write is only logged: the new status still holds for this run, but the next start
    // reads whatever the file had before.
    if (!writeStatus(status))
        qCWarning(lcAuthorization) << "could not store the location authorisation in" << m_filePath;
    if (status != LocationAuthorizationStatus::NotDetermined)
        m_prompt.setPending(false);
    // Tested after the write, so setting the same status again still rewrites the file but emits
    // nothing.
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

LocationAuthorizationStatus::Status StoredLocationAuthorization::readStatus(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return LocationAuthorizationStatus::NotDetermined;
    // Asks for one byte beyond the limit to tell a full file from an oversized one: 4096 bytes
    // pass, while a longer file yields 4097 and is rejected.
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (bytes.size() > maxFileSize)
        return LocationAuthorizationStatus::NotDetermined;
    const QJsonValue value = QJsonDocument::fromJson(bytes).object().value(QLatin1String(statusKey));
    // Malformed JSON, a non-object and a missing key all end up here as an undefined value, so
    // this one test covers them.
    if (!value.isDouble())
        return LocationAuthorizationStatus::NotDetermined;
    const double number = value.toDouble();
    for (auto s : {LocationAuthorizationStatus::NotDetermined, LocationAuthorizationStatus::Restricted,
                   LocationAuthorizationStatus::Denied, LocationAuthorizationStatus::AuthorizedAlways,
                   LocationAuthorizationStatus::AuthorizedWhenInUse}) {
        // Compared as doubles so that a fraction such as 2.5 matches no status instead of being
        // truncated to one.
        if (number == double(s))
            return s;
    }
    return LocationAuthorizationStatus::NotDetermined;
}

bool StoredLocationAuthorization::writeStatus(LocationAuthorizationStatus::Status status) const
{
    // QSaveFile does not create missing directories, and the config directory may not exist yet.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QJsonObject object;
    object.insert(QLatin1String(statusKey), int(status));
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    // The old file is replaced only here; an earlier write error makes commit return false and
    // leaves it intact.
    return file.commit();
}
