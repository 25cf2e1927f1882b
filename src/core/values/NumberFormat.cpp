#include "values/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {
// Beyond this many decimals every double is written exactly; more only appends zeros.
constexpr int maximumExactPlaces = 1100;
// Room for the sign, 309 integer digits and the decimal point.
constexpr int integerPartRoom = 312;

// The same text as printf("%.*f") in the C locale, without reading the process locale.
std::string fixed(double value, int places)
{
    std::string buffer(size_t(integerPartRoom + places), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, places);
    buffer.resize(size_t(result.ptr - buffer.data()));
    return buffer;
}
} // namespace

double roundToPlaces(int places, double value)
{
    if (!std::isfinite(value))
        return value;
    places = std::clamp(places, 0, maximumExactPlaces);
    const std::string text = fixed(value, places);
    double parsed = value;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    return parsed;
}

QString formatRounded(int places, double value)
{
    places = std::max(places, 0);
    const double whole = std::round(value);
    if (!std::isfinite(whole))
        return QString::fromLatin1(fixed(whole, 0));
    std::string text = fixed(whole, std::min(places, maximumExactPlaces));
    if (places > maximumExactPlaces)
        text.append(size_t(places - maximumExactPlaces), '0');
    return QString::fromLatin1(text);
}
