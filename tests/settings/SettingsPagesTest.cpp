// The settings pages as a user works them: the value picker, the units, the provider cards against
// the stand-in, and the links through a recording opener.
#include "SettingsViewFixture.h"

#include "StandinServer.h"
#include "analytics/Analytics2.h"
#include "analytics/AnalyticsClient.h"
#include "data/WeatherRepository.h"
#include "platform/UrlOpener.h"
#include "LocationFakes.h"
#include "location/CacheLocationImpl.h"
#include "location/LocationProvider.h"
#include "settings/GeneralListPreferences.h"
#include "settings/PlaceTemperature.h"
#include "storage/LocationDatabase.h"
#include "settings/SettingsLinks.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the real opener so that no browser or mail program starts. Each URL handed to
// openChecked is kept in call order, which lets a test check both what was opened and that a
// refused link did not get this far.
class RecordingOpener : public UrlOpener
{
public:
    QList<QUrl> opened;

protected:
    bool openChecked(const QUrl &url) override
    {
        // Reporting success makes the caller behave as if the link had really opened.
        opened.append(url);
        return true;
    }
};

// Keeps each logged event with its parameters in call order. Repeats are kept too, which is what
// lets a test see that tapping the same provider twice logs twice.
class RecordingAnalytics : public AnalyticsClient
{
public:
    QList<std::pair<QString, Parameters>> events;
    void configure() override {}
    void logEvent(const QString &name, const Parameters &parameters) override { events.append({name, parameters}); }
};

/** Taps the centre of @p target as a finger would. */
void tap(QQuickWindow *window, QQuickItem *target)
{
    // A fatal assertion returns only from this helper, so the calling test goes on after a null
    // target. The failure is still recorded and no click is sent.
    ASSERT_NE(target, nullptr);
    // The click needs window coordinates, so the item's centre is mapped through its parents. An
    // item of 40 by 20 placed at (100, 50) in the scene is clicked at (120, 60).
    const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
}

class SettingsPages : public SettingsViewFixture
{
protected:
    // Gives the first item with this name, visible or not. A miss is recorded as a failure but
    // does not return null, so callers can chain property() or findChild() onto the result without
    // a check.
    QQuickItem *named(const QString &name) const
    {
        const QList<QQuickItem *> all = itemsNamed(name);
        QQuickItem *found = all.isEmpty() ? nullptr : all.first();
        if (!found)
            ADD_FAILURE() << "no item " << name.toStdString();
        // One empty item serves all failed lookups. It is static because its address is returned,
        // and its unknown properties read as invalid variants, so later checks fail instead of
        // crashing.
        static QQuickItem nothing;
        return found ? found : &nothing;
    }
    // Keeps the order of itemsNamed and drops items that are hidden themselves or sit under a
    // hidden parent. No match gives an empty list without a failure, so callers check the size
    // before they index.
    QList<QQuickItem *> allNamed(const QString &name) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *child : itemsNamed(name))
            if (child->isVisible())
                found.append(child);
        return found;
    }
};

// The general page with its picker, on a compact and a regular width.
class GeneralPage : public SettingsPages
{
protected:
    // Builds the page with its own SettingsModel, exposed through the settings alias so that
    // general() can reach it from C++. With an empty sizeClass the property is left out of the QML
    // altogether, and the section falls back on its own choice.
    QQuickWindow *showGeneral(int width, int height, const QByteArray &sizeClass = {})
    {
        return show(R"(
            property alias settings: settingsModel
            SettingsModel { id: settingsModel }
            GeneralPreferenceSection {
                objectName: "general"; anchors.fill: parent; theme: win.theme
                model: settingsModel.generalModel
                )" + (sizeClass.isEmpty() ? QByteArray() : "sizeClass: " + sizeClass) + R"(
            })",
                    width, height);
    }
    // Walks from the window through the settings alias to the general model. No step is checked
    // for null, so showGeneral must have succeeded first.
    QObject *general() const
    {
        return window->property("settings").value<QObject *>()->property("generalModel").value<QObject *>();
    }
    // The preference whose picker is open, as the number of its enum value.
    // GeneralListPreference::none means that the picker is closed.
    int open() const { return general()->property("selectedPreference").toInt(); }
};

TEST_F(GeneralPage, ThePanelIsDockedOrCentredByTheSizeClass)
{
    struct Row
    {
        const char *name;
        int width;
        int height;
        QByteArray sizeClass;
        // The expected panel rectangle, relative to the panel's parent.
        QRectF frame;
    };
    // The compact panel takes the full width and the lower half: 844 / 2 = 422 is both its top and
    // its height. The regular one takes three quarters each way and is centred: 1000 wide gives
    // 750 with (1000 - 750) / 2 = 125 on the left, and 800 high gives 600 with 100 above. An
    // explicit SizeClass.None must give the regular frame.
    const Row rows[] = {
        {"compact", 390, 844, {}, QRectF(0, 422, 390, 422)},
        {"regular", 1000, 800, {}, QRectF(125, 100, 750, 600)},
        {"unknown", 1000, 800, "SizeClass.None", QRectF(125, 100, 750, 600)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(showGeneral(row.width, row.height, row.sizeClass), nullptr);
        EXPECT_FALSE(named(u"pickerOverlay"_s)->isVisible());
        // Several rows have a selectionChip, so the search starts from the row and not from the
        // window.
        tap(window.get(), named(u"hourFormatRow"_s)->findChild<QQuickItem *>(u"selectionChip"_s));
        EXPECT_EQ(open(), int(GeneralListPreference::hourFormat));
        // The model knows the open preference right after the tap, but the frame is compared
        // exactly and is therefore read only once the panel has come to rest.
        settle(700);
        QQuickItem *panel = named(u"pickerPanel"_s);
        EXPECT_EQ(QRectF(panel->x(), panel->y(), panel->width(), panel->height()), row.frame);
        screenshot(u"settings-picker-"_s + QString::fromLatin1(row.name));
    }
}

TEST_F(GeneralPage, ATapOutsideClosesAndChangesNothing)
{
    ASSERT_NE(showGeneral(390, 844), nullptr);
    tap(window.get(), named(u"dateFormatRow"_s)->findChild<QQuickItem *>(u"selectionChip"_s));
    settle(700);
    // The snapshot is taken with the picker already open, so the later comparison covers only what
    // the tap outside might write.
    const QVariantMap before = UserDefaults(UserDefaults::groupSuitePath()).dictionary();
    // In a window 844 high the compact panel starts at y = 422, so y = 100 lies well above it.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(195, 100));
    EXPECT_EQ(open(), int(GeneralListPreference::none));
    EXPECT_EQ(general()->property("dateFormat").toString(), u"Mon 01 Jan"_s);
    // Closing also empties the list of values offered, not just the selected preference.
    EXPECT_TRUE(general()->property("selectedValueListToShow").toStringList().isEmpty());
    EXPECT_EQ(UserDefaults(UserDefaults::groupSuitePath()).dictionary(), before);
}

TEST_F(GeneralPage, AChoiceKeepsACompactPanelOpenAndClosesARegularOne)
{
    struct Row
    {
        const char *name;
        int width;
        bool staysOpen;
    };
    for (const Row &row : {Row{"compact", 390, true}, Row{"regular", 1000, false}}) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(showGeneral(row.width, 800), nullptr);
        tap(window.get(), named(u"hourFormatRow"_s)->findChild<QQuickItem *>(u"selectionChip"_s));
        settle(700);
        const QList<QQuickItem *> cards = allNamed(u"valueCard"_s);
        // The size is asserted because the lines below index both cards.
        ASSERT_EQ(cards.size(), 2);
        EXPECT_TRUE(cards[0]->property("isSelected").toBool());
        tap(window.get(), cards[1]);
        EXPECT_EQ(general()->property("hourFormat").toString(), u"12h"_s);
        EXPECT_EQ(open() != int(GeneralListPreference::none), row.staysOpen);
        // Marks are checked only while the panel stays open. Closing empties the value list, so
        // the card pointers of the regular row may no longer be valid.
        if (row.staysOpen) {
            EXPECT_TRUE(cards[1]->property("isSelected").toBool());
            EXPECT_FALSE(cards[0]->property("isSelected").toBool());
        }
        // Puts the first value back for the next row. Without it the regular page would start with
        // 12h chosen, and the check that the first card is marked would fail.
        general()->setProperty("hourFormat", u"24h"_s);
    }
}

TEST_F(GeneralPage, TheCloseButtonKeepsTheSelection)
{
    ASSERT_NE(showGeneral(390, 844), nullptr);
    tap(window.get(), named(u"refreshIntervalRow"_s)->findChild<QQuickItem *>(u"selectionChip"_s));
    settle(700);
    EXPECT_EQ(named(u"pickerTitle"_s)->property("text").toString(), qtTrId("refresh_interval"));
    // Index 2 is the third interval, expected to be 1h. The compact panel stays open after a
    // choice, which is why the close button is still there to be tapped.
    tap(window.get(), allNamed(u"valueCard"_s).at(2));
    tap(window.get(), named(u"pickerClose"_s));
    EXPECT_EQ(open(), int(GeneralListPreference::none));
    EXPECT_EQ(general()->property("refreshInterval").toString(), u"1h"_s);
}

TEST_F(GeneralPage, TheSwitchStoresAtOnceAndNeverOpensThePicker)
{
    ASSERT_NE(showGeneral(390, 844), nullptr);
    tap(window.get(), named(u"animateRow"_s)->findChild<QQuickItem *>(u"toggle"_s));
    EXPECT_FALSE(general()->property("animateIllustrations").toBool());
    EXPECT_EQ(open(), int(GeneralListPreference::none));
    // Reads the preference file through a separate UserDefaults, so the check does not rely on the
    // model's own value. The stored key differs from the property name animateIllustrations.
    UserDefaults stored(UserDefaults::groupSuitePath());
    EXPECT_EQ(stored.object(u"animateWeatherAnimation"_s), QVariant(false));
}

// Shows the picker alone, without a settings model, to check that it neither adds a missing
// selected value to the list nor marks a near match.
TEST_F(SettingsPages, ThePickerShowsItsListAsItStands)
{
    struct Row
    {
        const char *name;
        QByteArray values;
        QByteArray selected;
        int cards;
        int marked;
    };
    // The values and selected columns are pieces of QML source, so strings carry their own quotes.
    // A marked value of -1 equals no card index, and so requires every card to be unmarked.
    const Row rows[] = {
        {"empty list: header only", "[]", "\"24h\"", 0, -1},
        {"unmatched label: no mark", "[\"24h\", \"12h\"]", "\"8h\"", 2, -1},
        {"matched", "[\"24h\", \"12h\"]", "\"12h\"", 2, 1},
        {"outside text shown as it is", "[\"<b>x</b>\"]", "\"\"", 1, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(show("BottomSheetValuesSelection { anchors.fill: parent; theme: win.theme;"
                       " generalPreference: GeneralListPreferences.HourFormat; values: "
                           + row.values + "; selectedValue: " + row.selected + " }"),
                  nullptr);
        const QList<QQuickItem *> cards = allNamed(u"valueCard"_s);
        ASSERT_EQ(cards.size(), row.cards);
        for (int i = 0; i < cards.size(); ++i)
            EXPECT_EQ(cards[i]->property("isSelected").toBool(), i == row.marked);
        // The title follows from the preference and not from the values, so it must appear even
        // when there are no cards.
        EXPECT_EQ(named(u"pickerTitle"_s)->property("text").toString(), qtTrId("hour_format"));
        EXPECT_TRUE(named(u"pickerClose"_s)->isVisible());
    }
}

TEST_F(SettingsPages, UnitBlocksComeInOrderAndAChoiceIsStored)
{
    ASSERT_NE(show(R"(
        property alias settings: settingsModel
        SettingsModel { id: settingsModel }
        UnitsPreferenceSection { anchors.fill: parent; theme: win.theme; model: settingsModel.unitModel })",
                   390, 844),
              nullptr);
    settle(100);
    // Starting below zero lets a first block at y = 0 pass. After that each block must lie
    // strictly lower than the one before.
    qreal lastY = -1;
    for (const char *name : {"temperature", "wind", "distance", "pressure", "precipitation"}) {
        SCOPED_TRACE(name);
        QQuickItem *block = named(u"unitBlock_"_s + QString::fromLatin1(name));
        ASSERT_NE(block, nullptr);
        EXPECT_GT(block->mapToScene({}).y(), lastY);
        lastY = block->mapToScene({}).y();
    }
    auto *units = window->property("settings").value<QObject *>()->property("unitModel").value<QObject *>();
    QQuickItem *wind = named(u"unitChoice_wind"_s);
    // Raises the choice by name instead of tapping. The argument is wrapped as a QVariant because
    // the meta-object lookup has to match the parameter type as well as the name.
    QMetaObject::invokeMethod(wind, "chosen", Q_ARG(QVariant, QVariant(u"Knots"_s)));
    EXPECT_EQ(units->property("speedSelected").toString(), u"Knots"_s);
    EXPECT_EQ(wind->property("selectedIndex").toInt(), 4) << "Knots is marked";
    UserDefaults stored(UserDefaults::groupSuitePath());
    // The page works with the label Knots while the file holds the short symbol kn, so both sides
    // of the mapping are checked.
    EXPECT_EQ(stored.object(u"speedUnit"_s), QVariant(u"kn"_s));
    screenshot(u"settings-units-knots"_s);
}

TEST_F(SettingsPages, LinksOpenThroughTheOpenerOnlyWhenValid)
{
    RecordingOpener opener;
    // The shared opener is a plain pointer to a local object, so it is set back to null before
    // this test ends.
    UrlOpener::setShared(&opener);
    ASSERT_NE(show(R"(
        Column {
            width: parent.width
            SocialSection { width: parent.width; theme: win.theme; socials: SettingsLinks.socials }
            AboutSection { width: parent.width; height: 300; theme: win.theme }
            AppVersionFooter { objectName: "footer"; width: parent.width; theme: win.theme }
        })"),
              nullptr);
    settle(100);
    const QStringList order{u"twitter"_s, u"discord"_s, u"instagram"_s, u"telegram"_s};
    qreal lastX = -1;
    for (const QString &name : order) {
        QQuickItem *icon = named(u"social_"_s + name);
        ASSERT_NE(icon, nullptr) << name.toStdString();
        EXPECT_GT(icon->mapToScene({}).x(), lastX);
        lastX = icon->mapToScene({}).x();
    }
    tap(window.get(), named(u"social_instagram"_s));
    tap(window.get(), named(u"termsOfUse"_s));
    tap(window.get(), named(u"privacyPolicy"_s));
    // Three taps must give exactly three URLs, in tap order. The size is asserted because the
    // entries are indexed next.
    ASSERT_EQ(opener.opened.size(), 3);
    // Instagram is third in the list of socials, hence index 2.
    EXPECT_EQ(opener.opened[0].toString(), SettingsLinks::socials().at(2).url);
    EXPECT_TRUE(opener.opened[1].toString().endsWith(u"/terms-of-service"_s));
    EXPECT_TRUE(opener.opened[2].toString().endsWith(u"/privacy-policy"_s));

    SettingsLinks::openSupportMail();
    ASSERT_EQ(opener.opened.size(), 4);
    EXPECT_EQ(opener.opened[3].scheme(), u"mailto"_s);
    // The fully encoded form keeps the blanks as %20. The default form of toString would decode
    // them, and the comparison would fail.
    EXPECT_TRUE(opener.opened[3].toString(QUrl::FullyEncoded).endsWith(u"?subject=Cirranel%20iOS%20Support"_s));

    // Refused here are an empty string, text that is no URL, script and file schemes, and also
    // plain http and ftp.
    for (const char *bad : {"", "not a url at all \x01", "javascript:alert(1)", "file:///etc/passwd",
                            "http://example.com/x", "ftp://127.0.0.1/"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SettingsLinks::open(QString::fromLatin1(bad)));
    }
    // The count is still 4, so none of the refused links reached openChecked.
    EXPECT_EQ(opener.opened.size(), 4);
    UrlOpener::setShared(nullptr);

    // No version: an empty footer; a version: the label, a blank, the version.
    EXPECT_TRUE(SettingsLinks::versionText().isEmpty());
    EXPECT_EQ(named(u"footer"_s)->implicitHeight(), 0);
    QCoreApplication::setApplicationVersion(u"<b>1.2.3</b>"_s);
    EXPECT_EQ(SettingsLinks::versionText(), qtTrId("settings_version") + u" <b>1.2.3</b>"_s);
    // The version belongs to the whole application, so it is cleared again for the tests that run
    // later in the same process.
    QCoreApplication::setApplicationVersion({});
}

// The provider cards over the stand-in, with a location provider whose current place the test sets.
class ProviderPage : public SettingsPages
{
protected:
    void SetUp() override
    {
        SettingsPages::SetUp();
        // The server must be listening before baseUrl is read, because the remote source is built
        // from that address.
        ASSERT_TRUE(standin.listen());
        repository = std::make_unique<WeatherRepositoryImpl>(
            std::make_unique<WeatherRemoteDataSource>(
                WeatherRemoteDataSource::forHost(&network, standin.baseUrl().toString())),
            std::make_unique<WeatherLocalDataSource>(nullptr));
        // The fetcher is global and captures this fixture along with its repository. TearDown
        // removes it before those members are destroyed.
        PlaceTemperature::setFetcher([this](double lat, double lon, QString provider) {
            return currentTemperatureText(lat, lon, provider, &preferences, repository.get());
        });
        Analytics2::install(&analytics);
        LocationProvider::Services services;
        services.locationManager = std::make_unique<FakePositionSource>();
        // The authorization is lent as a pointer, while the position source and the cache are
        // handed over. The fixture must therefore keep it alive as long as the provider.
        services.authorization = &authorization;
        services.locationCache = std::make_unique<CacheLocationImpl>(nullptr);
        places = std::make_unique<LocationProvider>(std::move(services));
    }
    void TearDown() override
    {
        PlaceTemperature::setFetcher({});
        Analytics2::install(nullptr);
    }

    // The window declares places as a required property and receives it at creation, so the
    // section's binding to win.places has a provider from the start.
    QQuickWindow *showProviders()
    {
        return show(R"(
            property alias settings: settingsModel
            SettingsModel { id: settingsModel }
            WeatherProviderSection {
                anchors.fill: parent; theme: win.theme; locationProvider: win.places
                model: settingsModel.providerModel
            })",
                    390, 844, "    required property LocationProvider places\n",
                    {{u"places"_s, QVariant::fromValue(places.get())}});
    }
    QQuickItem *card(const char *id) const { return named(u"providerCard_"_s + QString::fromLatin1(id)); }
    QString temperatureOf(const char *id) const { return card(id)->property("temperatureText").toString(); }
    // Counts the weather requests recorded so far, not those since the last place change. Four
    // cards and two places therefore give 4 and then 8.
    int weatherRequests() const { return int(standin.requests(u"/v1/weather"_s).size()); }

    // Members are destroyed in reverse order: the location provider goes before the authorization
    // it points to, and the repository before the network manager it uses. Keep this order when
    // adding members.
    StandinServer standin;
    QNetworkAccessManager network;
    std::unique_ptr<WeatherRepositoryImpl> repository;
    RecordingAnalytics analytics;
    FakeAuthorization authorization{LocationAuthorizationStatus::AuthorizedWhenInUse};
    std::unique_ptr<LocationProvider> places;
};

Location placeAt(double latitude, double longitude, const QString &title)
{
    Location place;
    // All places made here share one non-zero id, so going from Berlin to Sydney changes only the
    // coordinates and the title, and the cards must still fetch again.
    place.id = 5;
    place.latitude = latitude;
    place.longitude = longitude;
    place.title = title;
    return place;
}

TEST_F(ProviderPage, TheDefaultIsChosenAndAChoiceIsLoggedStoredAndMarkedAtOnce)
{
    ASSERT_NE(showProviders(), nullptr);
    settle(100);
    EXPECT_TRUE(card("vc")->property("isSelected").toBool());
    for (const char *other : {"noaa", "dwd", "ecmwf"})
        EXPECT_FALSE(card(other)->property("isSelected").toBool());
    screenshot(u"settings-providers-none"_s);

    tap(window.get(), card("dwd"));
    // The tap is expected to log before it returns, so there is no wait here.
    ASSERT_EQ(analytics.events.size(), 1);
    EXPECT_EQ(analytics.events[0].first, u"weather_provider_selected"_s);
    EXPECT_EQ(analytics.events[0].second,
              (AnalyticsClient::Parameters{{u"provider_id"_s, u"dwd"_s}, {u"provider_name"_s, u"DWD"_s}}));
    EXPECT_EQ(UserDefaults(UserDefaults::groupSuitePath()).object(u"weatherProvider"_s), QVariant(u"dwd"_s));
    EXPECT_TRUE(card("dwd")->property("isSelected").toBool());
    EXPECT_FALSE(card("vc")->property("isSelected").toBool());
    // The mark moves without a slide: the dot is already fully shown or hidden.
    tap(window.get(), card("dwd"));
    EXPECT_EQ(analytics.events.size(), 2) << "the chosen provider logs again";
}

TEST_F(ProviderPage, NoPlaceOrThePlaceholderFetchesNothingAndANewPlaceMakesEveryCardFetch)
{
    ASSERT_NE(showProviders(), nullptr);
    settle(100);
    EXPECT_EQ(weatherRequests(), 0) << "no current place";
    Location placeholder = placeAt(0, 0, u"---"_s);
    // The placeholder has id 0 as well as the position (0, 0), so the id set by placeAt is
    // overwritten.
    placeholder.id = 0;
    places->setManualLocation(placeholder);
    // Gives a wrongly started request time to arrive. Checking at once could pass too early.
    settle(100);
    EXPECT_EQ(weatherRequests(), 0) << "the placeholder position";

    places->setManualLocation(placeAt(52.52, 13.405, u"Berlin"_s));
    QTRY_COMPARE_WITH_TIMEOUT(weatherRequests(), 4, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!temperatureOf("ecmwf").isEmpty(), 5000);
    // The four answers arrive independently, so each card gets its own wait.
    for (const char *id : {"vc", "noaa", "dwd", "ecmwf"}) {
        SCOPED_TRACE(id);
        QTRY_VERIFY_WITH_TIMEOUT(temperatureOf(id).endsWith(u"°"_s), 5000);
    }
    QStringList agencies;
    for (const StandinRequest &request : standin.requests(u"/v1/weather"_s))
        agencies.append(request.queryValue(u"agency"_s));
    // Requests may arrive in any order, so the agencies are sorted before comparing. Four
    // different entries show that each card asked for its own provider.
    agencies.sort();
    EXPECT_EQ(agencies, (QStringList{u""_s, u"dwd"_s, u"ecmwf"_s, u"noaa"_s}));
    screenshot(u"settings-providers-berlin"_s);

    places->setManualLocation(placeAt(-33.87, 151.21, u"Sydney"_s));
    QTRY_COMPARE_WITH_TIMEOUT(weatherRequests(), 8, 5000);
}

TEST_F(ProviderPage, ALateAnswerForTheOldPlaceNeverReplacesTheNewOne)
{
    // The first place answers slowly, the second at once.
    StandinOverride slow;
    // The override applies only to requests with Berlin's latitude, so those for Paris get the
    // ordinary answer without the delay.
    slow.path = u"/v1/weather"_s;
    slow.matchKey = u"latitude"_s;
    slow.matchValue = u"52.52"_s;
    slow.delayMs = 600;
    slow.status = 200;
    slow.body = QByteArray(R"({"Currently":{"Temperature":-40},"Daily":[],"Hourly":[]})");
    standin.setOverride(slow);
    ASSERT_NE(showProviders(), nullptr);
    places->setManualLocation(placeAt(52.52, 13.405, u"Berlin"_s));
    // All four Berlin requests must be on their way before the place changes, or there would be no
    // late answer to test.
    QTRY_COMPARE_WITH_TIMEOUT(weatherRequests(), 4, 5000);
    places->setManualLocation(placeAt(48.8566, 2.3522, u"Paris"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!temperatureOf("vc").isEmpty(), 5000);
    const QString paris = temperatureOf("vc");
    // 900 ms is longer than the 600 ms delay, so the late answers fall inside this wait.
    QTest::qWait(900); // the slow answers for Berlin arrive meanwhile
    EXPECT_EQ(temperatureOf("vc"), paris);
    // Guards the case where Berlin's answer was already shown when the Paris text was read. Both
    // readings would then be -40° and the equality above would pass.
    EXPECT_NE(temperatureOf("vc"), u"-40°"_s);
}

} // namespace
