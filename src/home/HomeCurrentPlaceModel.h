#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "location/LocationProvider.h"
#include "values/WeatherCondition.h"

#include <QCoro/QCoroTask>

#include <optional>

class SettingsPreferences;
class WeatherRepositoryImpl;

/** The current temperature of a place as text ("4°") and the condition it was measured under. */
struct CurrentReading
{
    QString temperatureText;
    WeatherCondition condition = WeatherCondition::error;
};

/**
 * The current reading of a place: from a usable cached forecast (read only), else from the
 * service's current-only address; none when that fails. Unit and cache age come from
 * @p preferences; both objects must outlive the task.
 */
QCoro::Task<std::optional<CurrentReading>> currentReading(double latitude, double longitude, QString provider,
                                                          const SettingsPreferences *preferences,
                                                          WeatherRepositoryImpl *repository);

/**
 * What the home page shows of the current place until the full home screen takes over: its title and
 * subtitle and its current temperature as text. A newer place always wins over a slower answer for an
 * older one. `ready` turns true once the first answer (or failure) for the shown place is in;
 * `condition` is the weather the temperature was read under (`error` until then, or on a failure).
 */
class HomeCurrentPlaceModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LocationProvider *locationProvider READ locationProvider WRITE setLocationProvider NOTIFY locationProviderChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY placeChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY placeChanged FINAL)
    Q_PROPERTY(QString temperatureText READ temperatureText NOTIFY temperatureChanged FINAL)
    Q_PROPERTY(bool ready READ ready NOTIFY temperatureChanged FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY temperatureChanged FINAL)
    Q_PROPERTY(WeatherConditions::WeatherCondition condition READ condition NOTIFY temperatureChanged FINAL)

public:
    explicit HomeCurrentPlaceModel(QObject *parent = nullptr);

    LocationProvider *locationProvider() const { return m_provider; }
    void setLocationProvider(LocationProvider *provider);
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QString temperatureText() const { return m_temperatureText; }
    bool ready() const { return m_ready; }
    bool failed() const { return m_failed; }
    WeatherCondition condition() const { return m_condition; }

    /** Reads the current place again and fetches its temperature. */
    Q_INVOKABLE void refresh();

signals:
    void locationProviderChanged();
    void placeChanged();
    void temperatureChanged();

private:
    void finish(quint64 generation, const std::optional<CurrentReading> &reading);

    QPointer<LocationProvider> m_provider;
    QString m_title;
    QString m_subtitle;
    QString m_temperatureText;
    bool m_ready = false;
    bool m_failed = false;
    WeatherCondition m_condition = WeatherCondition::error;
    bool m_askedForPosition = false;
    quint64 m_generation = 0;
};
