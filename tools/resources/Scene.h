#pragma once

#include "ThemePalettes.h"

#include <QPainter>
#include <QSizeF>

/**
 * Paints one calm weather scene: sky, sun or moon, clouds, precipitation, fog or wind, and a ground
 * in the theme's style. `t` is the time in seconds for moving frames; `period` makes every motion
 * repeat after that many seconds so a clip can loop without a jump (0: no looping constraint).
 */
namespace Scene {

struct Options {
    QString condition;
    Ground ground = Ground::Hills;
    double t = 0;
    double period = 0;
    bool drawGround = true;
    double sunX = 0.72, sunY = 0.3; // where the sun or moon stands, as fractions of the size
};

void paint(QPainter &p, const QSizeF &size, const SceneColors &colors, const Options &options);

/** A soft cloud centred at c, `w` wide. */
void cloud(QPainter &p, QPointF c, double w, const QColor &light, const QColor &shade, double opacity = 1.0);
void sun(QPainter &p, QPointF c, double r, const SceneColors &colors, double t);
void moon(QPainter &p, QPointF c, double r, const SceneColors &colors);

} // namespace Scene
