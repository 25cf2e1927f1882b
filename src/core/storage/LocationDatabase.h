#pragma once

#include "model/Location.h"
#include "storage/SQLiteDatabase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

/**
 * The saved places, table "location" of "locationDB.sqlite" in the group directory, shared with
 * the intents extension. Row 0 is the device position: it is created with the table (at 0, 0,
 * selected, titles "---") and only ever updated. At most one row is selected (isSelected = 1).
 *
 * Each user opens its own store (and so its own connection) and drops it when done. No operation
 * throws: failed writes are dropped and leave the data as it was; failed reads give none or an
 * empty list.
 */
class LocationDatabase : public SQLiteDatabase
{
public:
    static constexpr char dbName[] = "locationDB";
    static constexpr char tableName[] = "location";
    static constexpr char idColumn[] = "id";
    static constexpr char latitudeColumn[] = "latitude";
    static constexpr char longitudeColumn[] = "longitude";
    static constexpr char isSelectedColumn[] = "isSelected";
    static constexpr char titleColumn[] = "title";
    static constexpr char subtitleColumn[] = "subtitle";

    /** The table's CREATE TABLE text. */
    static const QString &createTable();

    /**
     * Opens the store, creating the file, the table and the device-position row as needed.
     * Null when the file cannot be opened, is not a database or is damaged, or the table cannot be
     * made; the file is then left exactly as it was.
     */
    static std::unique_ptr<LocationDatabase> create();

    /**
     * Stores a place's position and texts (an absent title or subtitle is left as stored):
     * id -1 adds a new row, id 0 updates the device-position row, other ids do nothing. A position
     * of exactly 0, 0 is never stored. The selection is not touched.
     */
    void insertLocation(const Location &location);

    /** Makes the place the only selected row; a place that is not stored is stored selected. */
    void selectLocation(const Location &location);

    /** Clears the selection, then stores the place selected (id -1: new row, id 0: device row). */
    void insertSelectedLocation(const Location &location);

    /** The selected place; when none is selected the device-position row is selected and given. */
    std::optional<Location> selectedLocation();

    /** Every row in ascending identifier order, so the device-position row comes first. */
    QList<Location> allLocations();

    /** The first row matching `whereClause` (one "?" per argument), or none. */
    std::optional<Location> queryLocation(const QString &whereClause, const QStringList &whereArgs);

    void deleteLocation(int id);

private:
    LocationDatabase() = default;

    static Location locationFromCursor(const Cursor &cursor);
    void clearSelection();
};
