// The real program, started offscreen twice on one fresh group directory against the stand-in
// service: the first start walks through onboarding, the second goes straight to home.
#include "CirranelConfig.h"
#include "StandinServer.h"
#include "TempGroupDir.h"
#include "preferences/UserDefaults.h"
#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct ProgramRun
{
    // Stays -1 when the program can't be started, and is set to -1 after a crash or a kill, so a
    // test for 0 catches all of these.
    int exitCode = -1;
    QStringList frames;   // the frame log's lines
    QStringList shots;    // screenshot file names
    QString output;
};

// The stand-in of the running test; the program is pointed at it through the host variables, so
// tests of several checkouts on one machine never meet on a fixed port.
QString standinBase;

// Port 0 lets the system pick a free port. A test must call this before runProgram(), which hands
// standinBase to the program.
bool listenOnAFreePort(StandinServer &standin)
{
    if (!standin.listen(0))
        return false;
    standinBase = standin.baseUrl().toString();
    // A base that ends in a slash, joined with a path such as "/v1/weather", would give a double
    // slash.
    while (standinBase.endsWith(QLatin1Char('/')))
        standinBase.chop(1);
    return true;
}

// Runs the program once and gathers its exit code, output, frame log and screenshots. An empty
// drive leaves CIRRANEL_DRIVE unset; an empty home lets the program use the folders of the test
// process, so that two such runs share their stored data.
ProgramRun runProgram(const QString &name, const QString &drive, const QString &home = {})
{
    const QString shotDir = QStringLiteral(CIRRANEL_APP_SCREENSHOT_DIR "/") + name;
    // Files left by an earlier run under the same name could satisfy the checks of this one, so
    // the folder is emptied before it is made again.
    QDir(shotDir).removeRecursively();
    const QString frameLog = shotDir + QStringLiteral("/frames.log");
    QDir().mkpath(shotDir);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CIRRANEL_SCREENSHOT_DIR"), shotDir);
    env.insert(QStringLiteral("CIRRANEL_FRAME_LOG"), frameLog);
    env.insert(QStringLiteral("CIRRANEL_EXIT_WHEN_HOME"), QStringLiteral("1"));
    env.insert(QStringLiteral("CIRRANEL_NMEA_FILE"), QStringLiteral(CIRRANEL_SAMPLE_NMEA));
    for (const char *host : {"CIRRANEL_WEATHER_HOST", "CIRRANEL_AQI_HOST", "CIRRANEL_TILES_HOST", "CIRRANEL_NOWCAST_HOST",
                             "CIRRANEL_ANIMATIONS_HOST"})
        env.insert(QLatin1String(host), standinBase);
    if (!drive.isEmpty())
        env.insert(QStringLiteral("CIRRANEL_DRIVE"), drive);
    else
        env.remove(QStringLiteral("CIRRANEL_DRIVE"));
    if (!home.isEmpty()) {
        // A home of its own: a first start however many programs ran before.
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            env.insert(QLatin1String(variable), home + QLatin1Char('/') + QLatin1String(variable));
        env.insert(QStringLiteral("CIRRANEL_GROUP_DIR"), home + QStringLiteral("/group"));
    }
    program.setProcessEnvironment(env);
    // Warnings on the error stream land in the same output, where the test of the damaged file
    // looks for its message.
    program.setProcessChannelMode(QProcess::MergedChannels);

    ProgramRun run;
    QSignalSpy finished(&program, &QProcess::finished);
    program.start(QStringLiteral(CIRRANEL_APP_BINARY), {});
    // Returns the untouched result: exit code -1 and empty lists.
    if (!program.waitForStarted(10000))
        return run;
    // The wait runs the event loop, so the in-process stand-in answers the program meanwhile.
    if (!finished.wait(90000)) {
        program.kill();
        // Waits for the end of the killed process, so that its exit status and remaining output
        // can be read below.
        program.waitForFinished();
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.output = QString::fromUtf8(program.readAll());
    QFile log(frameLog);
    // Without a frame log the list stays empty, and the comparison of events fails.
    if (log.open(QIODevice::ReadOnly))
        run.frames = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.shots = QDir(shotDir).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    return run;
}

// The event is the first word of a line: "home-ready place=Berlin" gives "home-ready".
QStringList events(const ProgramRun &run)
{
    QStringList names;
    for (const QString &line : run.frames)
        names.append(line.section(QLatin1Char(' '), 0, 0));
    return names;
}

// Returns the first such line, or an empty string if home was never ready, in which case the
// searches for a place or a degree sign fail.
QString homeReadyLine(const ProgramRun &run)
{
    for (const QString &line : run.frames)
        if (line.startsWith(QLatin1String("home-ready")))
            return line;
    return {};
}

} // namespace

TEST(EndToEnd, FirstStartShowsOnboardingThenHomeAndTheSecondStartGoesStraightHome)
{
    StandinServer standin;
    ASSERT_TRUE(listenOnAFreePort(standin));

    // The test process and the program share the temporary homes and group directory of this test.
    const ProgramRun first = runProgram(QStringLiteral("first-start"), QStringLiteral("onboarding"));
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    // The whole list is compared, so an extra, missing or misplaced event fails as well.
    EXPECT_EQ(events(first), (QStringList{"splashScreen-first-frame", "onBoarding-first-frame", "home-first-frame",
                                          "home-ready"}));
    EXPECT_TRUE(first.shots.contains("01-splash.png")) << first.shots.join(' ').toStdString();
    for (const char *step : {"onboarding-features", "onboarding-location", "onboarding-permission",
                             "location-permission", "onboarding-location-found", "home"}) {
        SCOPED_TRACE(step);
        // Screenshot names carry a number in front, as in "01-splash.png", so only the ending is
        // compared.
        EXPECT_TRUE(std::any_of(first.shots.cbegin(), first.shots.cend(),
                                [&](const QString &shot) { return shot.endsWith(QLatin1String(step) + ".png"); }));
    }

    // Completing onboarding stored the flag in the program's own store.
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The file is read after the program has ended. It lies in the test's own configuration folder
    // because runProgram() was given no home.
    UserDefaults programDefaults(configHome + QStringLiteral("/Cirranel/standard-defaults.json"));
    EXPECT_EQ(programDefaults.boolean(QStringLiteral("isIntroAlreadyShowed")), std::optional<bool>(true));

    // The NMEA position went through the real geocoder into the device-position row.
    auto places = LocationDatabase::create();
    ASSERT_NE(places, nullptr);
    const std::optional<Location> selected = places->selectedLocation();
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->id, Location::devicePositionId);
    EXPECT_EQ(selected->title, std::optional<QString>(QStringLiteral("Berlin")));

    // Home shows the place and a temperature fetched from the stand-in.
    const QString ready = homeReadyLine(first);
    EXPECT_TRUE(ready.contains(QLatin1String("place=Berlin"))) << ready.toStdString();
    EXPECT_TRUE(ready.contains(QStringLiteral("°"))) << ready.toStdString();
    const auto requests = standin.requests();
    EXPECT_TRUE(std::any_of(requests.cbegin(), requests.cend(),
                            [](const auto &r) { return r.path == QLatin1String("/v1/weather"); }));

    // Neither a drive nor a home is given: the program finds the folders of the first run again,
    // and only the flag stored there can make it skip onboarding.
    const ProgramRun second = runProgram(QStringLiteral("second-start"), QString());
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_EQ(events(second), (QStringList{"splashScreen-first-frame", "home-first-frame", "home-ready"}));
    EXPECT_TRUE(homeReadyLine(second).contains(QLatin1String("place=Berlin")));
}

TEST(EndToEnd, APlaceChosenFromTheSearchBecomesTheStoredPlaceShownAtHome)
{
    StandinServer standin;
    ASSERT_TRUE(listenOnAFreePort(standin));
    // With a home of its own this run finds no flag stored by another test, so onboarding is shown
    // and the search can be driven.
    QTemporaryDir home;
    const ProgramRun run = runProgram(QStringLiteral("search-start"), QStringLiteral("search:Pari"), home.path());
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(std::any_of(run.shots.cbegin(), run.shots.cend(),
                            [](const QString &shot) { return shot.endsWith(QLatin1String("onboarding-search.png")); }));
    const QString ready = homeReadyLine(run);
    // Only "Pari" is typed, so the full name must come from the chosen suggestion.
    EXPECT_TRUE(ready.contains(QLatin1String("place=Paris"))) << ready.toStdString();
    EXPECT_TRUE(ready.contains(QStringLiteral("°"))) << ready.toStdString();
}

TEST(EndToEnd, ADamagedPlacesFileIsSetAsideAndThePlaceChosenInOnboardingIsShownAfterARestart)
{
    StandinServer standin;
    ASSERT_TRUE(listenOnAFreePort(standin));
    QTemporaryDir home;
    const QString group = home.filePath(QStringLiteral("group"));
    // QFile::copy() doesn't create folders, so the group directory has to exist first. Its name
    // must match the "/group" that runProgram() appends to the home.
    ASSERT_TRUE(QDir().mkpath(group));
    const QString damaged = QDir::cleanPath(QStringLiteral(CIRRANEL_TEST_DATA_DIR "/../../core/storage/data/random-bytes.sqlite"));
    ASSERT_TRUE(QFile::copy(damaged, group + QStringLiteral("/locationDB.sqlite")));

    const ProgramRun first = runProgram(QStringLiteral("damaged-store-first"), QStringLiteral("search:Pari"), home.path());
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(QLatin1String("renamed to locationDB.sqlite.damaged-"))) << first.output.toStdString();
    // The end of the new name varies, so the file is looked up by pattern. Exactly one match is
    // required: the damaged file is set aside once.
    const QStringList aside = QDir(group).entryList({QStringLiteral("locationDB.sqlite.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile original(damaged);
    QFile kept(group + QLatin1Char('/') + aside.first());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
    // Byte for byte the same: the damaged file is renamed, not repaired or cut.
    EXPECT_EQ(kept.readAll(), original.readAll());

    // The same home again, so Paris can come only from the store that the first run made in place
    // of the damaged one.
    const ProgramRun second = runProgram(QStringLiteral("damaged-store-second"), QString(), home.path());
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_EQ(events(second), (QStringList{"splashScreen-first-frame", "home-first-frame", "home-ready"}));
    EXPECT_TRUE(homeReadyLine(second).contains(QLatin1String("place=Paris"))) << homeReadyLine(second).toStdString();
}
