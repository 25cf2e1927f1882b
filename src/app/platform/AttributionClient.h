#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

class EventLog;

/** Receives the attribution client's conversion-data answers. */
class AttributionDelegate
{
public:
    virtual ~AttributionDelegate() = default;
    virtual void onConversionDataSuccess(const QVariantMap &data) = 0;
    virtual void onConversionDataFail(const QString &error) = 0;
};

/**
 * The install-attribution client: given its developer key, the store identifier of the application
 * and a wait for the tracking-authorisation answer at start-up, and started when the scene becomes
 * active.
 */
class AttributionClient
{
public:
    virtual ~AttributionClient() = default;

    virtual void setDevKey(const QString &key) = 0;
    virtual void setAppId(const QString &storeId) = 0;
    /** How long, in seconds, to wait for the tracking-authorisation answer before starting. */
    virtual void waitForTrackingAuthorization(double timeoutSeconds) = 0;
    /** The delegate is not owned and must outlive the client's use of it. */
    virtual void setDelegate(AttributionDelegate *delegate) = 0;
    virtual void start() = 0;
};

/**
 * Our attribution client: it records its start in a local JSON-lines log instead of contacting a
 * service. With an empty developer key (the default build setting) it stays off: start() does
 * nothing at all.
 */
class EventLogAttributionClient : public AttributionClient
{
public:
    /** Logs to @p logPath; empty means "attribution.jsonl" in the application's data directory. */
    explicit EventLogAttributionClient(const QString &logPath = {});
    ~EventLogAttributionClient() override;

    void setDevKey(const QString &key) override;
    void setAppId(const QString &storeId) override;
    void waitForTrackingAuthorization(double timeoutSeconds) override;
    void setDelegate(AttributionDelegate *delegate) override;
    void start() override;

    bool isEnabled() const { return !m_devKey.isEmpty(); }
    int startCount() const { return m_starts; }
    AttributionDelegate *delegate() const { return m_delegate; }

private:
    std::unique_ptr<EventLog> m_log;
    QString m_devKey;
    QString m_appId;
    double m_waitSeconds = 0;
    AttributionDelegate *m_delegate = nullptr;
    int m_starts = 0;
};
