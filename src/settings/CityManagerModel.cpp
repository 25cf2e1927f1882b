#include "CityManagerModel.h"

#include "SerialThreadPool.h"
#include "SettingsLog.h"
#include "location/CacheLocation.h"
#include "location/LocationProvider.h"
#include "storage/LocationDatabase.h"

#include <QCoroTask>
#include <QLocale>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace {

/** Lower case under the user's locale (so that "I" matches "ı" in Turkish, "Ä" matches "ä"). */
QString lowerInLocale(const QString &text, const icu::Locale &locale)
{
    icu::UnicodeString unicode(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    unicode.toLower(locale);
    return QString(reinterpret_cast<const QChar *>(unicode.getBuffer()), unicode.length());
}

icu::Locale userLocale()
{
    return icu::Locale(QLocale().name().toLatin1().constData());
}

LocationDatabase *storeOf(LocationProvider *provider)
{
    CacheLocation *cache = provider ? provider->locationCache() : nullptr;
    return cache ? cache->database() : nullptr;
}

/** One thread for the screens' store reads, apart from the shared pool's other work. */
QThreadPool &storeReaders()
{
    static SerialThreadPool pool;
    return pool;
}

} // namespace

CityManagerModel::CityManagerModel(QObject *parent)
    : QObject(parent)
    , m_savedLocations(new PlaceListModel(this))
    , m_matches(new PlaceListModel(this))
{
}

CityManagerModel::~CityManagerModel()
{
    finishStoreWarming();
    if (m_completionPending && m_locationProvider)
        m_locationProvider->abandonSearchCompletion();
}

void CityManagerModel::setLocationProvider(LocationProvider *provider)
{
    if (m_locationProvider == provider)
        return;
    finishStoreWarming();
    if (m_locationProvider)
        disconnect(m_locationProvider, nullptr, this, nullptr);
    m_locationProvider = provider;
    if (provider)
        connect(provider, &LocationProvider::currentLocationChanged, this, &CityManagerModel::devicePositionChanged);
    warmStore();
    emit locationProviderChanged();
}

void CityManagerModel::warmStore()
{
    LocationDatabase *store = storeOf(m_locationProvider);
    if (!store)
        return;
    auto read = std::make_shared<std::packaged_task<void()>>([store] { store->allLocations(); });
    m_storeWarmed = read->get_future();
    storeReaders().start([read] { (*read)(); });
}

void CityManagerModel::finishStoreWarming()
{
    if (!m_storeWarmed.valid())
        return;
    m_storeWarmed.wait();
    m_storeWarmed = {};
}

void CityManagerModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
    updateMatches();
}

void CityManagerModel::loadSavedPlaces()
{
    finishStoreWarming();
    QList<Location> rows;
    if (LocationDatabase *store = storeOf(m_locationProvider))
        rows = store->allLocations();

    std::optional<Location> device;
    QList<Location> saved;
    saved.reserve(rows.size());
    for (const Location &row : std::as_const(rows)) {
        if (row.id == Location::devicePositionId)
            device = row;
        else if (row.id > 0)
            saved.append(row);
    }
    // Newest first: identifiers only grow. The store answers in identifier order, so turning the
    // list round is enough; any other order is sorted.
    const auto newer = [](const Location &a, const Location &b) { return a.id > b.id; };
    if (std::is_sorted(saved.rbegin(), saved.rend(), newer))
        std::reverse(saved.begin(), saved.end());
    else
        std::stable_sort(saved.begin(), saved.end(), newer);

    setGpsLocation(device);
    m_savedLocations->setPlaces(saved);
    m_textsFolded = false;
    updateMatches();
}

void CityManagerModel::devicePositionChanged()
{
    if (!m_locationProvider)
        return;
    const std::optional<Location> current = m_locationProvider->currentLocation();
    if (current && current->id == Location::devicePositionId)
        setGpsLocation(current);
}

QList<Location> CityManagerModel::matchingSavedPlaces(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString needle = lowerInLocale(trimmed, userLocale());
    if (!m_textsFolded)
        foldSavedTexts();
    QList<Location> found;
    const QList<Location> &places = m_savedLocations->places();
    for (qsizetype i = 0; i < places.size(); ++i) {
        const auto &[title, subtitle] = m_foldedTexts.at(i);
        if ((title && title->contains(needle)) || (subtitle && subtitle->contains(needle)))
            found.append(places.at(i));
    }
    return found;
}

void CityManagerModel::selectDevicePosition()
{
    if (!m_gpsLocation || !m_locationProvider)
        return;
    if (m_gpsLocation->latitude != 0 || m_gpsLocation->longitude != 0) {
        makeCurrent(*m_gpsLocation);
        return;
    }
    // The placeholder that never had a position: ask for one; the sheet stays open and the row
    // shows the fix when it comes.
    ++m_choiceGeneration;
    m_locationProvider->requestLocation();
}

void CityManagerModel::selectPlace(const Location &place)
{
    if (m_locationProvider)
        makeCurrent(place);
}

void CityManagerModel::makeCurrent(const Location &place)
{
    ++m_choiceGeneration;
    // Ends a position request, stops updates and geocoding, clears the error, makes the place
    // current and saves it (which raises the revision also for the place already current).
    m_locationProvider->setManualLocation(place);
    emit closeRequested();
}

void CityManagerModel::selectCompletion(const SearchCompletion &completion)
{
    if (!m_locationProvider)
        return;
    const quint64 choice = ++m_choiceGeneration;
    m_completionPending = true;
    [](QPointer<CityManagerModel> self, QPointer<LocationProvider> provider, SearchCompletion completion,
       quint64 choice) -> QCoro::Task<> {
        bool resolved = false;
        try {
            auto selecting = provider->selectSearchCompletion(completion);
            co_await selecting;
            resolved = true;
        } catch (const std::exception &error) {
            // No message: the sheet stays open and nothing changed.
            qCInfo(lcSettings) << "Suggestion not resolved:" << error.what();
        }
        if (!self || self->m_choiceGeneration != choice)
            co_return;
        self->m_completionPending = false;
        emit self->completionEnded(resolved);
        if (resolved)
            emit self->closeRequested();
    }(this, m_locationProvider, completion, choice);
}

void CityManagerModel::deletePlaces(const QList<int> &positions)
{
    // Positions refer to the list as shown: resolve them all to places first, so that removing
    // one does not shift the rows the others name.
    const QList<Location> shown = m_savedLocations->places();
    QList<Location> doomed;
    for (int position : positions) {
        if (position < 0 || position >= shown.size())
            continue;
        const Location &place = shown.at(position);
        if (place.id > 0 && !doomed.contains(place))
            doomed.append(place);
    }
    if (doomed.isEmpty())
        return;

    QList<Location> kept = shown;
    for (const Location &place : std::as_const(doomed))
        kept.removeOne(place);
    for (int row = int(shown.size()) - 1; row >= 0; --row) {
        if (doomed.contains(shown.at(row)))
            m_savedLocations->removeAt(row);
    }
    m_textsFolded = false;
    updateMatches();

    LocationDatabase *store = storeOf(m_locationProvider);
    if (!store)
        return;
    // A failed delete is dropped without a message; the row comes back at the next load.
    for (const Location &place : std::as_const(doomed))
        store->deleteLocation(place.id);
}

void CityManagerModel::setGpsLocation(const std::optional<Location> &location)
{
    if (m_gpsLocation == location)
        return;
    m_gpsLocation = location;
    emit gpsLocationChanged();
}

void CityManagerModel::foldSavedTexts() const
{
    m_textsFolded = true;
    const icu::Locale locale = userLocale();
    m_foldedTexts.clear();
    const QList<Location> &places = m_savedLocations->places();
    m_foldedTexts.reserve(places.size());
    for (const Location &place : places) {
        m_foldedTexts.append({place.title ? std::optional(lowerInLocale(*place.title, locale)) : std::nullopt,
                              place.subtitle ? std::optional(lowerInLocale(*place.subtitle, locale)) : std::nullopt});
    }
}

void CityManagerModel::updateMatches()
{
    m_matches->setPlaces(searchMode() ? matchingSavedPlaces(m_searchText) : QList<Location>());
}
