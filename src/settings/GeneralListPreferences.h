#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/**
 * Which list preference of the general settings is open in the value picker; `none` while the
 * picker is closed. QML reads the cases as `GeneralListPreferences.HourFormat` …
 * `GeneralListPreferences.None` (or `GeneralListPreferences.Preference.hourFormat` …).
 */
namespace GeneralListPreferences {
Q_NAMESPACE
QML_ELEMENT

enum class Preference {
    hourFormat,
    dateFormat,
    refreshInterval,
    none,
    // The same cases as QML spells them without the enumeration's name.
    HourFormat = hourFormat,
    DateFormat = dateFormat,
    RefreshInterval = refreshInterval,
    None = none,
};
Q_ENUM_NS(Preference)

} // namespace GeneralListPreferences

using GeneralListPreference = GeneralListPreferences::Preference;
