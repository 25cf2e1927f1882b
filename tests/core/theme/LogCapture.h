#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

/** Collects the log lines written while it lives, so a test can check what was reported. */
class LogCapture
{
public:
    LogCapture() { s_lines.clear(); m_previous = qInstallMessageHandler(&LogCapture::handler); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }

    QList<QString> lines() const { return s_lines; }
    bool contains(const QString &text) const
    {
        for (const QString &line : s_lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message) { s_lines.append(message); }

    static inline QList<QString> s_lines;
    QtMessageHandler m_previous = nullptr;
};
