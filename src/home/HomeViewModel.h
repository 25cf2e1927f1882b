#pragma once

#include "AQIModel.h"
#include "SevereAlertsModel.h"
#include "model/BaseHomeModel.h"
#include "model/Location.h"
#include "values/WeatherCondition.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AQIRepository;
class SettingsPreferences;
class WeatherRepository;
struct Forecast;

/** The home list's cards, in order; each is one of the card model types of the sections. */
using HomeCards = std::vector<std::shared_ptr<BaseHomeModel>>;

/**
 * The model behind the home screen. For one place it fetches the forecast, turns it into the
 * ordered list of cards (`models`), then fetches the air quality and puts its card after the
 * hourly card. It also keeps the expansion state of the expandable cards, the condition of the last
 * forecast, every alert of the last good forecast and the last air-quality card.
 *
 * Refreshes may overlap. Each carries a generation: only the newest one writes the model, so an
 * older refresh resuming late never replaces a newer list or puts its air-quality card into it. The
 * stored air-quality card is shown at once only for the place it was fetched for.
 */
class HomeViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isAlertExpanded READ isAlertExpanded WRITE setIsAlertExpanded NOTIFY isAlertExpandedChanged FINAL)
    Q_PROPERTY(bool isTodayExpanded READ isTodayExpanded WRITE setIsTodayExpanded NOTIFY isTodayExpandedChanged FINAL)
    Q_PROPERTY(bool isAQIExpanded READ isAQIExpanded WRITE setIsAQIExpanded NOTIFY isAQIExpandedChanged FINAL)
    Q_PROPERTY(int dailyIndexExpanded READ dailyIndexExpanded WRITE setDailyIndexExpanded NOTIFY dailyIndexExpandedChanged FINAL)
    Q_PROPERTY(WeatherConditions::WeatherCondition currentCondition READ currentCondition NOTIFY currentConditionChanged FINAL)
    Q_PROPERTY(QVariantList alertsModels READ alertsModelList NOTIFY alertsModelsChanged FINAL)
    Q_PROPERTY(bool isFirstTimeOpen READ isFirstTimeOpen NOTIFY isFirstTimeOpenChanged FINAL)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY modelsChanged FINAL)

public:
    using Clock = std::function<qint64()>;

    /** Over the shared preference store and the shared weather and air-quality repositories. */
    explicit HomeViewModel(QObject *parent = nullptr);
    /** None of the three is owned; all must outlive the model. */
    HomeViewModel(SettingsPreferences *settingsPreferences, WeatherRepository *weatherRepository,
                  AQIRepository *airQualityRepository, QObject *parent = nullptr);
    ~HomeViewModel() override;

    /** The clock (milliseconds since 1970) the alert rule reads; tests fix it. */
    void setClock(Clock clock);

    /** The maximum age of a cached forecast: "timeCache", 1800000 ms when missing. */
    qint64 timeCache() const;

    const HomeCards &models() const { return m_models; }
    int cardCount() const { return int(m_models.size()); }
    bool isAlertExpanded() const { return m_isAlertExpanded; }
    void setIsAlertExpanded(bool expanded);
    bool isTodayExpanded() const { return m_isTodayExpanded; }
    void setIsTodayExpanded(bool expanded);
    bool isAQIExpanded() const { return m_isAQIExpanded; }
    void setIsAQIExpanded(bool expanded);
    int dailyIndexExpanded() const { return m_dailyIndexExpanded; }
    void setDailyIndexExpanded(int index);
    WeatherCondition currentCondition() const { return m_currentCondition; }
    const QList<SevereAlertsModel> &alertsModels() const { return m_alertsModels; }
    QVariantList alertsModelList() const;
    bool isFirstTimeOpen() const { return m_isFirstTimeOpen; }
    const std::optional<AQIModel> &aqiModel() const { return m_aqiModel; }

    /**
     * Loads @p location: forecast, cards, then air quality. Never fails: a failed or incomplete
     * forecast ends in the one error card. The model must outlive nothing: a refresh resuming after
     * the model is gone stops there.
     */
    QCoro::Task<void> refresh(Location location);

    /** The alert the alert card shows, by the rule below (none: no alert card). */
    static std::optional<Alert> alertForCard(const QList<Alert> &alerts, qint64 nowMs);

signals:
    /** `models` was written (once with the new list, at most once more after the air quality). */
    void modelsChanged();
    void isAlertExpandedChanged();
    void isTodayExpandedChanged();
    void isAQIExpandedChanged();
    void dailyIndexExpandedChanged();
    void currentConditionChanged();
    void alertsModelsChanged();
    void isFirstTimeOpenChanged();

private:
    HomeCards buildCards(const Forecast &forecast, const Location &location);
    void setModels(HomeCards models);
    void setCurrentCondition(WeatherCondition condition);

    SettingsPreferences *m_settingsPreferences;
    WeatherRepository *m_weatherRepository;
    AQIRepository *m_airQualityRepository;
    Clock m_clock;

    WeatherCondition m_currentCondition = WeatherCondition::error;
    QList<SevereAlertsModel> m_alertsModels;
    HomeCards m_models;
    bool m_isAlertExpanded = false;
    bool m_isTodayExpanded = false;
    bool m_isAQIExpanded = false;
    int m_dailyIndexExpanded = -1;
    bool m_isFirstTimeOpen = true;
    std::optional<AQIModel> m_aqiModel;
    std::optional<Location> m_aqiPlace; // the place m_aqiModel was fetched for
    quint64 m_generation = 0;
};
