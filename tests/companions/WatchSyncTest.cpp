// The watch context: its JSON form, the palettes, what is read from the stores, and when it is sent.
#include "companions/WatchContext.h"
#include "companions/WatchSession.h"
#include "companions/WatchSync.h"

#include "TempGroupDir.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "storage/LocationDatabase.h"
#include "theme/ThemeTypes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {

// Checks how the watch context is built, encoded, decoded and delivered. The fake session below
// keeps sent contexts in memory and completes activation on demand, so a test can look at
// WatchSync before and after the session is ready. WatchSync reads preferences and saved places
// into a WatchContext, adds the palettes from updatePalettes() and passes the JSON bytes to the
// session. The last test uses LocalWatchSession instead and reads the context back from the file
// it writes.
class FakeWatchSession : public WatchSession
{
    Q_OBJECT
public:
    ActivationState state = ActivationState::NotActivated;
    bool paired = true;
    bool installed = true;
    int activations = 0;
    QList<QByteArray> sent;

    bool isSupported() const override { return true; }
    ActivationState activationState() const override { return state; }
    bool isPaired() const override { return paired; }
    bool isWatchAppInstalled() const override { return installed; }
    // Only counts the request. The state stays NotActivated until completeActivation(), which lets
    // a test examine the time in between.
    void activate() override { ++activations; }
    bool updateApplicationContext(const QByteArray &json, QString *) override
    {
        sent.append(json);
        return true;
    }
    void completeActivation()
    {
        // The state changes before the signal goes out, so a slot that calls activationState()
        // already sees Activated.
        state = ActivationState::Activated;
        Q_EMIT activationDidComplete(state, QString());
    }
};

// Fills all seven fields with one colour; a test then changes just the field it wants to
// recognise.
Colors colorsOf(const QColor &c)
{
    return Colors{c, c, c, c, c, c, c};
}

} // namespace

TEST(WatchPalette, ColourComponentsBecomeBytes)
{
    struct Row
    {
        double component;
        quint32 value;
    };
    // Components are scaled by 255, rounded and clamped: 0.5 gives 127.5 and so 128, 0.0019 gives
    // 0.48 and so 0, 0.002 gives 0.51 and so 1. Values below 0 or above 1 end at 0 and 255.
    const Row rows[] = {{-0.2, 0}, {0.0, 0}, {0.5, 128}, {1.0, 255}, {1.4, 255}, {0.0019, 0}, {0.002, 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.component);
        EXPECT_EQ(WatchPalette::componentValue(row.component), row.value);
    }
    EXPECT_EQ(WatchPalette::rgbValue(Qt::white), 16777215u);
    EXPECT_EQ(WatchPalette::rgbValue(QColor(0x12, 0x34, 0x56, 0x10)), 0x123456u); // alpha dropped

    Colors colors = colorsOf(Qt::black);
    colors.primaryAccent = QColor(0, 0, 255);
    colors.onPrimary = Qt::white; // not sent
    const WatchPalette palette = WatchPalette::fromColors(colors);
    // The accent comes from primaryAccent. The text stays black, which also shows that the white
    // onPrimary has not ended up there.
    EXPECT_EQ(palette.accent, 0x0000FFu);
    EXPECT_EQ(palette.text, 0u);
}

TEST(WatchContext, JsonRoundTripAndStrictDecoding)
{
    WatchContext context;
    // The second place has an empty title, which must survive the round trip as well.
    context.places = {{3, QStringLiteral("Paris"), 48.85, 2.35}, {4, QString(), -33.9, 18.4}};
    context.palettes.insert(QStringLiteral("rain"), WatchPalette{1, 2, 3, 4, 5, 0xFFFFFF});
    const QJsonObject json = context.toJson();
    // A context without a position leaves the key out altogether.
    EXPECT_FALSE(json.contains("gps"));
    EXPECT_EQ(json["settings"].toObject()["temperatureUnit"].toString(), "ca");
    // Comparing with a filled optional makes a refused decode fail in the same way as a changed
    // field.
    EXPECT_EQ(WatchContext::fromJson(json), std::optional<WatchContext>(context));

    context.gps = WatchPlace{0, QStringLiteral("Berlin"), 52.52, 13.405};
    // This round trip goes through the serialised bytes, the form handed to a session, while the
    // one above stays with the JSON object.
    const QJsonObject withGps = QJsonDocument::fromJson(context.toJsonBytes()).object();
    EXPECT_EQ(withGps["gps"].toObject()["title"].toString(), "Berlin");
    EXPECT_EQ(WatchContext::fromJson(withGps), std::optional<WatchContext>(context));

    struct Broken
    {
        const char *name;
        std::function<void(QJsonObject &)> damage;
    };
    const Broken cases[] = {
        {"no settings", [](QJsonObject &o) { o.remove("settings"); }},
        {"no places", [](QJsonObject &o) { o.remove("palettes"); }},
        {"a text for a flag",
         [](QJsonObject &o) {
             // toObject() returns a copy, so the changed settings must be written back or the
             // damage would be lost.
             QJsonObject s = o["settings"].toObject();
             s["showAlerts"] = "yes";
             o["settings"] = s;
         }},
        {"a fractional id", [](QJsonObject &o) { o["gps"] = QJsonObject{{"id", 0.5}, {"title", ""}, {"latitude", 1}, {"longitude", 2}}; }},
        {"a negative colour", [](QJsonObject &o) { o["palettes"] = QJsonObject{{"rain", QJsonObject{{"accent", -1}}}}; }},
    };
    for (const Broken &broken : cases) {
        SCOPED_TRACE(broken.name);
        // Every case starts from a fresh copy of JSON that was just decoded successfully, so a
        // refusal can only come from its own change.
        QJsonObject damaged = withGps;
        broken.damage(damaged);
        EXPECT_EQ(WatchContext::fromJson(damaged), std::nullopt);
    }
}

TEST(WatchSync, TheContextComesFromThePreferencesAndTheSavedPlaces)
{
    TempGroupDir group;
    SettingsPreferencesImpl *prefs = SettingsPreferencesImpl::shared();
    prefs->set(QStringLiteral("us"), QStringLiteral("temperatureUnit"));
    prefs->set(false, QStringLiteral("showWeatherAlerts"));
    prefs->set(QStringLiteral("Icons/Realistic/weather"), QStringLiteral("themeWeatherIcon"));
    {
        auto db = LocationDatabase::create();
        ASSERT_NE(db, nullptr);
        db->insertLocation(Location{Location::notStoredId, 48.85, 2.35, QStringLiteral("Paris"), std::nullopt});
        // No title is stored here; the context carries it as an empty string.
        db->insertLocation(Location{Location::notStoredId, 40.0, -3.0, std::nullopt, std::nullopt});
        db->insertLocation(Location{Location::notStoredId, 0.0, 0.0, QStringLiteral("Null Island"), std::nullopt});
    }
    FakeWatchSession session;
    WatchSync sync(&session);
    const WatchContext context = sync.makeContext();
    EXPECT_EQ(context.settings.temperatureUnit, "us");
    // This test stores no speed unit, so km/h is what a missing one yields.
    EXPECT_EQ(context.settings.speedUnit, "km/h");
    EXPECT_FALSE(context.settings.showAlerts);
    EXPECT_EQ(context.settings.weatherIcons, "Icons/Realistic/weather");
    // Only the weather icon path was stored. The info path is expected to follow the same icon
    // set.
    EXPECT_EQ(context.settings.infoIcons, "Icons/Realistic/info");
    EXPECT_FALSE(context.settings.tintIcons);
    // The device row has had no fix yet (0, 0), and a stored 0, 0 place is never sent.
    EXPECT_FALSE(context.gps.has_value());
    // An assertion that stops the test, because the next lines index both places.
    ASSERT_EQ(context.places.size(), 2);
    EXPECT_EQ(context.places[0].title, "Paris");
    EXPECT_EQ(context.places[1].title, "");

    {
        auto db = LocationDatabase::create();
        // The row with devicePositionId supplies the gps entry, separate from the list of saved
        // places.
        db->insertLocation(Location{Location::devicePositionId, 52.52, 13.405, QStringLiteral("Berlin"), std::nullopt});
    }
    prefs->set(QStringLiteral("Icons/Unknown/weather"), QStringLiteral("themeWeatherIcon"));
    // The same WatchSync object picks up the new row and the new preference, so makeContext() must
    // read the stores again on each call.
    const WatchContext later = sync.makeContext();
    ASSERT_TRUE(later.gps.has_value());
    EXPECT_EQ(later.gps->title, "Berlin");
    // An icon set that is not known falls back to Light, and with it tinting is switched on.
    EXPECT_EQ(later.settings.weatherIcons, "Icons/Light/weather");
    EXPECT_TRUE(later.settings.tintIcons);
}

TEST(WatchSync, PalettesCoverEveryConditionButErrorAndAreSentOnceTheSessionIsReady)
{
    TempGroupDir group;
    FakeWatchSession session;
    WatchSync sync(&session);
    QList<WeatherCondition> asked;
    auto colorsFor = [&](WeatherCondition c) {
        asked.append(c);
        // Rain alone is blue, so a palette filed under the wrong condition shows up below.
        return colorsOf(c == WeatherCondition::rain ? QColor(0, 0, 255) : QColor(Qt::white));
    };

    sync.updatePalettes(colorsFor);
    EXPECT_EQ(asked.size(), 9);
    EXPECT_FALSE(asked.contains(WeatherCondition::error));
    // Nine calls and nine entries together mean that no condition was asked for twice, since a
    // repeated key would leave fewer entries.
    EXPECT_EQ(sync.palettes().size(), 9);
    EXPECT_EQ(sync.palettes().value("rain").background, 0x0000FFu);
    // Not activated yet: the first trigger only starts the session.
    EXPECT_EQ(session.activations, 1);
    EXPECT_TRUE(session.sent.isEmpty());

    QSignalSpy activated(&session, &WatchSession::activationDidComplete);
    session.completeActivation();
    QCoreApplication::processEvents(); // the send is queued on the main thread
    QCoreApplication::processEvents();
    // Completion leads to exactly one send. The palettes handed over before activation were kept
    // and are part of it.
    ASSERT_EQ(session.sent.size(), 1);
    const QJsonObject sent = QJsonDocument::fromJson(session.sent[0]).object();
    EXPECT_EQ(sent["palettes"].toObject().size(), 9);

    // Each obstacle is tried alone: first no paired watch, then a paired watch without the app.
    // The count has to stay at the one earlier send.
    session.paired = false;
    sync.sync();
    EXPECT_EQ(session.sent.size(), 1);
    session.paired = true;
    session.installed = false;
    sync.sync();
    EXPECT_EQ(session.sent.size(), 1);
}

TEST(LocalWatchSession, APeerReceivesTheContextAsAnOwnerOnlyFile)
{
    TempGroupDir group;
    LocalWatchSession unpaired(QString(), nullptr);
    EXPECT_FALSE(unpaired.isPaired());
    QString error;
    EXPECT_FALSE(unpaired.updateApplicationContext("{}", &error));

    // A name that is empty or has a slash, a dot or a space leaves the session unpaired. The name
    // ends up in use only if it is plain, like wrist-1 below.
    for (const char *bad : {"../escape", "a/b", "", "x y", "..", "name.json"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(LocalWatchSession(QString::fromLatin1(bad), nullptr).isPaired());
    }

    LocalWatchSession session(QStringLiteral("wrist-1"), nullptr);
    QSignalSpy activated(&session, &WatchSession::activationDidComplete);
    session.activate();
    // Activation is asynchronous: activate() returns with the state unchanged, and the signal
    // arrives while wait() runs the event loop.
    EXPECT_EQ(session.activationState(), WatchSession::ActivationState::NotActivated);
    ASSERT_TRUE(activated.wait(2000));
    EXPECT_EQ(session.activationState(), WatchSession::ActivationState::Activated);

    WatchContext context;
    context.gps = WatchPlace{0, QStringLiteral("Berlin"), 52.52, 13.405};
    ASSERT_TRUE(session.updateApplicationContext(context.toJsonBytes(), &error)) << error.toStdString();
    const QString path = session.contextFilePath();
    EXPECT_TRUE(path.startsWith(group.path()));
    // The mask picks out the read and write bits of group and others, and none may remain. Owner
    // bits are not examined.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                                 | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file wraps the context in an outer object, under the key "context".
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(WatchContext::fromJson(stored["context"].toObject()), std::optional<WatchContext>(context));
    // Even an activated session refuses bytes that are not JSON.
    EXPECT_FALSE(session.updateApplicationContext("not json", &error));
}

#include "WatchSyncTest.moc"
