#pragma once

#include "platform/PlaceSearch.h"

/**
 * Resolves a suggestion against the offline city database: a suggestion that names its city is
 * looked up directly; any other is searched by its title, keeping the cities whose
 * "region, country" line equals the suggestion's subtitle (all of them when it has none).
 */
class GeonamesPlaceSearch : public PlaceSearch
{
public:
    QCoro::Task<QList<Placemark>> search(SearchCompletion completion) override;
};
