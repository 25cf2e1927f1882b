#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

/**
 * Start-up measurement and scripted runs of the real program, all inert unless asked for by the
 * environment:
 *
 * - `CIRRANEL_FRAME_LOG=<file>`: appends one line per root screen when its first frame is on screen:
 *   "<screen>-first-frame epoch_ms=<ms since 1970> since_start_ms=<ms since the process started>",
 *   and "home-ready ... place=<title> temperature=<text>" once the home page shows its data.
 * - `CIRRANEL_SCREENSHOT_DIR=<dir>`: saves a PNG of each root screen as it is shown, and of every
 *   step of a driven onboarding ("01-splash.png", "02-onboarding-features.png", ...); home's is
 *   taken once its cards have finished appearing.
 * - `CIRRANEL_DRIVE=onboarding`: walks through onboarding with clicks on the real controls: on,
 *   "automatic", "continue", allow location access, and "done" once the place is found.
 *   `CIRRANEL_DRIVE=search:<text>` types <text> into the place search instead and picks the first
 *   suggestion.
 * - `CIRRANEL_EXIT_WHEN_HOME=1`: quits once the home page shows its data (after its screenshot).
 */
class AppTestHooks : public QObject
{
    Q_OBJECT
public:
    explicit AppTestHooks(QQmlApplicationEngine &engine, QObject *parent = nullptr);

    /** Call first thing in main(): the reference for "since_start_ms" when /proc is unavailable. */
    static void markProcessStart();
    /** Milliseconds since the process started (from /proc, else since markProcessStart()). */
    static qint64 sinceProcessStartMs();

private:
    enum class Step {
        Idle,
        FeaturePage,
        LocationPage,
        TypeSearch,
        PickSuggestion,
        Permission,
        PermissionDialog,
        Searching,
        LocationFound,
        HomeWait,
        Finished,
    };

    void onFrameSwapped();
    void handleNewScreen(const QString &name, qint64 epochMs, qint64 sinceStartMs);
    void poll();
    void advance(Step next);
    bool homeIsReady() const;
    /** Writes "home-ready" with the given times (negative: now). */
    void logHomeReady(qint64 epochMs, qint64 sinceStartMs);
    qint64 stepElapsed() const { return m_stepClock.elapsed(); }
    QQuickItem *findItem(const char *objectName) const;
    QObject *findObject(const char *objectName) const;
    bool click(const char *objectName);
    bool clickItem(QQuickItem *item);
    void type(const QString &text);
    void screenshot(const QString &name);
    void logFrame(const QString &event, qint64 epochMs = -1, qint64 sinceStartMs = -1, const QString &details = {});
    QString screenName() const;

    QPointer<QQuickWindow> m_window;
    QPointer<QObject> m_content;
    QString m_frameLog;
    QString m_screenshotDir;
    bool m_drive = false;
    QString m_searchText;
    bool m_exitWhenHome = false;
    // Written while the scene graph synchronises (the main thread waits then) and read when the
    // frame is swapped, so no lock is needed even with a render thread.
    QString m_syncedScreen;
    QString m_loggedScreen;
    bool m_homeReadyLogged = false;
    bool m_searchingShot = false;
    int m_shotCount = 0;
    Step m_step = Step::Idle;
    QElapsedTimer m_stepClock;
    QTimer m_poll;
};
