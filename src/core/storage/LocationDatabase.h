#pragma once

#include "model/Location.h"
#include "storage/SQLiteDatabase.h"

#include <QList>
#include <QMutex>
#include <QSet>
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
 * throws: a failed write leaves the data as it was and is logged (category "cirranel.storage")
 * once per operation and kind of failure; failed reads give none or an empty list. A write of
 * several statements runs in one transaction, so another connection never sees it half done.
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

    /** What to do with a file that SQLite finds damaged or calls no database. */
    enum class Repair {
        /** Leave it exactly as it is; there is no store (what the extension does). */
        No,
        /**
         * Rename it aside, as "locationDB.sqlite.damaged-<UTC stamp>" with its journal, log and
         * index renamed to match, and make a fresh store (what the app does at start-up). When
         * the rename fails there is no store, and no fresh file is made over the old one.
         */
        RenameAside,
    };

    /** How an opening ended. */
    struct OpenReport
    {
        enum class Outcome {
            Opened,      ///< the store is open on the file as it was
            Repaired,    ///< the damaged file was renamed aside and a fresh store made
            Damaged,     ///< the file is damaged and was kept; no store
            Busy,        ///< another connection held its lock for the whole busy timeout; no store
            Unavailable, ///< the file cannot be opened or read, or the table not made; no store
        };
        Outcome outcome = Outcome::Unavailable;
        QString message;   ///< SQLite's message for a refused file, or the rename's error
        QString asidePath; ///< where a damaged file was put (Repaired), else empty
    };

    /**
     * Opens the store, creating the file, the table and the device-position row as needed, and
     * switches the file to the write-ahead log where it can. Null when the file cannot be opened,
     * stays busy for the busy timeout, is damaged (unless repaired), or the table cannot be made;
     * a file that is not repaired is left exactly as it was. Blocks while a lock is waited for, so
     * the app opens its store off the GUI thread. `report`, when given, says how it ended.
     */
    static std::unique_ptr<LocationDatabase> create(Repair repair = Repair::No, OpenReport *report = nullptr);

    /**
     * Renames `path` and its "-journal", "-wal" and "-shm" companions (those that exist) aside to
     * "<path>.damaged-<UTC stamp>" and matching names; never overwrites a file. Gives the new
     * path, or empty (with every rename undone and `error` set) when any rename fails.
     */
    static QString renameAside(const QString &path, QString *error = nullptr);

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

    /**
     * Every row in ascending identifier order, so the device-position row comes first. While no
     * change was committed to the file since the last full read (by any connection), that read's
     * rows are given again without reading the table.
     */
    QList<Location> allLocations();

    /** The first row matching `whereClause` (one "?" per argument), or none. */
    std::optional<Location> queryLocation(const QString &whereClause, const QStringList &whereArgs);

    void deleteLocation(int id);

private:
    LocationDatabase() = default;

    static Location locationFromCursor(const Cursor &cursor);
    /** Opens, checks and prepares the file; no repair. */
    static std::unique_ptr<LocationDatabase> openChecked(OpenReport &report);

    // The steps of the writes, without a transaction of their own; they throw SQLiteError.
    void clearSelectionSteps();
    void insertSelectedSteps(const Location &location);

    /** Logs a failed write once per operation and kind of failure. */
    void logFailedWrite(const char *operation, const SQLiteError &error);

    QMutex m_logMutex;
    QSet<QString> m_loggedFailures;

    /** The last full read of the table and the file's stamp taken just before it. */
    QMutex m_rowsMutex;
    std::optional<ChangeStamp> m_rowsStamp;
    QList<Location> m_rows;
};
