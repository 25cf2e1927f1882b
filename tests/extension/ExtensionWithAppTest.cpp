// The extension beside the running app: both on one group directory, the app having stored the
// device position during onboarding; the extension answers from what the app stored.
#include "ExtensionProcess.h"

#include "StandinServer.h"
#include "TempGroupDir.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

bool logHas(const QString &file, const QByteArray &event)
{
    QFile log(file);
    return log.open(QIODevice::ReadOnly) && log.readAll().contains(event);
}

// Runs the event loop (the in-process stand-in answers the app meanwhile) until the app logs
// the event, ends, or the time is up.
bool waitForEvent(QProcess &app, const QString &frameLog, const QByteArray &event, int timeoutMs)
{
    QTimer tick;
    tick.start(100);
    QSignalSpy ticks(&tick, &QTimer::timeout);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && app.state() == QProcess::Running) {
        if (logHas(frameLog, event))
            return true;
        ticks.wait(1000);
    }
    return logHas(frameLog, event);
}

} // namespace

TEST(ExtensionWithApp, AnswersFromThePlacesTheRunningAppStored)
{
    TempGroupDir group;
    QTemporaryDir home;
    StandinServer standin;
    ASSERT_TRUE(standin.listen(0));
    const ExtensionPlace place{group.path(), home.filePath(QStringLiteral("config"))};
    const QString frameLog = home.filePath(QStringLiteral("frames.log"));

    QProcess app;
    QProcessEnvironment env = extensionEnvironment(place);
    const QString host = standin.baseUrl().toString();
    for (const char *setting : {"CIRRANEL_WEATHER_HOST", "CIRRANEL_AQI_HOST", "CIRRANEL_TILES_HOST",
                                "CIRRANEL_NOWCAST_HOST", "CIRRANEL_ANIMATIONS_HOST"})
        env.insert(QLatin1String(setting), host);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CIRRANEL_DRIVE"), QStringLiteral("onboarding"));
    env.insert(QStringLiteral("CIRRANEL_NMEA_FILE"), QStringLiteral(CIRRANEL_SAMPLE_NMEA));
    env.insert(QStringLiteral("CIRRANEL_FRAME_LOG"), frameLog);
    env.remove(QStringLiteral("CIRRANEL_EXIT_WHEN_HOME"));
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(CIRRANEL_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    const bool home_ready = waitForEvent(app, frameLog, "home-ready", 90000);
    ASSERT_TRUE(home_ready) << app.readAll().constData();
    ASSERT_EQ(app.state(), QProcess::Running);

    // The app is still running: the extension opens its own connection beside the app's.
    const ExtensionRun run = runExtension(optionsRequest(1) + '\n' + optionsRequest(2, "\"Paris\"") + '\n', place);
    app.terminate();
    if (!app.waitForFinished(30000)) {
        app.kill();
        app.waitForFinished();
    }

    ASSERT_EQ(run.exitCode, 0) << run.diagnostics.constData();
    ASSERT_EQ(run.answers.size(), 2) << run.diagnostics.constData();
    const QJsonArray saved = run.answers[0].value(QLatin1String("locations")).toArray();
    ASSERT_FALSE(saved.isEmpty()) << run.lines[0].constData();
    // The device row the app geocoded from its position fix, offered at 0, 0.
    EXPECT_EQ(saved[0].toObject(), (QJsonObject{{"latitude", 0}, {"longitude", 0}, {"name", "Berlin"}}))
        << run.lines[0].constData();
    const QJsonArray found = run.answers[1].value(QLatin1String("locations")).toArray();
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found[0].toObject().value(QLatin1String("name")).toString(), QStringLiteral("Paris"));
    // The app's authorisation was read where the app keeps it, and left as it was.
    EXPECT_TRUE(QFile::exists(place.configHome + QStringLiteral("/Cirranel/location-authorization.json")));
    EXPECT_FALSE(QDir(place.configHome + QStringLiteral("/PlaceSelectIntentModule")).exists());
}
