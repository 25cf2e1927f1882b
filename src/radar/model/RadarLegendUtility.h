#pragma once

#include "LegendLayers.h"
#include "values/Units.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QNetworkAccessManager;
class SettingsPreferences;

/**
 * The weather service's legend documents and their conversion into the user's units:
 * {"unit": "<served unit>", "stops": [{"value", "position", "color"}], "labels": [{"value",
 * "position"}] (optional, may be null)}.
 */
namespace RadarLegendUtility {

struct Stop
{
    double value = 0;
    double position = 0; ///< 0 … 1 on the ramp
    QString color;       ///< hexadecimal, "RRGGBB" or "RRGGBBAA", "#" allowed at both ends
};

struct Label
{
    double value = 0;
    double position = 0;
};

struct Response
{
    QString unit;
    QList<Stop> stops;
    std::optional<QList<Label>> labels;
};

/** Strict decoding: every key required (labels optional), each of its JSON type. Pure. */
std::optional<Response> decode(const QByteArray &body);

/** A pressure given in hPa in `unit`. */
double pressure(double hPa, Units::Pressure unit);
/** A speed given in km/h in `unit` (Beaufort gives the Beaufort number). */
double speed(double kmh, Units::Speed unit);
/** A precipitation given in mm in `unit`. */
double precipitation(double mm, Units::Precipitation unit);

/** The user's unit preferences the legend follows, read once per fetch. */
struct UserUnits
{
    QString temperatureUnit = QStringLiteral("ca");
    QString speedUnit = QStringLiteral("km/h");
    QString pressureUnit = QStringLiteral("hPa");
    QString precipitationUnit = QStringLiteral("mm");

    static UserUnits read(const SettingsPreferences &preferences);
};

/**
 * A stop's colour: "#" trimmed from both ends, the rest a hexadecimal number (optional sign);
 * 8 characters are RRGGBBAA, others RRGGBB (opaque). Anything else is fully transparent.
 */
QColor color(const QString &text);

/**
 * A label value as the legend shows it in the ICU locale `icuLocale` (no grouping): below 10 in
 * magnitude with at most 2 significant digits (at most 8 decimals), else a whole number.
 */
QString formatValue(double value, const QString &icuLocale);

/**
 * The legend of `layer` from a served document, or none when it does not decode or a stop's
 * position is not a finite number in 0 … 1. Pure; safe on any thread.
 */
std::optional<LegendLayers> legend(RadarLayersIdentifiers layer, const QByteArray &body,
                                   const UserUnits &units, const QString &icuLocale);

} // namespace RadarLegendUtility

/**
 * Fetches the legend of `layer` ("/v1/maps/legend/<legendName>" on the weather host) and converts
 * it; one element, or empty for the satellite layer (nothing requested) and on every failure.
 * Decoding runs off the calling thread; `network` and `preferences` must outlive the call.
 */
QCoro::Task<QList<LegendLayers>> fetchRadarLegend(QNetworkAccessManager *network, QString weatherHost,
                                                  RadarLayersIdentifiers layer, QString legendName,
                                                  const SettingsPreferences *preferences);
