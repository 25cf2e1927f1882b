#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include "model/Location.h"

#include <optional>
#include <ostream>

inline void PrintTo(const Location &location, std::ostream *out)
{
    *out << "Location{" << location.id << ", " << location.latitude << ", " << location.longitude
         << ", " << (location.title ? location.title->toStdString() : "<absent>") << ", "
         << (location.subtitle ? location.subtitle->toStdString() : "<absent>") << "}";
}

namespace StorageTest {

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(CIRRANEL_TEST_DATA_DIR "/") + name;
}

/**
 * Overwrites a few pages after the first one, as a failed disk or an interrupted copy leaves a
 * file: the header and schema still read, the table's pages do not. False when the file is too
 * small to hold such pages.
 */
inline bool damagePagesAfterTheSchema(const QString &path)
{
    constexpr qint64 pageSize = 4096;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() < 8 * pageSize)
        return false;
    return file.seek(3 * pageSize) && file.write(QByteArray(4 * pageSize, '\xAB')) == 4 * pageSize;
}

/** Runs one query on its own plain connection and gives the first column of the first row. */
inline std::optional<QString> scalar(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    std::optional<QString> result;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return result;
}

} // namespace StorageTest
