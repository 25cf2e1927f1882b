/*
 * Builds the two possible answers through the private constructor, pairing success with a
 * placemark and a value request with none.
 */
#include "companions/PlacemarkResolutionResult.h"

PlacemarkResolutionResult PlacemarkResolutionResult::successWithResolvedPlacemark(Placemark placemark)
{
    return PlacemarkResolutionResult(Kind::success, std::move(placemark));
}

PlacemarkResolutionResult PlacemarkResolutionResult::needsValue()
{
    return PlacemarkResolutionResult(Kind::needsValue, std::nullopt);
}
