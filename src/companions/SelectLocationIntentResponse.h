#pragma once

#include "companions/Intent.h"

#include <QtGlobal>

#include <optional>

/**
 * The answer to confirming or handling a `SelectLocationIntent`. Its `code` can be read and
 * written by name (`property("code")`, `setProperty("code", 4)`); a value outside the seven codes
 * is refused and leaves the code as it was.
 */
class SelectLocationIntentResponse : public IntentResponse
{
    Q_OBJECT
    Q_PROPERTY(Code code READ code WRITE setCode NOTIFY codeChanged FINAL)

public:
    /** The response codes; 0 is the default. */
    // A fixed underlying type: a value written by name may be any integer until setCode refuses it.
    enum Code : int {
        Unspecified = 0,
        Ready = 1,
        ContinueInApp = 2,
        InProgress = 3,
        Success = 4,
        Failure = 5,
        FailureRequiringAppLaunch = 6,
    };
    Q_ENUM(Code)

    /** The code of a raw value; none for anything but 0 to 6. */
    static std::optional<Code> codeFromRawValue(qint64 rawValue);

    /** A response with code 0 and no user activity. */
    Q_INVOKABLE explicit SelectLocationIntentResponse(QObject *parent = nullptr);
    /** A response with the given code and user activity. */
    SelectLocationIntentResponse(Code code, std::optional<UserActivity> userActivity, QObject *parent = nullptr);
    ~SelectLocationIntentResponse() override;

    Code code() const { return m_code; }
    void setCode(Code code);

Q_SIGNALS:
    void codeChanged();

private:
    Code m_code = Unspecified;
};

using SelectLocationIntentResponseCode = SelectLocationIntentResponse::Code;
