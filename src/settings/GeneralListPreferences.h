#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/**
 * Which list preference of the general settings is open in the value picker; `none` while the
 * picker is closed. QML reads the cases as
 * `GeneralListPreferences.Preference.hourFormat` and so on.
 */
namespace GeneralListPreferences {
Q_NAMESPACE
QML_ELEMENT
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class Preference { hourFormat, dateFormat, refreshInterval, none };
Q_ENUM_NS(Preference)

} // namespace GeneralListPreferences

using GeneralListPreference = GeneralListPreferences::Preference;
