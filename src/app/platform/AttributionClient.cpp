/*
 * Keeps the attribution settings in memory and writes a log entry for each start() made while
 * enabled. The setters only store their values, so the key, the app id and the wait have to be set
 * before start() for its entry to carry them.
 */
#include "app/platform/AttributionClient.h"

#include "analytics/EventLog.h"

#include <QJsonObject>

EventLogAttributionClient::EventLogAttributionClient(const QString &logPath)
    : m_log(std::make_unique<EventLog>(logPath.isEmpty() ? EventLog::defaultPath(QStringLiteral("attribution.jsonl"))
                                                         : logPath))
{
}

EventLogAttributionClient::~EventLogAttributionClient() = default;

void EventLogAttributionClient::setDevKey(const QString &key)
{
    m_devKey = key;
}

void EventLogAttributionClient::setAppId(const QString &storeId)
{
    m_appId = storeId;
}

// The wait is only recorded: start() logs the number and does not delay.
void EventLogAttributionClient::waitForTrackingAuthorization(double timeoutSeconds)
{
    m_waitSeconds = timeoutSeconds;
}

void EventLogAttributionClient::setDelegate(AttributionDelegate *delegate)
{
    m_delegate = delegate;
}

void EventLogAttributionClient::start()
{
    if (!isEnabled())
        return;
    ++m_starts;
    // The key itself is a credential of the build: the log names the app, never the key.
    m_log->append({{QStringLiteral("event"), QStringLiteral("start")},
                   {QStringLiteral("appId"), m_appId},
                   {QStringLiteral("trackingWaitSeconds"), m_waitSeconds}});
}
