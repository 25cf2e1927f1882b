#pragma once

#include <QString>
#include <QTemporaryDir>

/**
 * A temporary application-group directory for one test: sets `$CIRRANEL_GROUP_DIR` (and the XDG
 * homes, so nothing touches the user's files) for its lifetime.
 */
class TempGroupDir
{
public:
    TempGroupDir();
    ~TempGroupDir();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};
