/*
 * Draws the timeline and reports the user's edits, leaving all the arithmetic to
 * RadarTimelineScrubberGeometry. Setters store a changed value, signal it and request a repaint.
 * Touches and accessibility steps take the other direction: they compute a new value and emit
 * valueEdited() without storing it, so the playhead moves only once the owner calls setValue().
 * Painting copies a kept picture of the ticks and draws the playhead over it.
 */
#include "RadarTimelineScrubber.h"

#include "RadarTimelineScrubberGeometry.h"

#include <QPainter>

#include <cmath>

namespace Geometry = RadarTimelineScrubberGeometry;

namespace {

// Properties mark an absent value with NaN, while the geometry expects an empty optional.
std::optional<double> present(double v)
{
    return std::isnan(v) ? std::nullopt : std::optional<double>(v);
}

// NaN never equals itself, so with a plain == setting an absent step or forecast start again would
// signal and repaint each time.
bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Scales the alpha the colour already has: 0.5 at opacity 0.8 becomes 0.4.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

} // namespace

RadarTimelineScrubber::RadarTimelineScrubber(QQuickItem *parent)
    : RadarTouchControl(parent)
{
    setImplicitHeight(24);
}

void RadarTimelineScrubber::setValue(double value)
{
    if (same(m_value, value))
        return;
    m_value = value;
    emit valueChanged();
    update();
}

void RadarTimelineScrubber::setLower(double lower)
{
    if (same(m_lower, lower))
        return;
    m_lower = lower;
    emit rangeChanged();
    update();
}

void RadarTimelineScrubber::setUpper(double upper)
{
    if (same(m_upper, upper))
        return;
    m_upper = upper;
    emit rangeChanged();
    update();
}

void RadarTimelineScrubber::setStep(double step)
{
    if (same(m_step, step))
        return;
    m_step = step;
    emit rangeChanged();
    update();
}

void RadarTimelineScrubber::setForecastStart(double forecastStart)
{
    if (same(m_forecastStart, forecastStart))
        return;
    m_forecastStart = forecastStart;
    emit rangeChanged();
    update();
}

// The one place where the properties become geometry input, so painting, touches and accessibility
// work from the same values.
static Geometry::Input inputOf(double value, double lower, double upper, double step, double forecast)
{
    return Geometry::Input{value, lower, upper, present(step), present(forecast)};
}

QString RadarTimelineScrubber::accessibilityValue() const
{
    const int percent = Geometry::accessibilityPercent(inputOf(m_value, m_lower, m_upper, m_step, m_forecastStart));
    // The placeholder is replaced as text, since the translated string carries it in C format: 42
    // gives "42%".
    return qtTrId("%lld%").replace(QLatin1String("%lld"), QString::number(percent));
}

// Single way out for user edits. The geometry may hand back a non-finite current value unchanged,
// and that stops here.
void RadarTimelineScrubber::edit(double value)
{
    if (!std::isfinite(value))
        return; // never hand the owner a value that is not a number
    emit valueEdited(value);
}

void RadarTimelineScrubber::increment()
{
    edit(Geometry::adjusted(inputOf(m_value, m_lower, m_upper, m_step, m_forecastStart), true));
}

void RadarTimelineScrubber::decrement()
{
    edit(Geometry::adjusted(inputOf(m_value, m_lower, m_upper, m_step, m_forecastStart), false));
}

void RadarTimelineScrubber::touched(double x)
{
    edit(Geometry::valueForTouch(inputOf(m_value, m_lower, m_upper, m_step, m_forecastStart), x, width()));
}

void RadarTimelineScrubber::paint(QPainter *painter)
{
    const auto drawing = Geometry::layout(inputOf(m_value, m_lower, m_upper, m_step, m_forecastStart),
                                          width(), height());
    QPaintDevice *device = painter->device();
    TrackKey key;
    key.ticks.reserve(drawing.ticks.size() * 5);
    // Five numbers per tick, tone included, so the picture is renewed when playback carries a tick
    // from upcoming to past, but not while the playhead moves between two ticks.
    for (const auto &tick : drawing.ticks)
        key.ticks.insert(key.ticks.end(), {tick.rect.x(), tick.rect.y(), tick.rect.width(), tick.rect.height(),
                                           double(tick.tone)});
    if (drawing.forecastMarker)
        key.marker = {drawing.forecastMarker->x(), drawing.forecastMarker->y(), drawing.forecastMarker->width(),
                      drawing.forecastMarker->height()};
    key.outline = m_colors.outline;
    key.primaryText = m_colors.primaryText;
    key.primaryAccent = m_colors.primaryAccent;
    key.size = device ? QSize(device->width(), device->height()) : QSize();
    key.transform = painter->worldTransform();
    // Without a device or with an empty one there is nothing to paint on, and no picture could be
    // made.
    if (key.size.isEmpty())
        return;
    // The key holds everything paintTrack() draws from. Anything new that affects the ticks or the
    // marker has to join it, or an outdated picture would stay on screen.
    if (m_track.isNull() || !(key == m_trackKey)) {
        // Painted as the item paints: on a transparent picture of the device's size, through the
        // same transform, so that copying it gives the very pixels painting here would.
        m_track = QImage(key.size, QImage::Format_ARGB32_Premultiplied);
        m_track.fill(Qt::transparent);
        QPainter track(&m_track);
        track.setWorldTransform(key.transform);
        paintTrack(&track);
        track.end();
        m_trackKey = std::move(key);
    }
    painter->save();
    // The picture is already in device pixels with the transform applied, so it is copied under
    // the identity; otherwise scaling and offset would count twice. restore() then brings the
    // item's transform back for the playhead.
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPoint(0, 0), m_track);
    painter->restore();
    if (drawing.playhead) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_colors.primaryAccent);
        painter->drawRoundedRect(*drawing.playhead, 2, 2);
    }
}

// Computes the layout again from the same members and size as paint(), so the result matches the
// key built there. The playhead is left out because it changes with nearly every frame.
void RadarTimelineScrubber::paintTrack(QPainter *painter) const
{
    const auto drawing = Geometry::layout(inputOf(m_value, m_lower, m_upper, m_step, m_forecastStart),
                                          width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const auto &tick : drawing.ticks) {
        switch (tick.tone) {
        case Geometry::TickTone::Upcoming: painter->setBrush(m_colors.outline); break;
        case Geometry::TickTone::Past: painter->setBrush(withOpacity(m_colors.primaryText, 0.8)); break;
        case Geometry::TickTone::Forecast: painter->setBrush(withOpacity(m_colors.primaryAccent, 0.7)); break;
        }
        painter->drawRoundedRect(tick.rect, 1.5, 1.5);
    }
    if (drawing.forecastMarker) {
        painter->setBrush(m_colors.primaryText);
        painter->drawRoundedRect(*drawing.forecastMarker, 1, 1);
    }
}
