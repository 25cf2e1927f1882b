#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

/**
 * One place-name suggestion: the lines shown for it and, when it came from the offline city
 * database, the city it stands for (so that choosing it needs no second text search).
 */
struct SearchCompletion
{
    Q_GADGET
    QML_VALUE_TYPE(searchCompletion)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)

public:
    QString title;
    QString subtitle;
    int cityIndex = -1; ///< index into the city database; -1 when not known

    bool operator==(const SearchCompletion &) const = default;
};
Q_DECLARE_METATYPE(SearchCompletion)
