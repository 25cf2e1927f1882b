#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

/**
 * Tells when a window has shown its next frame after it was handed over: a screen builds what
 * its first frame needs, and the rest (such as rows kept ready off screen) once that frame is on
 * screen. `passed` only ever turns true.
 */
class AfterFirstFrame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged FINAL)
    Q_PROPERTY(bool passed READ passed NOTIFY passedChanged FINAL)

public:
    using QObject::QObject;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool passed() const { return m_passed; }

Q_SIGNALS:
    void windowChanged();
    void passedChanged();

private:
    void markPassed();

    QPointer<QQuickWindow> m_window;
    bool m_passed = false;
};
