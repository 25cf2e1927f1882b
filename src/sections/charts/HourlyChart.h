#pragma once

#include "ChartGeometry.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QStaticText>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QTimer;

class FrameClock;
class HourlyChart;
class QPainter;

/** Draws one point's icon into its square. */
class ChartIconDrawable
{
public:
    virtual ~ChartIconDrawable() = default;
    virtual void draw(QPainter &painter, const QImage &image, const class HourlyChartAbstractData &point,
                      const QRectF &rect) const = 0;
};

/** One point of the hourly chart: its value, the hour under it, its label and an optional icon. */
class HourlyChartAbstractData
{
public:
    HourlyChartAbstractData(double yValue, QString xValue, QImage icon, QString format)
        : yValue(yValue), xValue(std::move(xValue)), icon(std::move(icon)), format(std::move(format))
    {
    }
    virtual ~HourlyChartAbstractData() = default;

    double yValue = 0;
    QString xValue;
    /** A null image draws no icon. */
    QImage icon;
    QString format;

    /** Equal when value and hour are; ordered by value alone. */
    bool operator==(const HourlyChartAbstractData &other) const
    {
        return yValue == other.yValue && xValue == other.xValue;
    }
    bool operator<(const HourlyChartAbstractData &other) const { return yValue < other.yValue; }
};

/** The plain point. */
class HourlyChartData : public HourlyChartAbstractData
{
public:
    using HourlyChartAbstractData::HourlyChartAbstractData;
};

/** Draws the image scaled into the square. */
class DefaultIconChart : public ChartIconDrawable
{
public:
    void draw(QPainter &painter, const QImage &image, const HourlyChartAbstractData &point,
              const QRectF &rect) const override;
};

/**
 * The hourly chart strip: one point per hour, drawn as a smoothed line over a gradient, as rounded
 * bars or as a marker line, with value labels, hour labels, icons, dashed value levels and a unit
 * pill. One fraction, `animationPercent`, fades and grows everything; animate() fades the chart out,
 * runs an action (the data swap) and grows it back, ticked by an injected frame clock.
 *
 * The strip is drawn in tiles no wider than 4096 device pixels; the geometry is worked out once
 * per change and shared by the tiles. While the chart animates, the hour labels and the icons are
 * shown from tiles of their own along the bottom band that only change their opacity, so a swap
 * repaints the plot alone (unless value levels move the points sideways); at rest one set of
 * tiles shows everything, so a flick composites as little as it can.
 */
class HourlyChart : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double animationPercent READ animationPercent WRITE setAnimationPercent NOTIFY animationPercentChanged FINAL)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY dataChanged FINAL)
    Q_PROPERTY(bool animating READ isAnimating NOTIFY animatingChanged FINAL)

public:
    using AbstractData = HourlyChartAbstractData;
    using Data = HourlyChartData;
    enum class ChartType { line, bar, markerLine };
    Q_ENUM(ChartType)

    struct ValueLevel
    {
        QString label;
        double value = 0;
    };

    explicit HourlyChart(QQuickItem *parent = nullptr);
    ~HourlyChart() override;

    // The points and how they are drawn.
    QList<std::shared_ptr<AbstractData>> data;
    ChartType chartType = ChartType::line;
    bool areValuesInPercentage = false;
    std::optional<double> maxValue;
    bool showValueLevels = false;
    QList<ValueLevel> valueLevels;
    QString unit = QStringLiteral("mm");
    std::shared_ptr<const ChartIconDrawable> iconChart;
    double mXIndex = 0;

    // Measures.
    double startYCoordinate = 35;
    double iconWidth = 23;
    double interval = 80;
    double iconPadding = 8;
    double yValuesMargin = 15;
    double barWidth = 40;
    double barCornerRadius = 0;
    double markerRadius = 6;
    static constexpr double levelsChartMarginStart = 24;

    // Colours.
    QColor startColorArea = QColor::fromRgbF(0.87f, 0.89f, 0.91f, 1);
    QColor endColorArea = QColor::fromRgbF(0.98f, 0.98f, 0.98f, 0);
    QColor lineColor = QColor::fromRgbF(0.55f, 0.59f, 0.67f, 1);
    QColor barColor = QColor::fromRgbF(0.27f, 0.51f, 0.71f, 1);
    QColor markerColor = Qt::white;
    QColor markerBorderColor = Qt::red;
    QColor xValuesTextColor = Qt::black;
    QColor yValuesTextColor = Qt::black;
    QColor levelLabelsLineColor = QColor::fromRgbF(0.62f, 0.66f, 0.76f, 0.15f);
    QColor levelLabelsColor = Qt::black;
    QColor unitTextColor = Qt::black;
    QColor unitBackgroundRectColor = QColor::fromRgbF(0.62f, 0.66f, 0.76f, 1);

    // Fonts.
    QFont xValuesFont;
    QFont yValuesFont;
    QFont valuesLevelsFont;
    QFont unitsFont;

    /** Worked out on every redraw. */
    double dataMax = 0;
    double dataMin = 0;
    double chartHeight = 0;
    double bottomChartY = 0;
    QList<QPointF> yValCoords;

    double animationPercent() const { return m_animationPercent; }
    void setAnimationPercent(double percent);
    int pointCount() const { return int(data.size()); }

    /** Asks for a redraw after the fields above were changed. */
    void setNeedsDisplay();

    /**
     * Fades out over half of @p duration (seconds), runs @p action, grows back over the other half,
     * then runs @p completion. A call during a running animation starts again from full
     * visibility with the new actions.
     */
    void animate(double duration, std::function<void()> completion, std::function<void()> action);
    bool isAnimating() const { return m_animating; }

    /** The clock that ticks the animation (not owned; null restores the chart's own). */
    void setFrameClock(FrameClock *clock);
    FrameClock *frameClock() const;

    /** The widest value-level label; 0 without levels. */
    double levelLabelsWidth(const QList<ValueLevel> &levels) const;
    /** Height of an hour label ("10" in xValuesFont). */
    double labelHeight() const;

    /** The whole strip's geometry for its current size, as the next redraw draws it. */
    struct Frame
    {
        HourlyChartGeometry::Layout layout;
        HourlyChartGeometry::ValueRange range;
        QList<QPointF> points;
        HourlyChartGeometry::IndexRange drawable;
        QList<CurvedSegment> segments;
        QPainterPath linePath;
        QPainterPath areaPath;
        QList<double> levelYs;
        double levelOffset = 0;
        double startX = 0;
    };
    /** With @p wholePaths false the line and area paths of the whole strip are left empty. */
    Frame computeFrame(bool wholePaths = true) const;

    /** Paints the part @p visible of the strip (strip coordinates), every layer at once. */
    void paintChart(QPainter &painter, const QRectF &visible);

    /** What a tile draws: the hour labels, the icons, or everything else (drawn above them). */
    enum class Layer { hourLabels, icons, plot };
    /**
     * Paints one layer of the part @p visible as its tiles show it. While layered, the hour labels
     * and icons at full opacity (their layer's own opacity fades them), so that the layers drawn
     * over each other look like paintChart(); at rest the plot's tiles draw everything.
     */
    void paintLayer(QPainter &painter, const QRectF &visible, Layer layer);
    /** The opacity the layer is shown with. */
    double layerOpacity(Layer layer) const;
    /** Whether the layers are shown apart (while animating); otherwise the plot's tiles show all. */
    bool isLayered() const { return m_layered; }

    /**
     * The part of the strip its scroll view shows (strip coordinates); tiles outside it are
     * repainted when they scroll in. A negative width: all of it is visible.
     */
    void setVisibleRange(double x, double width);

    /** Tiles the strip is drawn in, of every layer. */
    QList<QQuickPaintedItem *> tiles() const;
    /**
     * Whether some tile still shows an older drawing. While the chart is at rest such tiles are
     * repainted one per frame, nearest to the visible part first, so a later scroll finds them
     * ready instead of painting them as they come in.
     */
    bool hasStaleTiles() const;

Q_SIGNALS:
    void animationPercentChanged();
    void dataChanged();
    void animatingChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    struct Label
    {
        QStaticText text;
        double width = 0;
    };
    enum Part { plotPart = 1, hourLabelsPart = 2, iconsPart = 4 };
    /**
     * Draws @p parts of the part @p visible; with @p layered the hour labels and icons are drawn
     * at full opacity, their layers' opacity fading them.
     */
    void paintParts(QPainter &painter, const QRectF &visible, int parts, bool layered);
    void ensureFrame();
    void updateLayerOpacities();
    /** Top of the band the hour labels and icons are drawn in. */
    double labelBandTop() const;
    void invalidateTiles(bool labelsToo);
    void setLayered(bool layered);
    void onTick();
    void stopAnimation();
    void layoutTiles();
    void repaintVisibleTiles();
    void schedulePrepaint();
    void prepaintNextTile();
    QImage iconAtSize(const QImage &icon, QSizeF size, const QPainter &painter);
    void drawMarker(QPainter &painter, const QPointF &centre);
    const Label &label(const QString &text, const QFont &font, const QString &fontKey);
    /** The points whose drawing can reach the strip's x range [left, right], as [first, last). */
    std::pair<qsizetype, qsizetype> pointsNear(double left, double right) const;
    /**
     * The stretch of points [first, last] whose line covers the strip's x range [left, right]:
     * from the last point left of it to the first one right of it, with room for the pen.
     */
    std::pair<qsizetype, qsizetype> lineStretch(double left, double right) const;
    void drawValueLevels(QPainter &painter);
    void drawYValues(QPainter &painter);
    void drawXValuesAndIcons(QPainter &painter, int parts, bool layered);
    void drawValueLabels(QPainter &painter);
    void drawBars(QPainter &painter);
    void drawBarsAndMarkers(QPainter &painter);
    void drawCurvedLine(QPainter &painter);
    void strokeCurvedLine(QPainter &painter);

    double m_animationPercent = 1;
    Frame m_frame;
    bool m_frameValid = false;
    std::pair<qsizetype, qsizetype> m_paintRange{0, 0}; // the points the current paint draws
    std::pair<qsizetype, qsizetype> m_lineStretch{0, -1}; // the stretch of line it strokes
    QRectF m_paintedPart; // what the current paint can change
    QHash<std::pair<qint64, std::pair<int, int>>, QImage> m_scaledIcons;
    QHash<std::pair<QString, QString>, Label> m_labels; // by font key and text
    /** The marker drawn once per position within a device pixel (in 32nds), for these looks. */
    struct MarkerSprites
    {
        QRgb fill = 0;
        QRgb border = 0;
        double radius = -1;
        double ratio = 0;
        QHash<int, QImage> byPhase;
    } m_markerSprites;
    /**
     * The area and line as one paint device last showed them while animating, to show again
     * while the points stand still (the labels fading over them).
     */
    struct LinePicture
    {
        const QPaintDevice *device = nullptr;
        QTransform transform;
        qsizetype first = 0;
        QList<QPointF> points;   // the points last painted there, from index first
        QRect part;              // and the part of the device (device pixels)
        QRect drawnRect;         // what of it the image holds
        bool drawn = false;      // whether the image holds them
        QImage image;
    };
    QList<LinePicture> m_linePictures;

    // Animation.
    FrameClock *m_ownClock = nullptr;
    QPointer<FrameClock> m_clock;
    bool m_animating = false;
    quint64 m_generation = 0;
    bool m_isAnimatingForward = false;
    double m_animationStartTime = 0;
    double m_animationDuration = 1;
    std::function<void()> m_cycleCompletionCallback;
    std::function<void()> m_onAction;

    QQuickItem *m_layerItems[3] = {}; // by Layer, in painting order
    QList<QQuickPaintedItem *> m_tiles;
    double m_labelBandTop = 0;
    bool m_layered = false;
    QTimer *m_prepaintTimer = nullptr;
    double m_visibleX = 0;
    double m_visibleWidth = -1;
};
