// Geocoding, completion and place search over the real offline city database.
#include "platform/GeonamesCities.h"
#include "platform/GeonamesCompleter.h"
#include "platform/GeonamesGeocoder.h"
#include "platform/GeonamesPlaceSearch.h"
#include "location/GeocodingRepositoryImpl.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QElapsedTimer>
#include <QSignalSpy>

namespace {

const QString longText(10000, QLatin1Char('a'));

// Inputs likely to upset text matching: a null string, whitespace only, very long text, other
// scripts, and format or quote characters. The emoji lies outside the basic plane and takes two
// UTF-16 units, so 3000 repeats make 6000 units.
QStringList awkwardTexts()
{
    return {QString(), QStringLiteral("   \t "), longText, QStringLiteral("東京"), QStringLiteral("Москва"),
            QStringLiteral("%s%n'\"; DROP TABLE"), QString::fromUcs4(U"\U0001F600").repeated(3000)};
}

TEST(GeonamesGeocoderTest, ForwardGeocodingFindsBerlin)
{
    GeocodingRepositoryImpl repository;
    // waitFor runs an event loop until the coroutine finishes, which lets the test read the result
    // as if the call were synchronous.
    const auto addresses = QCoro::waitFor(repository.geocodeAddress(QStringLiteral("Berlin")));
    ASSERT_FALSE(addresses.isEmpty());
    const Address &berlin = addresses.first();
    EXPECT_EQ(berlin.name, QStringLiteral("Berlin"));
    EXPECT_EQ(berlin.locality, QStringLiteral("Berlin"));
    EXPECT_EQ(berlin.countryCode, QStringLiteral("DE"));
    EXPECT_EQ(berlin.timezone, QStringLiteral("Europe/Berlin"));
    // Both coordinates are optional; this has to stop the test before they are dereferenced below.
    ASSERT_TRUE(berlin.latitude && berlin.longitude);
    EXPECT_NEAR(*berlin.latitude, 52.52, 0.05);
    EXPECT_NEAR(*berlin.longitude, 13.40, 0.05);
    EXPECT_EQ(berlin.placeSubtitle(), QStringLiteral("Berlin, Germany"));
}

TEST(GeonamesGeocoderTest, ReverseGeocodingGivesTheNearestCityOnlyNearby)
{
    GeocodingRepositoryImpl repository;
    const Address paris = QCoro::waitFor(repository.reverseGeocode(48.8566, 2.3522));
    EXPECT_EQ(paris.placeTitle(), QStringLiteral("Paris"));
    EXPECT_EQ(paris.country, QStringLiteral("France"));
    EXPECT_EQ(paris.countryCode, QStringLiteral("FR"));
    EXPECT_EQ(paris.timezone, QStringLiteral("Europe/Paris"));
    EXPECT_TRUE(paris.administrativeArea);

    const Address ocean = QCoro::waitFor(repository.reverseGeocode(-30.0, -30.0)); // South Atlantic
    // With no city near enough the repository returns a default Address; it neither throws nor
    // falls back to a distant city.
    EXPECT_EQ(ocean, Address{});
}

TEST(GeonamesGeocoderTest, NearestCityLookupIsFast)
{
    // The first lookup pays for building the index, so it runs before the timer starts; otherwise
    // that one-time cost would be spread over the measured lookups.
    ASSERT_TRUE(GeonamesGeocoder::nearestCity(52.52, 13.40)); // builds the index
    QElapsedTimer timer;
    timer.start();
    constexpr int lookups = 1000;
    for (int i = 0; i < lookups; ++i)
        GeonamesGeocoder::nearestCity(40.0 + i * 0.01, -3.0 + i * 0.01);
    // Nanoseconds divided by the 1000 lookups and then by 1000 give microseconds per lookup:
    // 50,000,000 ns in total would be 50.
    const double perLookupUs = double(timer.nsecsElapsed()) / lookups / 1000.0;
    // Far under a millisecond; generous so that sanitizer builds pass too.
    EXPECT_LT(perLookupUs, 200.0);
}

TEST(GeonamesGeocoderTest, AwkwardTextsGiveAnAnswerWithoutStalling)
{
    GeonamesGeocoder geocoder;
    for (const QString &text : awkwardTexts()) {
        SCOPED_TRACE(text.left(20).toStdString());
        QElapsedTimer timer;
        timer.start();
        const auto placemarks = QCoro::waitFor(geocoder.geocode(text));
        EXPECT_LT(timer.elapsed(), 5000);
        // The number of matches is left open, since some of these texts may name real places; what
        // is returned must carry both coordinates.
        for (const auto &p : placemarks)
            EXPECT_TRUE(p.latitude && p.longitude);
    }
}

TEST(GeonamesGeocoderTest, CancelEndsRequestsUnderWay)
{
    GeonamesGeocoder geocoder;
    // QCoro tasks start running when called, so the request is already under way when cancel() is
    // reached.
    auto task = geocoder.geocode(QStringLiteral("Berlin"));
    geocoder.cancel();
    bool cancelled = false;
    // The cancellation arrives as an exception at co_await, so it is caught inside a coroutine.
    // The lambda captures by reference and is a temporary, which is sound because waitFor blocks
    // until the coroutine ends, within the same full expression.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await task;
        } catch (const std::exception &) {
            cancelled = true;
        }
    }());
    EXPECT_TRUE(cancelled);
}

class GeonamesCompleterTest : public ::testing::Test
{
protected:
    // Sends one text and returns the list after the answering signal. The spy is created before
    // the query so that the signal cannot be missed. The checks are EXPECT because the function
    // returns a value, so after a timeout it still returns whatever list the completer holds.
    QList<SearchCompletion> complete(const QString &text)
    {
        QSignalSpy updated(&completer, &PlaceCompleter::resultsUpdated);
        completer.setQueryFragment(text);
        EXPECT_EQ(updated.size(), 0); // never from inside the call
        EXPECT_TRUE(updated.wait(5000));
        return completer.results();
    }

    GeonamesCompleter completer;
};

TEST_F(GeonamesCompleterTest, PrefixGivesRankedSuggestions)
{
    const auto results = complete(QStringLiteral("Ber"));
    // Guards the access to the first result, so this has to be an ASSERT.
    ASSERT_GE(results.size(), 5);
    EXPECT_EQ(results[0].title, QStringLiteral("Berlin"));
    EXPECT_EQ(results[0].subtitle, QStringLiteral("Berlin, Germany"));
    QStringList titles;
    for (const auto &r : results)
        titles << r.title;
    EXPECT_TRUE(titles.contains(QStringLiteral("Bern")));
    // Matching ignores case and is only required to occur somewhere in the title, not at its
    // start.
    for (const auto &r : results)
        EXPECT_TRUE(r.title.contains(QStringLiteral("ber"), Qt::CaseInsensitive)) << r.title.toStdString();
}

TEST_F(GeonamesCompleterTest, SameTextTwiceIsAnsweredTwiceAndAnswersReplaceTheList)
{
    const auto first = complete(QStringLiteral("Paris"));
    // complete() expects a signal for its call, so a completer that skipped an unchanged text
    // would time out here.
    const auto second = complete(QStringLiteral("Paris"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);

    const auto other = complete(QStringLiteral("Munich"));
    // Exactly one entry shows that the Paris results were replaced and not added to.
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other[0].title, QStringLiteral("Munich"));
    // An empty text is answered too, with a signal and an empty list.
    EXPECT_TRUE(complete(QString()).isEmpty());
}

TEST_F(GeonamesCompleterTest, OnlyTheLatestOfQuickChangesIsAnswered)
{
    QSignalSpy updated(&completer, &PlaceCompleter::resultsUpdated);
    // The five changes happen without returning to the event loop, so the earlier four are
    // superseded before an answer can be delivered.
    for (const char *text : {"L", "Lo", "Lon", "Lond", "London"})
        completer.setQueryFragment(QString::fromUtf8(text));
    ASSERT_TRUE(updated.wait(5000));
    EXPECT_EQ(updated.size(), 1);
    ASSERT_FALSE(completer.results().isEmpty());
    EXPECT_EQ(completer.results().first().title, QStringLiteral("London"));
}

TEST_F(GeonamesCompleterTest, AwkwardTextsGiveAListWithoutStalling)
{
    for (const QString &text : awkwardTexts()) {
        SCOPED_TRACE(text.left(20).toStdString());
        QElapsedTimer timer;
        timer.start();
        complete(text);
        EXPECT_LT(timer.elapsed(), 5000);
    }
}

TEST(GeonamesPlaceSearchTest, ResolvesSuggestionsBackToTheirCity)
{
    GeonamesCompleter completer;
    QSignalSpy updated(&completer, &PlaceCompleter::resultsUpdated);
    completer.setQueryFragment(QStringLiteral("New York"));
    ASSERT_TRUE(updated.wait(5000));
    ASSERT_FALSE(completer.results().isEmpty());
    const SearchCompletion newYork = completer.results().first();

    GeonamesPlaceSearch search;
    auto items = QCoro::waitFor(search.search(newYork));
    // The suggestion carries the position of its city, so it resolves to that single city and not
    // to others of the same name.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].locality, QStringLiteral("New York"));
    EXPECT_EQ(items[0].timeZone, QStringLiteral("America/New_York"));

    // Without the city index the texts alone find it.
    SearchCompletion byText = newYork;
    byText.cityIndex = -1;
    items = QCoro::waitFor(search.search(byText));
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items[0].locality, QStringLiteral("New York"));

    // An index that does not name the suggested city, or texts that match nothing, find nothing.
    SearchCompletion forged = newYork;
    forged.title = QStringLiteral("Atlantis");
    // The index still points to New York but the title no longer agrees, so the index alone must
    // not decide the result.
    EXPECT_TRUE(QCoro::waitFor(search.search(forged)).isEmpty());
    forged.cityIndex = -1;
    EXPECT_TRUE(QCoro::waitFor(search.search(forged)).isEmpty());
    // An index far beyond the list must find nothing, not be used as a subscript.
    forged.cityIndex = 1 << 30;
    EXPECT_TRUE(QCoro::waitFor(search.search(forged)).isEmpty());
}

TEST(GeonamesPlaceSearchTest, AwkwardSuggestionsResolveToNothingOrToRealCities)
{
    GeonamesPlaceSearch search;
    for (const QString &text : awkwardTexts()) {
        SCOPED_TRACE(text.left(20).toStdString());
        // By text alone, and with an index that names some other city.
        for (int cityIndex : {-1, 0}) {
            QElapsedTimer timer;
            timer.start();
            const auto items = QCoro::waitFor(search.search({text, text, cityIndex}));
            EXPECT_LT(timer.elapsed(), 5000);
            // Index 0 names a city that these texts do not match, so the result must be empty.
            // With -1 the texts are searched, and a text such as the Japanese one may find a real
            // city, so only the coordinates are checked.
            if (cityIndex >= 0) {
                EXPECT_TRUE(items.isEmpty());
            }
            for (const auto &item : items)
                EXPECT_TRUE(item.latitude && item.longitude);
        }
    }
}

} // namespace
