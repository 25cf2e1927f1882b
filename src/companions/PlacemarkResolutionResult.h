#pragma once

#include "platform/Placemark.h"

#include <QList>

#include <optional>

/**
 * The answer to "which place does the intent mean": either success with the resolved placemark,
 * or a request that the caller ask the user for a value.
 */
class PlacemarkResolutionResult
{
public:
    enum class Kind { success, needsValue };

    static PlacemarkResolutionResult successWithResolvedPlacemark(Placemark placemark);
    static PlacemarkResolutionResult needsValue();

    Kind kind() const { return m_kind; }
    /** The resolved placemark; set exactly when `kind()` is success. */
    const std::optional<Placemark> &resolvedPlacemark() const { return m_placemark; }

    bool operator==(const PlacemarkResolutionResult &) const = default;

private:
    PlacemarkResolutionResult(Kind kind, std::optional<Placemark> placemark)
        : m_kind(kind)
        , m_placemark(std::move(placemark))
    {
    }

    Kind m_kind;
    std::optional<Placemark> m_placemark;
};

/** The placemarks offered to a caller to choose from, in the order they are shown. */
struct PlacemarkCollection
{
    QList<Placemark> items;

    bool operator==(const PlacemarkCollection &) const = default;
};
