/*
 * Checks how addresses are titled and how geocoder answers become addresses. The first tests fill
 * Address and Placemark by hand and look at the derived texts and the field mapping. The
 * repository tests put a FakeGeocoder behind GeocodingRepositoryImpl and use settle() to turn each
 * pending call into a value or an error. The fake either answers by itself through autoReply or
 * leaves the request open for the test to finish. The last test destroys the repository while
 * calls are still open.
 */
#include "LocationFakes.h"

#include "location/Address.h"
#include "location/GeocodingRepositoryImpl.h"
#include "location/LocationError.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Wraps a literal as a present value, so that in the tables below {} alone means that a field is
// absent.
std::optional<QString> t(const char *text)
{
    return QString::fromUtf8(text);
}

// One address and its expected title. The first member only labels the row in failure output; the
// address's own name is in placeName.
struct TitleRow
{
    const char *name;
    std::optional<QString> subLocality, locality, thorougfare, placeName;
    QString title;
};

TEST(AddressTest, TitleIsTheFirstPresentField)
{
    // Each row drops the field that won in an earlier one, which fixes the order: sub-locality,
    // locality, thoroughfare, name. With nothing present the title is empty.
    const TitleRow rows[] = {
        {"sub-locality wins", t("Kreuzberg"), t("Berlin"), t("Oranienstr."), t("X"), QStringLiteral("Kreuzberg")},
        {"locality without sub-locality", {}, t("Berlin"), t("Oranienstr."), t("X"), QStringLiteral("Berlin")},
        {"thoroughfare", {}, {}, t("Oranienstr."), t("X"), QStringLiteral("Oranienstr.")},
        {"name", {}, {}, {}, t("X"), QStringLiteral("X")},
        {"present but empty counts", t(""), t("Berlin"), {}, {}, QString()},
        {"nothing", {}, {}, {}, {}, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Address a;
        a.subLocality = row.subLocality;
        a.locality = row.locality;
        a.thorougfare = row.thorougfare;
        a.name = row.placeName;
        EXPECT_EQ(a.placeTitle(), row.title);
    }
}

TEST(AddressTest, SubtitleJoinsAreaAndCountry)
{
    // The comma appears only between two present parts, so a lone area or country stands without a
    // separator.
    struct Row
    {
        std::optional<QString> area, country;
        QString subtitle;
    } rows[] = {
        {t("Bavaria"), t("Germany"), QStringLiteral("Bavaria, Germany")},
        {{}, t("Germany"), QStringLiteral("Germany")},
        {t("Bavaria"), {}, QStringLiteral("Bavaria")},
        {{}, {}, QString()},
    };
    for (const auto &row : rows) {
        Address a;
        a.administrativeArea = row.area;
        a.country = row.country;
        EXPECT_EQ(a.placeSubtitle(), row.subtitle);
    }
}

TEST(AddressTest, PlacemarkBecomesAddressFieldByField)
{
    Placemark p;
    p.latitude = 52.5;
    p.longitude = 13.4;
    p.name = QStringLiteral("n");
    p.isoCountryCode = QStringLiteral("DE");
    p.country = QStringLiteral("Germany");
    p.postalCode = QStringLiteral("10115");
    p.administrativeArea = QStringLiteral("Berlin");
    p.subAdministrativeArea = QStringLiteral("sa");
    p.locality = QStringLiteral("Berlin");
    p.subLocality = QStringLiteral("Mitte");
    p.thoroughfare = QStringLiteral("Unter den Linden");
    p.subThoroughfare = QStringLiteral("1");
    p.timeZone = QStringLiteral("Europe/Berlin");

    const Address a = GeocodingRepositoryImpl::address(p);
    EXPECT_EQ(a.latitude, 52.5);
    EXPECT_EQ(a.longitude, 13.4);
    EXPECT_EQ(a.name, p.name);
    EXPECT_EQ(a.countryCode, p.isoCountryCode);
    EXPECT_EQ(a.country, p.country);
    EXPECT_EQ(a.postalColde, p.postalCode);
    EXPECT_EQ(a.administrativeArea, p.administrativeArea);
    EXPECT_EQ(a.subAdministrativeArea, p.subAdministrativeArea);
    EXPECT_EQ(a.locality, p.locality);
    EXPECT_EQ(a.subLocality, p.subLocality);
    EXPECT_EQ(a.thorougfare, p.thoroughfare);
    EXPECT_EQ(a.subThorougfare, p.subThoroughfare);
    EXPECT_EQ(a.timezone, p.timeZone);

    // A position counts only as a pair: with the longitude gone, the latitude is dropped too.
    Placemark noPosition = p;
    noPosition.longitude.reset();
    EXPECT_FALSE(GeocodingRepositoryImpl::address(noPosition).latitude);
    EXPECT_EQ(GeocodingRepositoryImpl::address(std::nullopt), Address{});
}

TEST(GeocodingRepositoryTest, ReverseGivesTheFirstPlacemarkOrAnEmptyAddress)
{
    // Shared with the repository, so the test can still set replies and read the recorded
    // requests.
    auto geocoder = std::make_shared<FakeGeocoder>();
    GeocodingRepositoryImpl repository(geocoder);

    geocoder->autoReply = QList<Placemark>{cityPlacemark("Paris", "IDF", "France", 48.85, 2.35),
                                           cityPlacemark("Other", "x", "y", 0, 0)};
    auto outcome = settle(repository.reverseGeocode(48.85, 2.35));
    ASSERT_TRUE(outcome.value);
    EXPECT_EQ(outcome.value->locality, QStringLiteral("Paris"));
    // Checks the outgoing side as well: the coordinates must reach the geocoder unchanged.
    EXPECT_EQ(geocoder->requests[0]->latitude, 48.85);

    // Finding no placemark is a normal result, not an error: the call still yields a value, namely
    // an address with no fields set.
    geocoder->autoReply = QList<Placemark>{};
    outcome = settle(repository.reverseGeocode(0, -30));
    ASSERT_TRUE(outcome.value);
    EXPECT_EQ(*outcome.value, Address{});
    EXPECT_EQ(outcome.value->placeTitle(), QString());
}

TEST(GeocodingRepositoryTest, ForwardKeepsTheGeocodersOrderAndPassesErrorsOn)
{
    auto geocoder = std::make_shared<FakeGeocoder>();
    GeocodingRepositoryImpl repository(geocoder);
    geocoder->autoReply = QList<Placemark>{cityPlacemark("A", "", "", 1, 1), cityPlacemark("B", "", "", 2, 2)};
    auto outcome = settle(repository.geocodeAddress(QStringLiteral("x")));
    ASSERT_TRUE(outcome.value);
    ASSERT_EQ(outcome.value->size(), 2);
    EXPECT_EQ(outcome.value->at(1).name, QStringLiteral("B"));
    EXPECT_EQ(geocoder->requests[0]->text, QStringLiteral("x"));

    // Without an automatic reply the next request stays open, so it can be failed by hand before
    // settle() collects the outcome. It is the last one in the list because the fake keeps earlier
    // requests too.
    geocoder->autoReply.reset();
    auto failing = repository.geocodeAddress(QStringLiteral("y"));
    geocoder->requests.last()->fail();
    outcome = settle(std::move(failing));
    ASSERT_TRUE(outcome.error);
    // The geocoder's own error type comes through and is not turned into a LocationError.
    EXPECT_THROW(std::rethrow_exception(outcome.error), GeocoderError);
}

TEST(GeocodingRepositoryTest, AnswerAfterTheRepositoryIsGoneStillEndsTheAwaitWithAnError)
{
    auto geocoder = std::make_shared<FakeGeocoder>();
    auto repository = std::make_unique<GeocodingRepositoryImpl>(geocoder);
    auto reverse = repository->reverseGeocode(1, 2);
    auto forward = repository->geocodeAddress(QStringLiteral("Berlin"));
    // Both calls are still waiting at this point. The requests are then answered with a valid
    // placemark, so the error that follows can only come from the repository being gone, not from
    // the geocoder. Whoever awaits must get an end either way.
    repository.reset();
    for (const auto &request : geocoder->requests)
        request->reply({cityPlacemark("X", "", "", 1, 2)});

    const std::exception_ptr errors[] = {settle(std::move(reverse)).error, settle(std::move(forward)).error};
    for (const auto &error : errors) {
        ASSERT_TRUE(error);
        // Rethrown by hand because the value inside the error matters, not just its type.
        try {
            std::rethrow_exception(error);
        } catch (const LocationError &e) {
            EXPECT_EQ(e.value(), LocationError::GeocodingError);
        } catch (...) {
            ADD_FAILURE() << "unexpected error type";
        }
    }
}

} // namespace
