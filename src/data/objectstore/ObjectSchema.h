#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringView>

namespace ObjectStore {

/** What one field of a record holds. */
enum class FieldType {
    Int64,      ///< signed 64-bit integer; the only type queries can compare
    Double,
    Text,
    Object,     ///< one optional embedded record of `Field::schema`
    ObjectList, ///< an ordered list of embedded records of `Field::schema`
};

struct Schema;

struct Field
{
    QString name;
    FieldType type = FieldType::Int64;
    const Schema *schema = nullptr; ///< the embedded record type, for Object and ObjectList
    bool indexed = false;           ///< an Int64 field of a top-level record may be indexed
};

/**
 * The description of one record type. Top-level types get a table of their own with one column
 * per scalar field; embedded records live inside their owner and share its lifetime. A record's
 * value is a QCborMap from field name to value (nested maps and arrays for embedded records);
 * top-level records also carry their identifier under `idField`.
 *
 * Names must be plain identifiers (letters, digits, underscore, not starting with a digit): they
 * become table and column names.
 */
struct Schema
{
    QString name;
    QList<Field> fields;

    static constexpr char idField[] = "_id";

    const Field *field(QStringView fieldName) const;

    /** A canonical text of the whole description, embedded schemas included. */
    QByteArray description() const;
    /**
     * The same structure as `description` in a short form that is cheap to build: equal for two
     * schemas exactly when their descriptions are equal. For checks in memory, never stored.
     */
    QString structureKey() const;

    /** Empty when `record` fits this schema; otherwise what does not fit. */
    QString validate(const QCborMap &record) const;
    /** Empty when every name in this schema and its embedded schemas is a plain identifier. */
    QString checkNames() const;
};

} // namespace ObjectStore
