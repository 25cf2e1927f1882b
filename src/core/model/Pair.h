#pragma once

#include <utility>

/**
 * A key and the value that belongs to it, for choice lists: the key is what a screen shows or
 * matches, the value what it stores or applies. Both are fixed at creation.
 */
template<typename Key, typename Value>
class Pair
{
public:
    Pair(Key key, Value value)
        : m_key(std::move(key))
        , m_value(std::move(value))
    {
    }

    const Key &key() const { return m_key; }
    const Value &value() const { return m_value; }

    bool operator==(const Pair &other) const = default;

private:
    Key m_key;
    Value m_value;
};
