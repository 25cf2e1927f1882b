#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/** Credit for the maker of a theme or an app icon: a display name and the address of their page. */
struct Author
{
    Q_GADGET
    QML_VALUE_TYPE(author)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString url MEMBER url FINAL)

public:
    QString name;
    QString url;

    friend bool operator==(const Author &, const Author &) = default;
};

Q_DECLARE_METATYPE(Author)
