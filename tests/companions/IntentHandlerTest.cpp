// The location-selection intent classes and the handler over a real store and a fake geocoder.
#include "companions/AppLocationAuthorization.h"
#include "companions/IntentHandler.h"
#include "companions/SelectLocationIntent.h"
#include "companions/SelectLocationIntentResponse.h"

#include "TempGroupDir.h"
#include "location/CacheLocationImpl.h"
#include "location/LocationManager.h"
#include "platform/GeocoderError.h"
#include "platform/StoredLocationAuthorization.h"
#include "storage/LocationDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroTimer>
#include <QFile>
#include <QSignalSpy>

#include <chrono>

using namespace std::chrono_literals;

namespace {

/** Answers forward geocoding after a turn of the event loop, with a set list or an error. */
class FakeGeocoder : public GeocodingRepository
{
public:
    QList<Address> addresses;
    bool fails = false;
    // The texts asked for, in order of the calls. Tests compare it to prove that a listing of
    // saved places never reaches the geocoder.
    QStringList texts;

    QCoro::Task<Address> reverseGeocode(double, double) override { co_return Address{}; }

    QCoro::Task<QList<Address>> geocodeAddress(QString text) override
    {
        // Recorded before the suspension, so a request that later fails is listed too.
        texts.append(text);
        // Nothing of the fake is touched after the suspension: it may be gone by then.
        const QList<Address> answer = addresses;
        const bool fail = fails;
        // The suspension guarantees that an answer arrives through the event loop, after the
        // caller has returned. The tests for overlapping searches and for a destroyed handler
        // depend on that gap.
        co_await QCoro::sleepFor(1ms);
        if (fail)
            throw GeocoderError(GeocoderError::Failed, QStringLiteral("no network"));
        co_return answer;
    }
};

Address address(double latitude, double longitude, const QString &locality)
{
    Address a;
    a.latitude = latitude;
    a.longitude = longitude;
    a.locality = locality;
    return a;
}

/** Counts the requests for a fix; the handler must never make one. */
class CountingPositionSource : public PositionSource
{
    Q_OBJECT
public:
    // The source is moved into the LocationManager, so the count is kept in the test's own
    // variable, which must outlive the source.
    explicit CountingPositionSource(int *requests)
        : m_requests(requests)
    {
    }
    void requestLocation() override { ++*m_requests; }
    void stopUpdatingLocation() override {}

private:
    int *m_requests;
};

/** Signals each completion, so tests wait with a spy. */
class Completions : public QObject
{
    Q_OBJECT
public:
    QList<PlacemarkCollection> collections;
    int errors = 0;

    // The callback refers to this object, so the object must outlive every request it is passed
    // to. One callback object can serve several requests, whose results are appended in order of
    // completion.
    SelectLocationIntentHandling::CollectionCompletion completion()
    {
        return [this](const PlacemarkCollection &collection, std::exception_ptr error) {
            collections.append(collection);
            if (error)
                ++errors;
            // Sent last, so a test woken by the signal finds the collection and the error count
            // already updated.
            Q_EMIT completed();
        };
    }

Q_SIGNALS:
    void completed();
};

struct Fixture
{
    // Comes first, so the directory is in place before the store is opened and is removed only
    // after the handler has closed it.
    TempGroupDir group;
    std::shared_ptr<FakeGeocoder> geocoder = std::make_shared<FakeGeocoder>();
    std::unique_ptr<IntentHandler> handler;

    // Passing false gives the cache a null database, as when the store could not be opened.
    explicit Fixture(bool openStore = true)
    {
        auto cache = std::make_unique<CacheLocationImpl>(openStore ? LocationDatabase::create() : nullptr);
        // No position source and no authorization are needed here. The geocoder is shared, so a
        // test can change its answers after the handler is built.
        handler = std::make_unique<IntentHandler>(
            std::make_unique<LocationManager>(nullptr, nullptr, std::move(cache), geocoder));
    }

    // The pointer belongs to the cache inside the handler. It is null for an unopened store, so
    // only tests with an open one may insert through it.
    LocationDatabase *store() const { return handler->locationManager()->locationCache()->database(); }

    /** Asks for the options and waits for the one completion. */
    PlacemarkCollection options(std::optional<QString> term)
    {
        Completions done;
        QSignalSpy spy(&done, &Completions::completed);
        SelectLocationIntent intent;
        handler->provideLocationOptionsCollectionForSelectLocation(&intent, std::move(term), done.completion());
        // Saved places may be delivered before the call returns, while a search completes later.
        // Waiting on a signal that has already been sent would run into the timeout, hence the
        // check first.
        if (spy.isEmpty()) {
            EXPECT_TRUE(spy.wait(5000));
        }
        EXPECT_EQ(done.collections.size(), 1);
        EXPECT_EQ(done.errors, 0);
        // value(0) gives an empty collection if none arrived, so a failed expectation above does
        // not turn into an out-of-range access.
        return done.collections.value(0);
    }
};

Placemark placemark(double latitude, double longitude, std::optional<QString> name)
{
    Placemark p;
    p.latitude = latitude;
    p.longitude = longitude;
    p.name = std::move(name);
    return p;
}

Location place(double latitude, double longitude, const QString &title)
{
    Location l;
    l.latitude = latitude;
    l.longitude = longitude;
    l.title = title;
    l.subtitle = QStringLiteral("Region");
    return l;
}

} // namespace

TEST(SelectLocationIntentResponseTest, CodesFromRawValuesAreZeroToSix)
{
    struct Row
    {
        // The raw value is 64 bits wide. 1LL << 40 has only zeros in its lower 32 bits, so a
        // narrowing conversion before the range check would wrongly accept it as code 0.
        qint64 raw;
        bool valid;
    } rows[] = {{-1, false}, {0, true}, {3, true}, {6, true}, {7, false}, {-7, false}, {1LL << 40, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.raw);
        const auto code = SelectLocationIntentResponse::codeFromRawValue(row.raw);
        ASSERT_EQ(code.has_value(), row.valid);
        if (code) {
            EXPECT_EQ(qint64(*code), row.raw);
        }
    }
}

TEST(SelectLocationIntentResponseTest, CodeIsReadAndWrittenByName)
{
    SelectLocationIntentResponse response;
    EXPECT_EQ(response.property("code").toInt(), 0);
    QSignalSpy changed(&response, &SelectLocationIntentResponse::codeChanged);

    // Written through the property system, which takes both the number and the name of an
    // enumerator.
    EXPECT_TRUE(response.setProperty("code", 4));
    EXPECT_EQ(response.code(), SelectLocationIntentResponseCode::Success);
    EXPECT_EQ(response.property("code").toInt(), 4);
    EXPECT_TRUE(response.setProperty("code", QStringLiteral("Failure")));
    EXPECT_EQ(response.code(), SelectLocationIntentResponseCode::Failure);
    EXPECT_EQ(changed.size(), 2);

    // Values that name no code leave it as it was.
    response.setProperty("code", 9);
    response.setProperty("code", -1);
    EXPECT_EQ(response.code(), SelectLocationIntentResponseCode::Failure);
    // 5 is Failure, the code already set, so no signal is sent. The count stays at the two writes
    // that changed something, 4 and then Failure.
    response.setProperty("code", 5);
    EXPECT_EQ(changed.size(), 2);
}

TEST(SelectLocationIntentResponseTest, InitialisersSetCodeAndActivity)
{
    const SelectLocationIntentResponse plain;
    // A default response has a code but no activity.
    EXPECT_EQ(plain.code(), SelectLocationIntentResponseCode::Unspecified);
    EXPECT_FALSE(plain.userActivity());

    const UserActivity activity{QStringLiteral("SelectLocationIntent"), {{QStringLiteral("id"), 3}}};
    const SelectLocationIntentResponse withCode(SelectLocationIntentResponseCode::ContinueInApp, activity);
    EXPECT_EQ(withCode.code(), SelectLocationIntentResponseCode::ContinueInApp);
    EXPECT_EQ(withCode.userActivity(), activity);
}

TEST(SelectLocationIntentTest, IsMadeFromItsRegisteredName)
{
    const QMetaObject &meta = SelectLocationIntent::staticMetaObject;
    EXPECT_STREQ(meta.className(), "SelectLocationIntent");
    // newInstance() works only for a constructor the meta-object knows and returns null otherwise.
    // The cast passes the null on, so the assertion below catches both that and a wrong type.
    std::unique_ptr<QObject> made(meta.newInstance());
    auto *intent = qobject_cast<SelectLocationIntent *>(made.get());
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->intentName(), QStringLiteral("SelectLocationIntent"));
    EXPECT_FALSE(intent->location());
}

TEST(IntentHandlerTest, AnswersForAnyIntentAndImplementsNoOptionalOperation)
{
    Fixture f;
    SelectLocationIntent intent;
    EXPECT_EQ(f.handler->handlerForIntent(&intent), f.handler.get());
    // A null intent gives the same handler, so the answer does not depend on the intent.
    EXPECT_EQ(f.handler->handlerForIntent(nullptr), f.handler.get());
    using Op = SelectLocationIntentHandling::OptionalOperation;
    for (Op op : {Op::confirm, Op::handle, Op::defaultLocation, Op::provideLocationOptions})
        EXPECT_FALSE(f.handler->implements(op));
}

TEST(IntentHandlerTest, ResolvesASetLocationAndAsksForAMissingOne)
{
    Fixture f;
    struct Row
    {
        const char *name;
        std::optional<Placemark> location;
        PlacemarkResolutionResult expected;
    };
    const Placemark berlin = placemark(52.52, 13.4, QStringLiteral("Berlin"));
    // A place without a name is still a complete answer; only a missing location asks for a value.
    const Placemark unnamed = placemark(-33.9, 18.4, std::nullopt);
    const Row rows[] = {
        {"set", berlin, PlacemarkResolutionResult::successWithResolvedPlacemark(berlin)},
        {"set without a name", unnamed, PlacemarkResolutionResult::successWithResolvedPlacemark(unnamed)},
        {"none", std::nullopt, PlacemarkResolutionResult::needsValue()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SelectLocationIntent intent;
        intent.setLocation(row.location);
        int calls = 0;
        std::optional<PlacemarkResolutionResult> result;
        // The callback runs before the call returns, so it may capture locals by reference and the
        // count can be checked without an event loop.
        f.handler->resolveLocationForSelectLocation(&intent, [&](const PlacemarkResolutionResult &r) {
            ++calls;
            result = r;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result, row.expected);
    }
}

TEST(IntentHandlerTest, OptionsTable)
{
    // addPlaces stores Oslo and then Lima, fixDevice gives the device row a title and a position,
    // and geocoded lists the texts the fake must have been asked for.
    struct Row
    {
        const char *name;
        bool openStore;
        bool addPlaces;
        bool fixDevice;
        std::optional<QString> term;
        bool geocoderFails;
        QList<Placemark> expected;
        QStringList geocoded;
    };
    const QList<Address> found{address(52.52, 13.40, QStringLiteral("Berlin")),
                               address(0, 0, QString()), // no position is dropped below
                               address(42.97, -88.1, QStringLiteral("New Berlin"))};
    const QList<Placemark> foundPlacemarks{placemark(52.52, 13.40, QStringLiteral("Berlin")),
                                           placemark(42.97, -88.1, QStringLiteral("New Berlin"))};
    const Placemark device = placemark(0, 0, QStringLiteral("---"));
    // The stored fix is at 45.76, 4.84, but the option is expected at 0, 0: only the title of the
    // device row is passed on, not where the device is.
    const Placemark deviceFixed = placemark(0, 0, QStringLiteral("Lyon"));
    const Placemark oslo = placemark(59.91, 10.75, QStringLiteral("Oslo"));
    const Placemark lima = placemark(-12.05, -77.04, QStringLiteral("Lima"));

    // Without a term the saved places are listed and nothing is geocoded. With a term only the
    // geocoder's results are offered, so Oslo and Lima are absent and an unopened store makes no
    // difference. A geocoder error becomes an empty list, and options() checks that no error is
    // passed on.
    const Row rows[] = {
        {"before the first fix", true, false, false, std::nullopt, false, {device}, {}},
        {"saved places in table order", true, true, false, std::nullopt, false, {device, oslo, lima}, {}},
        {"device row at 0, 0 under its title", true, true, true, std::nullopt, false, {deviceFixed, oslo, lima}, {}},
        {"unopened store", false, false, false, std::nullopt, false, {}, {}},
        {"search", true, true, false, QStringLiteral("Berlin"), false, foundPlacemarks, {QStringLiteral("Berlin")}},
        {"empty search is geocoded", true, false, false, QString(""), false, foundPlacemarks, {QString()}},
        {"geocoder error", true, true, false, QStringLiteral("Berlin"), true, {}, {QStringLiteral("Berlin")}},
        {"search with an unopened store", false, false, false, QStringLiteral("Berlin"), false, foundPlacemarks,
         {QStringLiteral("Berlin")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own directory and store, so places added for one row cannot show up in
        // the next.
        Fixture f(row.openStore);
        f.geocoder->addresses = found;
        // The position is optional, and clearing it differs from a position of 0, 0. Three
        // addresses go in and two options must come out.
        f.geocoder->addresses[1].latitude.reset(); // a result without a position
        f.geocoder->addresses[1].longitude.reset();
        f.geocoder->fails = row.geocoderFails;
        if (row.addPlaces) {
            f.store()->insertLocation(place(59.91, 10.75, QStringLiteral("Oslo")));
            f.store()->insertLocation(place(-12.05, -77.04, QStringLiteral("Lima")));
        }
        if (row.fixDevice) {
            Location fix = place(45.76, 4.84, QStringLiteral("Lyon"));
            // With this id the insert replaces the device row instead of adding a place, so the
            // list still has three entries, the first now titled Lyon.
            fix.id = Location::devicePositionId;
            f.store()->insertLocation(fix);
        }
        EXPECT_EQ(f.options(row.term).items, row.expected);
        EXPECT_EQ(f.geocoder->texts, row.geocoded);
    }
}

TEST(IntentHandlerTest, NeverStartsThePositionSource)
{
    TempGroupDir group;
    int fixRequests = 0;
    auto geocoder = std::make_shared<FakeGeocoder>();
    geocoder->addresses = {address(52.52, 13.40, QStringLiteral("Berlin"))};
    // Built by hand because the fixture passes no position source, and this test needs one that
    // counts.
    IntentHandler handler(std::make_unique<LocationManager>(std::make_unique<CountingPositionSource>(&fixRequests),
                                                            nullptr,
                                                            std::make_unique<CacheLocationImpl>(LocationDatabase::create()),
                                                            geocoder));
    Completions done;
    QSignalSpy spy(&done, &Completions::completed);
    SelectLocationIntent intent;
    handler.provideLocationOptionsCollectionForSelectLocation(&intent, std::nullopt, done.completion());
    handler.provideLocationOptionsCollectionForSelectLocation(&intent, QStringLiteral("Berlin"), done.completion());
    handler.resolveLocationForSelectLocation(&intent, [](const PlacemarkResolutionResult &) {});
    // The listing may already have completed when the loop starts, while the search still needs
    // the event loop. Each wait returns after a signal, so the loop goes on until both are in.
    while (spy.size() < 2)
        ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(fixRequests, 0);
}

TEST(IntentHandlerTest, TheDefaultHandlerUsesTheAppsAuthorisationWithoutPrompting)
{
    TempGroupDir group;
    // The default constructor opens its own store, which the temporary directory keeps apart from
    // real data.
    const IntentHandler handler;
    ASSERT_TRUE(handler.locationManager());
    ASSERT_TRUE(handler.locationManager()->locationCache()->database());
    EXPECT_EQ(handler.locationManager()->locationManager()->distanceFilter(), 100.0);
    EXPECT_EQ(handler.locationManager()->locationManager()->desiredAccuracy(), 100.0);
    // Neither the app's authorization file nor the one under this process's own name may appear
    // just because a handler was made.
    EXPECT_FALSE(QFile::exists(AppLocationAuthorization::appFilePath()));
    EXPECT_FALSE(QFile::exists(StoredLocationAuthorization::defaultFilePath()));
}

TEST(IntentHandlerTest, HandlerDestroyedDuringASearchCompletesOnceWithNothing)
{
    Fixture f;
    f.geocoder->addresses = {address(52.52, 13.40, QStringLiteral("Berlin"))};
    Completions done;
    QSignalSpy spy(&done, &Completions::completed);
    SelectLocationIntent intent;
    f.handler->provideLocationOptionsCollectionForSelectLocation(&intent, QStringLiteral("Berlin"), done.completion());
    // The search is still suspended here; without this check the test could pass on an ordinary
    // completion.
    EXPECT_TRUE(spy.isEmpty());
    // Destroying the handler completes the pending request before reset() returns, with an empty
    // collection.
    f.handler.reset();
    // Drops the fixture's own reference, so the fake may be destroyed while its coroutine is still
    // waiting.
    f.geocoder.reset();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_TRUE(done.collections.first().items.isEmpty());

    // The geocoder's late answer must not complete a second time.
    EXPECT_FALSE(spy.wait(100));
    EXPECT_EQ(spy.size(), 1);
}

TEST(IntentHandlerTest, SearchesOverlapAndEachCompletesOnce)
{
    Fixture f;
    f.geocoder->addresses = {address(52.52, 13.40, QStringLiteral("Berlin"))};
    Completions done;
    QSignalSpy spy(&done, &Completions::completed);
    SelectLocationIntent intent;
    // All three searches start before the event loop runs, so they are pending together. A later
    // one must not cancel or replace an earlier one.
    for (int i = 0; i < 3; ++i)
        f.handler->provideLocationOptionsCollectionForSelectLocation(&intent, QStringLiteral("Berlin"),
                                                                     done.completion());
    while (spy.size() < 3)
        ASSERT_TRUE(spy.wait(5000));
    // A quiet spell after the third completion shows that no request completes twice.
    EXPECT_FALSE(spy.wait(50));
    ASSERT_EQ(done.collections.size(), 3);
    for (const auto &collection : done.collections)
        EXPECT_EQ(collection.items.size(), 1);
}

TEST(AppLocationAuthorizationTest, ReadsTheAppsFileAndNeverPrompts)
{
    TempGroupDir group;
    // The app's own reader, under the app's name, uses the same file.
    const QString previousName = QCoreApplication::applicationName();
    // The default path depends on the application name. The name applies to the whole process, so
    // it is put back after these checks.
    QCoreApplication::setApplicationName(QLatin1String(AppLocationAuthorization::appName));
    EXPECT_EQ(StoredLocationAuthorization::defaultFilePath(), AppLocationAuthorization::appFilePath());
    QCoreApplication::setApplicationName(QStringLiteral("PlaceSelectIntentModule"));
    EXPECT_EQ(StoredLocationAuthorization::defaultFilePath().contains(QLatin1String("PlaceSelectIntentModule")), true);
    // Under the module's own name the default file is a different one, which is why the app's path
    // has to be asked for explicitly.
    EXPECT_NE(StoredLocationAuthorization::defaultFilePath(), AppLocationAuthorization::appFilePath());
    QCoreApplication::setApplicationName(previousName);

    const QString file = group.filePath(QStringLiteral("location-authorization.json"));
    {
        AppLocationAuthorization undetermined(file);
        QSignalSpy changed(&undetermined, &LocationAuthorization::statusChanged);
        // For an undetermined status the request must change nothing: the status stays, no file is
        // written, and the short wait would catch a signal that came late.
        undetermined.requestWhenInUseAuthorization();
        EXPECT_EQ(undetermined.status(), LocationAuthorizationStatus::NotDetermined);
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_FALSE(changed.wait(20));
    }
    // Writes the file the way the app does. The temporary is gone at the end of the statement,
    // before the file is read.
    StoredLocationAuthorization(file).setStatus(LocationAuthorizationStatus::AuthorizedWhenInUse);
    // Keeps the raw bytes rather than the parsed status, so even a rewrite that leaves the status
    // alone but changes the text would be noticed.
    const QByteArray stored = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    AppLocationAuthorization authorized(file);
    EXPECT_EQ(authorized.status(), LocationAuthorizationStatus::AuthorizedWhenInUse);
    authorized.requestWhenInUseAuthorization();
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), stored);
}

#include "IntentHandlerTest.moc"
