/*
 * Holds the stored form of an air-quality result and converts it to and from three others: the
 * plain AQI structs, CBOR records for the object store, and JSON. Each conversion works down the
 * same nesting, from the result through its forecast and daily lists to the single days. Reading
 * CBOR is lenient and fills gaps with zeros or empty values, whereas reading JSON returns an error
 * at the first bad value. The schemas describe the CBOR form, so a field's name must be the same
 * in its schema, toRecord and fromRecord.
 */
#include "AQIRealmModel.h"

#include "JsonRead.h"
#include "data/objectstore/ObjectDatabase.h"

#include <QCborArray>
#include <QJsonArray>

using namespace Qt::StringLiterals;
using ObjectStore::Field;
using ObjectStore::FieldType;
using ObjectStore::Schema;

namespace {

QList<PollutantForecastRealmModel> fromDays(const QList<PollutantForecast> &days)
{
    QList<PollutantForecastRealmModel> result;
    result.reserve(days.size());
    // The braces fill the members by position, in the order avg, day, max, min. The three doubles
    // could be swapped without a compile error.
    for (const PollutantForecast &day : days)
        result.append({day.avg, day.day, day.max, day.min});
    return result;
}

QList<PollutantForecast> toDays(const QList<PollutantForecastRealmModel> &days)
{
    QList<PollutantForecast> result;
    result.reserve(days.size());
    for (const PollutantForecastRealmModel &day : days)
        result.append(day.toPollutantForecast());
    return result;
}

QCborArray writeDays(const QList<PollutantForecastRealmModel> &days)
{
    QCborArray array;
    for (const PollutantForecastRealmModel &day : days)
        array.append(day.toRecord());
    return array;
}

// A value that is not an array gives an empty list, and an element that is not a map gives a day
// of zeros with an empty text. Nothing here fails.
QList<PollutantForecastRealmModel> readDays(const QCborValue &value)
{
    QList<PollutantForecastRealmModel> result;
    for (const QCborValue element : value.toArray())
        result.append(PollutantForecastRealmModel::fromRecord(element.toMap()));
    return result;
}

// Names the bare key without its position: a bad average in any list of any day is reported as
// "Avg".
DataError refused(QLatin1StringView key)
{
    return DataError::decoding(u"Stored air-quality value \"%1\" is missing or mistyped"_s.arg(key));
}

std::optional<double> number(const QJsonObject &object, QLatin1StringView key)
{
    return JsonRead::number(object.value(key));
}

QJsonArray writeJsonDays(const QList<PollutantForecastRealmModel> &days)
{
    QJsonArray array;
    for (const PollutantForecastRealmModel &day : days)
        array.append(day.toJson());
    return array;
}

// Unlike readDays, this refuses a missing list and any element that is not an object. The first
// error inside a day is passed on unchanged, and the days read so far are dropped.
Expected<QList<PollutantForecastRealmModel>> readJsonDays(const QJsonObject &object,
                                                          QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return refused(key);
    QList<PollutantForecastRealmModel> days;
    for (const QJsonValue element : value.toArray()) {
        if (!element.isObject())
            return refused(key);
        Expected<PollutantForecastRealmModel> day =
            PollutantForecastRealmModel::fromJson(element.toObject());
        if (!day)
            return day.error();
        days.append(std::move(day).value());
    }
    return days;
}

} // namespace

// --- PollutantForecastRealmModel ---------------------------------------------------------------

const Schema &PollutantForecastRealmModel::schema()
{
    // Built once on first use and then shared; callers may keep the reference for the life of the
    // program.
    static const Schema s{u"PollutantForecastRealmModel"_s,
                          {{u"avg"_s, FieldType::Double},
                           {u"day"_s, FieldType::Text},
                           {u"max"_s, FieldType::Double},
                           {u"min"_s, FieldType::Double}}};
    return s;
}

QCborMap PollutantForecastRealmModel::toRecord() const
{
    return {{u"avg"_s, avg}, {u"day"_s, day}, {u"max"_s, max}, {u"min"_s, min}};
}

PollutantForecastRealmModel PollutantForecastRealmModel::fromRecord(const QCborMap &r)
{
    // Positional again, in member order. The 0 stands in for a missing or non-numeric value.
    return {r.value(u"avg"_s).toDouble(0), r.value(u"day"_s).toString(),
            r.value(u"max"_s).toDouble(0), r.value(u"min"_s).toDouble(0)};
}

// --- DailyForecastRealmModel -------------------------------------------------------------------

DailyForecastRealmModel::DailyForecastRealmModel(const QList<PollutantForecast> &o3,
                                                 const QList<PollutantForecast> &pm10,
                                                 const QList<PollutantForecast> &pm25,
                                                 const QList<PollutantForecast> &uvi)
    : o3(fromDays(o3)), pm10(fromDays(pm10)), pm25(fromDays(pm25)), uvi(fromDays(uvi))
{
}

const Schema &DailyForecastRealmModel::schema()
{
    // The nested schema is also a function-local static, so its address stays valid. Fetching it
    // before building this schema means it is constructed first and destroyed last.
    const Schema *day = &PollutantForecastRealmModel::schema();
    static const Schema s{u"DailyForecastRealmModel"_s,
                          {{u"o3"_s, FieldType::ObjectList, day},
                           {u"pm10"_s, FieldType::ObjectList, day},
                           {u"pm25"_s, FieldType::ObjectList, day},
                           {u"uvi"_s, FieldType::ObjectList, day}}};
    return s;
}

QCborMap DailyForecastRealmModel::toRecord() const
{
    return {{u"o3"_s, writeDays(o3)},
            {u"pm10"_s, writeDays(pm10)},
            {u"pm25"_s, writeDays(pm25)},
            {u"uvi"_s, writeDays(uvi)}};
}

DailyForecastRealmModel DailyForecastRealmModel::fromRecord(const QCborMap &r)
{
    DailyForecastRealmModel d;
    d.o3 = readDays(r.value(u"o3"_s));
    d.pm10 = readDays(r.value(u"pm10"_s));
    d.pm25 = readDays(r.value(u"pm25"_s));
    d.uvi = readDays(r.value(u"uvi"_s));
    return d;
}

AQIDailyForecast DailyForecastRealmModel::toAQIDailyForecast() const
{
    // Positional, matching the field order o3, pm10, pm25, uvi of AQIDailyForecast. All four have
    // the same type, so a changed order would compile and silently mix up the pollutants.
    return {toDays(o3), toDays(pm10), toDays(pm25), toDays(uvi)};
}

// --- ForecastRealmModel ------------------------------------------------------------------------

const Schema &ForecastRealmModel::schema()
{
    static const Schema s{u"ForecastRealmModel"_s,
                          {{u"daily"_s, FieldType::Object, &DailyForecastRealmModel::schema()}}};
    return s;
}

QCborMap ForecastRealmModel::toRecord() const
{
    QCborMap r;
    // An absent daily part writes no key, which fromRecord below turns back into an empty
    // optional.
    if (daily)
        r.insert(u"daily"_s, daily->toRecord());
    return r;
}

ForecastRealmModel ForecastRealmModel::fromRecord(const QCborMap &r)
{
    ForecastRealmModel f;
    const QCborValue daily = r.value(u"daily"_s);
    // Only a map counts as a daily part; a missing or null value leaves it empty, as distinct from
    // a daily part with four empty lists.
    if (daily.isMap())
        f.daily = DailyForecastRealmModel::fromRecord(daily.toMap());
    return f;
}

// --- AQIRealmModel -----------------------------------------------------------------------------

AQIRealmModel AQIRealmModel::make(const AQI &result, const Location &location, qint64 timeMillis)
{
    AQIRealmModel m;
    // A new id on every call, so converting the same result twice gives two separate records.
    m._id = ObjectStore::Database::newObjectId();
    // Only the tile is kept, not the coordinates. The zoom must equal the one the cache uses for
    // its lookup, which is why both take tileZoom from this class; otherwise saved results would
    // not be found.
    const Location::TileCoordinate tile =
        Location::tileCoordinate(location.latitude, location.longitude, tileZoom);
    m.tileX = tile.x;
    m.tileY = tile.y;
    m.timeMillis = timeMillis;
    m.aqi = result.aqi;
    m.pm25 = result.pm25;
    m.co = result.co;
    m.no2 = result.no2;
    m.o3 = result.o3;
    m.pm10 = result.pm10;
    m.relevantPol = result.relevantPol;
    // Without a forecast the optional stays empty and the record has no "forecast" key.
    if (result.forecast) {
        const AQIDailyForecast &d = result.forecast->daily;
        m.forecast = ForecastRealmModel{DailyForecastRealmModel(d.o3, d.pm10, d.pm25, d.uvi)};
    }
    return m;
}

const Schema &AQIRealmModel::schema()
{
    // Lists the data fields but not the id, which toRecord writes under Schema::idField. The names
    // tileX, tileY and timeMillis are also spelled out in the cache's queries, so renaming one
    // means changing it there too.
    static const Schema s{u"AQIRealmModel"_s,
                          {{u"tileX"_s, FieldType::Int64},
                           {u"tileY"_s, FieldType::Int64},
                           {u"timeMillis"_s, FieldType::Int64},
                           {u"aqi"_s, FieldType::Double},
                           {u"pm25"_s, FieldType::Double},
                           {u"co"_s, FieldType::Double},
                           {u"no2"_s, FieldType::Double},
                           {u"o3"_s, FieldType::Double},
                           {u"pm10"_s, FieldType::Double},
                           {u"relevantPol"_s, FieldType::Text},
                           {u"forecast"_s, FieldType::Object, &ForecastRealmModel::schema()}}};
    return s;
}

QCborMap AQIRealmModel::toRecord() const
{
    QCborMap r{{QLatin1StringView(Schema::idField), _id},
               {u"tileX"_s, tileX},
               {u"tileY"_s, tileY},
               {u"timeMillis"_s, timeMillis},
               {u"aqi"_s, aqi},
               {u"pm25"_s, pm25},
               {u"co"_s, co},
               {u"no2"_s, no2},
               {u"o3"_s, o3},
               {u"pm10"_s, pm10},
               {u"relevantPol"_s, relevantPol}};
    // Added separately because the key must be left out when there is no forecast.
    if (forecast)
        r.insert(u"forecast"_s, forecast->toRecord());
    return r;
}

// Never fails: a missing number becomes 0, a missing text becomes empty, and a forecast that is
// not a map is treated as absent. A record without a usable time therefore gets time 0, which the
// cache counts as long expired.
AQIRealmModel AQIRealmModel::fromRecord(const QCborMap &r)
{
    AQIRealmModel m;
    m._id = r.value(QLatin1StringView(Schema::idField)).toString();
    m.tileX = r.value(u"tileX"_s).toInteger(0);
    m.tileY = r.value(u"tileY"_s).toInteger(0);
    m.timeMillis = r.value(u"timeMillis"_s).toInteger(0);
    m.aqi = r.value(u"aqi"_s).toDouble(0);
    m.pm25 = r.value(u"pm25"_s).toDouble(0);
    m.co = r.value(u"co"_s).toDouble(0);
    m.no2 = r.value(u"no2"_s).toDouble(0);
    m.o3 = r.value(u"o3"_s).toDouble(0);
    m.pm10 = r.value(u"pm10"_s).toDouble(0);
    m.relevantPol = r.value(u"relevantPol"_s).toString();
    const QCborValue forecast = r.value(u"forecast"_s);
    if (forecast.isMap())
        m.forecast = ForecastRealmModel::fromRecord(forecast.toMap());
    return m;
}

// Drops the id, tile and time, which have no place in AQI.
AQI AQIRealmModel::toAQI() const
{
    AQI result;
    result.aqi = aqi;
    result.pm25 = pm25;
    result.co = co;
    result.no2 = no2;
    result.o3 = o3;
    result.pm10 = pm10;
    result.relevantPol = relevantPol;
    AQIForecast f;
    if (forecast && forecast->daily)
        f.daily = forecast->daily->toAQIDailyForecast();
    // Set even when the record has no forecast, in which case it holds four empty lists. An AQI
    // saved without a forecast therefore comes back with an empty one and does not compare equal
    // to the original.
    result.forecast = f;
    return result;
}

// --- JSON forms --------------------------------------------------------------------------------

QJsonObject PollutantForecastRealmModel::toJson() const
{
    // The JSON keys are capitalised and match those of PollutantForecast, while the CBOR records
    // use the lower-case field names. The two forms are not interchangeable.
    return {{"Avg"_L1, avg}, {"Day"_L1, day}, {"Max"_L1, max}, {"Min"_L1, min}};
}

// All four values are required. They are checked in the order Avg, Day, Max, Min, so if both Day
// and Min are missing the error names "Day".
Expected<PollutantForecastRealmModel> PollutantForecastRealmModel::fromJson(const QJsonObject &o)
{
    const std::optional<double> avg = number(o, "Avg"_L1);
    if (!avg)
        return refused("Avg"_L1);
    const std::optional<QString> day = JsonRead::text(o.value("Day"_L1));
    if (!day)
        return refused("Day"_L1);
    const std::optional<double> max = number(o, "Max"_L1);
    if (!max)
        return refused("Max"_L1);
    const std::optional<double> min = number(o, "Min"_L1);
    if (!min)
        return refused("Min"_L1);
    return PollutantForecastRealmModel{*avg, *day, *max, *min};
}

QJsonObject DailyForecastRealmModel::toJson() const
{
    return {{"O3"_L1, writeJsonDays(o3)},
            {"Pm10"_L1, writeJsonDays(pm10)},
            {"Pm25"_L1, writeJsonDays(pm25)},
            {"Uvi"_L1, writeJsonDays(uvi)}};
}

Expected<DailyForecastRealmModel> DailyForecastRealmModel::fromJson(const QJsonObject &o)
{
    DailyForecastRealmModel d;
    // Pairs each key with a pointer into d, so one loop body fills all four lists. The first list
    // that fails ends the function, and d goes with it.
    for (auto [key, list] : {std::pair{"O3"_L1, &d.o3}, std::pair{"Pm10"_L1, &d.pm10},
                             std::pair{"Pm25"_L1, &d.pm25}, std::pair{"Uvi"_L1, &d.uvi}}) {
        Expected<QList<PollutantForecastRealmModel>> days = readJsonDays(o, key);
        if (!days)
            return days.error();
        *list = std::move(days).value();
    }
    return d;
}

QJsonObject ForecastRealmModel::toJson() const
{
    // With no daily part this gives an empty object, which fromJson below accepts.
    QJsonObject o;
    if (daily)
        o.insert("Daily"_L1, daily->toJson());
    return o;
}

Expected<ForecastRealmModel> ForecastRealmModel::fromJson(const QJsonObject &o)
{
    ForecastRealmModel f;
    const QJsonValue daily = o.value("Daily"_L1);
    // A missing or null "Daily" is allowed and leaves the daily part empty. AQI::fromJson is
    // stricter here and refuses such a forecast.
    if (daily.isUndefined() || daily.isNull())
        return f;
    if (!daily.isObject())
        return refused("Daily"_L1);
    Expected<DailyForecastRealmModel> decoded = DailyForecastRealmModel::fromJson(daily.toObject());
    if (!decoded)
        return decoded.error();
    f.daily = std::move(decoded).value();
    return f;
}

QJsonObject AQIRealmModel::toJson() const
{
    // The id, tile and time are left out, so JSON carries only the measured values and the
    // forecast.
    QJsonObject o{{"Aqi"_L1, aqi}, {"Pm25"_L1, pm25}, {"CO"_L1, co},   {"No2"_L1, no2},
                  {"O3"_L1, o3},   {"Pm10"_L1, pm10}, {"RelevantPol"_L1, relevantPol}};
    if (forecast)
        o.insert("Forecast"_L1, forecast->toJson());
    return o;
}

Expected<AQIRealmModel> AQIRealmModel::fromJson(const QJsonObject &o)
{
    AQIRealmModel m;
    // The JSON has no id, so the record gets a new one. Tile and time are not read either and keep
    // their initial values; a record decoded this way is not tied to any place.
    m._id = ObjectStore::Database::newObjectId();
    // The six numbers share one loop through pointers to their fields. The order sets which error
    // is seen: if "Pm25" and "O3" are both bad, "Pm25" is reported, and the text and forecast are
    // checked only after all six.
    for (auto [key, field] : {std::pair{"Aqi"_L1, &m.aqi}, std::pair{"Pm25"_L1, &m.pm25},
                              std::pair{"CO"_L1, &m.co}, std::pair{"No2"_L1, &m.no2},
                              std::pair{"O3"_L1, &m.o3}, std::pair{"Pm10"_L1, &m.pm10}}) {
        const std::optional<double> value = number(o, key);
        if (!value)
            return refused(key);
        *field = *value;
    }
    const std::optional<QString> relevantPol = JsonRead::text(o.value("RelevantPol"_L1));
    if (!relevantPol)
        return refused("RelevantPol"_L1);
    m.relevantPol = *relevantPol;
    const QJsonValue forecast = o.value("Forecast"_L1);
    // Absent and null both mean no forecast. Any other value that is not an object is refused, and
    // an error from deeper down is returned as it is.
    if (!forecast.isUndefined() && !forecast.isNull()) {
        if (!forecast.isObject())
            return refused("Forecast"_L1);
        Expected<ForecastRealmModel> decoded = ForecastRealmModel::fromJson(forecast.toObject());
        if (!decoded)
            return decoded.error();
        m.forecast = std::move(decoded).value();
    }
    return m;
}
