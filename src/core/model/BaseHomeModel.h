#pragma once

#include "model/HomeSectionId.h"

/**
 * The interface of one home card model. The home list holds its cards through this interface and
 * tells them apart by dynamic type; `id` names the card's section and is its identity in the list.
 */
class BaseHomeModel
{
public:
    virtual ~BaseHomeModel() = default;
    virtual HomeSectionId id() const = 0;

protected:
    BaseHomeModel() = default;
    BaseHomeModel(const BaseHomeModel &) = default;
    BaseHomeModel &operator=(const BaseHomeModel &) = default;
};
