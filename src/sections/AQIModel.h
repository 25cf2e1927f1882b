#pragma once

#include "data/AQI.h"
#include "model/BaseHomeModel.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/** The pollutants whose daily forecast the air-quality card can chart, in chip order. */
namespace Pollutants {
Q_NAMESPACE

enum class PollutantType : int { pm25, pm10, o3 };
Q_ENUM_NS(PollutantType)

inline constexpr PollutantType allCases[] = {PollutantType::pm25, PollutantType::pm10, PollutantType::o3};

/** "PM2.5", "PM10", "O3": the chip label. */
QString rawValue(PollutantType type);
/** Exactly one of the three texts (case matters); none otherwise. */
std::optional<PollutantType> fromRawValue(const QString &text);
/** The chip's colour when chosen. */
QColor accentColor(PollutantType type);
/** The pollutant's days in @p daily. */
const QList<PollutantForecast> &forecasts(const AQIDailyForecast &daily, PollutantType type);

} // namespace Pollutants

using PollutantType = Pollutants::PollutantType;

/** The QML face of the pollutants. */
namespace PollutantTypeQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(PollutantType)
enum Case { Pm25 = int(PollutantType::pm25), Pm10 = int(PollutantType::pm10), O3 = int(PollutantType::o3) };
Q_ENUM_NS(Case)
} // namespace PollutantTypeQml

/**
 * The air-quality card: the index with its level, colour and picture, and the pollutants that have
 * a daily forecast.
 */
class AQIModel : public BaseHomeModel
{
    Q_GADGET
    QML_VALUE_TYPE(aqiModel)
    Q_PROPERTY(double index READ index FINAL)
    Q_PROPERTY(QString levelName READ levelName FINAL)
    Q_PROPERTY(QString levelDescription READ levelDescription FINAL)
    Q_PROPERTY(QColor indexColor READ indexColor FINAL)
    Q_PROPERTY(QString backgroundImageName READ backgroundImageName FINAL)
    Q_PROPERTY(QList<int> availablePollutants READ availablePollutantNumbers FINAL)

public:
    AQIModel() = default;
    explicit AQIModel(AQI aqi);

    HomeSectionId id() const override { return m_id; }
    const AQI &aqi() const { return m_aqi; }
    double index() const { return m_aqi.aqi; }

    /** The string key of the level ("aqi_good" … "aqi_hazardous"). */
    QString levelKey() const;
    QString levelDescriptionKey() const;
    /** The translated texts of the two keys. */
    QString levelName() const;
    QString levelDescription() const;

    QColor indexColor() const;
    /** "aqi/bg_good" … "aqi/bg_hazardous"; "aqi/bg_good" outside 0 … 500. */
    QString backgroundImageName() const;
    /** In chip order, those with at least one forecast day; none without a forecast. */
    QList<PollutantType> availablePollutants() const;
    QList<int> availablePollutantNumbers() const;

    /** @p type itself when it is available, else the first available one (none when none is). */
    std::optional<PollutantType> availableChoice(PollutantType type) const;
    Q_INVOKABLE int availableChoice(int type) const;

private:
    HomeSectionId m_id = HomeSectionId::airQuality;
    AQI m_aqi;
};

Q_DECLARE_METATYPE(AQIModel)
