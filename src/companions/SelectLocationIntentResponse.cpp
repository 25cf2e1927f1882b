/*
 * Keeps the response code within its seven values: `setCode` passes each new value through
 * `codeFromRawValue` first, and the constructor that takes a code goes through `setCode` too.
 */
#include "companions/SelectLocationIntentResponse.h"

std::optional<SelectLocationIntentResponse::Code> SelectLocationIntentResponse::codeFromRawValue(qint64 rawValue)
{
    // The codes run from 0 to 6 without a gap, so two bounds suffice; 7 gives none.
    if (rawValue < Unspecified || rawValue > FailureRequiringAppLaunch)
        return std::nullopt;
    return Code(rawValue);
}

SelectLocationIntentResponse::SelectLocationIntentResponse(QObject *parent)
    : IntentResponse(parent)
{
}

SelectLocationIntentResponse::SelectLocationIntentResponse(Code code, std::optional<UserActivity> userActivity,
                                                           QObject *parent)
    : SelectLocationIntentResponse(parent)
{
    // A refused code leaves the default 0 in place.
    setCode(code);
    setUserActivity(std::move(userActivity));
}

SelectLocationIntentResponse::~SelectLocationIntentResponse() = default;

void SelectLocationIntentResponse::setCode(Code code)
{
    // Written by name, any integer can arrive here.
    if (!codeFromRawValue(qint64(code)) || code == m_code)
        return;
    m_code = code;
    Q_EMIT codeChanged();
}
