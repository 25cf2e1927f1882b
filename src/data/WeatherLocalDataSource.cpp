/*
 * Puts forecasts into the database as JSON text and reads them back, opening the database on
 * demand. Lookup, store and purge all obtain it through database(), which runs the opener once and
 * may give null; each of them then does nothing. A store replaces the matching rows and writes the
 * new one in a single transaction, and purges old rows only after that has succeeded.
 */
#include "WeatherLocalDataSource.h"

#include "DataLog.h"
#include "HttpFetch.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

// The opening counts as done from the start, even for a null database; with no opener set,
// database() just returns the pointer it was given.
WeatherLocalDataSource::WeatherLocalDataSource(std::unique_ptr<WeatherDatabase> database)
    : m_database(std::move(database))
    , m_openingDone(true)
{
}

std::unique_ptr<WeatherLocalDataSource> WeatherLocalDataSource::openedOnFirstUse(Opener opener)
{
    // Uses new because the default constructor is private and make_unique cannot reach it.
    std::unique_ptr<WeatherLocalDataSource> source(new WeatherLocalDataSource);
    source->m_opener = std::move(opener);
    return source;
}

WeatherDatabase *WeatherLocalDataSource::database() const
{
    // Threads arriving during the opening block until it ends, then all see the same result. An
    // opener that returns null is not tried again; one that throws leaves the flag unset, so the
    // next call repeats it.
    std::call_once(m_opened, [this] {
        if (m_opener)
            m_database = m_opener();
        // Set after m_database; the release pairs with the acquire in isOpened(), so a thread that
        // reads true there also sees the finished pointer.
        m_openingDone.store(true, std::memory_order_release);
    });
    return m_database.get();
}

std::optional<Forecast> WeatherLocalDataSource::cachedForecast(const QString &lang,
                                                               const QString &provider,
                                                               const QString &unit,
                                                               qint64 maxAgeMs, double latitude,
                                                               double longitude) const
{
    WeatherDatabase *cache = database();
    if (!cache)
        return std::nullopt;
    const std::optional<QString> text =
        cache->cachedWeather(lang, provider, unit, maxAgeMs, latitude, longitude);
    if (!text)
        return std::nullopt;
    Expected<Forecast> decoded = Forecast::fromJson(text->toUtf8());
    if (!decoded)
        return std::nullopt;
    return std::move(decoded).value();
}

bool WeatherLocalDataSource::store(const Forecast &forecast, const QString &lang,
                                   const QString &provider, const QString &unit, qint64 maxAgeMs,
                                   double latitude, double longitude)
{
    WeatherDatabase *cache = database();
    if (!cache)
        return false;
    const QString json = QString::fromUtf8(forecast.toJson());
    ContentValues values;
    values.putValue(QString::fromLatin1(WeatherDatabase::latitudeColumn), latitude);
    values.putValue(QString::fromLatin1(WeatherDatabase::longitudeColumn), longitude);
    values.putValue(QString::fromLatin1(WeatherDatabase::langColumn), lang);
    values.putValue(QString::fromLatin1(WeatherDatabase::providerColumn), provider);
    values.putValue(QString::fromLatin1(WeatherDatabase::unitColumn), unit);
    // Stamped with the cache's own clock, the same one deleteExpired() measures ages against.
    values.putValue(QString::fromLatin1(WeatherDatabase::timeColumn), cache->nowMs());
    values.putValue(QString::fromLatin1(WeatherDatabase::dataColumn), json);
    try {
        // Rows the lookup would take for this place (the key's own row among them) may be stale
        // or unusable: the insert would fail on the key's row, and an older neighbour could
        // shadow the new row in the lookup. The new answer replaces them all, in one transaction
        // so the extension never reads the place without a row.
        cache->runInWriteTransaction([&] {
            // Coordinates match within 0.00001 degree, not exactly: storing 45.464205 removes a
            // row at 45.4642 (0.000005 away) but keeps one at 45.4643. Language, provider and unit
            // must be equal, so other variants of the place survive.
            cache->deleteRows(QString::fromLatin1(WeatherDatabase::tableName),
                                   u"abs(latitude - ?) <= 1e-05 AND abs(longitude - ?) <= 1e-05"
                                   " AND lang=? AND provider=? AND unit=?"_s,
                                   {HttpFetch::decimalText(latitude), HttpFetch::decimalText(longitude),
                                    lang, provider, unit});
            cache->insert(QString::fromLatin1(WeatherDatabase::tableName), values);
        });
    } catch (const SQLiteError &error) {
        // Logs just the file name, which keeps the user's directory path out of the log.
        qCWarning(lcData).noquote() << "Could not store the forecast in" << QFileInfo(cache->filePath()).fileName()
                                    << ":" << error.message();
        return false;
    }
    deleteExpired(maxAgeMs);
    return true;
}

void WeatherLocalDataSource::deleteExpired(qint64 maxAgeMs)
{
    if (WeatherDatabase *cache = database())
        cache->deleteExpired(cache->nowMs(), maxAgeMs);
}
