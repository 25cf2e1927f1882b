#pragma once

#include <QObject>

namespace HomeSections {
Q_NAMESPACE

/** The sections (cards) of the home screen, in their declaration order. */
enum class HomeSectionId {
    weatherAnimation,
    severAlerts,
    todaySection,
    dailySection,
    hourlySection,
    airQuality,
    radarSection,
    weatherProvider,
    error,
};
Q_ENUM_NS(HomeSectionId)
} // namespace HomeSections

using HomeSectionId = HomeSections::HomeSectionId;
