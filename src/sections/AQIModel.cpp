/*
 * Turns an air-quality index into a level text, a colour and a picture, and works out which
 * pollutants can be charted. The text comes from one table of upper bounds, colour and picture
 * from a second, and both are searched from the lowest bound up. The pollutant helpers tie each
 * enum value to its label, colour and day list; the model reads those lists to decide what to
 * offer and what to fall back to.
 */
#include "AQIModel.h"

#include "values/ColorHex.h"

#include <cmath>

namespace Pollutants {

QString rawValue(PollutantType type)
{
    switch (type) {
    case PollutantType::pm25: return QStringLiteral("PM2.5");
    case PollutantType::pm10: return QStringLiteral("PM10");
    case PollutantType::o3: return QStringLiteral("O3");
    }
    return {};
}

std::optional<PollutantType> fromRawValue(const QString &text)
{
    // Searching through rawValue keeps the two directions in step when a label changes.
    for (const PollutantType type : allCases) {
        if (rawValue(type) == text)
            return type;
    }
    return std::nullopt;
}

QColor accentColor(PollutantType type)
{
    switch (type) {
    case PollutantType::pm25: return colorFromHex(QStringLiteral("#FFF51F1F"));
    case PollutantType::pm10: return colorFromHex(QStringLiteral("#FFF88544"));
    case PollutantType::o3: return colorFromHex(QStringLiteral("#FF7418A2"));
    }
    return {};
}

// The result refers into daily, so it is valid only while daily lives.
const QList<PollutantForecast> &forecasts(const AQIDailyForecast &daily, PollutantType type)
{
    switch (type) {
    case PollutantType::pm10: return daily.pm10;
    case PollutantType::o3: return daily.o3;
    case PollutantType::pm25: break;
    }
    return daily.pm25;
}

} // namespace Pollutants

namespace {
struct Level
{
    // Inclusive, and rows must ascend because the first match wins: 100 is still aqi_moderate,
    // 100.5 is aqi_unhealty1.
    double upTo;
    const char *key;
};
// A value that is not a number passes no bound and falls to the last row.
constexpr Level levels[] = {
    {50, "aqi_good"},       {100, "aqi_moderate"},   {150, "aqi_unhealty1"},
    {200, "aqi_unhealty2"}, {300, "aqi_unhealty3"},
};

struct Band
{
    // Same bounds as in levels; changing one table alone would make text and colour disagree.
    double upTo;
    const char *color;
    const char *picture;
};
constexpr Band bands[] = {
    {50, "#FF00BC32", "aqi/bg_good"},
    {100, "#FFF4BB30", "aqi/bg_moderate"},
    {150, "#FFF88544", "aqi/bg_unhealthy_sensitive"},
    {200, "#FFF51F1F", "aqi/bg_unhealthy"},
    {300, "#FF7418A2", "aqi/bg_very_unhealthy"},
};
} // namespace

AQIModel::AQIModel(AQI aqi)
    : m_aqi(std::move(aqi))
{
}

QString AQIModel::levelKey() const
{
    for (const Level &level : levels) {
        if (m_aqi.aqi <= level.upTo)
            return QString::fromLatin1(level.key);
    }
    return QStringLiteral("aqi_hazardous");
}

QString AQIModel::levelDescriptionKey() const
{
    // The suffix is part of the translation id, and qtTrId returns the id itself when it finds no
    // text.
    return levelKey() + QStringLiteral("_descrition");
}

QString AQIModel::levelName() const
{
    return qtTrId(levelKey().toLatin1().constData());
}

QString AQIModel::levelDescription() const
{
    return qtTrId(levelDescriptionKey().toLatin1().constData());
}

QColor AQIModel::indexColor() const
{
    const double value = m_aqi.aqi;
    // Without this test -1 would match the 50 row; negative and NaN values take the last colour
    // instead.
    if (value >= 0) {
        for (const Band &band : bands) {
            if (value <= band.upTo)
                return colorFromHex(QString::fromLatin1(band.color));
        }
    }
    return colorFromHex(QStringLiteral("#FF820C2D"));
}

QString AQIModel::backgroundImageName() const
{
    const double value = m_aqi.aqi;
    if (value >= 0) {
        for (const Band &band : bands) {
            if (value <= band.upTo)
                return QString::fromLatin1(band.picture);
        }
        // 420 gets the hazardous picture, while 501 goes on to the default below.
        if (value <= 500)
            return QStringLiteral("aqi/bg_hazardous");
    }
    return QStringLiteral("aqi/bg_good");
}

QList<PollutantType> AQIModel::availablePollutants() const
{
    QList<PollutantType> available;
    if (!m_aqi.forecast)
        return available;
    for (const PollutantType type : Pollutants::allCases) {
        if (!Pollutants::forecasts(m_aqi.forecast->daily, type).isEmpty())
            available.append(type);
    }
    return available;
}

QList<int> AQIModel::availablePollutantNumbers() const
{
    QList<int> numbers;
    for (const PollutantType type : availablePollutants())
        numbers.append(int(type));
    return numbers;
}

std::optional<PollutantType> AQIModel::availableChoice(PollutantType type) const
{
    const QList<PollutantType> available = availablePollutants();
    if (available.contains(type))
        return type;
    if (available.isEmpty())
        return std::nullopt;
    return available.first();
}

int AQIModel::availableChoice(int type) const
{
    // The clamp keeps the cast inside the enum: 7 becomes 2 (o3) and -4 becomes 0 (pm25). -1
    // reports that no pollutant is available.
    const auto choice = availableChoice(PollutantType(std::clamp(type, 0, 2)));
    return choice ? int(*choice) : -1;
}
