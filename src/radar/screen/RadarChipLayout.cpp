/*
 * Gathers the implicit sizes of the visible children, has RadarChipLayoutGeometry arrange them,
 * and writes back positions, sizes and its own implicit size. Changes of spacing, width or
 * children only call polish(), so several of them before the next frame cost one run of
 * updatePolish.
 */
#include "RadarChipLayout.h"

#include "RadarChipLayoutGeometry.h"

#include <algorithm>

RadarChipLayout::RadarChipLayout(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void RadarChipLayout::setSpacing(double spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

void RadarChipLayout::watch(QQuickItem *child)
{
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

void RadarChipLayout::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemChildAddedChange) {
        watch(value.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Undoes the connections made by watch, so a child that moved to another parent no longer
        // triggers this layout.
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void RadarChipLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height has no part in the wrapping, so a change of height alone needs no new pass.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void RadarChipLayout::updatePolish()
{
    QList<QQuickItem *> chips;
    QList<QSizeF> sizes;
    for (QQuickItem *child : childItems()) {
        if (!child->isVisible())
            continue;
        chips.append(child);
        sizes.append(QSizeF(child->implicitWidth(), child->implicitHeight()));
    }
    // widthValid() is true only for a width that was set; the implicit width assigned below does
    // not count as a proposal.
    const std::optional<double> proposed = widthValid() ? std::optional<double>(width()) : std::nullopt;
    const auto arrangement = RadarChipLayoutGeometry::arrange(sizes, proposed, m_spacing);
    const double rowWidth = arrangement.size.width();
    for (qsizetype i = 0; i < chips.size(); ++i) {
        chips[i]->setPosition(arrangement.origins[i]);
        // In a row of 320, a chip with an implicit width of 400 is narrowed to 320.
        chips[i]->setSize(QSizeF(std::min(sizes[i].width(), rowWidth), sizes[i].height()));
    }
    setImplicitSize(rowWidth, arrangement.size.height());
}
