// The city manager screen as shown: rows, temperatures from the stand-in, search, choices.
#include "SettingsViewFixture.h"

#include "LocationFakes.h"
#include "StandinServer.h"
#include "components/SheetSections.h"
#include "data/WeatherRepository.h"
#include "location/CacheLocationImpl.h"
#include "location/LocationProvider.h"
#include "platform/GeonamesGeocoder.h"
#include "platform/GeonamesPlaceSearch.h"
#include "settings/CityManagerModel.h"
#include "settings/PlaceTemperature.h"
#include "storage/LocationDatabase.h"

#include <QNetworkAccessManager>

using namespace Qt::StringLiterals;

namespace {

// Builds an unsaved place. The id is left at its default, since the store is what receives the
// place, and the two texts become present optionals rather than absent ones.
Location savedPlace(const QString &title, const QString &subtitle, double latitude, double longitude)
{
    Location place;
    place.latitude = latitude;
    place.longitude = longitude;
    place.title = title;
    place.subtitle = subtitle;
    return place;
}

class CityManagerScreen : public SettingsViewFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because the fetcher below uses the preferences it provides.
        SettingsViewFixture::SetUp();
        ASSERT_TRUE(standin.listen());
        repository = std::make_unique<WeatherRepositoryImpl>(
            std::make_unique<WeatherRemoteDataSource>(
                WeatherRemoteDataSource::forHost(&network, standin.baseUrl().toString())),
            std::make_unique<WeatherLocalDataSource>(nullptr));
        // The fetcher is static state of PlaceTemperature and captures this fixture. It therefore
        // outlives a single view but must not outlive the test, which is why TearDown replaces it
        // with an empty one.
        PlaceTemperature::setFetcher([this](double lat, double lon, QString provider) {
            return currentTemperatureText(lat, lon, provider, &preferences, repository.get());
        });
    }
    void TearDown() override { PlaceTemperature::setFetcher({}); }

    // Call this before showManager so that the rows exist when the view is made. The parameter
    // hides the member of the same name. A failed ASSERT here leaves only this helper, not the
    // test that called it.
    void addPlaces(const QList<Location> &places)
    {
        // The store is opened just for the inserts and closed on return. The view and the later
        // checks open the same data through their own objects.
        auto store = LocationDatabase::create();
        ASSERT_NE(store, nullptr);
        for (const Location &place : places)
            store->insertLocation(place);
    }

    // Wires a LocationProvider from fakes and real services, opens the city manager section and
    // loads the view in a 390 by 844 window. The result is null when the QML does not load, so
    // callers assert on it before touching any row.
    QQuickWindow *showManager()
    {
        LocationProvider::Services services;
        auto positionSource = std::make_unique<FakePositionSource>();
        // The raw pointer is taken before the move, because the provider owns the fake afterwards.
        // It is valid only as long as places is.
        source = positionSource.get();
        services.locationManager = std::move(positionSource);
        services.authorization = &authorization;
        services.geocoder = std::make_shared<GeonamesGeocoder>();
        services.search = std::make_shared<GeonamesPlaceSearch>();
        services.locationCache = std::make_unique<CacheLocationImpl>();
        // The provider is kept in the fixture rather than in the QML, since the view holds a plain
        // pointer to it and the tests read the current location from it.
        places = std::make_unique<LocationProvider>(std::move(services));
        // The section is opened before the view is shown, so a later value of None can only mean
        // that something in the view closed it.
        sheet.open(SheetSections::CityManager);
        return show(R"(
            CityManagerView {
                objectName: "manager"; anchors.fill: parent; theme: win.theme
                locationProvider: win.places; sectionOpened: win.sheet
            })",
                    390, 844, "    required property LocationProvider places\n    required property SheetBinding sheet\n",
                    {{u"places"_s, QVariant::fromValue(places.get())}, {u"sheet"_s, QVariant::fromValue(&sheet)}});
    }

    // Sets the field's text property directly instead of sending key events, so focus and keyboard
    // layout play no part. The whole text is replaced: typing "ber" and then blanks leaves just
    // the blanks.
    void type(const QString &text)
    {
        // value(0) on an empty list gives a null pointer instead of failing, so the assertion
        // below reports a missing field cleanly.
        QQuickItem *field = itemsNamed(u"searchField"_s).value(0);
        ASSERT_NE(field, nullptr);
        field->setProperty("text", text);
    }

    // Keeps the items that are effectively visible: isVisible is also false when a parent is
    // hidden. It says nothing about scrolling, so a row outside the list's viewport can still be
    // counted.
    QList<QQuickItem *> visibleNamed(const QString &name) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : itemsNamed(name))
            if (item->isVisible())
                found.append(item);
        return found;
    }

    // Collects the title texts of the visible rows with the given object name, in the order the
    // rows are found. Comparing the whole list thus checks content, count and order at once, and a
    // hidden list yields no titles.
    QStringList titlesOf(const QString &rowName) const
    {
        QStringList titles;
        for (QQuickItem *row : visibleNamed(rowName)) {
            for (QQuickItem *text : row->findChildren<QQuickItem *>(u"placeTitle"_s))
                titles.append(text->property("text").toString());
        }
        return titles;
    }

    // Members are destroyed in reverse order, so the declaration order matters. The repository
    // goes before the network manager it uses, and the provider goes before the authorization it
    // points to.
    StandinServer standin;
    QNetworkAccessManager network;
    std::unique_ptr<WeatherRepositoryImpl> repository;
    FakeAuthorization authorization{LocationAuthorizationStatus::AuthorizedWhenInUse};
    // Not owned: showManager hands the object to the provider and keeps this pointer as a handle
    // on it.
    FakePositionSource *source = nullptr;
    std::unique_ptr<LocationProvider> places;
    SheetBinding sheet;
};

TEST_F(CityManagerScreen, ListsPlacesWithTheirTemperaturesAndSearches)
{
    // Insertion order is Berlin, Paris, Oslo, while the list is expected to show Oslo, Paris,
    // Berlin: the place added last comes first. Tests that take row 0 rely on this.
    addPlaces({savedPlace(u"Berlin"_s, u"Berlin, Germany"_s, 52.52, 13.405),
               savedPlace(u"Paris"_s, u"Île-de-France, France"_s, 48.8566, 2.3522),
               savedPlace(u"Oslo"_s, u"Oslo, Norway"_s, 59.9139, 10.7522)});
    ASSERT_NE(showManager(), nullptr);
    settle(200);
    EXPECT_EQ(titlesOf(u"savedPlaceRow"_s), (QStringList{u"Oslo"_s, u"Paris"_s, u"Berlin"_s}));
    // The row for the device's own position has its own object name and is not among the saved
    // rows, so it is looked up separately. Without a known place it shows dashes but keeps its
    // position icon.
    QQuickItem *device = itemsNamed(u"devicePositionRow"_s).value(0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->findChild<QQuickItem *>(u"placeTitle"_s)->property("text").toString(), u"---"_s);
    EXPECT_TRUE(device->findChild<QQuickItem *>(u"positionIcon"_s)->isVisible());
    // One request for each of the three saved places. A fourth would mean that the device row,
    // which has no position yet, had asked for a temperature as well.
    QTRY_COMPARE_WITH_TIMEOUT(standin.requests(u"/v1/weather"_s).size(), 3, 5000);
    // A request that has arrived is not yet an answer shown, so the test waits a second time, now
    // for the text itself.
    QTRY_VERIFY_WITH_TIMEOUT(!visibleNamed(u"placeTemperature"_s).isEmpty(), 5000);
    settle(300);
    // A row makes its temperature's text only once it has a temperature.
    const QQuickItem *deviceTemperature = device->findChild<QQuickItem *>(u"placeTemperature"_s);
    EXPECT_TRUE(!deviceTemperature || deviceTemperature->property("text").toString().isEmpty())
        << "the placeholder fetches nothing";
    screenshot(u"city-manager-list"_s);

    type(u"ber"_s);
    settle(300);
    // The match ignores case, and of the three places only Berlin has "ber" in its title or
    // subtitle.
    EXPECT_EQ(titlesOf(u"matchRow"_s), (QStringList{u"Berlin"_s}));
    // Completions come from the place search rather than from the saved list and may arrive later
    // than the matches, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!visibleNamed(u"completionRow"_s).isEmpty(), 5000);
    screenshot(u"city-manager-search"_s);

    type(u"   "_s);
    settle(100);
    // Blanks alone must not count as a search term. Taken literally they could match nothing or
    // everything; here no match row may show.
    EXPECT_TRUE(titlesOf(u"matchRow"_s).isEmpty());
    // Two outcomes are accepted: the single filler, or completion rows that are still visible from
    // the previous search.
    EXPECT_TRUE(visibleNamed(u"searchFiller"_s).size() == 1 || !visibleNamed(u"completionRow"_s).isEmpty());
}

TEST_F(CityManagerScreen, ChoosingARowClosesTheSheet)
{
    addPlaces({savedPlace(u"Berlin"_s, u"Berlin, Germany"_s, 52.52, 13.405)});
    ASSERT_NE(showManager(), nullptr);
    settle(100);
    QQuickItem *row = visibleNamed(u"savedPlaceRow"_s).value(0);
    ASSERT_NE(row, nullptr);
    // Mouse events are given in window coordinates, so the row's centre is mapped out of the row's
    // own system first.
    const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre);
    // There is no wait after the click: the choice must close the sheet and set the current
    // location while the click is being handled.
    EXPECT_EQ(sheet.value(), SheetSections::None);
    EXPECT_EQ(places->currentLocationValue().titleText(), u"Berlin"_s);
}

TEST_F(CityManagerScreen, SwipingARowToTheLeftOffersItsDeletion)
{
    addPlaces({savedPlace(u"Berlin"_s, u"Berlin, Germany"_s, 52.52, 13.405),
               savedPlace(u"Paris"_s, u"Île-de-France, France"_s, 48.8566, 2.3522)});
    ASSERT_NE(showManager(), nullptr);
    settle(100);
    // The newest place is on top, so row 0 is Paris, and Berlin is the one expected to remain.
    QQuickItem *row = visibleNamed(u"savedPlaceRow"_s).value(0);
    ASSERT_NE(row, nullptr);
    const int y = int(row->mapToScene(QPointF(0, row->height() / 2)).y());
    // A press at x 330, then eighteen moves of 10 pixels down to 150, 5 ms apart. The drag covers
    // 180 pixels in small steps so that it is taken as a horizontal swipe, not as a tap.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(330, y));
    for (int x = 320; x >= 150; x -= 10)
        QTest::mouseMove(window.get(), QPoint(x, y), 5);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(150, y));
    // Lets the row come to rest before the click, because the click uses a fixed position.
    settle(400);
    screenshot(u"city-manager-swipe"_s);
    // The deletion is hit by position: x 360 lies 30 pixels from the right edge of the 390 wide
    // window, in the strip that the swiped row has uncovered.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(360, y));
    settle(100);
    // The model is read from the view itself, so the count below is what the screen works with and
    // not a second reading of the store.
    auto *model = itemsNamed(u"manager"_s).value(0)->property("model").value<CityManagerModel *>();
    ASSERT_NE(model, nullptr);
    // An ASSERT, because the next line takes the first element, which must not be done on an empty
    // list.
    ASSERT_EQ(model->savedLocations()->count(), 1);
    EXPECT_EQ(model->savedLocations()->places().first().titleText(), u"Berlin"_s);
    EXPECT_EQ(sheet.value(), SheetSections::CityManager) << "deleting closes nothing";
    // A newly opened store shows what was really persisted, apart from the model's list in memory.
    auto store = LocationDatabase::create();
    EXPECT_EQ(store->allLocations().size(), 2) << "the device row and Berlin";
}

// While a row is swiped open, a tap elsewhere only closes it; a press that stops a moving list
// only stops it. Neither chooses a place.
TEST_F(CityManagerScreen, TapsThatCloseASwipeOrStopAFlickChooseNothing)
{
    QList<Location> many;
    // Forty rows are far more than the 844 pixel window can hold, so the list can scroll and be
    // flicked. Latitudes run from 10.0 to 13.9, which gives each place its own valid position.
    for (int i = 0; i < 40; ++i)
        many.append(savedPlace(u"Place %1"_s.arg(i), u"Region"_s, 10 + i * 0.1, 10));
    addPlaces(many);
    ASSERT_NE(showManager(), nullptr);
    settle(100);
    const QList<QQuickItem *> rows = visibleNamed(u"savedPlaceRow"_s);
    ASSERT_GE(rows.size(), 2);
    // Gives a row's centre in window coordinates at the time of the call. Both points are taken
    // before the swipe, while the rows are still in their resting positions.
    const auto centreOf = [](QQuickItem *row) {
        return row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    };
    const QPoint first = centreOf(rows.at(0));
    const QPoint second = centreOf(rows.at(1));
    // The reference for the whole test: any accidental choice would change this title to one of
    // the places.
    const QString before = places->currentLocationValue().titleText();

    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(330, first.y()));
    for (int x = 320; x >= 150; x -= 10)
        QTest::mouseMove(window.get(), QPoint(x, first.y()), 5);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(150, first.y()));
    settle(700);
    // Proves that the swipe really opened one row. Without it the next tap would be an ordinary
    // choice and the test would check something else.
    ASSERT_EQ(visibleNamed(u"deleteAction"_s).size(), 1);
    // This tap lands on another row, which on a list with nothing swiped open would choose that
    // place.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, second);
    settle(700);
    EXPECT_TRUE(visibleNamed(u"deleteAction"_s).isEmpty()) << "the swipe closed";
    EXPECT_EQ(sheet.value(), SheetSections::CityManager);
    EXPECT_EQ(places->currentLocationValue().titleText(), before);

    // A fast drag upwards leaves the list moving; the next press stops it.
    QQuickItem *list = itemsNamed(u"placesList"_s).value(0);
    ASSERT_NE(list, nullptr);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(200, 700));
    // Seven moves of up to 60 pixels take the pointer from 700 to 300 in about 35 ms. That speed
    // at the release is what makes the list coast on.
    for (int y = 660; y >= 300; y -= 60)
        QTest::mouseMove(window.get(), QPoint(200, y), 5);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(200, 300), 5);
    // Must hold before the next click: on a list already at rest that click would be a choice, as
    // the end of the test shows.
    ASSERT_TRUE(list->property("moving").toBool());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 500));
    settle(100);
    EXPECT_EQ(sheet.value(), SheetSections::CityManager);
    EXPECT_EQ(places->currentLocationValue().titleText(), before);

    // A still list takes the tap as a choice.
    QTRY_VERIFY_WITH_TIMEOUT(!list->property("moving").toBool(), 5000);
    // The same point as the click that only stopped the list. The one difference is that the list
    // is now still, so this time the sheet closes and the place changes.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 500));
    EXPECT_EQ(sheet.value(), SheetSections::None);
    EXPECT_NE(places->currentLocationValue().titleText(), before);
}

TEST_F(CityManagerScreen, OutsideTextsShowAsTheyStand)
{
    const QString probe = u"<img src=\""_s + standin.baseUrl().toString() + u"/probe\">"_s;
    addPlaces({savedPlace(probe, u"<b>bold</b>"_s, 10, 10)});
    ASSERT_NE(showManager(), nullptr);
    settle(300);
    QQuickItem *row = visibleNamed(u"savedPlaceRow"_s).value(0);
    ASSERT_NE(row, nullptr);
    QQuickItem *title = row->findChild<QQuickItem *>(u"placeTitle"_s);
    // The tag must come through unchanged, neither stripped nor escaped, with the format fixed to
    // plain text for the title and the subtitle alike.
    EXPECT_EQ(title->property("text").toString(), probe);
    EXPECT_EQ(title->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(row->findChild<QQuickItem *>(u"placeSubtitle"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(standin.requests(u"/probe"_s).isEmpty());
}

// The row's temperature: what is fetched, for which provider, and what a late or failed answer does.
TEST_F(CityManagerScreen, RowTemperatureFetchesForTheStoredProviderAndRetriesOnAChange)
{
    ASSERT_NE(show(R"(
        PlaceTemperature { objectName: "sample" }
    )"),
              nullptr);
    QObject *sample = window->findChild<QObject *>(u"sample"_s);
    ASSERT_NE(sample, nullptr);
    auto requests = [this] { return standin.requests(u"/v1/weather"_s); };

    // One state of the object that must not lead to a fetch: either there is no place, or its
    // coordinates are not a usable position.
    struct Row
    {
        const char *name;
        bool hasPlace;
        double latitude;
        double longitude;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero and zero stand for a place not yet known. Latitude 91 is beyond 90 and longitude 181 is
    // beyond 180. The first row has good coordinates, so only its missing place holds the fetch
    // back.
    for (const Row &row : {Row{"no place", false, 52, 13}, Row{"placeholder", true, 0, 0}, Row{"not a number", true, nan, 13},
                           Row{"off the globe", true, 91, 13}, Row{"off the globe east", true, 45, 181}}) {
        SCOPED_TRACE(row.name);
        // The properties change one at a time, so the object passes through mixed states. Entering
        // the second row it briefly has a place at 52, 13, which is a valid position, and even
        // that must send nothing.
        sample->setProperty("hasPlace", row.hasPlace);
        sample->setProperty("latitude", row.latitude);
        sample->setProperty("longitude", row.longitude);
        settle(50);
        EXPECT_TRUE(requests().isEmpty());
    }

    // An unknown stored provider fetches with the default one.
    UserDefaults(UserDefaults::groupSuitePath()).set(u"metoffice"_s, u"weatherProvider"_s);
    StandinOverride failing;
    failing.path = u"/v1/weather"_s;
    failing.status = 500;
    // The failure applies to one request only, so the fetch after the next change gets a normal
    // answer.
    failing.times = 1;
    standin.setOverride(failing);
    // The last row left latitude 45 and longitude 181 with a place present. Setting the longitude
    // to 9 therefore makes the position valid, and exactly one request is expected.
    sample->setProperty("latitude", 45.0);
    sample->setProperty("longitude", 9.0);
    QTRY_COMPARE_WITH_TIMEOUT(requests().size(), 1, 5000);
    EXPECT_FALSE(requests().first().hasQueryItem(u"agency"_s)) << "the default provider sends no agency";
    // Gives the failed answer time to arrive; an empty text checked too early would prove nothing.
    settle(200);
    EXPECT_TRUE(sample->property("temperature").toString().isEmpty()) << "a failed fetch shows nothing";

    // Half a degree is a new position, and that alone starts the next attempt. The object is not
    // recreated or reset in between.
    sample->setProperty("latitude", 45.5);
    QTRY_VERIFY_WITH_TIMEOUT(sample->property("temperature").toString().endsWith(u"°"_s), 5000);
}

// A row hands its whole place over at once: its two lines and the device-position flag come from
// it, a renamed place keeps its temperature, a moved one fetches again, and the row's temperature
// text, once made, stays for the next place.
TEST_F(CityManagerScreen, ARowsPlaceGivesItsLinesAndOnlyANewPositionFetchesAgain)
{
    ASSERT_NE(show(R"(
        PlaceTemperature { objectName: "sample" }
    )"),
              nullptr);
    QObject *sample = window->findChild<QObject *>(u"sample"_s);
    ASSERT_NE(sample, nullptr);
    auto requests = [this] { return standin.requests(u"/v1/weather"_s).size(); };
    // Builds a place without coordinates, so the rows below can check texts and flags without
    // causing a fetch. Title and subtitle are optionals, which keeps an absent text apart from an
    // empty one.
    const auto place = [](int id, std::optional<QString> title, std::optional<QString> subtitle) {
        Location location;
        location.id = id;
        location.title = std::move(title);
        location.subtitle = std::move(subtitle);
        return location;
    };

    // The input is a place and whether it counts; the rest is what the object must derive from
    // them.
    struct Row
    {
        const char *name;
        bool hasPlace;
        Location place;
        QString title;
        QString subtitle;
        bool device;
    };
    // Three rules meet here. Without hasPlace both lines are dashes, whatever the place holds. An
    // absent and an empty text both become dashes, each line on its own. Id 0 marks the device
    // position, but only together with hasPlace.
    const Row rows[] = {
        {"no place", false, place(4, u"Oslo"_s, u"Norway"_s), u"---"_s, u"---"_s, false},
        {"saved place", true, place(4, u"Oslo"_s, u"Oslo, Norway"_s), u"Oslo"_s, u"Oslo, Norway"_s, false},
        {"absent texts", true, place(4, std::nullopt, std::nullopt), u"---"_s, u"---"_s, false},
        {"empty texts", true, place(4, QString(), QString()), u"---"_s, u"---"_s, false},
        {"device row", true, place(0, u"Home"_s, QString()), u"Home"_s, u"---"_s, true},
        {"device row without a place", false, place(0, u"Home"_s, u"Here"_s), u"---"_s, u"---"_s, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sample->setProperty("hasPlace", row.hasPlace);
        sample->setProperty("place", QVariant::fromValue(row.place));
        // The lines and the flag are read straight after the assignment, so they must be up to
        // date without a turn of the event loop.
        EXPECT_EQ(sample->property("titleLine").toString(), row.title);
        EXPECT_EQ(sample->property("subtitleLine").toString(), row.subtitle);
        EXPECT_EQ(sample->property("isDevicePosition").toBool(), row.device);
    }
    settle(50);
    EXPECT_EQ(requests(), 0) << "none of these has a position";
    EXPECT_FALSE(sample->property("hadTemperature").toBool());

    Location berlin = place(7, u"Berlin"_s, u"Germany"_s);
    berlin.latitude = 52.52;
    berlin.longitude = 13.405;
    // The last row left hasPlace false, so it is switched on again before Berlin is handed over.
    sample->setProperty("hasPlace", true);
    sample->setProperty("place", QVariant::fromValue(berlin));
    QTRY_VERIFY_WITH_TIMEOUT(sample->property("temperature").toString().endsWith(u"°"_s), 5000);
    EXPECT_EQ(requests(), 1);
    EXPECT_TRUE(sample->property("hadTemperature").toBool());
    const QString shown = sample->property("temperature").toString();

    // Id and coordinates stay the same, only the title differs. The new title must show while the
    // request count stays at one.
    berlin.title = u"Berlin Mitte"_s;
    sample->setProperty("place", QVariant::fromValue(berlin));
    settle(100);
    EXPECT_EQ(sample->property("titleLine").toString(), u"Berlin Mitte"_s);
    EXPECT_EQ(sample->property("temperature").toString(), shown) << "a new name keeps the temperature";
    EXPECT_EQ(requests(), 1);

    // Moving from 52.52 to 48.14 makes the old temperature wrong for the row, so it has to vanish
    // at once, before the new answer is there.
    berlin.latitude = 48.14;
    sample->setProperty("place", QVariant::fromValue(berlin));
    EXPECT_TRUE(sample->property("temperature").toString().isEmpty()) << "a new position forgets the old text";
    // The flag records that there once was a temperature. It stays true while the text is empty,
    // unlike the text itself.
    EXPECT_TRUE(sample->property("hadTemperature").toBool());
    QTRY_COMPARE_WITH_TIMEOUT(requests(), 2, 5000);
}

} // namespace
