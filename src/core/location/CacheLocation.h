#pragma once

class LocationDatabase;

/** Hands the saved-places store to the location services. */
class CacheLocation
{
public:
    virtual ~CacheLocation() = default;

    /** The store, or null when it could not be opened; users then skip every store step. */
    virtual LocationDatabase *database() const = 0;
};
