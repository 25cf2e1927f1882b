/*
 * Offers places to a caller choosing a location, either from the saved-places store or from the
 * geocoder. Without a search term the list is built and delivered before the call returns. With
 * one, a PendingSearch is shared between m_searches and a coroutine, and whichever comes first,
 * the geocoder's answer or the handler's destruction, delivers the result through finish().
 */
#include "companions/IntentHandler.h"

#include "companions/AppLocationAuthorization.h"
#include "companions/SelectLocationIntent.h"
#include "location/CacheLocationImpl.h"
#include "location/GeocodingRepositoryImpl.h"
#include "location/LocationManager.h"
#include "platform/QtPositionSource.h"
#include "storage/LocationDatabase.h"

#include "GroupDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcIntentHandler, "cirranel.companions.intents")

namespace {

// Why the saved-places store did not open: the store's own verdict and what the file system tells.
QString storeProblem(const LocationDatabase::OpenReport &report)
{
    const QString directory = GroupDirectory::path();
    if (directory.isEmpty())
        return QStringLiteral("the group directory cannot be created");
    const QFileInfo file(QDir(directory).filePath(QLatin1String(LocationDatabase::dbName) + QLatin1String(".sqlite")));
    QString reason;
    using Outcome = LocationDatabase::OpenReport::Outcome;
    // Tested before the store's own outcome, because a missing file in a read-only directory
    // explains the failure more exactly than a general "cannot be opened".
    if (!file.exists() && !QFileInfo(directory).isWritable())
        reason = QStringLiteral("%1 does not exist and its directory is not writable").arg(file.filePath());
    else if (report.outcome == Outcome::Damaged)
        reason = QStringLiteral("%1 is damaged or no database; it is left as it is").arg(file.filePath());
    else if (report.outcome == Outcome::Busy)
        reason = QStringLiteral("%1 stayed locked by another program").arg(file.filePath());
    else
        reason = QStringLiteral("%1 cannot be opened").arg(file.filePath());
    if (!report.message.isEmpty())
        reason += QStringLiteral(" (%1)").arg(report.message);
    return reason;
}

} // namespace

IntentHandler::IntentHandler(QObject *parent)
    : Extension(parent)
    , m_authorization(std::make_unique<AppLocationAuthorization>())
{
    // Only the app repairs a damaged store; here it is left as it is and nothing is offered.
    LocationDatabase::OpenReport report;
    auto database = LocationDatabase::create(LocationDatabase::Repair::No, &report);
    if (!database)
        qCWarning(lcIntentHandler).noquote() << "no saved places to offer:" << storeProblem(report);
    m_locationManager = std::make_unique<LocationManager>(
        std::make_unique<QtPositionSource>(), m_authorization.get(),
        std::make_unique<CacheLocationImpl>(std::move(database)), std::make_shared<GeocodingRepositoryImpl>());
}

// The manager must not be null, since both the saved-places list and the search go through it.
// m_authorization stays empty here, so whatever authorisation the manager uses has to be kept
// alive elsewhere.
IntentHandler::IntentHandler(std::unique_ptr<LocationManager> locationManager, QObject *parent)
    : Extension(parent)
    , m_locationManager(std::move(locationManager))
{
}

IntentHandler::~IntentHandler()
{
    // A caller waiting for a search gets its one answer now; the late geocoder answer is dropped.
    const auto searches = std::move(m_searches);
    for (const auto &pending : searches)
        finish(*pending, {});
}

QObject *IntentHandler::handlerForIntent(Intent *)
{
    return this;
}

Placemark IntentHandler::placemark(const Location &place)
{
    Placemark p;
    // The device row gives away no stored position: one saved at 52.5, 13.4 is offered at 0, 0
    // with its title kept.
    const bool device = place.id == Location::devicePositionId;
    p.latitude = device ? 0.0 : place.latitude;
    p.longitude = device ? 0.0 : place.longitude;
    p.name = place.title;
    return p;
}

void IntentHandler::resolveLocationForSelectLocation(SelectLocationIntent *intent, ResolutionCompletion completion)
{
    if (!completion)
        return;
    // A null intent is treated like one without a place: the caller is asked for a value.
    if (intent && intent->location())
        completion(PlacemarkResolutionResult::successWithResolvedPlacemark(*intent->location()));
    else
        completion(PlacemarkResolutionResult::needsValue());
}

void IntentHandler::provideLocationOptionsCollectionForSelectLocation(SelectLocationIntent *,
                                                                      std::optional<QString> searchTerm,
                                                                      CollectionCompletion completion)
{
    if (!completion)
        return;
    // Tests whether a term was given, not whether it has text, so an empty string also goes to the
    // geocoder.
    if (searchTerm) {
        auto pending = std::make_shared<PendingSearch>();
        pending->completion = std::move(completion);
        // Registered before search() starts, because the coroutine runs at once and may finish
        // before it returns; forget() must then find the entry to remove.
        m_searches.push_back(pending);
        search(*searchTerm, pending);
        return;
    }

    PlacemarkCollection collection;
    LocationDatabase *database = m_locationManager->locationCache() ? m_locationManager->locationCache()->database()
                                                                    : nullptr;
    if (database) {
        const QList<Location> places = database->allLocations();
        collection.items.reserve(places.size());
        for (const Location &place : places)
            collection.items.append(placemark(place));
    }
    completion(collection, nullptr);
}

QCoro::Task<> IntentHandler::search(QString term, std::shared_ptr<PendingSearch> pending)
{
    // The handler may be destroyed while the search is suspended, so after the wait members are
    // reached only through this guarded pointer.
    QPointer<IntentHandler> self(this);
    GeocodingRepository *geocoder = m_locationManager->geocoder();
    PlacemarkCollection collection;
    if (geocoder) {
        try {
            // The repository's task holds what it needs itself, so it may outlive this handler.
            auto answer = geocoder->geocodeAddress(std::move(term));
            const QList<Address> addresses = co_await answer;
            for (const Location &place : LocationManager::geocodeSuggestions(addresses))
                collection.items.append(placemark(place));
        } catch (const std::exception &error) {
            qCDebug(lcIntentHandler) << "place search failed:" << error.what();
            // Drops places already added before the failure, so the caller gets an empty list
            // rather than part of one.
            collection = {};
        } catch (...) {
            collection = {};
        }
    }
    // Forgotten before the completion runs, since that callback could destroy the handler.
    // finish() is static and needs only the entry, which the coroutine's own shared pointer keeps
    // alive.
    if (self)
        self->forget(pending);
    finish(*pending, collection);
}

void IntentHandler::finish(PendingSearch &pending, const PlacemarkCollection &collection)
{
    if (pending.done)
        return;
    // Marked done and emptied before the call, so a completion that leads back here, for instance
    // by deleting the handler, cannot cause a second answer.
    pending.done = true;
    auto completion = std::move(pending.completion);
    if (completion)
        completion(collection, nullptr);
}

void IntentHandler::forget(const std::shared_ptr<PendingSearch> &pending)
{
    m_searches.erase(std::remove(m_searches.begin(), m_searches.end(), pending), m_searches.end());
}
