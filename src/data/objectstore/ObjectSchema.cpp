/*
 * Turns a schema into text and checks schemas and records against its rules. The functions walk
 * the field list and recurse into embedded schemas, so a schema must not contain itself, directly
 * or through another. checkNames has to pass before validate is used, because validate follows the
 * schema pointer of Object and ObjectList fields without testing it. Both checks stop at the first
 * problem and return its message.
 */
#include "data/objectstore/ObjectSchema.h"

#include <QCborArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace ObjectStore {

namespace {

// These words become part of description(), which the store remembers in its file, so rewording
// one makes stored types look changed and start empty.
QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Int64: return u"int64"_s;
    case FieldType::Double: return u"double"_s;
    case FieldType::Text: return u"text"_s;
    case FieldType::Object: return u"object"_s;
    case FieldType::ObjectList: return u"list"_s;
    }
    return {};
}

// QJsonObject sorts its keys, so the order of insertion has no effect, but the array keeps the
// order of the fields: swapping two fields gives a different description.
QJsonObject describe(const Schema &schema)
{
    QJsonArray fields;
    for (const Field &field : schema.fields) {
        QJsonObject entry{{u"name"_s, field.name}, {u"type"_s, typeName(field.type)}};
        if (field.schema)
            entry.insert(u"schema"_s, describe(*field.schema));
        if (field.indexed)
            entry.insert(u"indexed"_s, true);
        fields.append(entry);
    }
    return {{u"name"_s, schema.name}, {u"fields"_s, fields}};
}

bool isIdentifier(const QString &name)
{
    static const QRegularExpression pattern(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return pattern.match(name).hasMatch();
}

} // namespace

const Field *Schema::field(QStringView fieldName) const
{
    for (const Field &f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

QByteArray Schema::description() const
{
    return QJsonDocument(describe(*this)).toJson(QJsonDocument::Compact);
}

// A type Trip with an indexed int64 "at" and an embedded Place holding a double "lat" gives
// "Trip(at:0!,from:3Place(lat:1,),)" when the embedding field is called "from". The digit is the
// position in FieldType.
QString Schema::structureKey() const
{
    // Names are plain identifiers, so the separators below never occur inside one.
    QString key = name;
    key += u'(';
    for (const Field &f : fields) {
        key += f.name;
        key += u':';
        key += QChar(u'0' + int(f.type));
        if (f.indexed)
            key += u'!';
        if (f.schema)
            key += f.schema->structureKey();
        key += u',';
    }
    key += u')';
    return key;
}

QString Schema::checkNames() const
{
    if (!isIdentifier(name))
        return u"record type name \"%1\" is not a plain identifier"_s.arg(name);
    for (const Field &f : fields) {
        // A field called `_id` is refused because validate skips that key, so its value would go
        // unchecked.
        if (!isIdentifier(f.name) || f.name == QLatin1StringView(idField))
            return u"field name \"%1\" of %2 is not usable"_s.arg(f.name, name);
        const bool embedded = f.type == FieldType::Object || f.type == FieldType::ObjectList;
        if (embedded != (f.schema != nullptr))
            return u"field %1.%2 needs an embedded schema exactly when it holds records"_s
                .arg(name, f.name);
        if (f.indexed && f.type != FieldType::Int64)
            return u"field %1.%2: only int64 fields can be indexed"_s.arg(name, f.name);
        if (f.schema) {
            const QString problem = f.schema->checkNames();
            if (!problem.isEmpty())
                return problem;
        }
    }
    return {};
}

// Only the entries present in the record are checked, so a missing field passes.
QString Schema::validate(const QCborMap &record) const
{
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        const QString key = it.key().toString();
        if (key == QLatin1StringView(idField))
            continue;
        const Field *f = field(key);
        if (!f)
            return u"%1 has no field \"%2\""_s.arg(name, key);
        const QCborValue value = it.value();
        bool fits = false;
        switch (f->type) {
        case FieldType::Int64: fits = value.isInteger(); break;
        // An integer 3 fits a Double field, but a double 3.0 does not fit an Int64 field.
        case FieldType::Double: fits = value.isDouble() || value.isInteger(); break;
        case FieldType::Text: fits = value.isString(); break;
        case FieldType::Object:
            // Null stands for "no record" here only; a null in a scalar field is refused, so an
            // absent scalar must be left out of the map.
            if (value.isNull() || value.isUndefined())
                fits = true;
            else if (value.isMap()) {
                const QString inner = f->schema->validate(value.toMap());
                if (!inner.isEmpty())
                    return inner;
                fits = true;
            }
            break;
        case FieldType::ObjectList:
            if (value.isArray()) {
                fits = true;
                for (const QCborValue element : value.toArray()) {
                    if (!element.isMap())
                        return u"%1.%2 holds an element that is not a record"_s.arg(name, key);
                    const QString inner = f->schema->validate(element.toMap());
                    if (!inner.isEmpty())
                        return inner;
                }
            }
            break;
        }
        if (!fits)
            return u"%1.%2 does not hold a %3"_s.arg(name, key, typeName(f->type));
    }
    return {};
}

} // namespace ObjectStore
