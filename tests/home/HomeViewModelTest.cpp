// The home view model against the stand-in and a real forecast cache: the card list for the edge
// cases of a forecast, the air-quality step, overlapping refreshes and an offline warm start.
#include "HomeTestSupport.h"

#include "DailySectionModel.h"
#include "HourlySectionModel.h"
#include "SevereAlertsModel.h"
#include "preferences/PreferenceKeys.h"
#include "data/WeatherProviderModel.h"
#include "home/WeatherAnimationModel.h"

#include <QSignalSpy>

using Id = HomeSectionId;

namespace {

// Milliseconds, the unit of kNowMs, so the two can be added directly. The product 3,600,000 still
// fits an int before it is widened.
constexpr qint64 kHour = 3600 * 1000;
const qint64 kNowMs = kNow.toMSecsSinceEpoch();

// start and expires are milliseconds since the epoch. The rows tell alerts apart by title;
// severity, text and link are the same for each.
QJsonObject alert(const char *title, qint64 start, qint64 expires)
{
    return {{"Time", start}, {"Expires", expires}, {"Title", title}, {"Description", "Text"},
            {"Uri", "https://alerts.example.org/x"}, {"Severity", "watch"}};
}

// Returns a copy with at most count leading elements. A shorter list comes back whole and nothing
// is padded: 3 elements cut to 10 stay 3.
QJsonArray truncated(const QJsonArray &list, int count)
{
    QJsonArray out;
    for (int i = 0; i < count && i < list.size(); ++i)
        out.append(list.at(i));
    return out;
}

// Finds the first card of dynamic type T in list order, or null if the list has none. The pointer
// is borrowed from the model's own smart pointer, so look the card up again after a refresh
// instead of keeping it.
template<typename T>
const T *card(const HomeViewModel &model)
{
    for (const auto &c : model.models()) {
        if (auto *typed = dynamic_cast<const T *>(c.get()))
            return typed;
    }
    return nullptr;
}

// One case of the table below, filled by position. An empty edit or settings is skipped by the
// loop, but check is called unconditionally and has to be set.
struct Row
{
    const char *name;
    std::function<void(QJsonObject &)> edit;             // changes to the stand-in's document
    std::function<void(SettingsPreferences &)> settings; // preferences before the refresh
    // An absent title and an empty one are different cases: nullopt gives a summary starting with
    // "---", while an empty string leaves nothing before the bullet. Rows that don't care still
    // name the title, because check comes after it.
    std::optional<QString> title = QStringLiteral("Milan");
    std::function<void(const HomeHarness &)> check;
};

} // namespace

TEST(HomeViewModel, TheCardListFollowsTheForecast)
{
    // Compared whole with the shown ids, so a wrong order fails as well as a missing or extra
    // card.
    const std::vector<Id> plain = {Id::weatherAnimation, Id::todaySection, Id::hourlySection, Id::airQuality,
                                   Id::radarSection, Id::dailySection};
    // The alert card takes the slot after the header and moves the air quality from index 3 to
    // index 4, which is why its place is tied to the hourly card and not to a fixed index.
    const std::vector<Id> withAlert = {Id::weatherAnimation, Id::severAlerts, Id::todaySection, Id::hourlySection,
                                       Id::airQuality, Id::radarSection, Id::dailySection};
    // Replaces the document's whole alert list. The array is captured by value because the
    // returned function runs long after the argument is gone.
    const auto setAlerts = [](QJsonArray alerts) { return [alerts](QJsonObject &d) { d["Alert"] = alerts; }; };
    // Feeds the rounding rows: halves go away from zero, so 0.5 shows "1" and -0.5 shows "-1",
    // while -0.4 shows "0" without a minus sign.
    const auto setTemperature = [](double t) {
        return [t](QJsonObject &d) {
            // toObject() returns a copy, so the changed object has to be written back into the
            // document.
            QJsonObject now = d["Currently"].toObject();
            now["Temperature"] = t;
            d["Currently"] = now;
        };
    };
    const auto header = [](const HomeHarness &h) { return card<WeatherAnimationModel>(*h.model); };
    // Gives a placeholder text when there is no alert card, so a missing card fails the comparison
    // instead of dereferencing null.
    const auto shownAlert = [](const HomeHarness &h) {
        const SevereAlertsModel *a = card<SevereAlertsModel>(*h.model);
        return a ? a->title() : QStringLiteral("(none)");
    };

    const Row rows[] = {
        {"no alerts: no alert card, the air quality third", setAlerts({}), {}, QStringLiteral("Milan"),
         [&](const HomeHarness &h) {
             EXPECT_EQ(h.ids(), plain);
             EXPECT_FALSE(header(h)->showWeatherAlerts());
             EXPECT_TRUE(h.model->alertsModels().isEmpty());
         }},
        {"only the leading run of ended alerts is skipped; a later ended one can win",
         setAlerts({alert("ended 1", kNowMs - 9 * kHour, kNowMs - 5 * kHour),
                    alert("ended 2", kNowMs - 8 * kHour, kNowMs),
                    alert("running", kNowMs - 2 * kHour, kNowMs + 5 * kHour),
                    alert("ended later", kNowMs - 7 * kHour, kNowMs - kHour)}),
         {}, QStringLiteral("Milan"),
         [&](const HomeHarness &h) {
             EXPECT_EQ(h.ids(), withAlert); // the air quality fourth, after the hourly card
             // The skip runs in the forecast's order: "ended 1" and "ended 2" go, the latter
             // because expiring exactly now counts as ended, and it stops at "running". Of the two
             // left the earliest start wins, and "ended later" began 7 hours ago against 2 for
             // "running".
             EXPECT_EQ(shownAlert(h), "ended later");
             // The skipping concerns the card alone; the model's alert list keeps all four.
             EXPECT_EQ(h.model->alertsModels().size(), 4);
             EXPECT_TRUE(header(h)->showWeatherAlerts());
         }},
        {"equal starts keep the forecast's order",
         setAlerts({alert("first", kNowMs + kHour, kNowMs + 5 * kHour), alert("second", kNowMs + kHour, kNowMs + 6 * kHour),
                    alert("later", kNowMs + 2 * kHour, kNowMs + 6 * kHour)}),
         {}, QStringLiteral("Milan"), [&](const HomeHarness &h) { EXPECT_EQ(shownAlert(h), "first"); }},
        {"every alert ended: no alert card",
         setAlerts({alert("ended", kNowMs - 9 * kHour, kNowMs - kHour)}), {}, QStringLiteral("Milan"),
         [&](const HomeHarness &h) {
             EXPECT_EQ(h.ids(), plain);
             EXPECT_TRUE(header(h)->showWeatherAlerts()); // the header counts every alert
         }},
        {"\"showWeatherAlerts\" false hides the card but not the alerts",
         setAlerts({alert("running", kNowMs - kHour, kNowMs + kHour)}),
         [](SettingsPreferences &p) { p.set(false, QStringLiteral("showWeatherAlerts")); }, QStringLiteral("Milan"),
         [&](const HomeHarness &h) {
             EXPECT_EQ(h.ids(), plain);
             // The preference acts on the card list only, so the alert is still there for the
             // header.
             EXPECT_EQ(h.model->alertsModels().size(), 1);
             EXPECT_TRUE(header(h)->showWeatherAlerts());
         }},
        {"-0.4 gives 0", setTemperature(-0.4), {}, QStringLiteral("Milan"),
         [&](const HomeHarness &h) { EXPECT_EQ(header(h)->temperature(), "0"); }},
        {"-0.5 gives -1", setTemperature(-0.5), {}, QStringLiteral("Milan"),
         [&](const HomeHarness &h) { EXPECT_EQ(header(h)->temperature(), "-1"); }},
        {"0.5 gives 1", setTemperature(0.5), {}, QStringLiteral("Milan"),
         [&](const HomeHarness &h) { EXPECT_EQ(header(h)->temperature(), "1"); }},
        {"no title", {}, {}, std::nullopt,
         [&](const HomeHarness &h) { EXPECT_TRUE(header(h)->summary().startsWith(QStringLiteral("--- • "))); }},
        {"an empty title", {}, {}, QString(),
         [&](const HomeHarness &h) { EXPECT_TRUE(header(h)->summary().startsWith(QStringLiteral(" • "))); }},
        {"°F for \"us\"", {}, [](SettingsPreferences &p) { p.set(QStringLiteral("us"), QStringLiteral("temperatureUnit")); },
         QStringLiteral("Milan"), [&](const HomeHarness &h) { EXPECT_EQ(header(h)->unit(), "°F"); }},
        {"100 hours give 48, 10 days give 7",
         [](QJsonObject &d) {
             QJsonArray hours = d["Hourly"].toArray();
             // Repeats the last hour until there are 100, which needs a document with at least one
             // hour. The cut after it brings a longer list down to the same 100.
             while (hours.size() < 100)
                 hours.append(hours.last());
             d["Hourly"] = truncated(hours, 100);
             // The days are cut but not padded, so the expected 7 relies on the document holding
             // at least 7 days.
             d["Daily"] = truncated(d["Daily"].toArray(), 10);
         },
         {}, QStringLiteral("Milan"),
         [&](const HomeHarness &h) {
             EXPECT_EQ(card<HourlySectionModel>(*h.model)->hourCount(), 48);
             EXPECT_EQ(card<DailySectionModel>(*h.model)->count(), 7);
         }},
        {"30 hours give 30, 3 days give 3",
         [](QJsonObject &d) {
             d["Hourly"] = truncated(d["Hourly"].toArray(), 30);
             d["Daily"] = truncated(d["Daily"].toArray(), 3);
         },
         {}, QStringLiteral("Milan"),
         [&](const HomeHarness &h) {
             // 30 and 3 lie below the limits of 48 and 7, so both lists pass through at their own
             // length.
             EXPECT_EQ(card<HourlySectionModel>(*h.model)->hourCount(), 30);
             EXPECT_EQ(card<DailySectionModel>(*h.model)->count(), 3);
             // The index is zero-based and equals the position in the list, so the third day has
             // 2.
             EXPECT_EQ(card<DailySectionModel>(*h.model)->dailyModels().at(2).index(), 2);
         }},
        {"\"hh:mm a\" gives \"h a\"", {},
         [](SettingsPreferences &p) { p.set(QStringLiteral("hh:mm a"), QStringLiteral("hourFormat")); },
         QStringLiteral("Milan"),
         [&](const HomeHarness &h) { EXPECT_EQ(card<HourlySectionModel>(*h.model)->hourlyModels().first().hourFormat, "h a"); }},
        {"\"HH:mm\" gives \"HH\"", {}, {}, QStringLiteral("Milan"),
         [&](const HomeHarness &h) { EXPECT_EQ(card<HourlySectionModel>(*h.model)->hourlyModels().first().hourFormat, "HH"); }},
        {"another provider adds its card last", {},
         [](SettingsPreferences &p) { p.set(QStringLiteral("dwd"), QStringLiteral("weatherProvider")); },
         QStringLiteral("Milan"),
         [&](const HomeHarness &h) {
             // back() on an empty list is undefined. A failed ASSERT leaves just this lambda, and
             // the loop goes on with the next row.
             ASSERT_FALSE(h.model->models().empty());
             EXPECT_EQ(h.model->models().back()->id(), Id::weatherProvider);
             EXPECT_EQ(card<CurrentWeatherProviderModel>(*h.model)->iconName(), "WeatherProviders/dwd");
         }},
        {"an unknown provider is the default one: no provider card", {},
         [](SettingsPreferences &p) { p.set(QStringLiteral("nope"), QStringLiteral("weatherProvider")); },
         QStringLiteral("Milan"), [&](const HomeHarness &h) { EXPECT_EQ(h.model->models().back()->id(), Id::dailySection); }},
        {"an empty daily list gives the error card", [](QJsonObject &d) { d["Daily"] = QJsonArray(); }, {},
         QStringLiteral("Milan"),
         [&](const HomeHarness &h) {
             // The error card stands alone: it replaces the list and isn't added to it.
             EXPECT_EQ(h.ids(), std::vector<Id>{Id::error});
             EXPECT_EQ(h.model->currentCondition(), WeatherCondition::error);
         }},
        {"an empty hourly list gives the error card", [](QJsonObject &d) { d["Hourly"] = QJsonArray(); }, {},
         QStringLiteral("Milan"), [&](const HomeHarness &h) { EXPECT_EQ(h.ids(), std::vector<Id>{Id::error}); }},
    };

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new harness for each row, so that the first-open flag and the write count start
        // afresh.
        HomeHarness h;
        QJsonObject document = HomeHarness::document();
        // Calling an empty std::function throws, hence the test before the call.
        if (row.edit)
            row.edit(document);
        h.serve(document);
        if (row.settings)
            row.settings(*h.preferences);
        // A spy counts from its construction, so it has to exist before the refresh to see the
        // first write.
        QSignalSpy writes(h.model.get(), &HomeViewModel::modelsChanged);
        h.refresh(place(45.46, row.title));
        // Read from the shown list, not from the row. Whether an error was due is left to the
        // row's own check.
        const bool error = h.ids() == std::vector<Id>{Id::error};
        // One write with the list and one with the air-quality card; an error list is written once.
        EXPECT_EQ(writes.count(), error ? 1 : 2);
        // A first refresh that fails leaves the flag set; one that succeeds clears it.
        EXPECT_EQ(h.model->isFirstTimeOpen(), error);
        row.check(h);
    }
}

TEST(HomeViewModel, TheAirQualityCardIsStoredReplacedAndDroppedOnlyWhereItBelongs)
{
    // One harness serves all the steps, and their order matters: each starts from the air quality
    // the step before it left stored.
    HomeHarness h;
    h.serve(HomeHarness::document());

    // A failing first air-quality fetch removes nothing and writes the list once.
    h.standin.setOverride({QStringLiteral("/aqi"), 500, QByteArray("{}")});
    QSignalSpy writes(h.model.get(), &HomeViewModel::modelsChanged);
    h.refresh(place(45.46));
    EXPECT_EQ(writes.count(), 1);
    // card() looks in the shown list, aqiModel() at what the model has stored. The two can differ,
    // as the third step shows.
    EXPECT_EQ(card<AQIModel>(*h.model), nullptr);
    EXPECT_FALSE(h.model->aqiModel());

    // A good one is inserted right after the hourly card.
    const auto after = [](const std::vector<Id> &ids, Id id) {
        // Returns the id that follows the given one, with Id::error standing for "not found or
        // last". The end is tested first, since stepping past end() is undefined.
        const auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() || it + 1 == ids.end() ? Id::error : *(it + 1);
    };
    h.standin.clearOverride(QStringLiteral("/aqi"));
    h.refresh(place(45.46));
    ASSERT_TRUE(h.model->aqiModel());
    EXPECT_EQ(after(h.ids(), Id::hourlySection), Id::airQuality);

    // The next refresh of the same place shows the stored card at once, in the same place.
    writes.clear();
    // Holds the list as it was at the first write, before the air-quality answer changes it.
    // Clearing the vector arms it for the next refresh.
    std::vector<Id> firstWrite;
    QObject::connect(h.model.get(), &HomeViewModel::modelsChanged, h.model.get(), [&] {
        if (firstWrite.empty())
            firstWrite = h.ids();
    });
    // The failing service and the moved clock work together: the one blocks a new answer, the
    // other rules out the stored one.
    h.standin.setOverride({QStringLiteral("/aqi"), 500, QByteArray("{}")});
    h.aqiClockOffsetMs = 4 * 3600 * 1000; // the stored answer is too old now
    h.refresh(place(45.46));
    EXPECT_EQ(after(firstWrite, Id::hourlySection), Id::airQuality);
    // The failed fetch drops it from this list but keeps it stored.
    EXPECT_EQ(writes.count(), 2);
    EXPECT_EQ(card<AQIModel>(*h.model), nullptr);
    EXPECT_TRUE(h.model->aqiModel());

    // Another place never shows the first place's air quality while its own is on the way.
    firstWrite.clear();
    h.standin.clearOverride(QStringLiteral("/aqi"));
    h.refresh(place(40.0, QStringLiteral("Elsewhere"), 4));
    EXPECT_EQ(std::count(firstWrite.begin(), firstWrite.end(), Id::airQuality), 0);
    EXPECT_EQ(after(h.ids(), Id::hourlySection), Id::airQuality);
}

TEST(HomeViewModel, AFailedRefreshKeepsAlertsAirQualityAndExpansion)
{
    HomeHarness h;
    QJsonObject document = HomeHarness::document();
    document["Alert"] = QJsonArray{alert("running", kNowMs - kHour, kNowMs + kHour)};
    h.serve(document);
    h.refresh(place(45.46));
    h.model->setIsTodayExpanded(true);
    h.model->setDailyIndexExpanded(2);
    ASSERT_TRUE(h.model->aqiModel());

    // Only the forecast fails, and for a place not loaded before, so no cached forecast can stand
    // in for it.
    h.standin.setOverride({QStringLiteral("/v1/weather"), 500, QByteArray("{}")});
    h.refresh(place(41.0, QStringLiteral("Other"), 5));
    EXPECT_EQ(h.ids(), std::vector<Id>{Id::error});
    // Still the alert of the first place: a failure swaps the card list and leaves the rest of the
    // model's state alone.
    EXPECT_EQ(h.model->alertsModels().size(), 1);
    EXPECT_TRUE(h.model->aqiModel());
    EXPECT_TRUE(h.model->isTodayExpanded());
    EXPECT_EQ(h.model->dailyIndexExpanded(), 2);
    // Stays cleared by the earlier success, unlike a failure on the very first refresh.
    EXPECT_FALSE(h.model->isFirstTimeOpen());
}

// Two refreshes held apart by the stand-in: whichever answers last, the newest refresh's list and
// air-quality card are what is shown.
TEST(HomeViewModel, TheNewestOfTwoOverlappingRefreshesWins)
{
    // The delays are 600 ms for the older and 0 for the newer in the first round, then 0 and 300,
    // so each order of answers is covered.
    for (const bool olderAnswersLast : {true, false}) {
        SCOPED_TRACE(olderAnswersLast ? "the older refresh answers last" : "the newer refresh answers last");
        HomeHarness h;
        h.serve(HomeHarness::document(), olderAnswersLast ? 600 : 0);
        // Calls the model directly and keeps the task without waiting, so that the second refresh
        // can start while this one is pending.
        auto older = h.model->refresh(place(45.46, QStringLiteral("Older"), 3));
        // Let the older request reach the stand-in with its delay before the next override.
        QSignalSpy received(&h.standin, &StandinServer::requestReceived);
        ASSERT_TRUE(received.wait(2000));
        h.serve(HomeHarness::document(), olderAnswersLast ? 0 : 300);
        auto newer = h.model->refresh(place(40.0, QStringLiteral("Newer"), 4));
        QCoro::waitFor(std::move(newer));
        // Both tasks have to finish before the list is read; otherwise a late older answer could
        // still arrive after the checks.
        QCoro::waitFor(std::move(older));
        const auto *header = card<WeatherAnimationModel>(*h.model);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->location().title, QStringLiteral("Newer"));
        // Counts the cards because card() stops at the first match and would miss a second
        // air-quality card added by the older refresh.
        EXPECT_EQ(std::count_if(h.model->models().begin(), h.model->models().end(),
                                [](const auto &c) { return c->id() == Id::airQuality; }),
                  1);
    }
}

TEST(HomeViewModel, AWarmStartOfflineShowsTheCachedListAndLoadsAgainOnceTheServiceIsBack)
{
    HomeHarness h;
    // A service of its own, held by pointer so that it can be destroyed halfway through. Port 0
    // lets the system pick a free one.
    auto service = std::make_unique<StandinServer>();
    ASSERT_TRUE(service->listen(0));
    service->setNow(kNow);
    // Kept beyond the service's life: the new repositories need the same address, and the service
    // that comes back has to listen on the same port.
    const QUrl host = service->baseUrl();
    h.makeRepositories(host.toString());
    {
        // The inner scope ends this model before the repositories are made anew, since it was
        // given raw pointers to the old ones.
        HomeViewModel first(h.preferences.get(), h.weather.get(), h.aqi.get());
        QCoro::waitFor(first.refresh(place(45.46)));
        ASSERT_EQ(first.models().size(), 6u);
    }

    // A new start: new repositories and model over the same files, the service gone.
    service.reset();
    h.makeRepositories(host.toString());
    HomeViewModel warm(h.preferences.get(), h.weather.get(), h.aqi.get());
    // Reads the local model; the harness's ids() serves its own.
    const auto ids = [&warm] {
        std::vector<Id> list;
        for (const auto &c : warm.models())
            list.push_back(c->id());
        return list;
    };
    QCoro::waitFor(warm.refresh(place(45.46)));
    // The air quality is in the list too, so its answer also came from the files. The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(ids(), (std::vector<Id>{Id::weatherAnimation, Id::todaySection, Id::hourlySection, Id::airQuality,
                                      Id::radarSection, Id::dailySection}));

    // A place never loaded has nothing cached: the error card, until the service is back.
    QCoro::waitFor(warm.refresh(place(30.0, QStringLiteral("New"), 9)));
    EXPECT_EQ(ids(), std::vector<Id>{Id::error});
    StandinServer back;
    ASSERT_TRUE(back.listen(quint16(host.port())));
    back.setNow(kNow);
    // Asks for the same place again, which shows that the failed attempt does not stop a later
    // load.
    QCoro::waitFor(warm.refresh(place(30.0, QStringLiteral("New"), 9)));
    EXPECT_EQ(ids().size(), 6u);
}

// Another program changes a preference: a refresh answered from the cache sees it, and so do the
// cards of a refresh whose forecast was still on the network when it changed.
TEST(HomeViewModel, ARefreshSeesPreferencesChangedByAnotherProgram)
{
    for (const bool fromCache : {true, false}) {
        SCOPED_TRACE(fromCache ? "answered from the cache" : "answered by the service");
        HomeHarness h;
        QJsonObject document = HomeHarness::document();
        document["Alert"] = QJsonArray{alert("running", kNowMs - kHour, kNowMs + kHour)};
        // The 300 ms delay leaves a gap between the request's arrival and its answer, in which the
        // preference can change.
        h.serve(document, fromCache ? 0 : 300);
        // A second object over the same settings file plays the other program; h.preferences is
        // not told of its writes.
        UserDefaults otherProgram(h.suite->filePath());
        ASSERT_TRUE(otherProgram.set(true, PreferenceKeys::showWeatherAlerts.key()));

        Location shown = place(45.46);
        if (fromCache) {
            h.refresh(shown);
            // Makes sure the card was there with the preference on, so its absence later is due to
            // the change.
            ASSERT_NE(card<SevereAlertsModel>(*h.model), nullptr);
            ASSERT_TRUE(otherProgram.set(false, PreferenceKeys::showWeatherAlerts.key()));
            // Forgets the request of the first refresh, so the check below speaks for the second
            // one alone.
            h.standin.clearRequests();
            h.refresh(shown);
            EXPECT_TRUE(h.standin.requests(QStringLiteral("/v1/weather")).isEmpty());
        } else {
            auto refresh = h.model->refresh(shown);
            QSignalSpy received(&h.standin, &StandinServer::requestReceived);
            ASSERT_TRUE(received.wait(2000));
            // The request has arrived but its answer is still held back, so the change falls in
            // the middle of the refresh.
            ASSERT_TRUE(otherProgram.set(false, PreferenceKeys::showWeatherAlerts.key()));
            QCoro::waitFor(std::move(refresh));
            EXPECT_EQ(h.standin.requests(QStringLiteral("/v1/weather")).size(), 1);
        }
        // Either way the alert card is gone, though the alert is still running and still counted
        // in alertsModels().
        EXPECT_EQ(h.ids(), (std::vector<Id>{Id::weatherAnimation, Id::todaySection, Id::hourlySection,
                                            Id::airQuality, Id::radarSection, Id::dailySection}));
        EXPECT_EQ(h.model->alertsModels().size(), 1);

        // Nothing of the refresh's reading outlives it: the next change is seen at once.
        ASSERT_TRUE(otherProgram.set(true, PreferenceKeys::showWeatherAlerts.key()));
        // Read with no refresh in between, so a value held over from the last one would show up as
        // false.
        EXPECT_TRUE(h.preferences->boolean(PreferenceKeys::showWeatherAlerts));
    }
}
