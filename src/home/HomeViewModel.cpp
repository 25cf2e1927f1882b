/*
 * Drives the home list from one coroutine, refresh(), which publishes it in up to two steps. The
 * forecast comes first: buildCards() turns it into an ordered card list that setModels() swaps in
 * and announces. The air quality follows, and its answer adds, replaces or removes one card in the
 * local copy of that list before it is published again. After each wait the coroutine checks that
 * the model still exists and that m_generation is still its own. m_aqiModel and m_aqiPlace carry
 * the last air-quality result over to the next refresh.
 */
#include "home/HomeViewModel.h"

#include "DailySectionModel.h"
#include "ErrorModel.h"
#include "HourlySectionModel.h"
#include "TodaySectionModel.h"
#include "data/AQIRepository.h"
#include "data/WeatherProviderModel.h"
#include "data/WeatherRepository.h"
#include "preferences/UserDefaults.h"
#include "RadarModel.h"
#include "home/WeatherAnimationModel.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/SettingsPreferencesImpl.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// Upper limits only: 60 forecast hours give 48 hour models, 30 give 30.
constexpr int maxHourlyModels = 48;
constexpr int maxDailyModels = 7;

// Coordinates are compared exactly, so an entry that keeps its id but has moved counts as another
// place, and the stored air-quality card is not shown for it.
bool samePlace(const Location &a, const Location &b)
{
    return a.id == b.id && a.latitude == b.latitude && a.longitude == b.longitude;
}

// Position of the first air-quality card of @p cards, or -1.
int airQualityRow(const HomeCards &cards)
{
    for (size_t i = 0; i < cards.size(); ++i) {
        if (dynamic_cast<const AQIModel *>(cards[i].get()))
            return int(i);
    }
    return -1;
}
} // namespace

HomeViewModel::HomeViewModel(QObject *parent)
    : HomeViewModel(SettingsPreferencesImpl::shared(), WeatherRepositoryImpl::shared(), AQIRepositoryImpl::shared(),
                    parent)
{
}

HomeViewModel::HomeViewModel(SettingsPreferences *settingsPreferences, WeatherRepository *weatherRepository,
                             AQIRepository *airQualityRepository, QObject *parent)
    : QObject(parent)
    , m_settingsPreferences(settingsPreferences)
    , m_weatherRepository(weatherRepository)
    , m_airQualityRepository(airQualityRepository)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

HomeViewModel::~HomeViewModel() = default;

void HomeViewModel::setClock(Clock clock)
{
    // The clock must be callable: buildCards() invokes it when choosing the alert card, and an
    // empty std::function would throw there.
    m_clock = std::move(clock);
}

qint64 HomeViewModel::timeCache() const
{
    return m_settingsPreferences->int64(PreferenceKeys::timeCache);
}

// The return leaves the setter the macro is expanded in, so assigning the current value emits
// nothing.
#define HOME_SETTER(setter, member, signal)                                                                            \
    if (member == value)                                                                                               \
        return;                                                                                                        \
    member = value;                                                                                                    \
    emit signal();

void HomeViewModel::setIsAlertExpanded(bool value) { HOME_SETTER(setIsAlertExpanded, m_isAlertExpanded, isAlertExpandedChanged) }
void HomeViewModel::setIsTodayExpanded(bool value) { HOME_SETTER(setIsTodayExpanded, m_isTodayExpanded, isTodayExpandedChanged) }
void HomeViewModel::setIsAQIExpanded(bool value) { HOME_SETTER(setIsAQIExpanded, m_isAQIExpanded, isAQIExpandedChanged) }
void HomeViewModel::setDailyIndexExpanded(int value) { HOME_SETTER(setDailyIndexExpanded, m_dailyIndexExpanded, dailyIndexExpandedChanged) }

#undef HOME_SETTER

void HomeViewModel::setCurrentCondition(WeatherCondition condition)
{
    if (m_currentCondition == condition)
        return;
    m_currentCondition = condition;
    emit currentConditionChanged();
}

// There is no equality check here: every call emits modelsChanged(), and m_models already holds
// the new list when it does. Taking the list by value lets refresh() pass a copy while it still
// needs its own, and move it in at the end.
void HomeViewModel::setModels(HomeCards models)
{
    // The cards it replaces are let go once the new list is out.
    const HomeCards previous = std::exchange(m_models, std::move(models));
    emit modelsChanged();
}

QVariantList HomeViewModel::alertsModelList() const
{
    QVariantList list;
    list.reserve(m_alertsModels.size());
    for (const SevereAlertsModel &model : m_alertsModels)
        list.append(QVariant::fromValue(model));
    return list;
}

// Picks the earliest-starting alert of those kept. With nowMs = 100 and alerts (time 10, expires
// 50), (time 80, expires 200), (time 20, expires 90), the first is skipped, the other two are
// kept, and the one with time 20 is returned. An alert expiring exactly at nowMs counts as ended.
std::optional<Alert> HomeViewModel::alertForCard(const QList<Alert> &alerts, qint64 nowMs)
{
    // Only the leading run of ended alerts is skipped; an ended alert after a running one stays.
    auto first = std::find_if(alerts.cbegin(), alerts.cend(), [nowMs](const Alert &a) { return a.expires > nowMs; });
    QList<Alert> kept(first, alerts.cend());
    // A stable sort keeps the forecast's order among alerts that start at the same time.
    std::stable_sort(kept.begin(), kept.end(), [](const Alert &a, const Alert &b) { return a.time < b.time; });
    if (kept.isEmpty())
        return std::nullopt;
    return kept.first();
}

// Needs at least one day in the forecast, since the today card takes daily.first(), and
// m_alertsModels already filled from the same forecast. The order of the push_back calls is the
// order of the list, and refresh() relies on it when it places the air-quality card.
HomeCards HomeViewModel::buildCards(const Forecast &forecast, const Location &location)
{
    const SettingsPreferences *store = m_settingsPreferences;
    const std::optional<QString> zone = forecast.timezone.isEmpty() ? std::nullopt : std::optional(forecast.timezone);
    HomeCards cards;

    // The last argument tells whether the forecast has any alerts at all, even when the preference
    // hides the alert card or every alert has ended.
    cards.push_back(std::make_shared<WeatherAnimationModel>(forecast.currently, location, store, !m_alertsModels.isEmpty()));

    if (!m_alertsModels.isEmpty() && store->boolean(PreferenceKeys::showWeatherAlerts)) {
        if (const std::optional<Alert> alert = alertForCard(forecast.alert, m_clock()))
            cards.push_back(std::make_shared<SevereAlertsModel>(*alert, store, zone));
    }

    cards.push_back(std::make_shared<TodaySectionModel>(store, forecast.currently, forecast.daily.first(), zone));

    // Each read of the store looks at its file: read the hour's settings once, not once per hour.
    const QString hourFormat = store->string(PreferenceKeys::hourFormat).left(2) == u"HH"_s ? u"HH"_s : u"h a"_s;
    const QString temperatureUnit = store->string(PreferenceKeys::temperatureUnit);
    const QString windUnit = store->string(PreferenceKeys::speedUnit);
    const QString precipitationUnit = store->string(PreferenceKeys::precipitationUnit);
    QList<HourlyModel> hours;
    const qsizetype hourCount = std::min<qsizetype>(forecast.hourly.size(), maxHourlyModels);
    hours.reserve(hourCount);
    for (qsizetype i = 0; i < hourCount; ++i) {
        HourlyModel hour;
        hour.settingsPreferences = store;
        hour.hourly = forecast.hourly.at(i);
        hour.timezone = zone;
        hour.hourFormat = hourFormat;
        hour.temperatureUnit = temperatureUnit;
        hour.windUnit = windUnit;
        hour.precipitationUnit = precipitationUnit;
        hours.append(std::move(hour));
    }
    auto hourly = std::make_shared<HourlySectionModel>(std::move(hours));
    hourly->setShouldAnimateWeatherChart(false);
    cards.push_back(std::move(hourly));

    // The last air-quality card shows at once, but only for the place it belongs to.
    if (m_aqiModel && m_aqiPlace && samePlace(*m_aqiPlace, location))
        cards.push_back(std::make_shared<AQIModel>(*m_aqiModel));

    cards.push_back(std::make_shared<RadarModel>(location));

    QList<DailyModel> days;
    const qsizetype dayCount = std::min<qsizetype>(forecast.daily.size(), maxDailyModels);
    for (qsizetype i = 0; i < dayCount; ++i)
        days.append(DailyModel(int(i), store, forecast.daily.at(i), zone));
    cards.push_back(std::make_shared<DailySectionModel>(std::move(days)));

    // The provider card closes the list, and is left out when the preferences yield no provider.
    if (auto provider = CurrentWeatherProviderModel::fromPreferences(*store))
        cards.push_back(std::make_shared<CurrentWeatherProviderModel>(*provider));
    return cards;
}

// The location is taken by value, so the coroutine frame holds its own copy across both waits.
QCoro::Task<void> HomeViewModel::refresh(Location location)
{
    const quint64 generation = ++m_generation;
    QPointer<HomeViewModel> self(this);
    const QString lang = currentLanguageCode();
    // The preferences are read in a batch (each store's file is checked once for all of them). On a
    // cache hit the forecast comes back without suspending, and one batch then covers the whole
    // synchronous stretch up to the cards; it ends before any real suspension.
    std::optional<UserDefaults::ReadBatch> batch(std::in_place);
    const QString provider = m_settingsPreferences->string(PreferenceKeys::weatherProvider);
    const QString unit = m_settingsPreferences->string(PreferenceKeys::temperatureUnit);
    const qint64 maxAge = timeCache();

    // A named local: GCC 12 destroys a temporary task inside co_await twice.
    auto fetch = m_weatherRepository->getWeatherData(location.latitude, location.longitude, lang, provider, unit,
                                                     maxAge);
    // An unfinished task means the co_await below will suspend, so the batch is closed first and
    // does not stay open while other code runs.
    if (!fetch.isReady())
        batch.reset();
    const Expected<Forecast> forecast = co_await fetch;
    // A model that went, or a newer refresh that started meanwhile, takes nothing from this answer.
    if (!self || generation != m_generation)
        co_return;
    // After a real suspension the batch is gone; a new one covers the reads made while the cards
    // are built.
    if (!batch)
        batch.emplace();

    // On this path the stored alerts and air-quality card stay as they were; only the condition
    // and the list change.
    if (!forecast || forecast->daily.isEmpty() || forecast->hourly.isEmpty()) {
        batch.reset();
        setCurrentCondition(WeatherCondition::error);
        setModels({std::make_shared<ErrorModel>()});
        co_return;
    }

    QList<SevereAlertsModel> alerts;
    alerts.reserve(forecast->alert.size());
    for (const Alert &alert : forecast->alert)
        alerts.append(SevereAlertsModel(alert, m_settingsPreferences,
                                        forecast->timezone.isEmpty() ? std::nullopt : std::optional(forecast->timezone)));
    // Must come before buildCards(), which reads this member to set up the animation card and to
    // decide on the alert card.
    m_alertsModels = std::move(alerts);

    // The cards read a dozen preferences in a row, all in the batch.
    HomeCards own = buildCards(forecast.value(), location);
    batch.reset(); // before anything reacts to the new state

    // Cleared by the first usable forecast; a refresh that ends in the error card leaves it true.
    if (m_isFirstTimeOpen) {
        m_isFirstTimeOpen = false;
        emit isFirstTimeOpenChanged();
    }
    // The condition and the alerts are announced before the list, so handlers of these two signals
    // still see the previous cards in m_models.
    setCurrentCondition(forecast->currently.icon);
    emit alertsModelsChanged();
    const bool hasAlertCard = std::any_of(own.cbegin(), own.cend(), [](const auto &card) {
        return card->id() == HomeSectionId::severAlerts;
    });
    // The slot right after the hourly card. Without an alert card the list starts animation 0,
    // today 1, hourly 2, so the slot is 3; an alert card at 1 shifts it to 4.
    const int aqiIndex = hasAlertCard ? 4 : 3;
    // Passes a copy, because own is edited again once the air quality arrives. Both lists share
    // the same card objects, so cards that stay are not rebuilt.
    setModels(own);

    auto airQuality = m_airQualityRepository->getAQI(location);
    const Expected<AQI> aqi = co_await airQuality;
    if (!self || generation != m_generation)
        co_return;

    if (aqi) {
        m_aqiModel = AQIModel(aqi.value());
        m_aqiPlace = location;
        if (m_models.size() < 4)
            co_return;
        // buildCards() may already have put the stored card in. Removing it first avoids two
        // air-quality cards: with the old one at 3, it is erased and the new one is inserted at 3,
        // ahead of the radar card.
        if (const int row = airQualityRow(own); row >= 0)
            own.erase(own.begin() + row);
        own.insert(own.begin() + std::min<int>(aqiIndex, int(own.size())), std::make_shared<AQIModel>(*m_aqiModel));
        setModels(std::move(own));
    } else {
        qWarning().noquote() << "Error AQI: " + aqi.error().message;
        // On failure a card shown from the stored result is taken out again, and the list is
        // published a second time only in that case. m_aqiModel itself is kept, so the next
        // refresh of the same place shows it at once again.
        if (const int row = airQualityRow(own); row >= 0) {
            own.erase(own.begin() + row);
            setModels(std::move(own));
        }
    }
}
