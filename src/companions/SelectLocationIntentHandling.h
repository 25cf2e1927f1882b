#pragma once

#include "companions/PlacemarkResolutionResult.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class SelectLocationIntent;
class SelectLocationIntentResponse;

/**
 * How an object answers `SelectLocationIntent`. The two resolve/provide operations are required;
 * the other four are optional: a handler says which of them it implements through `implements`,
 * and callers call only those. Every completion is called exactly once, on the handler's thread.
 */
class SelectLocationIntentHandling
{
public:
    enum class OptionalOperation { confirm, handle, defaultLocation, provideLocationOptions };

    using ResolutionCompletion = std::function<void(const PlacemarkResolutionResult &)>;
    /** The places to offer, and an error (null for none). */
    using CollectionCompletion = std::function<void(const PlacemarkCollection &, std::exception_ptr)>;
    using ListCompletion = std::function<void(const QList<Placemark> &, std::exception_ptr)>;
    using ResponseCompletion = std::function<void(std::shared_ptr<SelectLocationIntentResponse>)>;

    virtual ~SelectLocationIntentHandling() = default;

    virtual void resolveLocationForSelectLocation(SelectLocationIntent *intent, ResolutionCompletion completion) = 0;

    /** `searchTerm` none: the saved places; any text, an empty one too: a place search. */
    virtual void provideLocationOptionsCollectionForSelectLocation(SelectLocationIntent *intent,
                                                                   std::optional<QString> searchTerm,
                                                                   CollectionCompletion completion) = 0;

    /** Whether the optional operation is implemented; none is unless a handler says so. */
    virtual bool implements(OptionalOperation) const { return false; }

    virtual void confirmSelectLocation(SelectLocationIntent *, ResponseCompletion) {}
    virtual void handleSelectLocation(SelectLocationIntent *, ResponseCompletion) {}
    virtual std::optional<Placemark> defaultLocationForSelectLocation(SelectLocationIntent *) { return std::nullopt; }
    virtual void provideLocationOptionsForSelectLocation(SelectLocationIntent *, ListCompletion) {}
};
