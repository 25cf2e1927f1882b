/*
 * Measures and drives a run of the real program as environment variables ask. The constructor
 * connects to the window's frame signals and starts a 50 ms poll. A swapped frame that shows a new
 * root screen is logged and passed to handleNewScreen(), which can start a sequence of steps;
 * poll() carries out the current step, and advance() switches steps and restarts the clock their
 * waits are measured on. Frame signals may come from the render thread, so pictures and step
 * changes are then queued to this object's thread.
 */
#include "app/AppTestHooks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <QQuickWindow>
#include <QTextStream>
#include <QThread>

#include <unistd.h>

namespace {

// The cards' appearance (0.73 s, rows staggered after it) has ended by then.
constexpr int kHomeSettleMs = 1200;

// The clock stays invalid until markProcessStart() starts it, which is how sinceProcessStartMs()
// knows whether it can serve as the fallback.
QElapsedTimer &mainClock()
{
    static QElapsedTimer clock;
    return clock;
}

// Process start as milliseconds of uptime, from /proc/self/stat (field 22, in clock ticks).
std::optional<double> processStartUptimeMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')'); // the command name may hold spaces
    if (close < 0)
        return std::nullopt;
    // Skipping two characters passes the ")" and the space after it, so index 0 holds the process
    // state.
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // After ")": field 3 is at index 0, so field 22 is at index 19.
    if (fields.size() < 20)
        return std::nullopt;
    bool ok = false;
    const double ticks = fields.at(19).toDouble(&ok);
    const long hz = sysconf(_SC_CLK_TCK);
    if (!ok || hz <= 0)
        return std::nullopt;
    // At 100 ticks per second, a start at 12345 ticks gives 123450 ms.
    return ticks * 1000.0 / double(hz);
}

// The first number in /proc/uptime is seconds since boot, so "5000.25 ..." gives 5000250 ms. It
// counts from the same origin as the process start, which lets the two be subtracted.
std::optional<double> uptimeMs()
{
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!uptime.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const double seconds = uptime.readAll().split(' ').value(0).toDouble(&ok);
    return ok ? std::optional<double>(seconds * 1000.0) : std::nullopt;
}

} // namespace

void AppTestHooks::markProcessStart()
{
    mainClock().start();
}

qint64 AppTestHooks::sinceProcessStartMs()
{
    const auto start = processStartUptimeMs();
    const auto now = uptimeMs();
    // A start later than now would give a negative age, so it is treated like an unreadable file.
    // The result is -1 when the fallback clock was not started either.
    if (start && now && *now >= *start)
        return qint64(*now - *start);
    return mainClock().isValid() ? mainClock().elapsed() : -1;
}

// The root window must already be loaded when this runs, since it is looked up once here;
// otherwise nothing is connected and the hooks stay idle. For "search:Oslo", mid(7) removes the
// prefix and leaves "Oslo"; with "onboarding" the search text stays empty, and that is how poll()
// later picks the automatic route.
AppTestHooks::AppTestHooks(QQmlApplicationEngine &engine, QObject *parent)
    : QObject(parent)
    , m_frameLog(qEnvironmentVariable("CIRRANEL_FRAME_LOG"))
    , m_screenshotDir(qEnvironmentVariable("CIRRANEL_SCREENSHOT_DIR"))
    , m_drive(qEnvironmentVariable("CIRRANEL_DRIVE") == QLatin1String("onboarding")
              || qEnvironmentVariable("CIRRANEL_DRIVE").startsWith(QLatin1String("search:")))
    , m_searchText(qEnvironmentVariable("CIRRANEL_DRIVE").startsWith(QLatin1String("search:"))
                       ? qEnvironmentVariable("CIRRANEL_DRIVE").mid(7)
                       : QString())
    , m_exitWhenHome(qEnvironmentVariable("CIRRANEL_EXIT_WHEN_HOME") == QLatin1String("1"))
{
    if (m_frameLog.isEmpty() && m_screenshotDir.isEmpty() && !m_drive && !m_exitWhenHome)
        return;
    if (engine.rootObjects().isEmpty())
        return;
    m_window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!m_window)
        return;
    m_content = m_window->findChild<QObject *>(QStringLiteral("appContent"));
    if (!m_screenshotDir.isEmpty())
        QDir().mkpath(m_screenshotDir);

    // Frame times are taken where the frame is swapped, which may be the render thread.
    connect(
        m_window, &QQuickWindow::beforeSynchronizing, this, [this] { m_syncedScreen = screenName(); },
        Qt::DirectConnection);
    connect(m_window, &QQuickWindow::frameSwapped, this, &AppTestHooks::onFrameSwapped, Qt::DirectConnection);
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, &AppTestHooks::poll);
    m_poll.start();
}

QString AppTestHooks::screenName() const
{
    if (!m_content)
        return QStringLiteral("unknown");
    QQuickItem *screen = m_content->property("currentScreen").value<QQuickItem *>();
    return screen ? screen->objectName() : QStringLiteral("unknown");
}

// May run on the render thread, so objects are looked up directly only if the calling thread is
// this object's own. The home step is entered after the home screen's first frame has been logged,
// so "home-ready" follows that line in the log.
void AppTestHooks::onFrameSwapped()
{
    // The full list is timed by the frame that shows it, not by the next poll.
    if (m_step == Step::HomeWait && !m_homeReadyLogged && QThread::currentThread() == thread() && homeIsReady())
        logHomeReady(QDateTime::currentMSecsSinceEpoch(), sinceProcessStartMs());
    // The name noted at synchronisation belongs to the frame just swapped; the current screen may
    // already be the next one.
    const QString name = m_syncedScreen;
    if (name.isEmpty() || name == QLatin1String("unknown") || name == m_loggedScreen)
        return;
    // Set at once rather than in the queued call, so the next frames of the same screen do not
    // queue it again.
    m_loggedScreen = name;
    // Both times are taken before any picture or queueing, so that neither adds to the measured
    // value; the queued call carries them along by value.
    const qint64 epochMs = QDateTime::currentMSecsSinceEpoch();
    const qint64 sinceStartMs = sinceProcessStartMs();
    if (QThread::currentThread() == thread()) {
        // The splash is gone within a frame or two: take its picture now, before it changes.
        if (name == QLatin1String("splashScreen"))
            screenshot(QStringLiteral("splash"));
        handleNewScreen(name, epochMs, sinceStartMs);
    } else {
        QMetaObject::invokeMethod(
            this,
            [this, name, epochMs, sinceStartMs] {
                // With a render thread the picture can only be taken here, if the splash is still up.
                if (name == QLatin1String("splashScreen") && screenName() == name)
                    screenshot(QStringLiteral("splash"));
                handleNewScreen(name, epochMs, sinceStartMs);
            },
            Qt::QueuedConnection);
    }
}

// Reaching home starts the wait for its data whatever step was current, even Finished, while
// onboarding starts the scripted steps only when a drive was asked for.
void AppTestHooks::handleNewScreen(const QString &name, qint64 epochMs, qint64 sinceStartMs)
{
    logFrame(name + QStringLiteral("-first-frame"), epochMs, sinceStartMs);
    if (name == QLatin1String("home"))
        advance(Step::HomeWait);
    else if (name == QLatin1String("onBoarding") && m_drive)
        advance(Step::FeaturePage);
}

void AppTestHooks::logFrame(const QString &event, qint64 epochMs, qint64 sinceStartMs, const QString &details)
{
    const QString line = QStringLiteral("%1 epoch_ms=%2 since_start_ms=%3")
                             .arg(event)
                             .arg(epochMs >= 0 ? epochMs : QDateTime::currentMSecsSinceEpoch())
                             .arg(sinceStartMs >= 0 ? sinceStartMs : sinceProcessStartMs())
                         + details;
    qInfo().noquote() << line;
    if (m_frameLog.isEmpty())
        return;
    QFile file(m_frameLog);
    // The file is opened and closed for each line, so the lines already written are kept if the
    // run ends early.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        QTextStream(&file) << line << '\n';
}

void AppTestHooks::screenshot(const QString &name)
{
    if (m_screenshotDir.isEmpty() || !m_window)
        return;
    const QImage image = m_window->grabWindow();
    // The counter is padded to two digits to keep the files in order: the third picture, named
    // "home", becomes "03-home.png".
    const QString path =
        QDir(m_screenshotDir).filePath(QStringLiteral("%1-%2.png").arg(++m_shotCount, 2, 10, QLatin1Char('0')).arg(name));
    if (!image.save(path))
        qWarning().noquote() << "Could not save screenshot" << path;
}

QObject *AppTestHooks::findObject(const char *objectName) const
{
    if (!m_window)
        return nullptr;
    if (QObject *found = m_window->findChild<QObject *>(QLatin1String(objectName)))
        return found;
    // List delegates are children of their view's items only, not of the window's objects.
    const std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *item) -> QQuickItem * {
        if (!item)
            return nullptr;
        if (item->objectName() == QLatin1String(objectName))
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = walk(child))
                return found;
        }
        return nullptr;
    };
    // The visual tree is searched depth first from the content item, and the first item with the
    // name is returned.
    return walk(m_window->contentItem());
}

QQuickItem *AppTestHooks::findItem(const char *objectName) const
{
    return qobject_cast<QQuickItem *>(findObject(objectName));
}

bool AppTestHooks::click(const char *objectName)
{
    return clickItem(findItem(objectName));
}

// The events carry only text, with key code 0, and go to the window, which passes them to the item
// with the focus. The search field therefore has to be clicked before this is called.
void AppTestHooks::type(const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(m_window, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(m_window, &release);
    }
}

bool AppTestHooks::clickItem(QQuickItem *item)
{
    if (!item || !item->isVisible() || !m_window)
        return false;
    // The click goes to the item's centre in scene coordinates: a 100 by 40 item at (20, 300) is
    // hit at (70, 320). Press and release are sent to the window, so they take the same path as
    // real input and reach whatever lies on top there.
    const QPointF local = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = m_window->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &press);
    // The held buttons are empty on release, since the left button has just gone up.
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &release);
    return true;
}

// Steps are changed only through here, because each wait in poll() counts from the moment its step
// was entered.
void AppTestHooks::advance(Step next)
{
    m_step = next;
    m_stepClock.start();
}

bool AppTestHooks::homeIsReady() const
{
    // Ready once the full card list is in and its header is drawn with the place.
    QObject *home = findObject("home");
    QObject *header = home ? findObject("summaryText") : nullptr;
    return home && home->property("ready").toBool() && header && !header->property("text").toString().isEmpty();
}

void AppTestHooks::logHomeReady(qint64 epochMs, qint64 sinceStartMs)
{
    // Set first, so that whichever of the frame handler and the poll gets here first is the only
    // one to log.
    m_homeReadyLogged = true;
    // The header's "<place> • <summary>" and its temperature with the unit.
    QObject *summary = findObject("summaryText");
    QObject *temperature = findObject("temperatureText");
    QObject *unit = findObject("unitText");
    // The place is the header's part before the first bullet: "Oslo • Cloudy" gives "Oslo". Texts
    // that are not found are logged as empty.
    logFrame(QStringLiteral("home-ready"), epochMs, sinceStartMs,
             QStringLiteral(" place=%1 temperature=%2%3")
                 .arg(summary ? summary->property("text").toString().section(QStringLiteral(" • "), 0, 0) : QString(),
                      temperature ? temperature->property("text").toString() : QString(),
                      unit ? unit->property("text").toString() : QString()));
}

// Handles one step per tick and returns; the next step starts on a later tick at the earliest. The
// minimum times give the page time to move and settle before its picture is taken or a control is
// clicked.
void AppTestHooks::poll()
{
    // Gives -1 while the page or its flow does not exist, which matches none of the states below.
    // The numbers come from the flow's property, so the order of the enum here has to follow the
    // flow's own.
    auto pageState = [this]() -> int {
        QObject *page = findObject("locationPage");
        QObject *flow = page ? page->property("flow").value<QObject *>() : nullptr;
        return flow ? flow->property("pageState").toInt() : -1;
    };
    // The page states, in the flow's order.
    enum { Initial, Permission, Manual, Error, Searching, LocationFound, Done };

    switch (m_step) {
    case Step::Idle:
    case Step::Finished:
        return;
    case Step::FeaturePage:
        // Let the welcome clip run to its pause point first.
        if (stepElapsed() < 2700)
            return;
        screenshot(QStringLiteral("onboarding-features"));
        // The step is left only when the click was delivered; a button that is missing or hidden
        // is tried again on the next tick.
        if (click("continueButton"))
            advance(Step::LocationPage);
        return;
    case Step::LocationPage:
        if (!findItem("locationPage") || stepElapsed() < 2500)
            return;
        screenshot(QStringLiteral("onboarding-location"));
        // An empty search text means the automatic route; otherwise the field is clicked now and
        // typed into one step later, once it has the focus.
        if (!m_searchText.isEmpty()) {
            click("searchField");
            advance(Step::TypeSearch);
            return;
        }
        click("automaticButton");
        advance(Step::Permission);
        return;
    case Step::TypeSearch:
        if (stepElapsed() < 700) // the column moves up as the field takes the focus
            return;
        type(m_searchText);
        advance(Step::PickSuggestion);
        return;
    case Step::PickSuggestion: {
        QQuickItem *list = findItem("suggestionList");
        QQuickItem *first = nullptr;
        // The call returns null until the list has created its first row, so it also tells whether
        // a suggestion has arrived.
        if (list)
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
        // A suggestion is picked after 800 ms at the earliest. Without one the run is given up
        // after 10 s with exit code 3.
        if (!first || stepElapsed() < 800) {
            if (stepElapsed() > 10000) {
                qWarning() << "No suggestion came for" << m_searchText;
                QCoreApplication::exit(3);
                // exit() only asks the event loop to stop, so moving to Finished keeps a further
                // tick from reporting the same failure again.
                advance(Step::Finished);
            }
            return;
        }
        screenshot(QStringLiteral("onboarding-search"));
        clickItem(first);
        advance(Step::Searching);
        return;
    }
    case Step::Permission:
        if (stepElapsed() < 600)
            return;
        // The flow may ask for permission first or already be searching, so the script follows the
        // state it finds instead of expecting one fixed order.
        if (pageState() == Permission) {
            screenshot(QStringLiteral("onboarding-permission"));
            click("automaticButton");
            advance(Step::PermissionDialog);
        } else if (pageState() == Searching) {
            advance(Step::Searching);
        } else if (pageState() == Error) {
            advance(Step::Searching); // reports the error and ends the run
        }
        return;
    case Step::PermissionDialog: {
        if (stepElapsed() < 500)
            return;
        QQuickItem *allow = findItem("allowButton");
        if (allow && allow->isVisible()) {
            screenshot(QStringLiteral("location-permission"));
            click("allowButton");
            advance(Step::Searching);
        } else if (pageState() == Searching || pageState() == LocationFound) {
            advance(Step::Searching);
        }
        return;
    }
    case Step::Searching:
        if (stepElapsed() == 0)
            return;
        // The searching picture is taken at most once, and only if the search is still running
        // after 300 ms; a quicker one goes on without it.
        if (pageState() == Searching && !m_searchingShot && stepElapsed() > 300) {
            m_searchingShot = true;
            screenshot(QStringLiteral("onboarding-searching"));
        }
        if (pageState() == LocationFound)
            advance(Step::LocationFound);
        else if (pageState() == Error && stepElapsed() > 500) {
            screenshot(QStringLiteral("onboarding-error"));
            qWarning() << "Onboarding ended in the error state";
            QCoreApplication::exit(3);
            advance(Step::Finished);
        }
        return;
    case Step::LocationFound:
        if (stepElapsed() < 1500)
            return;
        screenshot(QStringLiteral("onboarding-location-found"));
        click("automaticButton");
        // The script's clicks end here. When the click brings up home, its first frame moves the
        // step on from Finished to the wait for home's data.
        advance(Step::Finished);
        return;
    case Step::HomeWait: {
        const bool ready = homeIsReady();
        // The wait for the data ends after 20 s. The outcome is passed to the timer below, where
        // it becomes the exit code: 0 when home was ready, 4 when the time ran out.
        if (!ready && stepElapsed() < 20000)
            return;
        // With a render thread the frames cannot look: the poll's time is taken then.
        if (!m_homeReadyLogged)
            logHomeReady(-1, -1);
        // Finished is set before the timer is started, so later ticks do not start a second one
        // while the cards come to rest.
        advance(Step::Finished);
        // The cards fade and grow in once the list is there: the picture waits until they rest.
        QTimer::singleShot(kHomeSettleMs, this, [this, ready] {
            screenshot(QStringLiteral("home"));
            if (m_exitWhenHome)
                QCoreApplication::exit(ready ? 0 : 4);
        });
        return;
    }
    }
}
