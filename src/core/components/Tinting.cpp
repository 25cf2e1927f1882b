/*
 * Recolours an image by filling a copy of it through its own alpha.
 */
#include "components/Tinting.h"

#include <QPainter>

QImage tinted(const QImage &image, const QColor &color)
{
    if (image.isNull())
        return {};
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    // SourceIn multiplies the fill by the alpha already there, so transparent pixels stay
    // transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    painter.end();
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}
