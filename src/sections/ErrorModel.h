#pragma once

#include "model/BaseHomeModel.h"

/** The one card of a failed refresh. */
class ErrorModel : public BaseHomeModel
{
public:
    HomeSectionId id() const override { return m_id; }

private:
    HomeSectionId m_id = HomeSectionId::error;
};
