#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/**
 * Date text through ICU date patterns ("HH:mm", "EEE dd MMM", "h a", ...). The result never depends
 * on the process's C locale or $LANG: the display locale is the one set here (default "en").
 * Safe to call from any thread.
 */
namespace DateUtil {

/**
 * `date` formatted with the ICU `pattern`. `timeZoneId` is an IANA identifier such as
 * "Europe/Berlin"; when it is absent, empty or unknown the device's time zone is used.
 * An invalid date or pattern gives an empty text.
 */
QString string(const QDateTime &date, const QString &pattern,
               const std::optional<QString> &timeZoneId = std::nullopt);

/**
 * `date` formatted with the display locale's best pattern for the ICU `skeleton` ("EEEdhm",
 * "yyMdjmm", ...): the fields the skeleton names, in the locale's order and punctuation.
 */
QString stringFromSkeleton(const QDateTime &date, const QString &skeleton,
                           const std::optional<QString> &timeZoneId = std::nullopt);

/** The ICU locale identifier used for month and day names, e.g. "en" or "de_DE". */
QString locale();
/** Changes the display locale for every later call, on every thread. */
void setLocale(const QString &icuLocaleId);

} // namespace DateUtil
