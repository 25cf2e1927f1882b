#pragma once

#include <QJsonObject>
#include <QString>

/**
 * An append-only JSON-lines file: one compact JSON object per line. The analytics and attribution
 * clients keep what they would have sent here, in the application's data directory, so nothing
 * leaves the machine. Writes that fail are dropped: logging never stops the program.
 */
class EventLog
{
public:
    /** A log at @p filePath; the folder is created on the first write. */
    explicit EventLog(QString filePath);

    /** The default log file @p fileName inside the application's data directory. */
    static QString defaultPath(const QString &fileName);

    /** Appends @p record as one line, with the current time added as "time" (ms since 1970 UTC). */
    void append(QJsonObject record) const;

    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
};
