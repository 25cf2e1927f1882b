// Start-up order of the application object and its reactions to the scene phase and the theme.
#include "analytics/Analytics2.h"
#include "app/Cirranel.h"

#include "TempGroupDir.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "theme/Theme.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using Log = QStringList;

// The recorders in this file append to one shared log, which lets a test compare the order of
// calls across different services. They hold it by reference, so the log has to outlive them.
class RecordingAudioSession : public AudioSession
{
public:
    RecordingAudioSession(Log &log, bool refuse)
        : m_log(log)
        , m_refuse(refuse)
    {
    }
    bool setCategory(Category category, Mode mode, Option options, QString *error) override
    {
        const bool expected = category == Category::Playback && mode == Mode::Default && options == Option::MixWithOthers;
        // The arguments are folded into the entry: any other category, mode or option shows up as
        // "audio:other" and breaks the comparison of the whole log.
        m_log << (expected ? QStringLiteral("audio:playback/default/mix") : QStringLiteral("audio:other"));
        // A refused request is still logged above, and the error text is written only when the
        // caller passed a place for it.
        if (m_refuse && error)
            *error = QStringLiteral("session refused");
        return !m_refuse;
    }

private:
    Log &m_log;
    bool m_refuse;
};

class RecordingAnalytics : public AnalyticsClient
{
public:
    explicit RecordingAnalytics(Log &log)
        : m_log(log)
    {
    }
    void configure() override { m_log << QStringLiteral("analytics:configure"); }
    // The parameters are dropped, so the tests can check event names but not what was sent with
    // them.
    void logEvent(const QString &name, const Parameters &) override { m_log << QStringLiteral("analytics:") + name; }

private:
    Log &m_log;
};

class RecordingAttribution : public AttributionClient
{
public:
    explicit RecordingAttribution(Log &log)
        : m_log(log)
    {
    }
    void setDevKey(const QString &key) override { m_log << QStringLiteral("attribution:devKey=") + key; }
    void setAppId(const QString &id) override { m_log << QStringLiteral("attribution:appId=") + id; }
    void waitForTrackingAuthorization(double s) override
    {
        m_log << QStringLiteral("attribution:wait=") + QString::number(s);
    }
    void setDelegate(AttributionDelegate *d) override
    {
        delegate = d;
        // Setting a null delegate is stored but adds no entry to the log.
        if (d)
            m_log << QStringLiteral("attribution:delegate");
    }
    void start() override { m_log << QStringLiteral("attribution:start"); }

    AttributionDelegate *delegate = nullptr;

private:
    Log &m_log;
};

class FakeScenePhase : public ScenePhaseSource
{
public:
    ScenePhase phase() const override { return m_phase; }
    // The phase is stored before the signal goes out, so a slot that calls phase() already sees
    // the new value. The signal is sent even when the phase is the same as before.
    void set(ScenePhase phase)
    {
        m_phase = phase;
        emit phaseChanged(phase);
    }

private:
    ScenePhase m_phase = ScenePhase::Inactive;
};

// Builds the application over recorders in place of the platform services. The lambdas capture
// this and the recorders refer to log, so a harness must stay where it was built and not be moved.
struct Harness
{
    explicit Harness(bool refuseAudio = false)
    {
        CirranelApplication::Platform platform;
        platform.audioSession = std::make_unique<RecordingAudioSession>(log, refuseAudio);
        platform.analytics = std::make_unique<RecordingAnalytics>(log);
        auto attributionClient = std::make_unique<RecordingAttribution>(log);
        // The plain pointer has to be taken before the move, which empties attributionClient. It
        // is a view only: the application owns the client, so don't use it after app.reset().
        attribution = attributionClient.get();
        platform.attribution = std::move(attributionClient);
        platform.makeLocationProvider = [this] {
            log << QStringLiteral("locationProvider");
            // The application is given no location provider at all and has to start without one;
            // the log entry shows when it asked.
            return std::unique_ptr<LocationProvider>();
        };
        platform.makeTheme = [this] {
            log << QStringLiteral("theme");
            return CirranelApplication::makeTheme();
        };
        platform.syncWatchPalettes = [this](Theme &) { log << QStringLiteral("watch:sync"); };
        platform.attributionDevKey = QStringLiteral("key");
        platform.storeId = QStringLiteral("id123");
        app = std::make_unique<CirranelApplication>(std::move(platform));
    }

    // Declared before app so that it is destroyed after it: the recorders can still write to the
    // log while the application is taken down.
    Log log;
    RecordingAttribution *attribution = nullptr;
    std::unique_ptr<CirranelApplication> app;
};

} // namespace

TEST(CirranelStartup, RunsItsStepsInOrderAndMakesTheThemeOnlyWhenNeeded)
{
    TempGroupDir group;
    Harness h;
    // These six entries come from the constructor alone. Neither "theme" nor
    // "attribution:delegate" is among them: the delegate waits for finishLaunching(), and the
    // theme for the first call of theme().
    EXPECT_EQ(h.log, (Log{"locationProvider", "audio:playback/default/mix", "analytics:configure",
                          "attribution:devKey=key", "attribution:appId=id123", "attribution:wait=180"}));

    h.app->finishLaunching();
    EXPECT_EQ(h.log.last(), "attribution:delegate");
    EXPECT_EQ(h.attribution->delegate, &h.app->appDelegate());

    ASSERT_NE(h.app->theme(), nullptr);
    Theme *first = h.app->theme();
    EXPECT_EQ(h.app->theme(), first);
    // theme() has been called three times by now, yet the factory ran once: later calls return the
    // theme made by the first.
    EXPECT_EQ(h.log.count("theme"), 1);
}

TEST(CirranelStartup, ARefusedAudioSessionDoesNotStopStartUp)
{
    TempGroupDir group;
    Harness h(/*refuseAudio=*/true);
    // Both entries come after the audio step in the start-up order, so finding them shows that the
    // refusal cut nothing short.
    EXPECT_TRUE(h.log.contains("attribution:wait=180"));
    EXPECT_TRUE(h.log.contains("analytics:configure"));
}

TEST(CirranelStartup, ScenePhasesStartAttributionAndSyncTheWatch)
{
    TempGroupDir group;
    Harness h;
    FakeScenePhase phase;
    h.app->observeScenePhase(&phase);
    // Makes the theme ahead of the phases, so there is one to sync. What this logs is wiped by the
    // clear() at the start of the first row.
    h.app->theme();

    struct Row
    {
        ScenePhase phase;
        Log expected;
    };
    // Returning to Active starts attribution again, not just the first time, and does so before
    // the sync. Background only syncs, and Inactive does nothing.
    const Row rows[] = {
        {ScenePhase::Active, {"attribution:start", "watch:sync"}},
        {ScenePhase::Inactive, {}},
        {ScenePhase::Background, {"watch:sync"}},
        {ScenePhase::Active, {"attribution:start", "watch:sync"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.phase));
        h.log.clear();
        phase.set(row.phase);
        EXPECT_EQ(h.log, row.expected);
    }
}

TEST(CirranelStartup, AColourChangeOfTheThemeSyncsTheWatchWhateverThePhase)
{
    TempGroupDir group;
    Harness h;
    Theme *theme = h.app->theme();
    ASSERT_NE(theme, nullptr);
    // No scene phase is observed in this test, so every sync counted from here on comes from the
    // theme itself.
    h.log.clear();
    theme->setColorMode(ThemeColorMode::dark);
    EXPECT_EQ(h.log.count("watch:sync"), 1);
    theme->setColorMode(ThemeColorMode::dark); // unchanged: no new colours
    EXPECT_EQ(h.log.count("watch:sync"), 1);
}

TEST(CirranelStartup, TheThemeFolderComesFromTheStoredChoiceWithLightAsTheDefault)
{
    struct Row
    {
        const char *name;
        std::function<void(SettingsPreferencesImpl &)> store;
        QString expectedFileName;
    };
    // All three rows fall back to Light: nothing stored, a number where a name belongs, and a name
    // with ".." that must not be followed out of the themes.
    const Row rows[] = {
        {"fresh start", [](SettingsPreferencesImpl &) {}, "Light"},
        {"a number stored", [](SettingsPreferencesImpl &s) { s.set(qint64(7), QStringLiteral("themeSelected")); }, "Light"},
        {"a path outside the themes", [](SettingsPreferencesImpl &s) { s.set(QStringLiteral("../../etc"), QStringLiteral("themeSelected")); }, "Light"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempGroupDir group;
        // The shared settings are fetched after this row's group directory is set up, and
        // makeTheme() must read the value from that same store.
        row.store(*SettingsPreferencesImpl::shared());
        auto theme = CirranelApplication::makeTheme();
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->fileName(), row.expectedFileName);
    }
}

TEST(CirranelStartup, UsageEventsGoToTheConfiguredAnalyticsClient)
{
    TempGroupDir group;
    Harness h;
    h.log.clear();
    // A local type with nothing but a name is enough for logThemeSelected(), so no real theme
    // preview is needed.
    struct Preview
    {
        QString name;
    };
    Analytics2::logThemeSelected(Preview{QStringLiteral("Light")});
    EXPECT_EQ(h.log, Log{"analytics:theme_selected"});
    // Destroying the application must also take its client out of Analytics2. The static pointer
    // would otherwise refer to a destroyed recorder when the next event is logged.
    h.app.reset();
    Analytics2::logThemeSelected(Preview{QStringLiteral("Light")}); // no client any more: dropped
    EXPECT_EQ(Analytics2::client(), nullptr);
}
