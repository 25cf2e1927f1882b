#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

/**
 * What a caller hands over for continuing an intent in the app: an activity type and its
 * values. The location-selection intent never fills one; responses only carry it.
 */
struct UserActivity
{
    QString activityType;
    QVariantMap userInfo;

    bool operator==(const UserActivity &) const = default;
};

/**
 * Base of every intent a caller can send. A concrete intent is registered under its class name
 * (`metaObject()->className()`), which is also the name the caller uses, and has an invokable
 * constructor so that it can be made from that name.
 */
class Intent : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~Intent() override;

    /** The name the intent is registered under. */
    QString intentName() const { return QString::fromLatin1(metaObject()->className()); }
};

/** Base of the answers to an intent's confirm and handle operations. */
class IntentResponse : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IntentResponse() override;

    const std::optional<UserActivity> &userActivity() const { return m_userActivity; }
    void setUserActivity(std::optional<UserActivity> activity) { m_userActivity = std::move(activity); }

private:
    std::optional<UserActivity> m_userActivity;
};

/**
 * The principal object of an extension program: it gives the object that handles a given
 * intent. It is made from its class name, so a subclass needs an invokable constructor taking
 * the parent.
 */
class Extension : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~Extension() override;

    /** The handler of `intent` (not owned by the caller), or null when nothing handles it. */
    virtual QObject *handlerForIntent(Intent *intent) = 0;
};
