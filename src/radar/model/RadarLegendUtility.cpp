/*
 * Turns a served legend document into the colours, ramp positions and label texts shown for one
 * radar layer. fetchRadarLegend checks its arguments, takes a snapshot of the unit preferences,
 * awaits the body and passes both to a worker, where legend decodes, sorts, checks, converts and
 * formats. The functions keep no state between calls. A document is taken whole or not at all: an
 * entry with a missing or mistyped member, or a stop out of range, ends in an empty list and not
 * in a shortened legend.
 */
#include "RadarLegendUtility.h"

#include "data/HttpFetch.h"
#include "data/JsonRead.h"
#include "RadarHosts.h"
#include "platform/WorkerTask.h"
#include "preferences/SettingsPreferences.h"
#include "values/DateUtil.h"
#include "values/UnitConverter.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <QUrl>

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace RadarLegendUtility {

namespace {

// Gives none at the first entry that is not an object or lacks a member, so a ramp is not drawn
// with a gap in it. An empty array is accepted and gives an empty list. The colour text is not
// checked here; color turns an unreadable one into transparent.
std::optional<QList<Stop>> stopsFrom(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<Stop> stops;
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isObject())
            return std::nullopt;
        const QJsonObject object = entry.toObject();
        const auto stopValue = JsonRead::number(object.value("value"_L1));
        const auto position = JsonRead::number(object.value("position"_L1));
        const auto colorText = JsonRead::text(object.value("color"_L1));
        if (!stopValue || !position || !colorText)
            return std::nullopt;
        stops.append({*stopValue, *position, *colorText});
    }
    return stops;
}

std::optional<QList<Label>> labelsFrom(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<Label> labels;
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isObject())
            return std::nullopt;
        const QJsonObject object = entry.toObject();
        const auto labelValue = JsonRead::number(object.value("value"_L1));
        const auto position = JsonRead::number(object.value("position"_L1));
        if (!labelValue || !position)
            return std::nullopt;
        labels.append({*labelValue, *position});
    }
    return labels;
}

// The conversion of step "unit choice": the shown unit and the function applied to each value.
struct Conversion
{
    QString unit;
    std::function<double(double)> apply;
};

// Picks the shown unit and the matching function from the unit the document names, not from the
// layer. A unit that matches no branch keeps its name and its numbers, so such a scale is still
// shown.
Conversion conversionFor(const QString &served, const UserUnits &units)
{
    if (served == u"°C") {
        // Just the exact text "ca" keeps Celsius; other stored texts give Fahrenheit, where 20
        // becomes 20 * 9 / 5 + 32 = 68.
        if (units.temperatureUnit == u"ca")
            return {u"°C"_s, [](double v) { return v; }};
        return {u"°F"_s, [](double v) { return v * 9.0 / 5.0 + 32.0; }};
    }
    if (served == u"m/s" || served == u"km/h") {
        const bool metresPerSecond = served == u"m/s";
        // A stored text that names no speed unit reads as the default, km/h.
        const Units::Speed unit = Units::speedFromText(units.speedUnit).value_or(Units::Speed::kmh);
        // speed takes km/h, so m/s is scaled first: 10 m/s goes in as 36. The captures are by
        // value because the function outlives this call.
        return {Units::text(unit), [metresPerSecond, unit](double v) {
                    const double kmh = metresPerSecond ? v * UnitConverter::kmhPerMs : v;
                    return speed(kmh, unit);
                }};
    }
    if (served == u"hPa") {
        const Units::Pressure unit =
            Units::pressureFromText(units.pressureUnit).value_or(Units::Pressure::hectoPascal);
        return {Units::text(unit), [unit](double v) { return pressure(v, unit); }};
    }
    if (served == u"mm" || served == u"mm/h" || served == u"in/h") {
        const Units::Precipitation unit =
            Units::precipitationFromText(units.precipitationUnit).value_or(Units::Precipitation::mm);
        const QString shown = Units::text(unit) + (served == u"mm" ? QString() : u"/h"_s);
        return {shown, [unit](double v) { return precipitation(v, unit); }};
    }
    return {served, [](double v) { return v; }};
}

} // namespace

std::optional<Response> decode(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    Response response;
    const auto unit = JsonRead::text(object.value("unit"_L1));
    auto stops = stopsFrom(object.value("stops"_L1));
    if (!unit || !stops)
        return std::nullopt;
    response.unit = *unit;
    response.stops = std::move(*stops);
    const QJsonValue labels = object.value("labels"_L1);
    // An absent or null list leaves labels unset, which makes legend take them from the stops. An
    // empty array is different: it is kept, and the legend then has no labels.
    if (!labels.isUndefined() && !labels.isNull()) {
        auto decoded = labelsFrom(labels);
        if (!decoded)
            return std::nullopt;
        response.labels = std::move(*decoded);
    }
    return response;
}

double pressure(double hPa, Units::Pressure unit)
{
    return UnitConverter::pressure(hPa, unit);
}

double speed(double kmh, Units::Speed unit)
{
    return UnitConverter::speed(kmh, unit);
}

double precipitation(double mm, Units::Precipitation unit)
{
    return UnitConverter::precipitation(mm, unit);
}

// The texts are taken as stored, without a check; conversionFor decides what an unknown one means.
UserUnits UserUnits::read(const SettingsPreferences &preferences)
{
    UserUnits units;
    units.temperatureUnit = preferences.string(u"temperatureUnit"_s, units.temperatureUnit);
    units.speedUnit = preferences.string(u"speedUnit"_s, units.speedUnit);
    units.pressureUnit = preferences.string(u"pressureUnit"_s, units.pressureUnit);
    units.precipitationUnit = preferences.string(u"precipitationUnit"_s, units.precipitationUnit);
    return units;
}

// Reads the text as one number and cuts four bytes out of it, red highest and alpha lowest.
// "#FF8000" gives 0xFF8000, then 0xFF8000FF once the opaque alpha is added, so red 255, green 128,
// blue 0, alpha 255.
QColor color(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u'#')
        ++begin;
    while (end > begin && text.at(end - 1) == u'#')
        --end;
    const QStringView digits = QStringView(text).mid(begin, end - begin);
    if (digits.isEmpty())
        return QColor(0, 0, 0, 0);
    QStringView magnitude = digits;
    bool negative = false;
    if (magnitude.startsWith(u'+') || magnitude.startsWith(u'-')) {
        negative = magnitude.startsWith(u'-');
        magnitude = magnitude.mid(1);
    }
    if (magnitude.isEmpty())
        return QColor(0, 0, 0, 0);
    quint64 number = 0;
    for (QChar c : magnitude) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0'
            : (c.unicode() >= u'a' && c.unicode() <= u'f') ? c.unicode() - u'a' + 10
            : (c.unicode() >= u'A' && c.unicode() <= u'F') ? c.unicode() - u'A' + 10
                                                            : -1;
        // Beyond this limit the shift by four bits would push set bits out at the top, and an
        // overlong text would end as some unrelated colour.
        if (digit < 0 || number > (std::numeric_limits<quint64>::max() >> 4))
            return QColor(0, 0, 0, 0);
        number = (number << 4) | quint64(digit);
    }
    // The value must fit in a signed 64-bit integer, as the number it stands for.
    if (negative ? number > quint64(std::numeric_limits<qint64>::max()) + 1
                 : number > quint64(std::numeric_limits<qint64>::max()))
        return QColor(0, 0, 0, 0);
    // Unsigned subtraction gives the two's complement pattern without signed overflow: "-1" sets
    // all 64 bits and ends as opaque white.
    quint64 value = negative ? quint64(0) - number : number;
    // The length is that of the text with its sign, not of the value, so leading zeros count.
    // Shorter texts are not stretched: "FFF" is read as 0x000FFF, giving red 0, green 15, blue
    // 255.
    if (digits.size() != 8)
        value = value * 256 + 255;
    return QColor::fromRgbF(float(double((value >> 24) & 0xff) / 255.0), float(double((value >> 16) & 0xff) / 255.0),
                            float(double((value >> 8) & 0xff) / 255.0), float(double(value & 0xff) / 255.0));
}

QString formatValue(double value, const QString &icuLocale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(icuLocale.toUtf8().constData());
    std::unique_ptr<icu::NumberFormat> formatter(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
    if (U_FAILURE(status) || !formatter)
        return QString::number(value, 'g', 17);
    formatter->setGroupingUsed(false);
    if (auto *decimal = dynamic_cast<icu::DecimalFormat *>(formatter.get())) {
        // The branch goes by the value before rounding. In an English locale 0.1234 becomes 0.12
        // and 1013.25 becomes 1013, while 9.96 takes this branch and rounds to 10.
        if (std::fabs(value) < 10) {
            decimal->setSignificantDigitsUsed(true);
            decimal->setMinimumSignificantDigits(1);
            decimal->setMaximumSignificantDigits(2);
            decimal->setMaximumFractionDigits(8);
        } else {
            decimal->setSignificantDigitsUsed(false);
            decimal->setMaximumFractionDigits(0);
        }
    } else {
        formatter->setMaximumFractionDigits(std::fabs(value) < 10 ? 8 : 0);
    }
    icu::UnicodeString out;
    formatter->format(value, out);
    if (out.isEmpty())
        return QString::number(value, 'g', 17);
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

std::optional<LegendLayers> legend(RadarLayersIdentifiers layer, const QByteArray &body,
                                   const UserUnits &units, const QString &icuLocale)
{
    std::optional<Response> response = decode(body);
    if (!response)
        return std::nullopt;
    QList<Stop> stops = response->stops;
    // Stops sharing a position keep their served order, so a hard edge between two colours does
    // not flip.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop &a, const Stop &b) { return a.position < b.position; });
    for (const Stop &stop : std::as_const(stops)) {
        if (!std::isfinite(stop.position) || stop.position < 0 || stop.position > 1)
            return std::nullopt;
    }
    const Conversion conversion = conversionFor(response->unit, units);

    QList<Label> labels;
    // Derived labels carry the stops' served values; conversion comes later for both kinds, so no
    // value is converted twice.
    if (response->labels) {
        labels = *response->labels;
    } else {
        for (const Stop &stop : std::as_const(stops))
            labels.append({stop.value, stop.position});
    }
    std::stable_sort(labels.begin(), labels.end(),
                     [](const Label &a, const Label &b) { return a.position < b.position; });

    LegendLayers result;
    result.id = layer;
    result.unit = conversion.unit;
    // Entry i of colors belongs to entry i of colorPositions, and values pairs with labelPositions
    // likewise, so both lists of a pair must grow together.
    for (const Stop &stop : std::as_const(stops)) {
        result.colors.append(color(stop.color));
        result.colorPositions.append(stop.position);
    }
    for (const Label &label : std::as_const(labels)) {
        result.values.append(formatValue(conversion.apply(label.value), icuLocale));
        result.labelPositions.append(label.position);
    }
    return result;
}

} // namespace RadarLegendUtility

QCoro::Task<QList<LegendLayers>> fetchRadarLegend(QNetworkAccessManager *network, QString weatherHost,
                                                  RadarLayersIdentifiers layer, QString legendName,
                                                  const SettingsPreferences *preferences)
{
    if (layer == RadarLayersIdentifiers::satellite || !preferences)
        co_return {};
    const QString prefix = RadarHosts::checkedPrefix(weatherHost);
    // The name is joined to the URL unescaped, so just ASCII letters and digits pass; a "/", "?"
    // or "%" would change the address.
    const bool plainName = !legendName.isEmpty()
        && std::all_of(legendName.cbegin(), legendName.cend(), [](QChar c) {
               return c.isLetterOrNumber() && c.unicode() < 128;
           });
    if (prefix.isEmpty() || !plainName)
        co_return {};
    // Read before the first suspension, so preferences is not touched after it and one fetch keeps
    // one set of units even if the user changes them meanwhile.
    const RadarLegendUtility::UserUnits units = RadarLegendUtility::UserUnits::read(*preferences);
    // Awaited tasks are named locals: GCC 12 destroys temporaries of a co_await expression twice.
    const QUrl url(prefix + "v1/maps/legend/"_L1 + legendName);
    auto request = HttpFetch::get(network, url);
    Expected<QByteArray> body = co_await request;
    if (!body)
        co_return {};
    // The worker gets its own values: the body is moved in and the locale is looked up here, on
    // the awaiting side.
    auto decoding = runOnWorker(HttpFetch::decodingPool(),
                                [layer, units, bytes = std::move(body).value(), locale = DateUtil::locale()] {
                                    return RadarLegendUtility::legend(layer, bytes, units, locale);
                                });
    const std::optional<LegendLayers> decoded = co_await decoding;
    if (!decoded)
        co_return {};
    co_return QList<LegendLayers>{*decoded};
}
