#pragma once

#include "platform/Placemark.h"
#include "platform/SearchCompletion.h"

#include <QCoroTask>
#include <QList>

/**
 * The platform's local search: resolves a chosen suggestion into the places it names (map items),
 * best first. An empty list means it could not be resolved. Failures of the search itself are
 * thrown as `GeocoderError`.
 */
class PlaceSearch
{
public:
    virtual ~PlaceSearch() = default;
    virtual QCoro::Task<QList<Placemark>> search(SearchCompletion completion) = 0;
};
