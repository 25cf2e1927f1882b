#pragma once

#include "data/Forecast.h"
#include "model/BaseHomeModel.h"

#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SettingsPreferences;

/**
 * One weather alert prepared for the alert card and the alerts sheet: its level icon and word, its
 * start and end texts and how much of its period has passed. Equal, and hashed alike, when the
 * alerts' six fields are equal; the UUID (the identity of a sheet row), the store and the zone take
 * no part. The store is not owned.
 */
class SevereAlertsModel : public BaseHomeModel
{
    Q_GADGET
    QML_VALUE_TYPE(severeAlertsModel)
    Q_PROPERTY(QUuid uuid READ uuid FINAL)
    Q_PROPERTY(QString title READ title FINAL)
    Q_PROPERTY(QString description READ description FINAL)
    Q_PROPERTY(QString severityIconName READ severityIconName FINAL)
    Q_PROPERTY(QString severityTitle READ severityTitle FINAL)
    Q_PROPERTY(QString startText READ startText FINAL)
    Q_PROPERTY(QString endText READ endText FINAL)

public:
    SevereAlertsModel() = default;
    /** A new random UUID is made for every model. */
    SevereAlertsModel(Alert alert, const SettingsPreferences *settingsPreferences,
                      std::optional<QString> timezone);

    HomeSectionId id() const override { return m_id; }
    QUuid uuid() const { return m_uuid; }
    const Alert &alert() const { return m_alert; }
    const std::optional<QString> &timezone() const { return m_timezone; }
    QString title() const { return m_alert.title; }
    QString description() const { return m_alert.description; }

    /** "alert1", "alert2" or "alert3" for advisory, watch, warning; "alert1" for anything else. */
    QString severityIconName() const;
    /** "Advisory", "Watch" or "Warning"; "Advisory" for anything else. */
    QString severityTitle() const;
    /** Start and end as "<date>, <hour>" with the stored patterns, each part capitalised. */
    QString startText() const;
    QString endText() const;

    /** Passed share of the alert's period at @p nowMs, within 0 … 1. */
    double progress(qint64 nowMs) const;
    /** progress at WallClock's now: read when the bar is drawn. */
    Q_INVOKABLE double progressNow() const;

    friend bool operator==(const SevereAlertsModel &a, const SevereAlertsModel &b)
    {
        return a.m_alert == b.m_alert;
    }

private:
    QString formatted(qint64 milliseconds) const;

    HomeSectionId m_id = HomeSectionId::severAlerts;
    QUuid m_uuid;
    Alert m_alert;
    const SettingsPreferences *m_settingsPreferences = nullptr;
    std::optional<QString> m_timezone;
};

size_t qHash(const SevereAlertsModel &model, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(SevereAlertsModel)
