#include "AfterFirstFrame.h"

void AfterFirstFrame::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    emit windowChanged();
    // The frame may end on the render thread: the news comes back queued, on this object's thread.
    if (window && !m_passed)
        connect(window, &QQuickWindow::frameSwapped, this, &AfterFirstFrame::markPassed, Qt::QueuedConnection);
}

void AfterFirstFrame::markPassed()
{
    if (m_passed)
        return;
    m_passed = true;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    emit passedChanged();
}
