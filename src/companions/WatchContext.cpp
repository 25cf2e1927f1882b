/*
 * Turns a watch context into JSON and back, and packs theme colours into 24-bit numbers.
 * `WatchContext::toJson` assembles the document from the file-local `toJson` overloads; `fromJson`
 * walks the same keys through the strict readers and gives none at the first entry that fails. It
 * fills a local context and returns it only at the end, so a caller never sees a half-read one. A
 * key added on the writing side needs its reader too, or the value is lost on the way back.
 */
#include "companions/WatchContext.h"

#include "theme/ThemeTypes.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

// Covers the same four fields that the defaulted equality compares, so equal places hash alike.
size_t qHash(const WatchPlace &place, size_t seed) noexcept
{
    return qHashMulti(seed, place.id, place.title, place.latitude, place.longitude);
}

quint32 WatchPalette::componentValue(double component)
{
    // The test is negated because NaN fails every comparison: written as `component <= 0.0` it
    // would let NaN through to the integer conversion below, which is undefined for it.
    if (!(component > 0.0)) // also NaN
        return 0;
    // Capping at 1 keeps the result within one byte, so it can't spill into the neighbouring
    // component in `rgbValue`. A component of 0.5 gives 127.5 and rounds to 128.
    return quint32(std::round(std::min(component, 1.0) * 255.0));
}

quint32 WatchPalette::rgbValue(const QColor &color)
{
    // A colour held in another model, such as HSV, is converted once here rather than at each
    // component read.
    const QColor rgb = color.toRgb();
    // Red 1, green 0.5 and blue 0 give 255 × 65536 + 128 × 256 + 0 = 0xFF8000.
    return componentValue(rgb.redF()) * 65536 + componentValue(rgb.greenF()) * 256 + componentValue(rgb.blueF());
}

WatchPalette WatchPalette::fromColors(const Colors &colors)
{
    // The values are matched to the fields by position and all have one type, so a swapped pair
    // would still compile; keep the order of the struct.
    return {rgbValue(colors.primaryAccent), rgbValue(colors.background), rgbValue(colors.primaryText),
            rgbValue(colors.secondaryText), rgbValue(colors.surface),    rgbValue(colors.outline)};
}

namespace {

QJsonObject toJson(const WatchPlace &place)
{
    return {{QStringLiteral("id"), place.id},
            {QStringLiteral("title"), place.title},
            {QStringLiteral("latitude"), place.latitude},
            {QStringLiteral("longitude"), place.longitude}};
}

QJsonObject toJson(const WatchPalette &palette)
{
    // `QJsonValue` has no constructor for an unsigned 32-bit number, so the call would be
    // ambiguous without the casts.
    return {{QStringLiteral("accent"), qint64(palette.accent)},       {QStringLiteral("background"), qint64(palette.background)},
            {QStringLiteral("text"), qint64(palette.text)},           {QStringLiteral("secondary"), qint64(palette.secondary)},
            {QStringLiteral("surface"), qint64(palette.surface)},     {QStringLiteral("outline"), qint64(palette.outline)}};
}

QJsonObject toJson(const WatchSettings &s)
{
    return {{QStringLiteral("temperatureUnit"), s.temperatureUnit},
            {QStringLiteral("speedUnit"), s.speedUnit},
            {QStringLiteral("provider"), s.provider},
            {QStringLiteral("hourFormat"), s.hourFormat},
            {QStringLiteral("showAlerts"), s.showAlerts},
            {QStringLiteral("weatherIcons"), s.weatherIcons},
            {QStringLiteral("infoIcons"), s.infoIcons},
            {QStringLiteral("tintIcons"), s.tintIcons}};
}

// Strict readers: a missing key or a value of another type fails the document.
bool readText(const QJsonObject &o, const char *key, QString &out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

bool readBool(const QJsonObject &o, const char *key, bool &out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isBool())
        return false;
    out = v.toBool();
    return true;
}

bool readDouble(const QJsonObject &o, const char *key, double &out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // JSON has one number type, so a whole number such as 52 is accepted here as well as 52.5.
    if (!v.isDouble())
        return false;
    out = v.toDouble();
    return true;
}

bool readInteger(const QJsonObject &o, const char *key, qint64 min, qint64 max, qint64 &out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // The range is tested while the value is still a double, because converting one that doesn't
    // fit the integer type is undefined. 3.5 fails the whole-number test; 3.0 passes and becomes
    // 3.
    if (d != std::floor(d) || d < double(min) || d > double(max))
        return false;
    out = qint64(d);
    return true;
}

std::optional<WatchPlace> placeFromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    WatchPlace place;
    qint64 id = 0;
    // The limits of `int` are passed to the reader so that the narrowing to `place.id` below can't
    // change the value.
    if (!readInteger(o, "id", INT_MIN, INT_MAX, id) || !readText(o, "title", place.title)
        || !readDouble(o, "latitude", place.latitude) || !readDouble(o, "longitude", place.longitude))
        return std::nullopt;
    place.id = int(id);
    return place;
}

std::optional<WatchPalette> paletteFromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    WatchPalette p;
    // Pairs each key with the field it fills, so the six colours share one check; a new colour
    // needs an entry here and one in the palette's `toJson`.
    const std::pair<const char *, quint32 *> fields[] = {{"accent", &p.accent},   {"background", &p.background},
                                                         {"text", &p.text},       {"secondary", &p.secondary},
                                                         {"surface", &p.surface}, {"outline", &p.outline}};
    for (const auto &[key, field] : fields) {
        qint64 v = 0;
        if (!readInteger(o, key, 0, 0xFFFFFFFFLL, v))
            return std::nullopt;
        *field = quint32(v);
    }
    return p;
}

} // namespace

QJsonObject WatchContext::toJson() const
{
    QJsonArray placeArray;
    for (const WatchPlace &place : places)
        placeArray.append(::toJson(place));
    QJsonObject paletteObject;
    // The hash is walked in no fixed order, but `QJsonObject` keeps its keys sorted, so equal
    // contexts still give equal bytes.
    for (auto it = palettes.cbegin(); it != palettes.cend(); ++it)
        paletteObject.insert(it.key(), ::toJson(it.value()));
    QJsonObject object{{QStringLiteral("settings"), ::toJson(settings)},
                       {QStringLiteral("places"), placeArray},
                       {QStringLiteral("palettes"), paletteObject}};
    if (gps)
        object.insert(QStringLiteral("gps"), ::toJson(*gps));
    return object;
}

QByteArray WatchContext::toJsonBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<WatchContext> WatchContext::fromJson(const QJsonObject &object)
{
    WatchContext context;
    const QJsonValue settingsValue = object.value(QStringLiteral("settings"));
    if (!settingsValue.isObject())
        return std::nullopt;
    const QJsonObject s = settingsValue.toObject();
    WatchSettings &w = context.settings;
    if (!readText(s, "temperatureUnit", w.temperatureUnit) || !readText(s, "speedUnit", w.speedUnit)
        || !readText(s, "provider", w.provider) || !readText(s, "hourFormat", w.hourFormat)
        || !readBool(s, "showAlerts", w.showAlerts) || !readText(s, "weatherIcons", w.weatherIcons)
        || !readText(s, "infoIcons", w.infoIcons) || !readBool(s, "tintIcons", w.tintIcons))
        return std::nullopt;

    const QJsonValue placesValue = object.value(QStringLiteral("places"));
    if (!placesValue.isArray())
        return std::nullopt;
    for (const QJsonValue &entry : placesValue.toArray()) {
        auto place = placeFromJson(entry);
        if (!place)
            return std::nullopt;
        context.places.append(*place);
    }

    // Only an absent key means "no position". A key that is present with null or a non-object
    // value fails the whole document.
    if (object.contains(QStringLiteral("gps"))) {
        auto gps = placeFromJson(object.value(QStringLiteral("gps")));
        if (!gps)
            return std::nullopt;
        context.gps = gps;
    }

    const QJsonValue palettesValue = object.value(QStringLiteral("palettes"));
    if (!palettesValue.isObject())
        return std::nullopt;
    const QJsonObject paletteObject = palettesValue.toObject();
    for (auto it = paletteObject.constBegin(); it != paletteObject.constEnd(); ++it) {
        auto palette = paletteFromJson(it.value());
        if (!palette)
            return std::nullopt;
        context.palettes.insert(it.key(), *palette);
    }
    return context;
}
