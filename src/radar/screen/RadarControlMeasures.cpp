/*
 * Holds sizes and bounds reported by the controls and signals only when a held value moves.
 * Heights are first merged by name and then followed one by one, the pill width is followed
 * directly, and the button bounds are replaced or withdrawn.
 */
#include "RadarControlMeasures.h"

#include <cmath>

namespace {

/** Moves @p current to @p reported when that is a real height more than half a point away. */
bool follow(double &current, double reported)
{
    // The distance is taken from the held value, so slow drift adds up until it counts: from 80, a
    // report of 80.5 is ignored and 80.75 is taken. NaN and infinity are refused.
    if (!std::isfinite(reported) || std::abs(reported - current) <= 0.5)
        return false;
    current = reported;
    return true;
}

} // namespace

RadarControlHeights::RadarControlHeights(QObject *parent)
    : QObject(parent)
{
}

void RadarControlHeights::report(const QVariantMap &heights)
{
    RadarControlPreferences::ControlHeights next;
    for (auto it = heights.cbegin(); it != heights.cend(); ++it) {
        bool ok = false;
        const double value = it.value().toDouble(&ok);
        // Values that do not convert to a number are dropped, leaving the earlier height for that
        // name.
        if (ok)
            next.insert(it.key(), value);
    }
    report(next);
}

void RadarControlHeights::report(const RadarControlPreferences::ControlHeights &heights)
{
    // Names missing from this report keep their merged value. A name other than the four below is
    // stored but moves no property.
    RadarControlPreferences::reduceControlHeights(m_reported, heights);
    const auto apply = [this](const char *name, double &height, void (RadarControlHeights::*changed)()) {
        const auto it = m_reported.constFind(QLatin1String(name));
        if (it != m_reported.cend() && follow(height, *it))
            emit (this->*changed)();
    };
    apply("layers", m_layers, &RadarControlHeights::layersChanged);
    apply("settings", m_settings, &RadarControlHeights::settingsChanged);
    apply("cyclones", m_cyclones, &RadarControlHeights::cyclonesChanged);
    apply("timeline", m_timeline, &RadarControlHeights::timelineChanged);
}

RadarLayerPillWidth::RadarLayerPillWidth(QObject *parent)
    : QObject(parent)
{
}

void RadarLayerPillWidth::report(double width)
{
    // Written as a negation so that NaN is rejected too.
    if (!(width > 0) || !follow(m_width, width))
        return;
    emit widthChanged();
}

RadarCycloneButtonBounds::RadarCycloneButtonBounds(QObject *parent)
    : QObject(parent)
{
}

void RadarCycloneButtonBounds::report(const QRectF &bounds)
{
    const std::optional<QRectF> next = RadarControlPreferences::reduceCycloneButtonBounds(m_bounds, bounds);
    if (next == m_bounds)
        return;
    m_bounds = next;
    emit boundsChanged();
}

void RadarCycloneButtonBounds::withdraw()
{
    if (!m_bounds)
        return;
    m_bounds.reset();
    emit boundsChanged();
}
