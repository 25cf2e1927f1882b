#pragma once

#include "data/Forecast.h"
#include "model/BaseHomeModel.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SettingsPreferences;

/**
 * Today's card: the current conditions and the first forecast day, with the texts of the today
 * details in the user's units and formats. Every text reads the preferences afresh, so a change of
 * unit shows at the next redraw. The store is not owned and must outlive the model.
 */
class TodaySectionModel : public BaseHomeModel
{
    Q_GADGET
    QML_VALUE_TYPE(todaySectionModel)
    Q_PROPERTY(QString dateText READ dateText FINAL)
    Q_PROPERTY(QString minMaxText READ minMaxText FINAL)
    Q_PROPERTY(QString feelsLikeText READ feelsLikeText FINAL)
    Q_PROPERTY(QString precipProbabilityText READ precipProbabilityText FINAL)
    Q_PROPERTY(QString windText READ windText FINAL)
    Q_PROPERTY(QString pressureText READ pressureText FINAL)
    Q_PROPERTY(QString humidityText READ humidityText FINAL)
    Q_PROPERTY(QString uvIndexText READ uvIndexText FINAL)
    Q_PROPERTY(QString cloudCoverText READ cloudCoverText FINAL)
    Q_PROPERTY(QString sunriseText READ sunriseText FINAL)
    Q_PROPERTY(QString sunsetText READ sunsetText FINAL)
    Q_PROPERTY(QString dewPointText READ dewPointText FINAL)
    Q_PROPERTY(QString visibilityText READ visibilityText FINAL)

public:
    TodaySectionModel() = default;
    TodaySectionModel(const SettingsPreferences *settingsPreferences, Currently currently, Daily today,
                      std::optional<QString> timezone);

    HomeSectionId id() const override { return m_id; }
    const SettingsPreferences *settingsPreferences() const { return m_settingsPreferences; }
    const Currently &currently() const { return m_currently; }
    const Daily &today() const { return m_today; }
    const std::optional<QString> &timezone() const { return m_timezone; }

    QString dateText() const;
    QString minMaxText() const;
    QString feelsLikeText() const;
    QString precipProbabilityText() const;
    QString windText() const;
    QString pressureText() const;
    QString humidityText() const;
    /** The current UV index as a plain whole number. */
    QString uvIndexText() const;
    QString cloudCoverText() const;
    QString sunriseText() const;
    QString sunsetText() const;
    QString dewPointText() const;
    QString visibilityText() const;

private:
    HomeSectionId m_id = HomeSectionId::todaySection;
    const SettingsPreferences *m_settingsPreferences = nullptr;
    Currently m_currently;
    Daily m_today;
    std::optional<QString> m_timezone;
};

Q_DECLARE_METATYPE(TodaySectionModel)
