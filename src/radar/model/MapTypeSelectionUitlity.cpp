/*
 * Reads the stored map type and range-checks it before the cast, so a missing or out-of-range
 * number becomes the standard map instead of an invalid enum value.
 */
#include "MapTypeSelectionUitlity.h"

#include "preferences/UserDefaults.h"

namespace MapTypeSelectionUitlity {

MapType selectedMapType(const UserDefaults &store)
{
    const std::optional<qint64> stored = store.int64(QString::fromLatin1(selectedMapLayerKey));
    if (!stored || *stored < 0 || *stored > qint64(MapType::MutedStandard))
        return MapType::Standard;
    return MapType(int(*stored));
}

bool prefersSatellite(MapType type)
{
    return type == MapType::Satellite || type == MapType::Hybrid;
}

} // namespace MapTypeSelectionUitlity
