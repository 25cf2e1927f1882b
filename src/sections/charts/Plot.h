#pragma once

#include "ChartGeometry.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QPainter;
class UIChart;

/** One x position of a plot: the first value is plotted, the first texts label it. */
struct PlotData
{
    QList<double> yValues;
    QStringList yLabels;
    QStringList xLabels;
    std::optional<QList<QImage>> icons;
};

/**
 * A drawing that a UIChart holds: it draws into the chart with the chart's colours and names the
 * frame the chart takes. Small curve charts (the theme previews) hand one to a ChartContainer.
 */
class Plot : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Make a LinePlot, RainPlot or PreciptationAccumulationPlot")
    Q_PROPERTY(QRectF plotFrameRect READ plotFrameRect NOTIFY changed FINAL)

public:
    using QObject::QObject;

    virtual void draw(UIChart &chart, QPainter &painter, const QRectF &rect) = 0;
    virtual QRectF plotFrameRect() const = 0;

Q_SIGNALS:
    /** The plot's data or measures changed: the chart takes the frame again and redraws. */
    void changed();
};

/**
 * The curve plot: evenly spaced points over the series' own range, a smoothed curve, a gradient
 * under it, and value labels, hour labels, guide lines and icons at the interior points. QML sets
 * the series through `values`, `valueLabels`, `xLabels` and `iconSources`; C++ may pass PlotData.
 */
class LinePlot : public Plot
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY changed FINAL)
    Q_PROPERTY(QStringList valueLabels READ valueLabels WRITE setValueLabels NOTIFY changed FINAL)
    Q_PROPERTY(QStringList xLabels READ xLabels WRITE setXLabels NOTIFY changed FINAL)
    Q_PROPERTY(QList<QUrl> iconSources READ iconSources WRITE setIconSources NOTIFY changed FINAL)
    Q_PROPERTY(double plotHeight MEMBER plotHeight NOTIFY changed FINAL)
    Q_PROPERTY(double textMargin MEMBER textMargin NOTIFY changed FINAL)
    Q_PROPERTY(double textDistance MEMBER textDistance NOTIFY changed FINAL)
    Q_PROPERTY(double xValuesDistance MEMBER xValuesDistance NOTIFY changed FINAL)
    Q_PROPERTY(double xInfoHeight READ xInfoHeight WRITE setXInfoHeight NOTIFY changed FINAL)
    Q_PROPERTY(double xLabelTextHeight MEMBER xLabelTextHeight NOTIFY changed FINAL)
    Q_PROPERTY(double iconsPadding MEMBER iconsPadding NOTIFY changed FINAL)
    Q_PROPERTY(double lineWidth MEMBER lineWidth NOTIFY changed FINAL)
    Q_PROPERTY(double iconsFromChartTopPadding MEMBER iconsFromChartTopPadding NOTIFY changed FINAL)

public:
    explicit LinePlot(QObject *parent = nullptr);
    LinePlot(QList<PlotData> data, QObject *parent = nullptr);

    QList<PlotData> data;
    int id = 0;
    QList<QPointF> points;
    double plotWidth = 0;
    double plotHeight = 100; ///< the frame's height until the chart gives its own
    double textMargin = 24;
    double textDistance = 20;
    double xValuesDistance = 44;
    QSizeF xInfoSize{44, 40};
    double xLabelTextHeight = 15;
    double iconsPadding = 6;
    double lineWidth = 3;
    double iconsFromChartTopPadding = 0;
    std::optional<double> minY;
    std::optional<double> maxY;

    QRectF plotFrameRect() const override { return m_plotFrameRect; }
    void draw(UIChart &chart, QPainter &painter, const QRectF &rect) override;
    /** Recomputes `points`, `plotFrameRect`, `minY` and `maxY` for @p rect. */
    virtual void computePoints(const QRectF &rect);
    QList<PlotGeometry::Segment> controlPoints() const { return PlotGeometry::controlPoints(points); }
    /** The gradient under the curve, filling the clip in force. */
    void drawGradient(UIChart &chart, QPainter &painter, const QRectF &rect) const;

    QList<double> values() const;
    void setValues(const QList<double> &values);
    QStringList valueLabels() const;
    void setValueLabels(const QStringList &labels);
    QStringList xLabels() const;
    void setXLabels(const QStringList &labels);
    QList<QUrl> iconSources() const { return m_iconSources; }
    void setIconSources(const QList<QUrl> &sources);
    double xInfoHeight() const { return xInfoSize.height(); }
    void setXInfoHeight(double height);

protected:
    /** How the sibling plots differ in drawing. */
    virtual bool clearsChart() const { return true; }
    virtual double iconTopShift() const { return iconsFromChartTopPadding; }
    virtual double areaBottomExtra() const { return 2 * lineWidth + 1; }
    /** Whether draw() first computes the points for the chart's frame. */
    virtual bool computesPoints() const { return true; }

    void resetFrame();
    QRectF m_plotFrameRect;

private:
    void setEntries(qsizetype count, auto &&assign);
    QImage tintedIcon(const QImage &icon, const QColor &tint);

    QList<QUrl> m_iconSources;
    QHash<qint64, QImage> m_tinted;
};

/** The curve on the fixed scale 0 … 100 (percentages), values outside it not clamped. */
class RainPlot : public LinePlot
{
    Q_OBJECT
    QML_ELEMENT

public:
    using LinePlot::LinePlot;
    void computePoints(const QRectF &rect) override;

protected:
    bool clearsChart() const override { return false; }
    double iconTopShift() const override { return 0; }
    double areaBottomExtra() const override { return lineWidth + 1; }
};

/** Draws the points and frame it is given, computing none. */
class PreciptationAccumulationPlot : public RainPlot
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QPointF> givenPoints READ givenPoints WRITE setGivenPoints NOTIFY changed FINAL)
    Q_PROPERTY(QRectF givenFrame READ plotFrameRect WRITE setGivenFrame NOTIFY changed FINAL)

public:
    using RainPlot::RainPlot;

    QList<QPointF> givenPoints() const { return points; }
    void setGivenPoints(const QList<QPointF> &points);
    void setGivenFrame(const QRectF &frame);

protected:
    bool computesPoints() const override { return false; }
};
