#pragma once

#include <QHash>
#include <QString>

#include <memory>

class EventLog;

/** The usage-analytics client: configured once at start-up, then handed named events. */
class AnalyticsClient
{
public:
    using Parameters = QHash<QString, QString>;

    virtual ~AnalyticsClient() = default;

    /** Configures the client with its default configuration. */
    virtual void configure() = 0;

    /** Records one event with text parameters. Never fails from the caller's point of view. */
    virtual void logEvent(const QString &name, const Parameters &parameters) = 0;
};

/**
 * Our analytics client: events are appended to a local JSON-lines log (one object per line with
 * "event", "params" and "time"). Events logged before configure() are dropped, as a client that has
 * not been set up would drop them.
 */
class EventLogAnalyticsClient : public AnalyticsClient
{
public:
    /** Logs to @p logPath; empty means "analytics.jsonl" in the application's data directory. */
    explicit EventLogAnalyticsClient(const QString &logPath = {});
    ~EventLogAnalyticsClient() override;

    void configure() override;
    void logEvent(const QString &name, const Parameters &parameters) override;

    bool isConfigured() const { return m_configured; }
    QString logPath() const;

private:
    std::unique_ptr<EventLog> m_log;
    bool m_configured = false;
};
