#pragma once

#include "data/Forecast.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SettingsPreferences;

/**
 * One day of the daily card with its texts. `index` is the day's position in the forecast (from 0)
 * and is what the home view model's expanded index names. The store is not owned.
 */
class DailyModel
{
    Q_GADGET
    QML_VALUE_TYPE(dailyModel)
    Q_PROPERTY(int index READ index FINAL)
    Q_PROPERTY(qint64 time READ time FINAL)
    Q_PROPERTY(WeatherConditions::WeatherCondition icon READ icon FINAL)
    Q_PROPERTY(QString dateText READ dateText FINAL)
    Q_PROPERTY(QString summaryText READ summaryText FINAL)
    Q_PROPERTY(QString minMaxText READ minMaxText FINAL)
    Q_PROPERTY(QString precipProbabilityText READ precipProbabilityText FINAL)
    Q_PROPERTY(QString humidityText READ humidityText FINAL)
    Q_PROPERTY(QString cloudCoverText READ cloudCoverText FINAL)
    Q_PROPERTY(QString windText READ windText FINAL)
    Q_PROPERTY(QString sunriseText READ sunriseText FINAL)
    Q_PROPERTY(QString sunsetText READ sunsetText FINAL)
    Q_PROPERTY(QString uvIndexText READ uvIndexText FINAL)

public:
    DailyModel() = default;
    DailyModel(int index, const SettingsPreferences *settingsPreferences, Daily daily,
               std::optional<QString> timezone);

    int index() const { return m_index; }
    const Daily &daily() const { return m_daily; }
    const std::optional<QString> &timezone() const { return m_timezone; }
    /** The day's start in milliseconds since 1970: the identity of its row. */
    qint64 time() const { return m_daily.time; }
    WeatherCondition icon() const { return m_daily.icon; }

    QString dateText() const;
    /** The summary without one final "."; outside text, shown as plain text. */
    QString summaryText() const;
    QString minMaxText() const;
    QString precipProbabilityText() const;
    /** "---" for the service's "no value" (-1). */
    QString humidityText() const;
    /** Cut toward zero, not rounded. */
    QString cloudCoverText() const;
    QString windText() const;
    QString sunriseText() const;
    QString sunsetText() const;
    QString uvIndexText() const;

private:
    int m_index = 0;
    const SettingsPreferences *m_settingsPreferences = nullptr;
    Daily m_daily;
    std::optional<QString> m_timezone;
};

Q_DECLARE_METATYPE(DailyModel)
