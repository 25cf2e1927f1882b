#pragma once

#include <QObject>

/** The bottom panels of the radar screen; at most one is open at a time. */
namespace RadarSettings {
Q_NAMESPACE

enum class RadarSettingsIdentifier { layers, settings, legend, cyclones, none };
Q_ENUM_NS(RadarSettingsIdentifier)

} // namespace RadarSettings

using RadarSettingsIdentifier = RadarSettings::RadarSettingsIdentifier;
