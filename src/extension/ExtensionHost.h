#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class Extension;
class Intent;
class QSocketNotifier;

/**
 * Serves intent requests as JSON lines: one request object a line on the input, one answer
 * object a line on the output, in order, one request at a time. Every input line gets exactly one
 * answer, an error answer for anything that is not a well-formed request. At the end of the
 * input the requests still queued or under way are answered, then `finished` reports 0; a failed
 * write (or read) ends the run at once with a non-zero code.
 *
 * Requests: {"id", "intent", "method", …}, where "id" is a number, a text or null (echoed back),
 * "intent" names an intent the program answers and "method" one of its operations.
 */
class ExtensionHost : public QObject
{
    Q_OBJECT

public:
    /** Longest accepted request line, in bytes, without its line end. */
    static constexpr qsizetype maxLineBytes = 64 * 1024;

    /** Reads from `inputFd` and writes to `outputFd`; neither is closed. */
    ExtensionHost(Extension *extension, QList<const QMetaObject *> intents, int inputFd, int outputFd,
                  QObject *parent = nullptr);
    ~ExtensionHost() override;

    void start();

Q_SIGNALS:
    /** Emitted once, through the event loop: 0 when every answer was written. */
    void finished(int exitCode);

private:
    struct Line
    {
        QByteArray bytes;
        bool tooLong = false;
    };

    void readInput();
    void splitInput(const char *data, qsizetype size);
    void endLine();
    void endOfInput(bool failed);
    void pump();
    void handle(const Line &line);
    void dispatch(const QJsonValue &id, const QJsonObject &request);
    void answer(const QJsonObject &object);
    void answerError(const QJsonValue &id, const QString &code, const QString &message);
    void complete(quint64 serial, const QJsonObject &object);
    void finish(int exitCode);

    QPointer<Extension> m_extension;
    QList<const QMetaObject *> m_intents;
    int m_inputFd;
    int m_outputFd;
    QSocketNotifier *m_notifier = nullptr;

    QByteArray m_partial;
    bool m_discarding = false;
    QList<Line> m_queue;
    bool m_endOfInput = false;
    bool m_readFailed = false;

    bool m_busy = false;
    bool m_dispatching = false;
    quint64 m_serial = 0;
    std::shared_ptr<Intent> m_currentIntent;

    bool m_finished = false;
};
