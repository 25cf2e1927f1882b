#pragma once

#include "platform/SearchCompletion.h"

#include <QList>
#include <QObject>
#include <QString>

/**
 * The platform's place-name completer: every change of the query fragment is a new search, and
 * each answer replaces the whole list of results. Results are reported with `resultsUpdated`
 * on the completer's thread, never from inside `setQueryFragment`.
 */
class PlaceCompleter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setQueryFragment(const QString &fragment) = 0;
    virtual QString queryFragment() const = 0;
    virtual QList<SearchCompletion> results() const = 0;

Q_SIGNALS:
    void resultsUpdated();
};
