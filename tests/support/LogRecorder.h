#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>

/**
 * Records the log lines written while it lives, with their category, from any thread, so a test
 * can check what was reported (and that nothing was). Lines still go to the previous handler.
 */
class LogRecorder
{
public:
    struct Line
    {
        QtMsgType type;
        QString category;
        QString message;
    };

    LogRecorder()
    {
        QMutexLocker locker(&s_mutex);
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogRecorder::handler);
        s_previous = m_previous;
    }
    ~LogRecorder() { qInstallMessageHandler(m_previous); }
    LogRecorder(const LogRecorder &) = delete;
    LogRecorder &operator=(const LogRecorder &) = delete;

    QList<Line> lines() const
    {
        QMutexLocker locker(&s_mutex);
        return s_lines;
    }

    /** The lines of one category whose message contains `text` (every line of it for empty). */
    QList<Line> matching(const QString &category, const QString &text = {}) const
    {
        QList<Line> found;
        for (const Line &line : lines()) {
            if (line.category == category && line.message.contains(text))
                found.append(line);
        }
        return found;
    }

    int count(const QString &category, const QString &text = {}) const { return int(matching(category, text).size()); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            QMutexLocker locker(&s_mutex);
            s_lines.append({type, QString::fromUtf8(context.category ? context.category : ""), message});
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QMutex s_mutex;
    static inline QList<Line> s_lines;
    static inline QtMessageHandler s_previous = nullptr;
    QtMessageHandler m_previous = nullptr;
};
