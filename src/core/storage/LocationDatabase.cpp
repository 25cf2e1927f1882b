#include "storage/LocationDatabase.h"

#include <algorithm>

namespace {

const QString table = QString::fromLatin1(LocationDatabase::tableName);
const QString idColumn = QString::fromLatin1(LocationDatabase::idColumn);
const QString latitudeColumn = QString::fromLatin1(LocationDatabase::latitudeColumn);
const QString longitudeColumn = QString::fromLatin1(LocationDatabase::longitudeColumn);
const QString isSelectedColumn = QString::fromLatin1(LocationDatabase::isSelectedColumn);
const QString titleColumn = QString::fromLatin1(LocationDatabase::titleColumn);
const QString subtitleColumn = QString::fromLatin1(LocationDatabase::subtitleColumn);

const QString byId = QStringLiteral("id=?");
const QString bySelected = QStringLiteral("isSelected=?");
const QString deviceRowId = QString::number(Location::devicePositionId);
const QString selectedFlag = QStringLiteral("1");

void putPositionAndTexts(ContentValues &values, const Location &location)
{
    values.putValue(latitudeColumn, location.latitude);
    values.putValue(longitudeColumn, location.longitude);
    values.putValue(titleColumn, location.title);
    values.putValue(subtitleColumn, location.subtitle);
}

} // namespace

const QString &LocationDatabase::createTable()
{
    static const QString text = QStringLiteral("    CREATE TABLE IF NOT EXISTS location (\n"
                                               "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                                               "    latitude DOUBLE PRECISION NOT NULL,\n"
                                               "    longitude DOUBLE PRECISION NOT NULL,\n"
                                               "    isSelected BOOL DEFAULT 0,\n"
                                               "    title TEXT,\n"
                                               "    subtitle TEXT\n"
                                               ");");
    return text;
}

std::unique_ptr<LocationDatabase> LocationDatabase::create()
{
    std::unique_ptr<LocationDatabase> store(new LocationDatabase);
    // A damaged file is left alone: writing into it could spoil what is still readable.
    if (!store->open(QString::fromLatin1(dbName)) || !store->isIntact())
        return nullptr;
    try {
        store->execute(createTable());
    } catch (const SQLiteError &) {
        return nullptr;
    }

    // Runs at every opening; on an existing file the primary key refuses it, so the stored
    // device-position row is never reset.
    ContentValues deviceRow;
    deviceRow.putValue(idColumn, deviceRowId);
    deviceRow.putValue(latitudeColumn, 0.0);
    deviceRow.putValue(longitudeColumn, 0.0);
    deviceRow.putValue(isSelectedColumn, 1);
    deviceRow.putValue(titleColumn, QStringLiteral("---"));
    deviceRow.putValue(subtitleColumn, QStringLiteral("---"));
    try {
        store->insert(table, deviceRow);
    } catch (const SQLiteError &) {
    }
    return store;
}

void LocationDatabase::insertLocation(const Location &location)
{
    if (location.latitude == 0.0 && location.longitude == 0.0)
        return;
    ContentValues values;
    putPositionAndTexts(values, location);
    try {
        if (location.id == Location::notStoredId)
            insert(table, values);
        else if (location.id == Location::devicePositionId)
            update(table, values, QStringLiteral("id = ?"), QStringList{deviceRowId});
    } catch (const SQLiteError &) {
    }
}

void LocationDatabase::selectLocation(const Location &location)
{
    if (!queryLocation(byId, {QString::number(location.id)})) {
        insertSelectedLocation(location);
        return;
    }
    clearSelection();
    ContentValues values;
    values.putValue(isSelectedColumn, 1);
    try {
        update(table, values, byId, QStringList{QString::number(location.id)});
    } catch (const SQLiteError &) {
    }
}

void LocationDatabase::insertSelectedLocation(const Location &location)
{
    clearSelection();
    ContentValues values;
    putPositionAndTexts(values, location);
    values.putValue(isSelectedColumn, 1);
    try {
        if (location.id == Location::notStoredId)
            insert(table, values);
        else if (location.id == Location::devicePositionId)
            update(table, values, byId, QStringList{deviceRowId});
    } catch (const SQLiteError &) {
    }
}

std::optional<Location> LocationDatabase::selectedLocation()
{
    if (auto selected = queryLocation(bySelected, {selectedFlag}))
        return selected;
    ContentValues values;
    values.putValue(isSelectedColumn, 1);
    try {
        update(table, values, byId, QStringList{deviceRowId});
    } catch (const SQLiteError &) {
    }
    return queryLocation(bySelected, {selectedFlag});
}

QList<Location> LocationDatabase::allLocations()
{
    QList<Location> locations;
    std::optional<Cursor> cursor = query(table);
    if (!cursor)
        return locations;
    while (cursor->moveToNext())
        locations.append(locationFromCursor(*cursor));
    cursor->close();
    // SQLite gives no order without ORDER BY (PRAGMA reverse_unordered_selects shows it): the
    // readers rely on identifier order, the device-position row first.
    std::stable_sort(locations.begin(), locations.end(),
                     [](const Location &a, const Location &b) { return a.id < b.id; });
    return locations;
}

std::optional<Location> LocationDatabase::queryLocation(const QString &whereClause,
                                                        const QStringList &whereArgs)
{
    std::optional<Cursor> cursor;
    try {
        cursor = query(table, std::nullopt, whereClause, whereArgs, 1);
    } catch (const SQLiteError &) {
        return std::nullopt;
    }
    if (!cursor || !cursor->moveToNext())
        return std::nullopt;
    Location location = locationFromCursor(*cursor);
    cursor->close();
    return location;
}

void LocationDatabase::deleteLocation(int id)
{
    try {
        deleteRows(table, byId, {QString::number(id)});
    } catch (const SQLiteError &) {
    }
}

Location LocationDatabase::locationFromCursor(const Cursor &cursor)
{
    Location location;
    location.id = cursor.getInt(idColumn);
    location.latitude = cursor.getDouble(latitudeColumn);
    location.longitude = cursor.getDouble(longitudeColumn);
    location.title = cursor.getString(titleColumn);
    location.subtitle = cursor.getString(subtitleColumn);
    return location;
}

void LocationDatabase::clearSelection()
{
    if (!queryLocation(bySelected, {selectedFlag}))
        return;
    ContentValues values;
    values.putValue(isSelectedColumn, 0);
    try {
        update(table, values, bySelected, QStringList{selectedFlag});
    } catch (const SQLiteError &) {
    }
}
