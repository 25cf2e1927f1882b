#pragma once

#include "location/CacheLocation.h"

#include <memory>

/** The location services' own connection to the saved-places store. */
class CacheLocationImpl : public CacheLocation
{
public:
    /** Opens a new `LocationDatabase` connection (none when it cannot be opened). */
    CacheLocationImpl();
    /** Uses the given store; null stands for a store that could not be opened. */
    explicit CacheLocationImpl(std::unique_ptr<LocationDatabase> database);
    ~CacheLocationImpl() override;

    LocationDatabase *database() const override { return m_database.get(); }

private:
    std::unique_ptr<LocationDatabase> m_database;
};
