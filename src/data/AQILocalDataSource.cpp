/*
 * Keeps air-quality results in an on-disk store and finds them again by map tile and age. Saving
 * and reading share one connection, opened on first use, while the clean-up opens and closes its
 * own. Reading and clean-up compute their age limit from the same clock and maxAgeMs, so the two
 * agree on what is fresh.
 */
#include "AQILocalDataSource.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using ObjectStore::Query;

namespace {

// Guards the tile calculation: a NaN or infinite coordinate belongs to no tile.
bool isFinitePlace(const Location &location)
{
    return std::isfinite(location.latitude) && std::isfinite(location.longitude);
}

std::unique_ptr<ObjectStore::Database> openStore(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    // Creates the parent directory first, since opening a database file does not create missing
    // directories.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return nullptr;
    return ObjectStore::Database::open(path, {&AQIRealmModel::schema()});
}

} // namespace

QString AQILocalDataSource::defaultStorePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return dir.isEmpty() ? QString() : dir + u"/airQuality.sqlite"_s;
}

AQILocalDataSource::AQILocalDataSource(QString storePath, Clock clock)
    : m_storePath(std::move(storePath)), m_clock(std::move(clock))
{
}

qint64 AQILocalDataSource::nowMs() const
{
    // An empty Clock means the system time; a supplied one replaces it for both freshness and
    // expiry.
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

ObjectStore::Database *AQILocalDataSource::openDatabase()
{
    // The lock covers opening only. The returned pointer stays owned by this object, and a failed
    // open leaves m_handle null, so the next call tries again.
    std::lock_guard lock(m_handleMutex);
    if (!m_handle)
        m_handle = openStore(m_storePath);
    return m_handle.get();
}

std::optional<AQI> AQILocalDataSource::cachedAQI(const Location &location)
{
    ObjectStore::Database *database = openDatabase();
    if (!database || !isFinitePlace(location))
        return std::nullopt;
    const Location::TileCoordinate tile =
        Location::tileCoordinate(location.latitude, location.longitude, AQIRealmModel::tileZoom);
    // With now at 20,000,000 the limit is 9,200,000. A record of exactly that time still matches
    // here and is kept by deleteExpired, which removes only smaller times.
    const qint64 oldest = nowMs() - maxAgeMs;
    std::optional<QList<AQIRealmModel>> matches = ObjectStore::objects<AQIRealmModel>(
        *database, Query()
                       .where(u"tileX"_s, Query::Op::Equal, tile.x)
                       .where(u"tileY"_s, Query::Op::Equal, tile.y)
                       .where(u"timeMillis"_s, Query::Op::GreaterOrEqual, oldest));
    if (!matches || matches->isEmpty())
        return std::nullopt;
    // Newest first; equal times keep the store's order.
    std::stable_sort(matches->begin(), matches->end(),
                     [](const AQIRealmModel &a, const AQIRealmModel &b) {
                         return a.timeMillis > b.timeMillis;
                     });
    return matches->first().toAQI();
}

std::optional<AQIRealmModel> AQILocalDataSource::saveAQI(const AQI &result,
                                                         const Location &location,
                                                         qint64 timeMillis)
{
    if (!isFinitePlace(location))
        return std::nullopt;
    // Each save makes a record with a new id, so one tile can hold several; cachedAQI picks the
    // newest.
    const AQIRealmModel record = AQIRealmModel::make(result, location, timeMillis);
    ObjectStore::Database *database = openDatabase();
    if (!database)
        return std::nullopt;
    const bool stored = database->write([&](ObjectStore::WriteTransaction &transaction) {
        // The add's outcome becomes the callback's result, and a false from write ends the save
        // with no record.
        return transaction.add(AQIRealmModel::schema(), record.toRecord()).has_value();
    });
    if (!stored)
        return std::nullopt;
    return record;
}

void AQILocalDataSource::deleteExpired()
{
    const std::unique_ptr<ObjectStore::Database> database = openStore(m_storePath);
    if (!database)
        return;
    const qint64 cutoff = nowMs() - maxAgeMs;
    database->write([&](ObjectStore::WriteTransaction &transaction) {
        return transaction
            .remove(AQIRealmModel::schema(), Query().where(u"timeMillis"_s, Query::Op::Less, cutoff))
            .has_value();
    });
}
