/*
 * Appends JSON records to a file that is opened and closed again for each one, so no handle stays
 * open between calls.
 */
#include "analytics/EventLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

EventLog::EventLog(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QString EventLog::defaultPath(const QString &fileName)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(fileName);
}

void EventLog::append(QJsonObject record) const
{
    if (m_filePath.isEmpty())
        return;
    // insert() replaces an existing key, so a "time" already in the record gives way to the
    // current one.
    record.insert(QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch());
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The compact form holds no line breaks, which keeps each record on one line.
    file.write(QJsonDocument(record).toJson(QJsonDocument::Compact));
    file.write("\n");
}
