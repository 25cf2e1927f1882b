#pragma once

#include "charts/Plot.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>

class QPainter;
class UIChart;

/**
 * The temperature chart of the miniature home preview: a smoothed curve through one point per
 * entry, filled below with a fading accent gradient, with a thin guide and a small icon under each
 * inner point. Points are spaced a quarter of the construction width plus 5 apart, so only the
 * first few fall inside the chart and the rest of the curve runs past its right edge, as on the
 * home screen. A 15-point strip at the bottom is kept for the icons.
 *
 * A Plot for the chart engine's UIChart, which draws it in its primary (icons) and accent colours.
 * computePoints() and controlPoints() need no window; draw() paints with a QPainter (lengths in
 * points, y growing downwards). Main thread.
 */
class ThemePreviewPlot : public Plot
{
    Q_OBJECT

public:
    /** One chart entry: its first value is the point; the first icon, when there are icons, its icon. */
    using Entry = PlotData;

    /** The two control points of the cubic segment that ends at the next point. */
    struct CurvedSegment
    {
        QPointF point1;
        QPointF point2;
        friend bool operator==(const CurvedSegment &, const CurvedSegment &) = default;
    };

    /** Colours the plot is drawn with: icons in `primary`, curve, guides and gradient in `accent`. */
    struct Colors
    {
        QColor primary;
        QColor accent;
        /** Whether icons are templates to be drawn in `primary` (else in their own colours). */
        bool tintIcons = true;
    };

    /**
     * Only the width of @p size sets the spacing. Until the first drawing the plot's frame is
     * @p size at the origin, so a chart that takes its frame from the plot gets that size.
     */
    ThemePreviewPlot(QList<Entry> data, int id, QSizeF size, QObject *parent = nullptr);

    const QList<Entry> &data() const { return m_data; }
    int id() const { return m_id; }
    const QList<QPointF> &points() const { return m_points; }
    qreal plotWidth() const { return m_plotWidth; }
    QRectF plotFrameRect() const override { return m_drawn ? m_plotFrameRect : m_initialFrame; }
    /** Draws into @p chart with its primary and accent colours. */
    void draw(UIChart &chart, QPainter &painter, const QRectF &rect) override;
    /** Whether the icons are templates drawn in the primary colour (else in their own colours). */
    bool tintIcons = true;
    qreal xValuesDistance() const { return m_xValuesDistance; }
    QSizeF xInfoSize() const { return m_xInfoSize; }
    qreal iconsPadding() const { return m_iconsPadding; }
    qreal lineWidth() const { return m_lineWidth; }
    qreal iconsFromChartTopPadding() const { return m_iconsFromChartTopPadding; }
    qreal minY() const { return m_minY; }
    qreal maxY() const { return m_maxY; }

    /**
     * Fills the points for drawing rectangle @p rect. An entry without a value, or with a value
     * that is not finite, gives no point (the others keep their places).
     */
    void computePoints(const QRectF &rect);
    /** Draws the whole plot for chart frame @p frame (the item's bounds) into @p painter. */
    void draw(QPainter &painter, const QRectF &frame, const Colors &colors);
    /** The smoothing control points of the current points; fewer than two points give none. */
    QList<CurvedSegment> controlPoints() const;
    /** Fills the current clip with the accent gradient, from 0.3 alpha at the top to 0 at the strip. */
    void drawGradient(QPainter &painter, const QRectF &rect, const QColor &accent) const;

private:
    QList<Entry> m_data;
    int m_id = 0;
    QList<QPointF> m_points;
    // The entry each point was made from (entries without a usable value make none).
    QList<qsizetype> m_pointEntries;
    qreal m_plotWidth = 0;
    QRectF m_plotFrameRect;
    QRectF m_initialFrame;
    bool m_drawn = false;
    qreal m_xValuesDistance = 0;
    QSizeF m_xInfoSize{15, 15};
    qreal m_iconsPadding = 0;
    qreal m_lineWidth = 4;
    qreal m_iconsFromChartTopPadding = 0;
    qreal m_minY = 0;
    qreal m_maxY = 0;
};
