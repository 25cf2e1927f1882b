#include "platform/GeonamesPlaceSearch.h"

#include "platform/GeonamesCities.h"
#include "platform/GeonamesCompleter.h"
#include "platform/GeonamesGeocoder.h"
#include "platform/WorkerTask.h"

#include <QCoroFuture>

namespace {

QList<GeonamesCities::City> resolve(const SearchCompletion &completion)
{
    if (completion.cityIndex >= 0) {
        // The index must still name the suggested city: a stale or forged index finds nothing.
        if (auto city = GeonamesCities::city(completion.cityIndex); city && city->name == completion.title)
            return {*city};
        return {};
    }
    QList<GeonamesCities::City> matches;
    for (const auto &city : GeonamesCities::query(completion.title)) {
        const auto line = GeonamesCompleter::completion(city.index, city.name, city.state, city.country);
        if (completion.subtitle.isEmpty() || line.subtitle == completion.subtitle)
            matches.append(city);
    }
    return matches;
}

} // namespace

QCoro::Task<QList<Placemark>> GeonamesPlaceSearch::search(SearchCompletion completion)
{
    // The future is a named local: GCC 12 destroys temporaries of a co_await expression twice.
    auto lookup = runOnWorker(GeonamesCities::worker(), [completion] { return resolve(completion); });
    const auto cities = co_await lookup;
    QList<Placemark> items;
    items.reserve(cities.size());
    for (const auto &city : cities)
        items.append(GeonamesGeocoder::placemark(city));
    co_return items;
}
