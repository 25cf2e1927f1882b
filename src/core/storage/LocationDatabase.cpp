/*
 * Stores places in one SQLite table, where one fixed row stands for the device's position and a
 * flag marks the selected place. create() opens the file through openChecked(), may rename a
 * damaged one aside and start again, and then tries to add the device row. Selection changes run
 * in write transactions that clear the old flag before setting the new one, to keep at most one
 * row selected. Failed writes of places are caught and logged, not passed on. allLocations() keeps
 * its last full result and reuses it while the database's change stamp is the same.
 */
#include "storage/LocationDatabase.h"

#include "GroupDirectory.h"
#include "storage/StorageLog.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString table = QString::fromLatin1(LocationDatabase::tableName);
const QString idColumn = QString::fromLatin1(LocationDatabase::idColumn);
const QString latitudeColumn = QString::fromLatin1(LocationDatabase::latitudeColumn);
const QString longitudeColumn = QString::fromLatin1(LocationDatabase::longitudeColumn);
const QString isSelectedColumn = QString::fromLatin1(LocationDatabase::isSelectedColumn);
const QString titleColumn = QString::fromLatin1(LocationDatabase::titleColumn);
const QString subtitleColumn = QString::fromLatin1(LocationDatabase::subtitleColumn);

const QStringList placeColumns{idColumn, latitudeColumn, longitudeColumn, titleColumn, subtitleColumn};

// Holds a connection's own (recursive) mutex for a block of statements.
class ReadLock
{
public:
    // SQLite takes a null mutex as nothing to do, so a null connection, or one opened without its
    // own mutex, needs no special case.
    explicit ReadLock(sqlite3 *db)
        : m_mutex(db ? sqlite3_db_mutex(db) : nullptr)
    {
        sqlite3_mutex_enter(m_mutex);
    }
    ~ReadLock() { sqlite3_mutex_leave(m_mutex); }
    ReadLock(const ReadLock &) = delete;
    ReadLock &operator=(const ReadLock &) = delete;

private:
    sqlite3_mutex *m_mutex;
};

const QString byId = QStringLiteral("id=?");
const QString bySelected = QStringLiteral("isSelected=?");
const QString deviceRowId = QString::number(Location::devicePositionId);
// Where arguments are passed as texts. The column has numeric affinity, so SQLite compares the
// text 1 with the stored number 1 as equal.
const QString selectedFlag = QStringLiteral("1");

// ContentValues leaves out an absent title or subtitle: an insert then stores NULL, an update
// keeps the old text. Neither the id nor the selection flag is set here; callers add the flag when
// they need it.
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
    // IF NOT EXISTS lets openChecked() run this at each opening. Automatic ids start above 0,
    // which leaves row 0 to the device's position, and AUTOINCREMENT never gives a deleted row's
    // id to a new place.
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

namespace {

using Outcome = LocationDatabase::OpenReport::Outcome;

Outcome outcomeOf(SQLiteDatabase::IntegrityCheck::Verdict verdict)
{
    using Verdict = SQLiteDatabase::IntegrityCheck::Verdict;
    switch (verdict) {
    case Verdict::Intact:
        return Outcome::Opened;
    case Verdict::Damaged:
        return Outcome::Damaged;
    case Verdict::Busy:
        return Outcome::Busy;
    case Verdict::Unavailable:
        break;
    }
    return Outcome::Unavailable;
}

Outcome outcomeOf(const SQLiteError &error)
{
    // Only Damaged lets create() move the file away, so just the two codes that mean broken or
    // foreign content map to it. A lock held elsewhere or an unknown error must not push an intact
    // file aside.
    switch (error.primaryCode()) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Outcome::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Outcome::Busy;
    default:
        return Outcome::Unavailable;
    }
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

// The file is opened, checked, switched to write-ahead logging and given its table, in this order.
// On each failure handled here the report is filled and null returned, which destroys the store
// object before create() may rename the file.
std::unique_ptr<LocationDatabase> LocationDatabase::openChecked(OpenReport &report)
{
    std::unique_ptr<LocationDatabase> store(new LocationDatabase);
    if (!store->open(QString::fromLatin1(dbName))) {
        report.outcome = Outcome::Unavailable;
        report.message = QStringLiteral("the file cannot be opened");
        return nullptr;
    }
    // Nothing is written before the check: a damaged file stays as it was for recovery.
    const IntegrityCheck check = store->checkIntegrity();
    if (check.verdict != IntegrityCheck::Verdict::Intact) {
        report.outcome = outcomeOf(check.verdict);
        report.message = check.message;
        return nullptr;
    }
    store->enableWriteAheadLog();
    try {
        store->execute(createTable());
    } catch (const SQLiteError &error) {
        report.outcome = outcomeOf(error);
        report.message = error.message();
        return nullptr;
    }
    report.outcome = Outcome::Opened;
    // create() passes the same report for its second try, so the first try's damage text has to
    // go.
    report.message.clear();
    return store;
}

std::unique_ptr<LocationDatabase> LocationDatabase::create(Repair repair, OpenReport *reportOut)
{
    OpenReport report;
    std::unique_ptr<LocationDatabase> store = openChecked(report);
    // Repair is tried once. If the fresh store fails too, its own outcome stays in the report and
    // is handled like any other below.
    if (!store && report.outcome == Outcome::Damaged && repair == Repair::RenameAside) {
        const QString path = GroupDirectory::filePath(QString::fromLatin1(dbName) + QStringLiteral(".sqlite"));
        QString renameError;
        const QString aside = renameAside(path, &renameError);
        if (aside.isEmpty()) {
            qCWarning(lcStorage).noquote() << fileName(path) << "is damaged (" << report.message
                                           << ") and could not be renamed aside:" << renameError
                                           << "- the saved places are not available this session";
            report.message = renameError;
        } else {
            qCWarning(lcStorage).noquote() << fileName(path) << "was damaged (" << report.message
                                           << "); it was renamed to" << fileName(aside)
                                           << "and a fresh store was made";
            store = openChecked(report);
            if (store) {
                // openChecked() has just set Opened, so Repaired must be written after it.
                report.outcome = Outcome::Repaired;
                report.asidePath = aside;
            }
        }
    }

    if (store) {
        if (sqlite3_db_readonly(store->handle(), "main") == 1) {
            qCWarning(lcStorage).noquote() << fileName(store->filePath())
                                           << "is read-only: new choices are kept for this session only";
        }
        // Runs at every opening; on an existing file the primary key refuses it, so the stored
        // device-position row is never reset. Its failure is not worth a word.
        ContentValues deviceRow;
        deviceRow.putValue(idColumn, deviceRowId);
        deviceRow.putValue(latitudeColumn, 0.0);
        deviceRow.putValue(longitudeColumn, 0.0);
        // A new store starts with the device row selected, so selectedLocation() finds a row
        // without writing.
        deviceRow.putValue(isSelectedColumn, 1);
        deviceRow.putValue(titleColumn, QStringLiteral("---"));
        deviceRow.putValue(subtitleColumn, QStringLiteral("---"));
        try {
            store->insert(table, deviceRow);
        } catch (const SQLiteError &) {
        }
    } else if (report.outcome == Outcome::Busy) {
        qCWarning(lcStorage).noquote() << "locationDB.sqlite stayed locked by another program for"
                                       << busyTimeoutMs << "ms (" << report.message
                                       << "); the saved places are not available this session";
    } else if (report.outcome == Outcome::Damaged && repair == Repair::No) {
        // With RenameAside the damage has already been logged above, so this line speaks only for
        // a caller that asked for no repair.
        qCInfo(lcStorage).noquote() << "locationDB.sqlite is damaged (" << report.message << "); left as it is";
    } else if (report.outcome == Outcome::Unavailable) {
        qCWarning(lcStorage).noquote() << "locationDB.sqlite cannot be used:" << report.message;
    }
    if (reportOut)
        *reportOut = report;
    return store;
}

QString LocationDatabase::renameAside(const QString &path, QString *error)
{
    // The rollback journal, the write-ahead log and the log's shared-memory index belong to the
    // main file by name and must move with it; a log left behind could hold committed changes that
    // exist nowhere else.
    static const char *const companions[] = {"-journal", "-wal", "-shm"};
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    // Never over an earlier damaged copy, nor over anything its companions would meet.
    const auto taken = [](const QString &candidate) {
        if (QFileInfo::exists(candidate))
            return true;
        for (const char *suffix : companions) {
            if (QFileInfo::exists(candidate + QLatin1String(suffix)))
                return true;
        }
        return false;
    };
    // The first name has no number; further ones end in -2, -3 and so on until neither the file
    // nor a companion exists.
    for (int n = 2; taken(aside); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);

    QList<std::pair<QString, QString>> done;
    // Goes backwards, so companions return first and the main file, moved first, returns last.
    const auto undo = [&done] {
        for (auto it = done.crbegin(); it != done.crend(); ++it)
            QFile::rename(it->second, it->first);
    };
    const auto move = [&done, error](const QString &from, const QString &to) {
        QFile file(from);
        if (!file.rename(to)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(fileName(from), file.errorString());
            return false;
        }
        done.append({from, to});
        return true;
    };

    // The main file goes first: if it cannot move, nothing has changed and there is nothing to
    // undo.
    if (!move(path, aside))
        return {};
    for (const char *suffix : companions) {
        const QString companion = path + QLatin1String(suffix);
        // A journal left beside a fresh file would be rolled into it, so a companion that
        // cannot be moved undoes the whole repair.
        if (QFileInfo::exists(companion) && !move(companion, aside + QLatin1String(suffix))) {
            undo();
            return {};
        }
    }
    return aside;
}

void LocationDatabase::logFailedWrite(const char *operation, const SQLiteError &error)
{
    // One line per operation and primary code: an insertLocation refused as read-only gives
    // insertLocation/8, and repeats on this object stay silent.
    const QString kind = QLatin1String(operation) + QLatin1Char('/') + QString::number(error.primaryCode());
    {
        QMutexLocker locker(&m_logMutex);
        if (m_loggedFailures.contains(kind))
            return;
        m_loggedFailures.insert(kind);
    }
    qCWarning(lcStorage).noquote() << operation << "failed on" << fileName(filePath()) << ":" << error.message()
                                   << "- the change is kept for this session only";
}

void LocationDatabase::insertLocation(const Location &location)
{
    if (location.latitude == 0.0 && location.longitude == 0.0)
        return;
    ContentValues values;
    putPositionAndTexts(values, location);
    try {
        // A place not stored yet gets a new id from SQLite; the device's place overwrites its
        // fixed row. Any other id writes nothing, and the selection flag is left alone in both
        // cases.
        if (location.id == Location::notStoredId)
            insert(table, values);
        else if (location.id == Location::devicePositionId)
            update(table, values, QStringLiteral("id = ?"), QStringList{deviceRowId});
    } catch (const SQLiteError &error) {
        logFailedWrite("insertLocation", error);
    }
}

void LocationDatabase::selectLocation(const Location &location)
{
    try {
        // Looking, clearing and setting form one transaction, so no other connection can select a
        // row in between.
        runInWriteTransaction([&] {
            if (!queryLocation(byId, {QString::number(location.id)})) {
                insertSelectedSteps(location);
                return;
            }
            clearSelectionSteps();
            ContentValues values;
            values.putValue(isSelectedColumn, 1);
            update(table, values, byId, QStringList{QString::number(location.id)});
        });
    } catch (const SQLiteError &error) {
        logFailedWrite("selectLocation", error);
    }
}

void LocationDatabase::insertSelectedLocation(const Location &location)
{
    try {
        runInWriteTransaction([&] { insertSelectedSteps(location); });
    } catch (const SQLiteError &error) {
        logFailedWrite("insertSelectedLocation", error);
    }
}

// Opens no transaction itself: selectLocation() and insertSelectedLocation() call it inside
// theirs. Clearing must come first, or the new row's flag would be wiped with the old one.
void LocationDatabase::insertSelectedSteps(const Location &location)
{
    clearSelectionSteps();
    ContentValues values;
    putPositionAndTexts(values, location);
    values.putValue(isSelectedColumn, 1);
    // Any other id, say 7 for a place deleted meanwhile, writes no row. Nothing is then selected
    // until selectedLocation() falls back to the device row.
    if (location.id == Location::notStoredId)
        insert(table, values);
    else if (location.id == Location::devicePositionId)
        update(table, values, byId, QStringList{deviceRowId});
}

std::optional<Location> LocationDatabase::selectedLocation()
{
    if (auto selected = queryLocation(bySelected, {selectedFlag}))
        return selected;
    try {
        // Checked again under the write lock: another connection may have selected a place
        // since, and selecting row 0 as well would leave two rows selected.
        runInWriteTransaction([&] {
            if (queryLocation(bySelected, {selectedFlag}))
                return;
            ContentValues values;
            values.putValue(isSelectedColumn, 1);
            update(table, values, byId, QStringList{deviceRowId});
        });
    } catch (const SQLiteError &error) {
        logFailedWrite("selectedLocation", error);
    }
    // Read again rather than assumed: the row may be the one another connection chose, or there
    // may be none when the write failed.
    return queryLocation(bySelected, {selectedFlag});
}

QList<Location> LocationDatabase::allLocations()
{
    // The stamp is taken before the read: a change committed meanwhile leaves the rows kept under
    // an older stamp, so the next call reads again.
    const std::optional<ChangeStamp> stamp = changeStamp();
    if (stamp) {
        QMutexLocker locker(&m_rowsMutex);
        // The stamp holds a value here, so an m_rowsStamp that is still empty never matches and
        // the first call reads.
        if (m_rowsStamp == stamp)
            return m_rows;
    }
    QList<Location> locations;
    bool complete = false;
    {
        // The connection's mutex is held for the whole read: every sqlite3_column_* call takes it
        // again, and taking a mutex this thread already holds is much cheaper than a first take.
        const ReadLock lock(handle());
        // Only the columns a place is made of (not the selection flag).
        std::optional<Cursor> cursor = query(table, placeColumns);
        if (!cursor)
            return locations;
        // The columns are looked up once for all rows.
        const QHash<QString, int> &columns = cursor->columnMap();
        // The leading :: is needed: in a member function the plain name finds the class's
        // character constant instead of the QString made above.
        const int id = columns.value(::idColumn, -1);
        const int latitude = columns.value(::latitudeColumn, -1);
        const int longitude = columns.value(::longitudeColumn, -1);
        const int title = columns.value(::titleColumn, -1);
        const int subtitle = columns.value(::subtitleColumn, -1);
        while (cursor->moveToNext()) {
            Location &location = locations.emplace_back();
            location.id = cursor->intAt(id);
            location.latitude = cursor->doubleAt(latitude);
            location.longitude = cursor->doubleAt(longitude);
            location.title = cursor->stringAt(title);
            location.subtitle = cursor->stringAt(subtitle);
        }
        // Only a read that went through every row is kept.
        complete = cursor->reachedEnd();
        cursor->close();
    }
    // SQLite gives no order without ORDER BY (PRAGMA reverse_unordered_selects shows it): the
    // readers rely on identifier order, the device-position row first.
    const auto byIdentifier = [](const Location &a, const Location &b) { return a.id < b.id; };
    // A plain scan of the table normally goes by id, so this check spares the sort. Sorting comes
    // before the rows are kept, so a kept list is in order too.
    if (!std::is_sorted(locations.begin(), locations.end(), byIdentifier))
        std::stable_sort(locations.begin(), locations.end(), byIdentifier);
    if (stamp && complete) {
        QMutexLocker locker(&m_rowsMutex);
        // Stamp and rows change under one lock, so a reader never pairs new rows with an old
        // stamp. The list is implicitly shared: a caller may change its copy without touching the
        // kept one.
        m_rowsStamp = stamp;
        m_rows = locations;
    }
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
        // An id with no row deletes nothing. After the selected place is deleted,
        // selectedLocation() selects the device row.
        deleteRows(table, byId, {QString::number(id)});
    } catch (const SQLiteError &error) {
        logFailedWrite("deleteLocation", error);
    }
}

// Reads by name, unlike allLocations(): queryLocation() takes a single row, so looking the indexes
// up beforehand would save nothing.
Location LocationDatabase::locationFromCursor(const Cursor &cursor)
{
    // The column names made once above, not the class's character constants, which would make
    // five strings for every row read.
    Location location;
    location.id = cursor.getInt(::idColumn);
    location.latitude = cursor.getDouble(::latitudeColumn);
    location.longitude = cursor.getDouble(::longitudeColumn);
    location.title = cursor.getString(::titleColumn);
    location.subtitle = cursor.getString(::subtitleColumn);
    return location;
}

void LocationDatabase::clearSelectionSteps()
{
    // Spares a write when no row is selected. Like insertSelectedSteps(), this relies on the
    // caller's transaction.
    if (!queryLocation(bySelected, {selectedFlag}))
        return;
    ContentValues values;
    values.putValue(isSelectedColumn, 0);
    update(table, values, bySelected, QStringList{selectedFlag});
}
