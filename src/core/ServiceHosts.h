#pragma once

#include <QString>

/**
 * The service hosts the program talks to. Each is a build setting (CirranelConfig.h); for runs and
 * end-to-end tests the environment variable of the same name ("CIRRANEL_WEATHER_HOST", …) may
 * replace it at start. Either value must be an https address, or plain http to a loopback host;
 * an override that is not is refused with a message on the console, and the build's value is used.
 * Each host is resolved once per process.
 */
namespace ServiceHosts {
QString weather();
QString airQuality();
QString tiles();
QString nowcast();
QString animations();

/** Whether @p address may be used as a service host (https, or http on loopback). */
bool isAcceptable(const QString &address);

/**
 * The host of the setting @p settingName: the environment's value when it is set, non-empty and
 * acceptable, else @p buildValue. @p message, when given, receives why an override was refused.
 */
QString resolve(const char *settingName, const QString &buildValue, QString *message = nullptr);
} // namespace ServiceHosts
