// The floor of the extension's cold answer: a program linked like PlaceSelectIntentModule that
// only opens locationDB.sqlite in the group directory, reads its rows, prints one line and exits.
#include "storage/LocationDatabase.h"

#include <cstdio>

int main()
{
    auto store = LocationDatabase::create();
    const auto rows = store ? store->allLocations() : QList<Location>();
    std::printf("{\"rows\":%lld}\n", static_cast<long long>(rows.size()));
    return store ? 0 : 1;
}
