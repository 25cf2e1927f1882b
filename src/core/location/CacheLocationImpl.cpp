/*
 * Owns the store connection, either opened here or passed in.
 */
#include "location/CacheLocationImpl.h"

#include "storage/LocationDatabase.h"

CacheLocationImpl::CacheLocationImpl()
    : m_database(LocationDatabase::create())
{
}

CacheLocationImpl::CacheLocationImpl(std::unique_ptr<LocationDatabase> database)
    : m_database(std::move(database))
{
}

// Defined where LocationDatabase is complete, as unique_ptr needs to delete it.
CacheLocationImpl::~CacheLocationImpl() = default;
