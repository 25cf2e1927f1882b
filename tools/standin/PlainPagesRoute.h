#pragma once

#include "StandinRoute.h"

/**
 * The web pages the settings screen links to: "/terms-of-service", "/privacy-policy" and
 * "/social/<name>" for the four social networks, each a short HTML page naming what it stands for.
 */
class PlainPagesRoute : public StandinRoute
{
public:
    bool matches(const QString &path) const override;
    StandinResponse handle(const StandinRouteRequest &request) const override;
};
