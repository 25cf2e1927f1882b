/*
 * Defines the destructors of the three intent base classes out of line.
 */
#include "companions/Intent.h"

Intent::~Intent() = default;
IntentResponse::~IntentResponse() = default;
Extension::~Extension() = default;
