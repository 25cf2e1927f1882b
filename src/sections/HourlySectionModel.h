#pragma once

#include "HourlyModel.h"
#include "model/BaseHomeModel.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

/** The quantities the hourly chart can show, with their stored numbers. */
namespace HourlyPlots {
Q_NAMESPACE

enum class HourlyPlotsIds : int {
    temperature = 0,
    wind = 1,
    precipProbability = 2,
    precipAmount = 3,
    humidity = 4,
    uvIndex = 5,
};
Q_ENUM_NS(HourlyPlotsIds)

/** The case numbered @p rawValue; none outside 0 … 5. */
std::optional<HourlyPlotsIds> fromRawValue(int rawValue);

inline constexpr HourlyPlotsIds allCases[] = {
    HourlyPlotsIds::temperature, HourlyPlotsIds::wind,     HourlyPlotsIds::precipProbability,
    HourlyPlotsIds::precipAmount, HourlyPlotsIds::humidity, HourlyPlotsIds::uvIndex,
};

} // namespace HourlyPlots

using HourlyPlotsIds = HourlyPlots::HourlyPlotsIds;

/** The QML face of the quantities: QML enum keys start with a capital letter. */
namespace HourlyPlotsIdsQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(HourlyPlotsIds)

enum Case {
    Temperature = int(HourlyPlotsIds::temperature),
    Wind = int(HourlyPlotsIds::wind),
    PrecipProbability = int(HourlyPlotsIds::precipProbability),
    PrecipAmount = int(HourlyPlotsIds::precipAmount),
    Humidity = int(HourlyPlotsIds::humidity),
    UvIndex = int(HourlyPlotsIds::uvIndex),
};
Q_ENUM_NS(Case)
} // namespace HourlyPlotsIdsQml

/**
 * The hourly card: up to 48 hours and the chart's current quantity. The card writes a chip tap
 * through select(), which always raises the animation flag and announces a change (a tap on the
 * chosen chip plays the change animation again); the chart clears the flag when its animation ends.
 */
class HourlySectionModel : public QObject, public BaseHomeModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home view model makes the hourly card")
    Q_PROPERTY(int hourCount READ hourCount CONSTANT FINAL)
    Q_PROPERTY(HourlyPlots::HourlyPlotsIds currentSelection READ currentSelection NOTIFY currentSelectionChanged FINAL)
    Q_PROPERTY(bool shouldAnimateWeatherChart READ shouldAnimateWeatherChart WRITE setShouldAnimateWeatherChart NOTIFY shouldAnimateWeatherChartChanged FINAL)

public:
    explicit HourlySectionModel(QList<HourlyModel> hourlyModels, QObject *parent = nullptr);

    HomeSectionId id() const override { return m_id; }
    const QList<HourlyModel> &hourlyModels() const { return m_hourlyModels; }
    int hourCount() const { return int(m_hourlyModels.size()); }

    HourlyPlotsIds currentSelection() const { return m_currentSelection; }
    bool shouldAnimateWeatherChart() const { return m_shouldAnimateWeatherChart; }
    void setShouldAnimateWeatherChart(bool animate);

    /** Stores @p selection, raises the animation flag, then emits changed(). */
    Q_INVOKABLE void select(HourlyPlots::HourlyPlotsIds selection);

Q_SIGNALS:
    void currentSelectionChanged();
    void shouldAnimateWeatherChartChanged();
    /** After every select(), also one that keeps the same quantity. */
    void changed();

private:
    HomeSectionId m_id = HomeSectionId::hourlySection;
    QList<HourlyModel> m_hourlyModels;
    HourlyPlotsIds m_currentSelection = HourlyPlotsIds::temperature;
    bool m_shouldAnimateWeatherChart = false;
};
