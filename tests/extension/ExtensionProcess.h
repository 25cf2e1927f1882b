#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

/** Where a test's extension runs: its group directory and its configuration home. */
struct ExtensionPlace
{
    QString groupDir;
    QString configHome;
    bool asUnprivilegedUser = false; ///< when the test runs as root, so that file modes count
};

/** One whole run of the extension program over a given input. */
struct ExtensionRun
{
    QList<QByteArray> lines; ///< every output line, without its line end
    QList<QJsonObject> answers;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray diagnostics;
    bool finishedInTime = false;
};

/** The program's environment for `place`. */
QProcessEnvironment extensionEnvironment(const ExtensionPlace &place);
void prepareExtension(QProcess &process, const ExtensionPlace &place);

/** Runs the program with `input` on its standard input, closed after it, and waits for the end. */
ExtensionRun runExtension(const QByteArray &input, const ExtensionPlace &place);

/** A running extension asked one request at a time. */
class ExtensionSession
{
public:
    explicit ExtensionSession(const ExtensionPlace &place);
    ~ExtensionSession();

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    /** Writes one request line and waits for its answer line (an empty object when none came). */
    QJsonObject ask(const QByteArray &request);
    /** Closes the input and waits for the exit; the exit code, or -1. */
    int finish();

    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

/** "{"id":…,"intent":"SelectLocationIntent","method":"provideLocationOptions"}" with or without a term. */
QByteArray optionsRequest(int id, const QByteArray &termJson = {});
