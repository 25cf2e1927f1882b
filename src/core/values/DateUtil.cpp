/*
 * Formats dates with ICU, using a display locale shared by the whole process. A skeleton is first
 * resolved to the locale's pattern, and the plain pattern path then does the formatting.
 * Formatters, time zones and resolved patterns are cached per thread, so the locale text is the
 * only state shared between threads, and a mutex guards it.
 */
#include "values/DateUtil.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTimeZone>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace DateUtil {

namespace {
QMutex localeMutex;
QString displayLocale = QStringLiteral("en");

icu::UnicodeString toUnicode(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
}

QString fromUnicode(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Building an ICU formatter costs far more than formatting with it, and the charts format
// hundreds of labels with a handful of patterns. ICU formatters are not safe to share between
// threads, so each thread keeps its own.
constexpr qsizetype cacheLimit = 64;

struct ThreadCache
{
    QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> formatters;
    QHash<QString, std::shared_ptr<icu::TimeZone>> zones;
};

ThreadCache &threadCache()
{
    thread_local ThreadCache cache;
    return cache;
}

// Returns null when ICU rejects the pattern; such a failure is not cached and is tried again on
// the next call.
std::shared_ptr<icu::SimpleDateFormat> formatter(const QString &localeId, const QString &pattern)
{
    ThreadCache &cache = threadCache();
    // The locale is part of the key, so a locale change needs no cache clearing. The control
    // character keeps the two parts apart.
    const QString cacheKey = localeId + QChar(u'\x1f') + pattern;
    if (const auto found = cache.formatters.constFind(cacheKey); found != cache.formatters.constEnd())
        return found.value();

    UErrorCode status = U_ZERO_ERROR;
    auto made = std::make_shared<icu::SimpleDateFormat>(toUnicode(pattern), icu::Locale(localeId.toLatin1().constData()),
                                                        status);
    if (U_FAILURE(status))
        return nullptr;
    // A full cache is emptied as a whole. Formatters still in use survive, because callers hold a
    // shared pointer.
    if (cache.formatters.size() >= cacheLimit)
        cache.formatters.clear();
    cache.formatters.insert(cacheKey, made);
    return made;
}

// Null for an identifier ICU does not know.
std::shared_ptr<icu::TimeZone> zone(const QString &id)
{
    ThreadCache &cache = threadCache();
    if (const auto found = cache.zones.constFind(id); found != cache.zones.constEnd())
        return found.value();

    std::shared_ptr<icu::TimeZone> made(icu::TimeZone::createTimeZone(toUnicode(id)));
    // ICU answers an unknown identifier with a special "unknown" zone instead of null. Turning it
    // into null lets `string()` fall back to the device's zone.
    if (!made || *made == icu::TimeZone::getUnknown())
        made.reset();
    if (cache.zones.size() >= cacheLimit)
        cache.zones.clear();
    // Null results are stored too, so an unknown identifier is looked up in ICU only once while it
    // stays cached.
    cache.zones.insert(id, made);
    return made;
}

std::shared_ptr<icu::TimeZone> deviceZone()
{
    if (auto system = zone(QString::fromLatin1(QTimeZone::systemTimeZoneId())))
        return system;
    return std::shared_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
}
} // namespace

QString string(const QDateTime &date, const QString &pattern, const std::optional<QString> &timeZoneId)
{
    if (!date.isValid())
        return {};
    const auto format = formatter(locale(), pattern);
    if (!format)
        return {};

    std::shared_ptr<icu::TimeZone> timeZone;
    if (timeZoneId && !timeZoneId->isEmpty())
        timeZone = zone(*timeZoneId);
    if (!timeZone)
        timeZone = deviceZone();
    // The cached formatter keeps the zone of its previous use, so the zone is set again before
    // formatting. Without this, a call for the device's zone could print Berlin time after a call
    // for "Europe/Berlin".
    if (timeZone)
        format->setTimeZone(*timeZone);

    icu::UnicodeString text;
    // UDate counts milliseconds since 1970 in UTC, the same scale Qt returns here.
    format->format(UDate(date.toMSecsSinceEpoch()), text);
    return fromUnicode(text);
}

QString stringFromSkeleton(const QDateTime &date, const QString &skeleton, const std::optional<QString> &timeZoneId)
{
    if (!date.isValid() || skeleton.isEmpty())
        return {};
    const QString localeId = locale();
    thread_local QHash<QString, QString> patterns;
    const QString cacheKey = localeId + QChar(u'\x1f') + skeleton;
    auto found = patterns.constFind(cacheKey);
    if (found == patterns.constEnd()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(icu::Locale(localeId.toLatin1().constData()), status));
        if (U_FAILURE(status) || !generator)
            return {};
        const icu::UnicodeString best = generator->getBestPattern(toUnicode(skeleton), status);
        if (U_FAILURE(status))
            return {};
        if (patterns.size() >= cacheLimit)
            patterns.clear();
        // The insertion returns a fresh iterator; the earlier one marks the end and holds no
        // pattern.
        found = patterns.insert(cacheKey, fromUnicode(best));
    }
    return string(date, found.value(), timeZoneId);
}

QString locale()
{
    // The text is copied out while the lock is held, so callers work on their own copy.
    QMutexLocker lock(&localeMutex);
    return displayLocale;
}

void setLocale(const QString &icuLocaleId)
{
    QMutexLocker lock(&localeMutex);
    // An empty identifier restores the default "en".
    displayLocale = icuLocaleId.isEmpty() ? QStringLiteral("en") : icuLocaleId;
}

} // namespace DateUtil
