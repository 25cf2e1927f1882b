/*
 * Draws a weather scene from back to front: sky, stars, sun or moon, clouds, rain, snow or wind,
 * then the ground, and fog over everything. Each frame is computed from the size, colours, time
 * and fixed random seeds, with no state kept between calls, so frames can be rendered in any
 * order. Drifting parts take their offset from travel, which rounds the speed to whole turns per
 * period, and wrap folds that offset back into a strip. Most strips are wider or taller than the
 * picture so that parts can leave and return out of sight.
 */
#include "Scene.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>

namespace Scene {

namespace {

constexpr double Pi = 3.14159265358979323846;

/** Distance travelled in a looping clip: whole turns over the period, or plain speed * t. */
double travel(double speed, double t, double period, double span)
{
    // Without a period nothing has to line up, so the speed is used unchanged.
    if (period <= 0)
        return speed * t;
    // The distance covered in one period must be a whole number of spans, and at least one, or the
    // clip would jump. Speed 30 over 60 s with span 1024 is 1.76 turns, rounded to 2, so the real
    // speed is about 34. Speed 6 over 10 s is 0.06 turns, raised to 1, which moves at 102.4. Slow
    // parts in short clips therefore run much faster than asked.
    const double turns = std::max(1.0, std::round(std::abs(speed) * period / span));
    return (speed < 0 ? -1 : 1) * turns * span * t / period;
}

// fmod keeps the sign of its first argument, so a negative remainder is moved up by one span: -30
// with span 100 gives 70. Leftward motion depends on this.
double wrap(double x, double span)
{
    double r = std::fmod(x, span);
    return r < 0 ? r + span : r;
}

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

void sky(QPainter &p, const QSizeF &s, const SceneColors &c)
{
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, c.skyTop);
    g.setColorAt(1, c.skyBottom);
    p.fillRect(QRectF(QPointF(0, 0), s), g);
}

void stars(QPainter &p, const QSizeF &s, double t, double period)
{
    // The fixed seed gives the same stars in every frame, so they twinkle in place. Adding,
    // removing or reordering draws in the loop moves all the stars that follow.
    QRandomGenerator rng(7);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const double x = rng.generateDouble() * s.width();
        const double y = rng.generateDouble() * s.height() * 0.62;
        const double r = (0.6 + rng.generateDouble() * 1.3) * s.width() / 640.0;
        const double phase = rng.generateDouble() * 2 * Pi;
        // Each star makes one to three whole cycles per period and so ends at the brightness it
        // began with. Without a period no number is drawn here, which shifts the sequence: a still
        // and a clip share only the first star's place.
        const double speed = period > 0 ? 2 * Pi * std::round(1 + rng.generateDouble() * 2) / period : 1.3;
        // Alpha stays between 0.05 and 0.85, so a star fades without going out.
        const double a = 0.45 + 0.4 * std::sin(phase + speed * t);
        p.setBrush(withAlpha(QColor(255, 255, 240), a));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

// Two sine waves of different length make the skyline, and the path closes along the bottom edge
// so that it can be filled. base and amp are fractions of the height, with y growing downwards:
// base 0.78 and amp 0.07 keep the line between 0.71 and 0.85.
QPainterPath ridge(const QSizeF &s, double base, double amp, double waves, double phase)
{
    QPainterPath path;
    path.moveTo(0, s.height());
    const int n = 64;
    for (int i = 0; i <= n; ++i) {
        const double x = s.width() * i / n;
        const double u = double(i) / n;
        const double y = s.height() * (base - amp * (0.6 * std::sin(u * waves * Pi + phase)
                                                      + 0.4 * std::sin(u * waves * 2.3 * Pi + phase * 1.7)));
        path.lineTo(x, y);
    }
    path.lineTo(s.width(), s.height());
    path.closeSubpath();
    return path;
}

// y0 and y1 are painter coordinates, not fractions. The gradient pads beyond them, so parts of the
// path above y0 get the plain top colour.
void fillRidge(QPainter &p, const QPainterPath &path, const QColor &top, const QColor &bottom, double y0, double y1)
{
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
}

void ground(QPainter &p, const QSizeF &s, const SceneColors &c, Ground kind, double t, double period)
{
    const double h = s.height();
    switch (kind) {
    case Ground::Hills:
    case Ground::Meadow: {
        fillRidge(p, ridge(s, 0.78, 0.07, 1.6, 0.4), c.far, c.far.darker(108), h * 0.66, h);
        fillRidge(p, ridge(s, 0.87, 0.055, 1.1, 2.2), c.near.lighter(106), c.near, h * 0.78, h);
        if (kind == Ground::Meadow) {
            // A few rounded trees on the near ridge.
            QRandomGenerator rng(3);
            for (int i = 0; i < 7; ++i) {
                // Steps of 0.13 with at most 0.05 of jitter keep the trees in order, between 0.08
                // and 0.91 of the width.
                const double x = s.width() * (0.08 + 0.13 * i + rng.generateDouble() * 0.05);
                const double u = x / s.width();
                // This repeats the formula in ridge() with the near ridge's numbers (0.87, 0.055,
                // 1.1, 2.2), so that the trees stand on the slope. Change both together, or the
                // trees float or sink.
                const double y = h * (0.87 - 0.055 * (0.6 * std::sin(u * 1.1 * Pi + 2.2)
                                                      + 0.4 * std::sin(u * 1.1 * 2.3 * Pi + 2.2 * 1.7)));
                const double r = s.width() * (0.022 + rng.generateDouble() * 0.012);
                p.setPen(Qt::NoPen);
                p.setBrush(c.near.darker(125));
                // The trunk reaches 0.1 r below the slope to hide any gap, and its upper end is
                // covered by the crown drawn next.
                p.drawRect(QRectF(x - r * 0.12, y - r * 1.2, r * 0.24, r * 1.3));
                p.setBrush(c.near.darker(112));
                p.drawEllipse(QPointF(x, y - r * 1.6), r, r * 1.15);
            }
        }
        break;
    }
    case Ground::Dunes:
        fillRidge(p, ridge(s, 0.79, 0.06, 1.2, 1.0), c.far, c.far.darker(110), h * 0.7, h);
        fillRidge(p, ridge(s, 0.9, 0.05, 0.8, 3.0), c.near.lighter(108), c.near.darker(105), h * 0.82, h);
        break;
    case Ground::Mountains: {
        QPainterPath peaks;
        peaks.moveTo(0, h);
        // Valleys and summits alternate, and a smaller y is higher. The snow caps below pick
        // summits by index 1, 3 and 5, so the two arrays and that list belong together.
        const double xs[] = {0, 0.12, 0.27, 0.4, 0.55, 0.68, 0.83, 1.0};
        const double ys[] = {0.74, 0.58, 0.7, 0.5, 0.66, 0.55, 0.7, 0.62};
        for (int i = 0; i < 8; ++i)
            peaks.lineTo(xs[i] * s.width(), ys[i] * h);
        peaks.lineTo(s.width(), h);
        peaks.closeSubpath();
        fillRidge(p, peaks, c.far, c.far.darker(115), h * 0.5, h);
        // Snow caps: the peaks' outline clipped to a band under each summit.
        p.save();
        // Each cap is drawn larger than its summit and spills into the sky on both sides. The clip
        // trims it to the mountain, leaving only the jagged lower edge as drawn. It has to be
        // undone before the near ridge is painted.
        p.setClipPath(peaks);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(QColor(255, 255, 255), c.night ? 0.35 : 0.8));
        for (int i : {1, 3, 5}) {
            QPainterPath cap;
            const QPointF top(xs[i] * s.width(), ys[i] * h);
            cap.moveTo(top.x() - s.width() * 0.05, top.y() + h * 0.06);
            cap.lineTo(top.x() - s.width() * 0.015, top.y() + h * 0.045);
            cap.lineTo(top.x() + s.width() * 0.005, top.y() + h * 0.065);
            cap.lineTo(top.x() + s.width() * 0.03, top.y() + h * 0.045);
            cap.lineTo(top.x() + s.width() * 0.06, top.y() + h * 0.065);
            cap.lineTo(top.x() + s.width() * 0.06, top.y() - h * 0.1);
            cap.lineTo(top.x() - s.width() * 0.06, top.y() - h * 0.1);
            cap.closeSubpath();
            p.drawPath(cap);
        }
        p.restore();
        fillRidge(p, ridge(s, 0.9, 0.035, 1.3, 1.4), c.near.lighter(105), c.near, h * 0.82, h);
        break;
    }
    case Ground::Waves: {
        for (int layer = 0; layer < 3; ++layer) {
            const double base = 0.8 + layer * 0.06;
            // The span is one full sine cycle, so whole turns bring the wave back to its starting
            // shape. The odd layer runs the other way.
            const double phase = travel(0.35 + layer * 0.15, t, period, 2 * Pi) * (layer % 2 ? -1 : 1);
            QPainterPath path;
            path.moveTo(0, h);
            const int n = 80;
            for (int i = 0; i <= n; ++i) {
                const double u = double(i) / n;
                // Six pi across the width makes three crests, and adding the layer number keeps
                // the layers from lining up.
                path.lineTo(u * s.width(), h * (base - 0.012 * std::sin(u * 6 * Pi + phase + layer)));
            }
            path.lineTo(s.width(), h);
            path.closeSubpath();
            const QColor top = layer == 0 ? c.far : (layer == 1 ? c.near.lighter(112) : c.near);
            fillRidge(p, path, top, top.darker(112), h * base, h);
        }
        break;
    }
    }
}

} // namespace

// Every measure follows from w, and c is the middle of the flat body rather than of the whole
// outline. With w 100 the body is 32 high, but the tallest puff reaches about 46 above c, so leave
// more room above than below.
void cloud(QPainter &p, QPointF c, double w, const QColor &light, const QColor &shade, double opacity)
{
    QPainterPath path;
    // The default odd-even rule would leave holes where the body and the puffs overlap.
    path.setFillRule(Qt::WindingFill);
    const double h = w * 0.32;
    path.addRoundedRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), h / 2, h / 2);
    path.addEllipse(QPointF(c.x() - w * 0.16, c.y() - h * 0.45), w * 0.2, w * 0.2);
    path.addEllipse(QPointF(c.x() + w * 0.1, c.y() - h * 0.65), w * 0.25, w * 0.25);
    path.addEllipse(QPointF(c.x() + w * 0.32, c.y() - h * 0.2), w * 0.14, w * 0.14);
    path = path.simplified();
    p.save();
    // This replaces the painter's opacity instead of multiplying it, so an opacity set by the
    // caller has no effect here. restore() brings it back.
    p.setOpacity(opacity);
    // A soft shadow under the cloud gives it depth without outlines.
    p.fillPath(path.translated(0, w * 0.03), withAlpha(shade.darker(130), 0.25));
    QLinearGradient g(0, c.y() - w * 0.4, 0, c.y() + h / 2);
    g.setColorAt(0, light);
    g.setColorAt(0.55, light);
    g.setColorAt(1, shade);
    p.fillPath(path, g);
    p.restore();
}

void sun(QPainter &p, QPointF c, double r, const SceneColors &colors, double t)
{
    // The pulse follows its own six-second cycle and takes no period, so it lines up at the loop
    // point when the clip lasts a multiple of six seconds.
    const double pulse = 1.0 + 0.04 * std::sin(t * 2 * Pi / 6.0);
    QRadialGradient glow(c, r * 3.2 * pulse);
    glow.setColorAt(0, withAlpha(colors.sunGlow, 0.55));
    glow.setColorAt(0.4, withAlpha(colors.sunGlow, 0.18));
    glow.setColorAt(1, withAlpha(colors.sunGlow, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 3.2 * pulse, r * 3.2 * pulse);
    // The gradient's centre is moved up and to the left, which gives the disc a lit side.
    QRadialGradient disc(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    disc.setColorAt(0, colors.sun.lighter(118));
    disc.setColorAt(1, colors.sun);
    p.setBrush(disc);
    p.drawEllipse(c, r, r);
}

void moon(QPainter &p, QPointF c, double r, const SceneColors &colors)
{
    QRadialGradient glow(c, r * 3);
    glow.setColorAt(0, withAlpha(colors.moon, 0.3));
    glow.setColorAt(1, withAlpha(colors.moon, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 3, r * 3);
    QPainterPath disc, bite;
    disc.addEllipse(c, r, r);
    // The second circle sits up and to the right and reaches past the rim, so subtracting it
    // leaves a crescent lit at the lower left. The glow stays a full circle.
    bite.addEllipse(c + QPointF(r * 0.45, -r * 0.25), r * 0.85, r * 0.85);
    p.fillPath(disc.subtracted(bite), colors.moon);
}

void paint(QPainter &p, const QSizeF &s, const SceneColors &c, const Options &o)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = s.width(), h = s.height();
    const QString &cond = o.condition;
    sky(p, s, c);
    if (c.night)
        stars(p, s, o.t, o.period);

    const QPointF light(w * o.sunX, h * o.sunY);
    // Taking the shorter side keeps the disc in proportion in both wide and tall pictures.
    const double r = std::min(w, h) * 0.1;
    // The night flag in the colours wins over this list and shows the moon. By day, conditions not
    // listed, such as rain or fog, show no sun.
    const bool showsSun = cond == "clear-day" || cond == "partly-cloudy-day" || cond == "wind" || cond == "snow";
    if (c.night)
        moon(p, light, r * 0.9, c);
    else if (showsSun)
        sun(p, light, cond == "snow" ? r * 0.8 : r, c, o.t);

    // Clouds drift to the right and come back in from the left.
    struct C { double x, y, w, speed, shade; };
    // Positions and widths are fractions of the picture, and speed is in units per second for a
    // picture 640 wide. Conditions without a branch, such as clear-night, keep an empty list.
    QList<C> clouds;
    if (cond == "partly-cloudy-day" || cond == "partly-cloudy-night")
        clouds = {{0.22, 0.3, 0.34, 6, 0}, {0.5, 0.52, 0.42, 9, 0}};
    else if (cond == "cloudy" || cond == "error")
        clouds = {{0.15, 0.22, 0.42, 5, 0.1}, {0.55, 0.18, 0.5, 7, 0.05}, {0.85, 0.36, 0.4, 9, 0}, {0.35, 0.44, 0.5, 11, 0}};
    else if (cond == "rain")
        clouds = {{0.2, 0.2, 0.5, 6, 0.2}, {0.62, 0.16, 0.56, 8, 0.2}, {0.95, 0.26, 0.44, 7, 0.15}};
    else if (cond == "snow")
        clouds = {{0.25, 0.2, 0.46, 5, 0}, {0.8, 0.14, 0.4, 6, 0}};
    else if (cond == "wind")
        clouds = {{0.15, 0.22, 0.3, 24, 0}, {0.6, 0.14, 0.26, 30, 0}};
    else if (cond == "fog")
        clouds = {{0.3, 0.22, 0.44, 4, 0}};
    else if (cond == "clear-day")
        clouds = {{0.3, 0.56, 0.2, 4, 0}};
    const double span = w * 1.6;
    for (const C &cl : clouds) {
        // Shifting by 0.3 w before wrapping and back afterwards puts the centre between -0.3 w and
        // 1.3 w. The widest cloud is 0.56 w, so half of it is 0.28 w and it is out of sight when
        // it jumps. A wider cloud needs a larger margin and span.
        const double x = wrap(cl.x * w + travel(cl.speed * w / 640.0, o.t, o.period, span) + w * 0.3, span) - w * 0.3;
        // darker() takes a percentage, so shade 0 gives 100 and no change, while 0.2 gives 120.
        cloud(p, QPointF(x, cl.y * h), cl.w * w, c.cloudLight.darker(int(100 + cl.shade * 100)), c.cloudShade,
              c.night ? 0.9 : 0.97);
    }

    if (cond == "rain") {
        QRandomGenerator rng(11);
        QPen pen(withAlpha(c.precipitation, 0.7), std::max(1.2, w / 420.0), Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        const double fall = h * 1.1;
        for (int i = 0; i < 90; ++i) {
            // The extra 0.2 w on the right feeds the picture as drops drift left while falling.
            const double x0 = rng.generateDouble() * w * 1.2;
            const double y0 = rng.generateDouble() * fall;
            const double len = h * (0.03 + rng.generateDouble() * 0.03);
            // Drops start 0.22 h down, at about cloud height, and wrap at 1.32 h, well below the
            // picture.
            const double y = wrap(y0 + travel(h * 0.9, o.t, o.period, fall), fall) + h * 0.22;
            // The drift of 0.18 per unit fallen equals the slant of the line drawn below, so each
            // drop moves along its own direction.
            const double x = x0 - (y - h * 0.22) * 0.18;
            if (y < h * 0.98)
                p.drawLine(QPointF(x, y), QPointF(x - len * 0.18, y + len));
        }
    } else if (cond == "snow") {
        QRandomGenerator rng(5);
        p.setPen(Qt::NoPen);
        const double fall = h * 1.05;
        for (int i = 0; i < 80; ++i) {
            const double x0 = rng.generateDouble() * w;
            const double y0 = rng.generateDouble() * fall;
            const double size = w * (0.004 + rng.generateDouble() * 0.006);
            // Larger flakes fall faster and look nearer: sizes of 0.004 to 0.01 w ask for 0.148 to
            // 0.22 h per second before travel rounds the speed.
            const double y = wrap(y0 + travel(h * (0.1 + size / w * 12), o.t, o.period, fall), fall);
            // The sway depends on height rather than time, so it repeats whenever the fall does.
            // Adding i gives each flake its own phase.
            const double sway = w * 0.012 * std::sin(y / h * 6 * Pi + i);
            p.setBrush(withAlpha(c.precipitation, 0.85));
            p.drawEllipse(QPointF(x0 + sway, y), size, size);
        }
    } else if (cond == "wind") {
        QPen pen(withAlpha(QColor(255, 255, 255), 0.55), std::max(2.0, w / 260.0), Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const double spanW = w * 1.8;
        for (int i = 0; i < 5; ++i) {
            const double y = h * (0.36 + i * 0.08);
            // x runs from -0.6 w to 1.2 w. A stream with its curl is about 0.54 w long, so it is
            // outside the picture at both ends of the strip.
            const double x = wrap(w * 0.3 * i + travel(w * 0.35, o.t, o.period, spanW), spanW) - w * 0.6;
            QPainterPath stream;
            stream.moveTo(x, y);
            stream.cubicTo(x + w * 0.15, y - h * 0.03, x + w * 0.3, y + h * 0.03, x + w * 0.45, y);
            if (i % 2 == 0) {
                // A curl at the end of every other stream line.
                stream.cubicTo(x + w * 0.52, y - h * 0.005, x + w * 0.54, y - h * 0.06, x + w * 0.5, y - h * 0.06);
                stream.cubicTo(x + w * 0.47, y - h * 0.06, x + w * 0.47, y - h * 0.03, x + w * 0.49, y - h * 0.028);
            }
            p.drawPath(stream);
        }
    }

    // Painting the ground here hides the lower end of rain and snow behind it, while the fog that
    // follows still veils it.
    if (o.drawGround)
        ground(p, s, c, o.ground, o.t, o.period);

    if (cond == "fog") {
        const double spanW = w * 2;
        for (int i = 0; i < 6; ++i) {
            // Bands are 0.12 h tall but only 0.085 h apart, so their soft edges overlap into one
            // veil.
            const double y = h * (0.45 + i * 0.085);
            const double x = wrap(travel((i % 2 ? -1 : 1) * w * 0.04, o.t, o.period, spanW) + i * w * 0.37, spanW) - w;
            QLinearGradient g(0, y - h * 0.06, 0, y + h * 0.06);
            g.setColorAt(0, withAlpha(QColor(255, 255, 255), 0));
            g.setColorAt(0.5, withAlpha(QColor(255, 255, 255), 0.32));
            g.setColorAt(1, withAlpha(QColor(255, 255, 255), 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            for (double off : {0.0, spanW})
                p.drawRoundedRect(QRectF(x + off - w * 0.1, y - h * 0.06, w * 1.4, h * 0.12), h * 0.06, h * 0.06);
        }
    }
    p.restore();
}

} // namespace Scene
