#include "storage/WeatherDatabase.h"

#include <QDateTime>
#include <QLocale>
#include <QtDebug>

#include <limits>

namespace {

const QString table = QString::fromLatin1(WeatherDatabase::tableName);
const QString timeColumn = QString::fromLatin1(WeatherDatabase::timeColumn);
const QString dataColumn = QString::fromLatin1(WeatherDatabase::dataColumn);

const QString lookupClause = QStringLiteral(
    "abs(latitude - ?) <= 1e-05 AND abs(longitude - ?) <= 1e-05 AND lang=? AND provider=? AND unit=?");

qint64 systemNowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Age of a stored time; a time from a corrupt or foreign row must not overflow the subtraction.
qint64 ageOf(qint64 nowMs, qint64 storedMs)
{
    qint64 age = 0;
    if (__builtin_sub_overflow(nowMs, storedMs, &age))
        return storedMs < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return age;
}

QString shortestDecimal(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

const QString &WeatherDatabase::createTable()
{
    static const QString text = QStringLiteral("    CREATE TABLE IF NOT EXISTS weather (\n"
                                               "    latitude DOUBLE PRECISION NOT NULL,\n"
                                               "    longitude DOUBLE PRECISION NOT NULL,\n"
                                               "    provider TEXT NOT NULL,\n"
                                               "    lang TEXT NOT NULL,\n"
                                               "    unit TEXT NOT NULL,\n"
                                               "    time BIGINT NOT NULL,\n"
                                               "    data TEXT NOT NULL,\n"
                                               "PRIMARY KEY(latitude, longitude, provider, lang, unit));");
    return text;
}

WeatherDatabase::WeatherDatabase(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(systemNowMs))
{
}

std::unique_ptr<WeatherDatabase> WeatherDatabase::create(Clock clock)
{
    std::unique_ptr<WeatherDatabase> store(new WeatherDatabase(std::move(clock)));
    // A damaged file is left alone: writing into it could spoil what is still readable.
    if (!store->open(QString::fromLatin1(dbName)) || !store->isIntact())
        return nullptr;
    store->enableWriteAheadLog();
    try {
        store->execute(createTable());
    } catch (const SQLiteError &) {
        return nullptr;
    }
    return store;
}

qint64 WeatherDatabase::nowMs() const
{
    return m_clock();
}

std::optional<QString> WeatherDatabase::cachedWeather(const QString &lang, const QString &provider,
                                                      const QString &unit, qint64 maxAgeMs,
                                                      double latitude, double longitude)
{
    const qint64 now = nowMs();
    std::optional<Cursor> cursor;
    try {
        cursor = query(table, std::nullopt, lookupClause,
                       {shortestDecimal(latitude), shortestDecimal(longitude), lang, provider, unit});
    } catch (const SQLiteError &error) {
        qWarning().noquote() << "WeatherDatabase:" << error.message();
        return std::nullopt;
    }
    if (!cursor || !cursor->moveToNext())
        return std::nullopt;

    std::optional<QString> data;
    if (ageOf(now, cursor->getLong(timeColumn)) <= maxAgeMs)
        data = cursor->getString(dataColumn);
    cursor->close();
    return data;
}

void WeatherDatabase::deleteExpired(qint64 nowMs, qint64 maxAgeMs)
{
    std::optional<Cursor> cursor = query(table, QStringList{timeColumn});
    if (!cursor)
        return;
    while (cursor->moveToNext()) {
        const qint64 time = cursor->getLong(timeColumn);
        if (ageOf(nowMs, time) <= maxAgeMs)
            continue;
        try {
            deleteRows(table, QStringLiteral("time=?"), {QString::number(time)});
        } catch (const SQLiteError &) {
            break;
        }
    }
    cursor->close();
}
