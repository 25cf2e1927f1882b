#pragma once

#include "StoredChoice.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class SettingsPreferencesImpl;

/**
 * The five measurement units of the settings screen. Each selection is the label of its list, read
 * from the shared store when the model is made and stored the moment it changes; a label that is
 * not in its list is refused, and a write that does not take shows what the store holds.
 */
class UnitModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings model makes its unit model")
    Q_PROPERTY(QStringList temperatureValues READ temperatureValues CONSTANT FINAL)
    Q_PROPERTY(QStringList windValues READ windValues CONSTANT FINAL)
    Q_PROPERTY(QStringList distanceValues READ distanceValues CONSTANT FINAL)
    Q_PROPERTY(QStringList pressureValues READ pressureValues CONSTANT FINAL)
    Q_PROPERTY(QStringList precipitationValues READ precipitationValues CONSTANT FINAL)
    Q_PROPERTY(QString temperatureSelected READ temperatureSelected WRITE setTemperatureSelected NOTIFY
                   temperatureSelectedChanged FINAL)
    Q_PROPERTY(QString speedSelected READ speedSelected WRITE setSpeedSelected NOTIFY speedSelectedChanged FINAL)
    Q_PROPERTY(QString distanceSelected READ distanceSelected WRITE setDistanceSelected NOTIFY
                   distanceSelectedChanged FINAL)
    Q_PROPERTY(QString pressureSelected READ pressureSelected WRITE setPressureSelected NOTIFY
                   pressureSelectedChanged FINAL)
    Q_PROPERTY(QString precipitationselected READ precipitationselected WRITE setPrecipitationselected NOTIFY
                   precipitationselectedChanged FINAL)

public:
    /** @p settingsPreferences (not owned) must outlive the model. */
    explicit UnitModel(SettingsPreferencesImpl *settingsPreferences, QObject *parent = nullptr);

    QStringList temperatureValues() const { return m_temperature.labels(); }
    QStringList windValues() const { return m_speed.labels(); }
    QStringList distanceValues() const { return m_distance.labels(); }
    QStringList pressureValues() const { return m_pressure.labels(); }
    QStringList precipitationValues() const { return m_precipitation.labels(); }

    QString temperatureSelected() const { return m_temperature.label(); }
    QString speedSelected() const { return m_speed.label(); }
    QString distanceSelected() const { return m_distance.label(); }
    QString pressureSelected() const { return m_pressure.label(); }
    QString precipitationselected() const { return m_precipitation.label(); }

    void setTemperatureSelected(const QString &label) { apply(m_temperature, label, &UnitModel::temperatureSelectedChanged); }
    void setSpeedSelected(const QString &label) { apply(m_speed, label, &UnitModel::speedSelectedChanged); }
    void setDistanceSelected(const QString &label) { apply(m_distance, label, &UnitModel::distanceSelectedChanged); }
    void setPressureSelected(const QString &label) { apply(m_pressure, label, &UnitModel::pressureSelectedChanged); }
    void setPrecipitationselected(const QString &label)
    {
        apply(m_precipitation, label, &UnitModel::precipitationselectedChanged);
    }

    /** Equal when all five selections are. */
    bool operator==(const UnitModel &other) const;

Q_SIGNALS:
    void temperatureSelectedChanged();
    void speedSelectedChanged();
    void distanceSelectedChanged();
    void pressureSelectedChanged();
    void precipitationselectedChanged();
    /** A value was written to the store under @p key (whether or not the write took). */
    void preferenceWritten(const QString &key);

private:
    void apply(StoredChoice &choice, const QString &label, void (UnitModel::*changed)());

    StoredChoice m_temperature;
    StoredChoice m_speed;
    StoredChoice m_distance;
    StoredChoice m_pressure;
    StoredChoice m_precipitation;
};
