/*
 * Translates unit choices to their fixed texts and back. Each kind of unit has one table of pairs,
 * and both directions scan that same table, so a text written for a unit reads back as that unit.
 * The public functions only pick the table; the two templates do the search.
 */
#include "values/Units.h"

#include <array>
#include <utility>

namespace Units {

namespace {
constexpr std::array<std::pair<Speed, QLatin1StringView>, 5> speedTexts{{
    {Speed::kmh, QLatin1StringView("km/h")},
    {Speed::mph, QLatin1StringView("mph")},
    {Speed::ms, QLatin1StringView("m/s")},
    {Speed::knots, QLatin1StringView("kn")},
    {Speed::beaufourt, QLatin1StringView("B")},
}};

constexpr std::array<std::pair<Pressure, QLatin1StringView>, 5> pressureTexts{{
    {Pressure::hectoPascal, QLatin1StringView("hPa")},
    {Pressure::psi, QLatin1StringView("psi")},
    {Pressure::mmHg, QLatin1StringView("mmHg")},
    {Pressure::inHg, QLatin1StringView("inHg")},
    {Pressure::mBar, QLatin1StringView("mBar")},
}};

constexpr std::array<std::pair<Precipitation, QLatin1StringView>, 2> precipitationTexts{{
    {Precipitation::mm, QLatin1StringView("mm")},
    {Precipitation::inch, QLatin1StringView("in")},
}};

// A unit without a row in the table gives a null QString, so a new enum value needs its row as
// well.
template <typename Unit, size_t N>
QString textOf(const std::array<std::pair<Unit, QLatin1StringView>, N> &table, Unit unit)
{
    for (const auto &[candidate, text] : table) {
        if (candidate == unit)
            return text;
    }
    return {};
}

template <typename Unit, size_t N>
std::optional<Unit> lookup(const std::array<std::pair<Unit, QLatin1StringView>, N> &table, QStringView text)
{
    for (const auto &[unit, unitText] : table) {
        // The whole text must match with its case: "km/h" gives kmh at the first row, while "KM/H"
        // or "km" passes all five rows and ends in nullopt.
        if (text == unitText)
            return unit;
    }
    return std::nullopt;
}
} // namespace

QString text(Speed unit)
{
    return textOf(speedTexts, unit);
}

QString text(Pressure unit)
{
    return textOf(pressureTexts, unit);
}

QString text(Precipitation unit)
{
    return textOf(precipitationTexts, unit);
}

std::optional<Speed> speedFromText(QStringView text)
{
    return lookup(speedTexts, text);
}

std::optional<Pressure> pressureFromText(QStringView text)
{
    return lookup(pressureTexts, text);
}

std::optional<Precipitation> precipitationFromText(QStringView text)
{
    return lookup(precipitationTexts, text);
}

} // namespace Units
