/*
 * Holds the label and value pairs behind the settings choices and translates between the two
 * columns. Each list is a function-local static, built on first use and returned by reference, so
 * callers such as StoredChoice can keep that reference. labelOf turns a stored value into what is
 * shown, and valueOf turns a picked label back into what is stored.
 */
#include "SettingsValueLists.h"

using namespace Qt::StringLiterals;

namespace SettingsValueLists {

const QList<TextPair> &hourFormat()
{
    static const QList<TextPair> list{{u"24h"_s, u"HH:mm"_s}, {u"12h"_s, u"hh:mm a"_s}};
    return list;
}

const QList<TextPair> &dateFormat()
{
    // The patterns spell the weekday EEE or EEEE, as Unicode date patterns do; QDateTime's own
    // formats write ddd and dddd.
    static const QList<TextPair> list{{u"01 Jan"_s, u"dd MMM"_s},
                                      {u"Jan 01"_s, u"MMM dd"_s},
                                      {u"Mon 01 Jan"_s, u"EEE dd MMM"_s},
                                      {u"Mon Jan 01"_s, u"EEE MMM dd"_s},
                                      {u"Monday 01"_s, u"EEEE dd"_s}};
    return list;
}

const QList<TextPair> &refreshInterval()
{
    static const QList<TextPair> list = [] {
        // Milliseconds in 64 bits: "15 min" becomes "900000" and "8h" becomes "28800000".
        constexpr qint64 minute = 60 * 1000;
        const std::pair<const char16_t *, qint64> entries[] = {
            {u"15 min", 15 * minute}, {u"30 min", 30 * minute}, {u"1h", 60 * minute},
            {u"2h", 120 * minute},    {u"4h", 240 * minute},    {u"8h", 480 * minute},
        };
        QList<TextPair> built;
        for (const auto &[label, milliseconds] : entries)
            built.append({QString::fromUtf16(label), QString::number(milliseconds)});
        return built;
    }();
    return list;
}

const QList<TextPair> &temperature()
{
    static const QList<TextPair> list{{u"°C"_s, u"ca"_s}, {u"°F"_s, u"us"_s}};
    return list;
}

const QList<TextPair> &windSpeed()
{
    // Label and value differ for the last two entries: "Beaufort" is stored as "B" and "Knots" as
    // "kn".
    static const QList<TextPair> list{{u"km/h"_s, u"km/h"_s},
                                      {u"m/s"_s, u"m/s"_s},
                                      {u"mph"_s, u"mph"_s},
                                      {u"Beaufort"_s, u"B"_s},
                                      {u"Knots"_s, u"kn"_s}};
    return list;
}

const QList<TextPair> &distance()
{
    static const QList<TextPair> list{{u"km"_s, u"km"_s}, {u"mi"_s, u"mi"_s}};
    return list;
}

const QList<TextPair> &pressure()
{
    // mBar and hPa are the same size but stay separate entries, so the user's pick is shown again
    // under its own name.
    static const QList<TextPair> list{{u"mBar"_s, u"mBar"_s},
                                      {u"hPa"_s, u"hPa"_s},
                                      {u"psi"_s, u"psi"_s},
                                      {u"mmHg"_s, u"mmHg"_s},
                                      {u"inHg"_s, u"inHg"_s}};
    return list;
}

const QList<TextPair> &precipitation()
{
    static const QList<TextPair> list{{u"mm"_s, u"mm"_s}, {u"in"_s, u"in"_s}};
    return list;
}

QStringList labels(const QList<TextPair> &list)
{
    QStringList result;
    result.reserve(list.size());
    for (const TextPair &entry : list)
        result.append(entry.key());
    return result;
}

std::optional<QString> labelOf(const QList<TextPair> &list, const QString &value)
{
    // Values are compared exactly, case included; no match gives nullopt, which callers can tell
    // from an empty label.
    for (const TextPair &entry : list)
        if (entry.value() == value)
            return entry.key();
    return std::nullopt;
}

std::optional<QString> valueOf(const QList<TextPair> &list, const QString &label)
{
    // Only labels match here: in the wind list "Knots" gives "kn", while "kn" gives nullopt.
    for (const TextPair &entry : list)
        if (entry.key() == label)
            return entry.value();
    return std::nullopt;
}

} // namespace SettingsValueLists
