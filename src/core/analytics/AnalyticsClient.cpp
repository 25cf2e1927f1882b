/*
 * Turns each named event into a JSON record and hands it to an EventLog, once configure() has set
 * the flag that logEvent() checks.
 */
#include "analytics/AnalyticsClient.h"

#include "analytics/EventLog.h"

#include <QJsonObject>

EventLogAnalyticsClient::EventLogAnalyticsClient(const QString &logPath)
    : m_log(std::make_unique<EventLog>(logPath.isEmpty() ? EventLog::defaultPath(QStringLiteral("analytics.jsonl"))
                                                         : logPath))
{
}

// Defaulted here because destroying the unique_ptr needs the complete EventLog, which the header
// only forward-declares.
EventLogAnalyticsClient::~EventLogAnalyticsClient() = default;

void EventLogAnalyticsClient::configure()
{
    m_configured = true;
}

void EventLogAnalyticsClient::logEvent(const QString &name, const Parameters &parameters)
{
    if (!m_configured)
        return;
    // Parameters get an object of their own, so one called "event" cannot overwrite the record's
    // name.
    QJsonObject params;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        params.insert(it.key(), it.value());
    m_log->append({{QStringLiteral("event"), name}, {QStringLiteral("params"), params}});
}

QString EventLogAnalyticsClient::logPath() const
{
    return m_log->filePath();
}
