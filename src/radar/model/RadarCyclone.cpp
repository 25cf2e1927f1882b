/*
 * Turns a cyclone feed into storms and answers where a storm is at a given time. Decoding runs top
 * down from the response to storms, forecasts, points and cones, and the first malformed part
 * fails the whole document. The time queries share each point's parsed date in seconds since 1970:
 * forecast picks a source, timeline joins past, current and future points, and point interpolates
 * between neighbours. Cones are decoded as raw rings and are only unwrapped and cut at the 180°
 * meridian when mapPolygons is called.
 */
#include "RadarCyclone.h"

#include "data/JsonRead.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

constexpr double kEarthRadiusNm = 3440.065;
// The two infinities decide how undated points compare: as far future they are not before now, as
// far past they are not after it, so timeline drops them from both sides.
constexpr double kFarFuture = std::numeric_limits<double>::infinity();
constexpr double kFarPast = -std::numeric_limits<double>::infinity();

DataError bad(const QString &what)
{
    return DataError::decoding(u"Cyclone feed: %1"_s.arg(what));
}

// Optional members: absent or null give none; any other type fails the document.
template<typename T, typename Read>
bool optionalMember(const QJsonObject &object, QLatin1StringView key, Read read, std::optional<T> &out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        out.reset();
        return true;
    }
    // The reader gives an empty optional for a wrong type, so an empty result here means failure,
    // while the absent case above counts as success.
    out = read(value);
    return out.has_value();
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double dateOr(const RadarCyclonePoint &point, double fallback)
{
    return point.parsedDate.value_or(fallback);
}

QList<RadarCyclonePoint> sortedByDate(QList<RadarCyclonePoint> points)
{
    // The sort is stable, so points with equal dates keep their feed order; undated points would
    // come first.
    std::stable_sort(points.begin(), points.end(), [](const RadarCyclonePoint &a, const RadarCyclonePoint &b) {
        return dateOr(a, kFarPast) < dateOr(b, kFarPast);
    });
    return points;
}

// An absent or null list counts as empty. One bad entry discards the whole list and puts its error
// in the error argument, which has meaning only when nothing is returned.
template<typename T, typename Decode>
std::optional<QList<T>> listOf(const QJsonValue &value, Decode decode, DataError &error)
{
    if (value.isUndefined() || value.isNull())
        return QList<T>();
    if (!value.isArray()) {
        error = bad(u"a list is of the wrong type"_s);
        return std::nullopt;
    }
    const QJsonArray array = value.toArray();
    QList<T> items;
    items.reserve(array.size());
    for (const QJsonValue &entry : array) {
        Expected<T> item = decode(entry);
        if (!item) {
            error = item.error();
            return std::nullopt;
        }
        items.append(std::move(item).value());
    }
    return items;
}

// Accepts any count of numbers; mapPolygons later skips positions with fewer than two.
std::optional<QList<double>> positionFrom(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<double> numbers;
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isDouble())
            return std::nullopt;
        numbers.append(entry.toDouble());
    }
    return numbers;
}

std::optional<QList<QList<QList<double>>>> polygonFrom(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<QList<QList<double>>> rings;
    for (const QJsonValue &ringValue : value.toArray()) {
        if (!ringValue.isArray())
            return std::nullopt;
        QList<QList<double>> ring;
        for (const QJsonValue &positionValue : ringValue.toArray()) {
            std::optional<QList<double>> position = positionFrom(positionValue);
            if (!position)
                return std::nullopt;
            ring.append(std::move(*position));
        }
        rings.append(std::move(ring));
    }
    return rings;
}

// The difference brought into −180 … 180 the way repeated ±360 steps would: above 180 it ends in
// (−180, 180], below −180 in [−180, 180). fmod is exact, so this equals the stepping for any size.
double unwrapStep(double difference)
{
    // A difference of 190 leaves a remainder of 10 and becomes -170; 540 leaves 0 and becomes 180.
    // The zero case is separate because r - 180 would give -180, the wrong end of the range.
    if (difference > 180) {
        const double r = std::fmod(difference - 180, 360);
        return r == 0 ? 180 : r - 180;
    }
    if (difference < -180) {
        const double r = std::fmod(difference + 180, 360);
        return r == 0 ? -180 : r + 180;
    }
    return difference;
}

struct LatLon
{
    double lat;
    double lon;
};

// Cuts a ring along one meridian, keeping the side chosen by keepAbove. Each edge is walked from
// prev to cur: inside points are kept, and a crossing point is added wherever the edge changes
// sides. Points exactly on the boundary count as inside.
QList<LatLon> clip(const QList<LatLon> &ring, double boundary, bool keepAbove)
{
    QList<LatLon> out;
    if (ring.isEmpty())
        return out;
    const auto inside = [&](const LatLon &p) { return keepAbove ? p.lon >= boundary : p.lon <= boundary; };
    const auto crossing = [&](const LatLon &prev, const LatLon &cur) {
        // Called only when one end is inside and the other is not, so the longitudes differ and
        // the divisor is not zero.
        return LatLon{prev.lat + (cur.lat - prev.lat) * ((boundary - prev.lon) / (cur.lon - prev.lon)), boundary};
    };
    // Starting from the last point includes the closing edge, whether or not the ring repeats its
    // first point.
    LatLon prev = ring.last();
    for (const LatLon &cur : ring) {
        const bool curIn = inside(cur);
        const bool prevIn = inside(prev);
        if (curIn) {
            if (!prevIn)
                out.append(crossing(prev, cur));
            out.append(cur);
        } else if (prevIn) {
            out.append(crossing(prev, cur));
        }
        prev = cur;
    }
    return out;
}

// The shift moves a piece cut from another 360° turn back into -180 to 180.
QList<QGeoCoordinate> coordinates(const QList<LatLon> &ring, double shift)
{
    QList<QGeoCoordinate> out;
    out.reserve(ring.size());
    for (const LatLon &p : ring)
        out.append(QGeoCoordinate(p.lat, p.lon - shift));
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::optional<double> RadarCyclonePoint::parseTime(const QString &text)
{
    // "yyyy-MM-ddTHH:mm:ss" then "Z" or "±hh:mm"; read by position (this runs for every point).
    const qsizetype size = text.size();
    // 19 characters of date and time plus "Z" make 20, plus an offset such as "+02:00" make 25.
    // This check comes first because the fixed positions below are read without further bounds
    // checks.
    if (size != 20 && size != 25)
        return std::nullopt;
    // Gives -1 at the first character that is not an ASCII digit; callers test for a negative
    // value.
    const auto digits = [&text](qsizetype at, qsizetype count) -> int {
        int value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    if (text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    qint64 offset = 0;
    if (size == 20) {
        if (text[19] != u'Z')
            return std::nullopt;
    } else {
        const QChar sign = text[19];
        const int offsetHours = digits(20, 2);
        const int offsetMinutes = digits(23, 2);
        if ((sign != u'+' && sign != u'-') || text[22] != u':' || offsetHours < 0 || offsetHours > 23
            || offsetMinutes < 0 || offsetMinutes > 59)
            return std::nullopt;
        // The offset is subtracted at the end to reach UTC: 02:00:00 with +02:00 becomes 00:00:00.
        offset = (offsetHours * 3600 + offsetMinutes * 60) * (sign == u'-' ? -1 : 1);
    }
    // QDate rejects days that do not exist, such as 30 February. A leap second written as 60 is
    // refused too.
    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const qint64 days = date.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return double(days * 86400 + hour * 3600 + minute * 60 + second - offset);
}

QString RadarCyclonePoint::formatTime(double seconds)
{
    // Rounds down to whole seconds, also before 1970: -0.5 becomes -1, where a plain cast would
    // give 0.
    return QDateTime::fromSecsSinceEpoch(qint64(std::floor(seconds)), Qt::UTC).toString(u"yyyy-MM-ddTHH:mm:ss'Z'"_s);
}

Expected<RadarCyclonePoint> RadarCyclonePoint::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return bad(u"a point is not an object"_s);
    const QJsonObject object = value.toObject();
    RadarCyclonePoint point;
    const auto time = JsonRead::text(object.value("time"_L1));
    const auto lat = JsonRead::number(object.value("lat"_L1));
    const auto lon = JsonRead::number(object.value("lon"_L1));
    if (!time || !lat || !lon)
        return bad(u"a point lacks its time, lat or lon"_s);
    point.time = *time;
    point.lat = *lat;
    point.lon = *lon;
    const bool ok = optionalMember(object, "windKt"_L1, JsonRead::number, point.windKt)
        && optionalMember(object, "windKmh"_L1, JsonRead::number, point.windKmh)
        && optionalMember(object, "pressure"_L1, JsonRead::number, point.pressure)
        && optionalMember(object, "category"_L1, JsonRead::text, point.category)
        && optionalMember(object, "classification"_L1, JsonRead::text, point.classification)
        && optionalMember(object, "moveSpeedKt"_L1, JsonRead::number, point.moveSpeedKt)
        && optionalMember(object, "moveDirDeg"_L1, JsonRead::number, point.moveDirDeg);
    if (!ok)
        return bad(u"a point's optional value is of the wrong type"_s);
    // An unreadable time does not fail the point. It stays in the list without a parsed date, and
    // the time queries must allow for that.
    point.parsedDate = parseTime(point.time);
    return point;
}

// Begins as a copy of this point, so whatever is not overwritten below, such as the
// classification, comes from the earlier end. The time is interpolated only if both ends have a
// parsed date.
RadarCyclonePoint RadarCyclonePoint::interpolated(const RadarCyclonePoint &other, double fraction) const
{
    RadarCyclonePoint result = *this;
    // NaN needs its own case because std::clamp would let it through and spoil every interpolated
    // value.
    const double f = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    if (parsedDate && other.parsedDate) {
        const double date = *parsedDate + f * (*other.parsedDate - *parsedDate);
        result.time = formatTime(date);
        result.parsedDate = date;
    }
    result.lat = lat + f * (other.lat - lat);
    // Takes the short way across the 180° meridian. From 170 to -170 the raw difference is -340,
    // which becomes 20; at fraction 0.75 the longitude is 185, brought back to -175.
    double d = other.lon - lon;
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    double longitude = lon + f * d;
    if (longitude > 180)
        longitude -= 360;
    if (longitude < -180)
        longitude += 360;
    result.lon = longitude;
    // A value missing at the start stays missing, and one missing at the end keeps the start's
    // value.
    const auto linear = [f](const std::optional<double> &a, const std::optional<double> &b) -> std::optional<double> {
        if (!a)
            return std::nullopt;
        if (!b)
            return a;
        return *a + f * (*b - *a);
    };
    result.windKt = linear(windKt, other.windKt);
    result.windKmh = linear(windKmh, other.windKmh);
    result.pressure = linear(pressure, other.pressure);
    // A category cannot be blended, so it switches to the other point's at the halfway mark.
    result.category = f < 0.5 ? category : other.category;
    // If either speed or direction is missing, both are replaced by values derived from the whole
    // segment, so they always belong together. The strictly later date keeps the hours above zero
    // for the division.
    if ((!result.moveSpeedKt || !result.moveDirDeg) && parsedDate && other.parsedDate
        && *other.parsedDate > *parsedDate) {
        const double lat1 = radians(lat);
        const double lat2 = radians(other.lat);
        const double dLat = lat2 - lat1;
        const double dLon = radians(d);
        // Haversine formula for the great-circle distance; d is already the short way round, so a
        // segment over the 180° meridian is not measured around the globe.
        const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
            + std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
        // Rounding can push the root slightly above 1, where asin would return NaN. The radius is
        // in nautical miles, so distance divided by hours gives knots.
        const double distance = 2 * kEarthRadiusNm * std::asin(std::min(1.0, std::sqrt(h)));
        const double hours = (*other.parsedDate - *parsedDate) / 3600.0;
        // The bearing at the segment's start, clockwise from north. atan2 gives -180 to 180, and
        // the fmod below turns -90 into 270.
        const double bearing = std::atan2(std::sin(dLon) * std::cos(lat2),
                                          std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon))
            * 180.0 / std::numbers::pi;
        result.moveSpeedKt = distance / hours;
        result.moveDirDeg = std::fmod(bearing + 360.0, 360.0);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------

Expected<RadarCycloneGeometry> RadarCycloneGeometry::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return bad(u"a cone is not an object"_s);
    const QJsonObject object = value.toObject();
    const auto type = JsonRead::text(object.value("type"_L1));
    if (!type)
        return bad(u"a cone has no type"_s);
    RadarCycloneGeometry geometry;
    if (*type == u"Polygon") {
        auto polygon = polygonFrom(object.value("coordinates"_L1));
        if (!polygon)
            return bad(u"a Polygon's coordinates are not rings of positions"_s);
        // A single polygon is stored as a list of one, so mapPolygons handles both geometry types
        // the same way.
        geometry.polygons.append(std::move(*polygon));
    } else if (*type == u"MultiPolygon") {
        const QJsonValue coordinates = object.value("coordinates"_L1);
        if (!coordinates.isArray())
            return bad(u"a MultiPolygon's coordinates are not a list"_s);
        for (const QJsonValue &entry : coordinates.toArray()) {
            auto polygon = polygonFrom(entry);
            if (!polygon)
                return bad(u"a MultiPolygon's polygon is not rings of positions"_s);
            geometry.polygons.append(std::move(*polygon));
        }
    }
    // Any other geometry type arrives here with no polygons and is accepted as an empty cone, not
    // reported as an error.
    return geometry;
}

// Handles each polygon in three steps: unwrap the longitudes so that neighbours never jump by
// 360°, find which 360° turns the outer ring touches, then cut all rings to each turn and shift
// the pieces back. One cone polygon can therefore give several map polygons. Unusable polygons are
// skipped without an error.
QList<MapPolygonPtr> RadarCycloneGeometry::mapPolygons() const
{
    QList<MapPolygonPtr> result;
    for (const QList<QList<QList<double>>> &polygon : polygons) {
        if (polygon.isEmpty() || polygon.first().isEmpty() || polygon.first().first().isEmpty())
            continue;
        // Every ring is unwrapped starting from the outer ring's first longitude, so holes land in
        // the same turn as the outline around them.
        const double reference = polygon.first().first().first();
        bool finite = std::isfinite(reference);
        QList<QList<LatLon>> rings;
        for (const QList<QList<double>> &ring : polygon) {
            QList<LatLon> points;
            double previous = reference;
            for (const QList<double> &position : ring) {
                if (position.size() < 2)
                    continue;
                const double lon = position[0];
                const double lat = position[1];
                if (!std::isfinite(lon) || !std::isfinite(lat)) {
                    // Leaves only the inner loop; the flag then drops the whole polygon below,
                    // since a partly read ring would have a false shape.
                    finite = false;
                    break;
                }
                // After 179, a longitude of -179 differs by -358, which unwraps to a step of 2 and
                // gives 181.
                const double unwrapped = previous + unwrapStep(lon - previous);
                points.append({lat, unwrapped});
                previous = unwrapped;
            }
            rings.append(std::move(points));
        }
        if (!finite || rings.first().size() < 3)
            continue;
        double smallest = rings.first().first().lon;
        double largest = smallest;
        for (const LatLon &p : std::as_const(rings.first())) {
            smallest = std::min(smallest, p.lon);
            largest = std::max(largest, p.lon);
        }
        // Turn k covers 360k - 180 to 360k + 180. A ring from 170 to 190 gives floor(350 / 360) =
        // 0 and floor(370 / 360) = 1, so it is cut into 170 to 180 and 180 to 190, the latter
        // shifted to -180 to -170.
        const double kMin = std::floor((smallest + 180) / 360);
        const double kMax = std::floor((largest + 180) / 360);
        // Bounds the loop and keeps the casts to int within range.
        if (!std::isfinite(kMin) || !std::isfinite(kMax) || kMin < -1000 || kMax > 1000)
            continue;
        for (int k = int(kMin); k <= int(kMax); ++k) {
            const double a = 360.0 * k;
            QList<QList<LatLon>> clipped;
            // Rings that end up empty are still appended, so index 0 remains the outer ring and
            // the rest remain holes.
            for (const QList<LatLon> &ring : std::as_const(rings))
                clipped.append(clip(clip(ring, a - 180, true), a + 180, false));
            if (clipped.first().size() < 3)
                continue;
            QList<QList<QGeoCoordinate>> holes;
            for (qsizetype i = 1; i < clipped.size(); ++i) {
                if (clipped[i].size() >= 3)
                    holes.append(coordinates(clipped[i], a));
            }
            result.append(MapPolygon::make(coordinates(clipped.first(), a), std::move(holes)));
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------

Expected<RadarCycloneForecast> RadarCycloneForecast::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return bad(u"a forecast is not an object"_s);
    const QJsonObject object = value.toObject();
    const auto source = JsonRead::text(object.value("source"_L1));
    const auto label = JsonRead::text(object.value("label"_L1));
    const auto kind = JsonRead::text(object.value("kind"_L1));
    if (!source || !label || !kind)
        return bad(u"a forecast lacks its source, label or kind"_s);
    RadarCycloneForecast forecast{*source, *label, *kind, {}, std::nullopt};
    // Filled by listOf and read only if it returns nothing.
    DataError error;
    auto points = listOf<RadarCyclonePoint>(object.value("points"_L1), RadarCyclonePoint::fromJson, error);
    if (!points)
        return error;
    forecast.points = std::move(*points);
    const QJsonValue cone = object.value("cone"_L1);
    // A forecast may come without a cone, but a cone that is present and malformed fails the
    // forecast.
    if (!cone.isUndefined() && !cone.isNull()) {
        Expected<RadarCycloneGeometry> geometry = RadarCycloneGeometry::fromJson(cone);
        if (!geometry)
            return geometry.error();
        forecast.cone = std::move(geometry).value();
    }
    return forecast;
}

Expected<RadarCyclone> RadarCyclone::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return bad(u"a storm is not an object"_s);
    const QJsonObject object = value.toObject();
    const auto id = JsonRead::text(object.value("id"_L1));
    const auto name = JsonRead::text(object.value("name"_L1));
    if (!id || !name)
        return bad(u"a storm lacks its id or name"_s);
    RadarCyclone storm;
    storm.id = *id;
    storm.name = *name;
    if (!optionalMember(object, "basin"_L1, JsonRead::text, storm.basin))
        return bad(u"a storm's basin is not a text"_s);
    // The current point is required: a missing member is not an object, so fromJson reports it as
    // an error.
    Expected<RadarCyclonePoint> current = RadarCyclonePoint::fromJson(object.value("current"_L1));
    if (!current)
        return current.error();
    storm.current = std::move(current).value();
    DataError error;
    auto track = listOf<RadarCyclonePoint>(object.value("track"_L1), RadarCyclonePoint::fromJson, error);
    if (!track)
        return error;
    storm.track = std::move(*track);
    if (!optionalMember(object, "trackSource"_L1, JsonRead::text, storm.trackSource))
        return bad(u"a storm's trackSource is not a text"_s);
    auto forecasts = listOf<RadarCycloneForecast>(object.value("forecasts"_L1), RadarCycloneForecast::fromJson, error);
    if (!forecasts)
        return error;
    storm.forecasts = std::move(*forecasts);
    return storm;
}

// Looks for the requested source, then the first "official" forecast, then the first of all. An
// unknown source therefore falls back instead of giving null; null means there are no forecasts.
// The pointer refers into forecasts and is valid only while that list is unchanged.
const RadarCycloneForecast *RadarCyclone::forecast(const std::optional<QString> &source) const
{
    if (source) {
        for (const RadarCycloneForecast &forecast : forecasts) {
            if (forecast.source == *source)
                return &forecast;
        }
    }
    for (const RadarCycloneForecast &forecast : forecasts) {
        if (forecast.kind == u"official")
            return &forecast;
    }
    return forecasts.isEmpty() ? nullptr : &forecasts.first();
}

// Joins track points before the current one, the current point, and forecast points after it, each
// side sorted by date. Both comparisons are strict, so a track or forecast point dated exactly
// like the current one is left out and that moment appears once. If the current point has no date,
// nothing can be ordered and it is returned alone.
QList<RadarCyclonePoint> RadarCyclone::timeline(const std::optional<QString> &source) const
{
    if (!current.parsedDate)
        return {current};
    const double now = *current.parsedDate;
    QList<RadarCyclonePoint> observed;
    for (const RadarCyclonePoint &point : track) {
        if (dateOr(point, kFarFuture) < now)
            observed.append(point);
    }
    QList<RadarCyclonePoint> future;
    if (const RadarCycloneForecast *fc = forecast(source)) {
        for (const RadarCyclonePoint &point : fc->points) {
            if (dateOr(point, kFarPast) > now)
                future.append(point);
        }
    }
    QList<RadarCyclonePoint> result = sortedByDate(std::move(observed));
    result.append(current);
    result.append(sortedByDate(std::move(future)));
    return result;
}

RadarCyclonePoint RadarCyclone::currentPosition(const std::optional<QString> &source, double now) const
{
    // Written as a negated comparison so that a NaN time also returns the current point.
    if (!current.parsedDate || !(now > *current.parsedDate))
        return current;
    const RadarCycloneForecast *fc = forecast(source);
    if (!fc)
        return current;
    for (const RadarCyclonePoint &point : fc->points) {
        // An undated point counts as far past and cannot pass this test, so its date can be read
        // directly below.
        if (dateOr(point, kFarPast) > now) {
            if (*point.parsedDate > *current.parsedDate)
                return current.interpolated(point, (now - *current.parsedDate) / (*point.parsedDate - *current.parsedDate));
            return current;
        }
    }
    // With no forecast point later than now, the position is not extrapolated.
    return current;
}

// Expects a list in date order, as timeline returns it. Instants up to the first date, and NaN,
// give the first point; instants after the last date give the last point. An empty list or an
// undated first point gives the current one.
RadarCyclonePoint RadarCyclone::point(double instant, const QList<RadarCyclonePoint> &timeline) const
{
    if (timeline.isEmpty() || !timeline.first().parsedDate)
        return current;
    if (!(instant > *timeline.first().parsedDate))
        return timeline.first();
    for (qsizetype i = 1; i < timeline.size(); ++i) {
        const RadarCyclonePoint &a = timeline[i - 1];
        const RadarCyclonePoint &b = timeline[i];
        // Skips segments that end before the instant, and those with a missing date or no length
        // in time, which would divide by zero.
        if (!a.parsedDate || !b.parsedDate || !(*b.parsedDate > *a.parsedDate) || instant > *b.parsedDate)
            continue;
        // With ends at 0 and 21600 seconds, an instant of 5400 gives a fraction of 0.25.
        return a.interpolated(b, (instant - *a.parsedDate) / (*b.parsedDate - *a.parsedDate));
    }
    return timeline.last();
}

double RadarCyclone::severityScore() const
{
    static const QHash<QString, double> bases{{u"TD"_s, 0},    {u"TS"_s, 1000}, {u"C1"_s, 2000}, {u"C2"_s, 3000},
                                              {u"C3"_s, 4000}, {u"C4"_s, 5000}, {u"C5"_s, 6000}};
    // The bases are 1000 apart, so the category decides and the wind only orders storms within it,
    // as long as winds stay below 1000: C1 at 70 scores 2070, TS at 60 scores 1060. A missing or
    // unlisted category starts at -1000, below all listed ones.
    const double base = current.category ? bases.value(*current.category, -1000) : -1000;
    return base + current.windKt.value_or(0);
}

// An empty "storms" list is a valid answer, while a missing one is an error. A single malformed
// storm fails the whole feed, so callers do not receive a partial list.
Expected<RadarCyclonesResponse> RadarCyclonesResponse::decode(const QByteArray &body)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return bad(u"the feed is not a JSON object"_s);
    const QJsonValue storms = document.object().value("storms"_L1);
    if (!storms.isArray())
        return bad(u"the feed has no \"storms\" list"_s);
    DataError error;
    auto list = listOf<RadarCyclone>(storms, RadarCyclone::fromJson, error);
    if (!list)
        return error;
    return RadarCyclonesResponse{std::move(*list)};
}

void RadarCyclonesResponse::sortBySeverity(QList<RadarCyclone> &storms)
{
    // Highest score first; the stable sort leaves storms with equal scores in their existing
    // order.
    std::stable_sort(storms.begin(), storms.end(), [](const RadarCyclone &a, const RadarCyclone &b) {
        return a.severityScore() > b.severityScore();
    });
}
