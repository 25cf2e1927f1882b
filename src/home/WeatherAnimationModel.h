#pragma once

#include "data/Forecast.h"
#include "model/BaseHomeModel.h"
#include "model/Location.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SettingsPreferences;

/**
 * The header card of the home list: the current temperature and unit, "<place> • <summary>",
 * whether the place is the device position, whether the forecast has alerts, and whether the
 * illustration plays (the "animateWeatherAnimation" setting, read at creation).
 */
class WeatherAnimationModel : public QObject, public BaseHomeModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home view model")
    Q_PROPERTY(QString temperature READ temperature CONSTANT FINAL)
    Q_PROPERTY(QString summary READ summary CONSTANT FINAL)
    Q_PROPERTY(QString unit READ unit CONSTANT FINAL)
    Q_PROPERTY(bool isGpsLocation READ isGpsLocation CONSTANT FINAL)
    Q_PROPERTY(bool showWeatherAlerts READ showWeatherAlerts CONSTANT FINAL)
    Q_PROPERTY(bool isPlayingAnimation READ isPlayingAnimation WRITE setIsPlayingAnimation NOTIFY isPlayingAnimationChanged FINAL)
    Q_PROPERTY(Location location READ location CONSTANT FINAL)

public:
    WeatherAnimationModel(Currently currently, Location location, const SettingsPreferences *settingsPreferences,
                          bool showWeatherAlerts, QObject *parent = nullptr);

    HomeSectionId id() const override { return HomeSectionId::weatherAnimation; }
    const Currently &currently() const { return m_currently; }
    Location location() const { return m_location; }
    bool showWeatherAlerts() const { return m_showWeatherAlerts; }
    QString temperature() const { return m_temperature; }
    QString summary() const { return m_summary; }
    bool isGpsLocation() const { return m_location.id == Location::devicePositionId; }
    QString unit() const { return m_unit; }
    bool isPlayingAnimation() const { return m_isPlayingAnimation; }
    void setIsPlayingAnimation(bool playing);

    /** The temperature rounded half away from zero with no decimals; "-0" shows as "0". */
    static QString temperatureText(double temperature);

signals:
    void isPlayingAnimationChanged();

private:
    Currently m_currently;
    Location m_location;
    bool m_showWeatherAlerts;
    QString m_temperature;
    QString m_summary;
    QString m_unit;
    bool m_isPlayingAnimation;
};
