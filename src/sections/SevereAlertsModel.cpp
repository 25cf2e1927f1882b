#include "SevereAlertsModel.h"

#include "SectionFormat.h"
#include "WallClock.h"

#include <QRandomGenerator>

#include <cmath>

using namespace SectionFormat;

namespace {
// A random (version 4) UUID. It only tells models apart and is never a secret, so it comes from
// the seeded global generator: QUuid::createUuid() asks the system generator, which reads the
// CPU's random-number instruction and takes microseconds per UUID on some machines.
QUuid randomUuid()
{
    quint32 bits[4];
    QRandomGenerator::global()->fillRange(bits);
    const quint16 version = quint16((bits[1] & 0x0fff) | 0x4000);
    const quint8 variant = quint8(((bits[2] >> 24) & 0x3f) | 0x80);
    return QUuid(bits[0], quint16(bits[1] >> 16), version, variant, quint8(bits[2] >> 16), quint8(bits[2] >> 8),
                 quint8(bits[2]), quint8(bits[3] >> 24), quint8(bits[3] >> 16), quint8(bits[3] >> 8), quint8(bits[3]));
}
} // namespace

SevereAlertsModel::SevereAlertsModel(Alert alert, const SettingsPreferences *settingsPreferences,
                                     std::optional<QString> timezone)
    : m_uuid(randomUuid())
    , m_alert(std::move(alert))
    , m_settingsPreferences(settingsPreferences)
    , m_timezone(std::move(timezone))
{
}

QString SevereAlertsModel::severityIconName() const
{
    const QString severity = m_alert.severity.toLower();
    if (severity == QLatin1String("watch"))
        return QStringLiteral("alert2");
    if (severity == QLatin1String("warning"))
        return QStringLiteral("alert3");
    return QStringLiteral("alert1");
}

QString SevereAlertsModel::severityTitle() const
{
    const QString severity = m_alert.severity.toLower();
    if (severity == QLatin1String("watch"))
        return QStringLiteral("Watch");
    if (severity == QLatin1String("warning"))
        return QStringLiteral("Warning");
    return QStringLiteral("Advisory");
}

QString SevereAlertsModel::formatted(qint64 milliseconds) const
{
    const QString date = dateText(milliseconds,
                                  preference(m_settingsPreferences, "dateFormat", "EEE dd MMM"), m_timezone);
    const QString hour = dateText(milliseconds,
                                  preference(m_settingsPreferences, "hourFormat", "HH:mm"), m_timezone);
    return capitalized(date) + QStringLiteral(", ") + capitalized(hour);
}

QString SevereAlertsModel::startText() const
{
    return formatted(m_alert.time);
}

QString SevereAlertsModel::endText() const
{
    return formatted(m_alert.expires);
}

double SevereAlertsModel::progress(qint64 nowMs) const
{
    // An alert that ends before it starts has no period to share out: like an empty one, it is
    // wholly passed once it has begun.
    if (m_alert.expires < m_alert.time)
        return nowMs > m_alert.time ? 1.0 : 0.0;
    const double elapsed = double(nowMs) - double(m_alert.time);
    const double length = double(m_alert.expires) - double(m_alert.time);
    const double fraction = std::min(elapsed / length, 1.0);
    if (std::isnan(fraction) || fraction < 0)
        return 0;
    return fraction;
}

double SevereAlertsModel::progressNow() const
{
    return progress(WallClock::nowMs());
}

size_t qHash(const SevereAlertsModel &model, size_t seed) noexcept
{
    return qHash(model.alert(), seed);
}
