/*
 * Delivers each watch context by writing it to a file for the configured peer. The constructors
 * reduce an invalid peer name to an empty one, and the empty name is what makes the session
 * unpaired and `contextFilePath` empty. `updateApplicationContext` checks the path, then the JSON,
 * and only then touches the disk; it doesn't ask whether activation has completed, so that order
 * is left to the caller.
 */
#include "companions/WatchSession.h"

#include "GroupDirectory.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

LocalWatchSession::LocalWatchSession(QObject *parent)
    : LocalWatchSession(qEnvironmentVariable("CIRRANEL_WATCH_PEER"), parent)
{
}

LocalWatchSession::LocalWatchSession(const QString &peer, QObject *parent)
    : WatchSession(parent)
    , m_peer(isValidPeerName(peer) ? peer : QString())
{
}

bool LocalWatchSession::isValidPeerName(const QString &name)
{
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return plainWord.match(name).hasMatch();
}

void LocalWatchSession::activate()
{
    // Activation answers later, as a real session does, never from inside the call.
    QTimer::singleShot(0, this, [this] {
        // The state is set before the signal, so a slot that reads `activationState` already sees
        // Activated.
        m_state = ActivationState::Activated;
        emit activationDidComplete(m_state, QString());
    });
}

QString LocalWatchSession::contextFilePath() const
{
    if (m_peer.isEmpty())
        return {};
    const QString group = GroupDirectory::path();
    if (group.isEmpty())
        return {};
    return QDir(group).filePath(QStringLiteral("watch/%1.context.json").arg(m_peer));
}

bool LocalWatchSession::updateApplicationContext(const QByteArray &contextJson, QString *error)
{
    const QString path = contextFilePath();
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no paired watch"));
    const QJsonDocument context = QJsonDocument::fromJson(contextJson);
    if (!context.isObject())
        return fail(QStringLiteral("context is not a JSON object"));
    // A folder that can't be made shows up as a failed open below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The data goes to a temporary file that `commit` renames over the old one, so a failed write
    // leaves the previous context in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // `commit` also fails after an earlier write error, so the result isn't tested here.
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("context"), context.object()}}).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return fail(file.errorString());
    // The rename keeps the temporary file's mode; make sure, whatever the umask did.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
