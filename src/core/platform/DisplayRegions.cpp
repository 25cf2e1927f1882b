/*
 * Holds two lists of screen rectangles in one process-wide object that C++ and QML share. Each
 * setter stores and signals only when the list differs, so bindings do not re-run for an equal
 * value.
 */
#include "platform/DisplayRegions.h"

#include <QJSEngine>
#include <QQmlEngine>

DisplayRegions *DisplayRegions::instance()
{
    // Lives for the whole run; QML is told it does not own it.
    static DisplayRegions *regions = new DisplayRegions;
    return regions;
}

DisplayRegions *DisplayRegions::create(QQmlEngine *, QJSEngine *)
{
    auto *regions = instance();
    QJSEngine::setObjectOwnership(regions, QJSEngine::CppOwnership);
    return regions;
}

void DisplayRegions::setDivisions(const QList<QRectF> &regions)
{
    if (m_divisions == regions)
        return;
    m_divisions = regions;
    emit divisionsChanged();
}

void DisplayRegions::setOcclusions(const QList<QRectF> &regions)
{
    if (m_occlusions == regions)
        return;
    m_occlusions = regions;
    emit occlusionsChanged();
}

bool DisplayRegions::hasTrailingOcclusion(qreal width) const
{
    for (const QRectF &region : m_occlusions) {
        // At a width of 400 the limit is 300: a region from x 280 to 320 has its midpoint exactly
        // there and does not count.
        if (region.center().x() > 0.75 * width)
            return true;
    }
    return false;
}

void DisplayRegions::clear()
{
    setDivisions({});
    setOcclusions({});
}
