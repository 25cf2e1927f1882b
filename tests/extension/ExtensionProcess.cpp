/*
 * Runs the extension program as a child process and exchanges JSON with it, one object per line.
 * Both ways of running it go through prepareExtension(), which sets the program, its directories
 * and, where asked, its user before the start. runExtension() sends all input at once, closes it
 * and collects the output after the exit, while ExtensionSession keeps the input open so that
 * requests can be asked in turn. Waits for a started child have a time limit, so a hanging program
 * fails a test instead of blocking it.
 */
#include "ExtensionProcess.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

#include <unistd.h>

namespace {
constexpr int runTimeoutMs = 60000;
constexpr uid_t nobody = 65534;
} // namespace

QProcessEnvironment extensionEnvironment(const ExtensionPlace &place)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CIRRANEL_GROUP_DIR"), place.groupDir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), place.configHome);
    env.insert(QStringLiteral("XDG_DATA_HOME"), place.configHome + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), place.configHome + QStringLiteral("/cache"));
    return env;
}

void prepareExtension(QProcess &process, const ExtensionPlace &place)
{
    process.setProgram(QStringLiteral(CIRRANEL_EXTENSION_PATH));
    process.setProcessEnvironment(extensionEnvironment(place));
    if (place.asUnprivilegedUser && ::geteuid() == 0) {
        // Runs in the child just before the program is loaded. The group is changed first, because
        // the right to do so is gone once the user has changed.
        process.setChildProcessModifier([] {
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(111);
        });
    }
}

ExtensionRun runExtension(const QByteArray &input, const ExtensionPlace &place)
{
    QProcess process;
    prepareExtension(process, place);
    process.start();
    ExtensionRun run;
    if (!process.waitForStarted(runTimeoutMs))
        return run;
    process.write(input);
    process.closeWriteChannel();
    run.finishedInTime = process.waitForFinished(runTimeoutMs);
    if (!run.finishedInTime) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    run.diagnostics = process.readAllStandardError();
    const QByteArray output = process.readAllStandardOutput();
    run.lines = output.split('\n');
    // Output "a\nb\n" splits into "a", "b" and an empty piece, which is dropped. Empty output
    // leaves no lines at all.
    if (!run.lines.isEmpty() && run.lines.last().isEmpty())
        run.lines.removeLast();
    for (const QByteArray &line : std::as_const(run.lines))
        run.answers.append(QJsonDocument::fromJson(line).object());
    return run;
}

ExtensionSession::ExtensionSession(const ExtensionPlace &place)
{
    prepareExtension(m_process, place);
    m_process.start();
    m_process.waitForStarted(runTimeoutMs);
}

ExtensionSession::~ExtensionSession()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(runTimeoutMs))
            m_process.kill();
        m_process.waitForFinished();
    }
}

QJsonObject ExtensionSession::ask(const QByteArray &request)
{
    m_process.write(request + '\n');
    QDeadlineTimer deadline(runTimeoutMs);
    // One read may bring only part of a line, so it waits on until the line is whole or the shared
    // deadline passes.
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return QJsonDocument::fromJson(m_process.readLine().trimmed()).object();
}

int ExtensionSession::finish()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(runTimeoutMs))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QByteArray optionsRequest(int id, const QByteArray &termJson)
{
    QByteArray line = "{\"id\":" + QByteArray::number(id)
                      + ",\"intent\":\"SelectLocationIntent\",\"method\":\"provideLocationOptions\"";
    // The term is inserted as raw JSON: a text needs its own quotes, and "null" or "42" can be
    // sent as they are.
    if (!termJson.isEmpty())
        line += ",\"searchTerm\":" + termJson;
    return line + '}';
}
