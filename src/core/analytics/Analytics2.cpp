/*
 * Keeps one process-wide client pointer and forwards each event to it, dropping events while the
 * pointer is null.
 */
#include "analytics/Analytics2.h"

namespace {
AnalyticsClient *s_client = nullptr;
}

void Analytics2::install(AnalyticsClient *client)
{
    s_client = client;
}

AnalyticsClient *Analytics2::client()
{
    return s_client;
}

void Analytics2::log(const QString &name, const AnalyticsClient::Parameters &parameters)
{
    if (s_client)
        s_client->logEvent(name, parameters);
}
