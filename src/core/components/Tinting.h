#pragma once

#include <QColor>
#include <QImage>

/**
 * A new image of @p image's size in which every pixel takes @p color, keeping the source's alpha:
 * a monochrome (template) icon drawn in the colour of its surroundings. A null image stays null.
 */
QImage tinted(const QImage &image, const QColor &color);
