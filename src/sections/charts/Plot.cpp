/*
 * Draws a line plot with its area, guides, labels and icons. The setters fill a list of entries
 * one kind of field at a time and end in changed, whose handler sets the frame again from the
 * plot's own measures. draw computes the points from the chart's size, if the plot computes its
 * own, and paints labels and icons before the clipped gradient, guides and curve. RainPlot differs
 * in how values become points, and PreciptationAccumulationPlot can be handed points and a frame.
 */
#include "Plot.h"

#include "ChartFonts.h"
#include "UIChart.h"
#include "components/Tinting.h"

#include <QPainter>
#include <QTextOption>

using namespace PlotGeometry;

namespace {
QImage imageAt(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QImage(QLatin1Char(':') + url.path());
    if (url.isLocalFile())
        return QImage(url.toLocalFile());
    return QImage(url.toString());
}

// Works on its own copy, so the caller's colour keeps its alpha.
QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}
} // namespace

LinePlot::LinePlot(QObject *parent)
    : Plot(parent)
{
    resetFrame();
    // Connected during construction, so direct listeners added later run after it and find the new
    // frame.
    connect(this, &Plot::changed, this, [this] {
        // A change of entries or measures gives the frame again from the plot's own measures.
        if (computesPoints())
            resetFrame();
    });
}

LinePlot::LinePlot(QList<PlotData> entries, QObject *parent)
    : LinePlot(parent)
{
    // Assigned without emitting changed, so the frame has to be set again by hand.
    data = std::move(entries);
    resetFrame();
}

void LinePlot::resetFrame()
{
    m_plotFrameRect = PlotGeometry::plotFrameRect(QPointF(0, 0), data.size(), xValuesDistance, plotHeight);
}

void LinePlot::setEntries(qsizetype count, auto &&assign)
{
    // The list grows but does not shrink here, and assign also runs for entries past count. With
    // five entries and three labels, entries 3 and 4 get an empty list, so no old label stays.
    if (data.size() < count)
        data.resize(count);
    for (qsizetype i = 0; i < data.size(); ++i)
        assign(data[i], i);
    Q_EMIT changed();
}

QList<double> LinePlot::values() const
{
    QList<double> result;
    // An entry without values counts as 0, which keeps index i of the result on entry i.
    for (const PlotData &entry : data)
        result.append(entry.yValues.isEmpty() ? 0.0 : entry.yValues.first());
    return result;
}

void LinePlot::setValues(const QList<double> &values)
{
    // The values decide the number of entries, so this resize also cuts the list, which the label
    // and icon setters do not. It must come first, since the lambda reads values[i] for every
    // entry.
    data.resize(values.size());
    setEntries(values.size(), [&](PlotData &entry, qsizetype i) { entry.yValues = {values[i]}; });
}

QStringList LinePlot::valueLabels() const
{
    QStringList result;
    // value(0) gives an empty string for an entry without labels, where first() would need a
    // check.
    for (const PlotData &entry : data)
        result.append(entry.yLabels.value(0));
    return result;
}

void LinePlot::setValueLabels(const QStringList &labels)
{
    setEntries(labels.size(), [&](PlotData &entry, qsizetype i) {
        entry.yLabels = i < labels.size() ? QStringList{labels[i]} : QStringList{};
    });
}

QStringList LinePlot::xLabels() const
{
    QStringList result;
    for (const PlotData &entry : data)
        result.append(entry.xLabels.value(0));
    return result;
}

void LinePlot::setXLabels(const QStringList &labels)
{
    setEntries(labels.size(), [&](PlotData &entry, qsizetype i) {
        entry.xLabels = i < labels.size() ? QStringList{labels[i]} : QStringList{};
    });
}

void LinePlot::setIconSources(const QList<QUrl> &sources)
{
    m_iconSources = sources;
    // Newly loaded images have new cache keys, so tinted copies of the old ones would only take up
    // memory.
    m_tinted.clear();
    setEntries(sources.size(), [&](PlotData &entry, qsizetype i) {
        if (i < sources.size() && !sources[i].isEmpty())
            entry.icons = QList<QImage>{imageAt(sources[i])};
        else
            entry.icons.reset();
    });
}

void LinePlot::setXInfoHeight(double height)
{
    if (xInfoSize.height() == height)
        return;
    xInfoSize.setHeight(height);
    Q_EMIT changed();
}

void LinePlot::computePoints(const QRectF &rect)
{
    const Points computed = linePoints(values(), {rect.height(), textMargin, xInfoSize.height(), xValuesDistance});
    points = computed.points;
    m_plotFrameRect = PlotGeometry::plotFrameRect(rect.topLeft(), data.size(), xValuesDistance, rect.height());
    // When no bound was computed, the former one stays.
    if (computed.minY)
        minY = computed.minY;
    if (computed.maxY)
        maxY = computed.maxY;
}

void RainPlot::computePoints(const QRectF &rect)
{
    // The steps are those of LinePlot, with rainPoints in place of linePoints.
    const Points computed = rainPoints(values(), {rect.height(), textMargin, xInfoSize.height(), xValuesDistance});
    points = computed.points;
    m_plotFrameRect = PlotGeometry::plotFrameRect(rect.topLeft(), data.size(), xValuesDistance, rect.height());
    if (computed.minY)
        minY = computed.minY;
    if (computed.maxY)
        maxY = computed.maxY;
}

void PreciptationAccumulationPlot::setGivenPoints(const QList<QPointF> &given)
{
    points = given;
    Q_EMIT changed();
}

void PreciptationAccumulationPlot::setGivenFrame(const QRectF &frame)
{
    // The frame lasts only while computesPoints() is false; otherwise the handler of changed
    // replaces it at once.
    m_plotFrameRect = frame;
    Q_EMIT changed();
}

void LinePlot::drawGradient(UIChart &chart, QPainter &painter, const QRectF &rect) const
{
    // Runs from alpha 0.3 at textMargin to 0 at the top of the x info strip, and the pad spread
    // continues the end colours beyond both. The fill reaches past the plot and relies on the clip
    // that draw sets.
    QLinearGradient gradient(0, textMargin, 0, rect.height() - xInfoSize.height());
    gradient.setColorAt(0, withAlpha(chart.primaryAccentColor(), 0.3f));
    gradient.setColorAt(1, withAlpha(chart.primaryAccentColor(), 0));
    gradient.setSpread(QGradient::PadSpread);
    painter.fillRect(QRectF(0, 0, std::max(rect.width(), m_plotFrameRect.width()) + lineWidth * 2,
                            rect.height() + lineWidth * 2),
                     gradient);
}

QImage LinePlot::tintedIcon(const QImage &icon, const QColor &tint)
{
    // Joins the image's identity with the tint, so a changed colour tints anew instead of finding
    // the old copy.
    const qint64 key = icon.cacheKey() ^ (qint64(tint.rgba()) << 1);
    auto found = m_tinted.constFind(key);
    if (found != m_tinted.constEnd())
        return *found;
    const QImage result = ::tinted(icon, tint);
    m_tinted.insert(key, result);
    return result;
}

void LinePlot::draw(UIChart &chart, QPainter &painter, const QRectF &rect)
{
    // Has to come before n is read, as it replaces the points.
    if (computesPoints())
        computePoints(QRectF(0, 0, chart.width(), chart.height()));
    const double h = rect.height();
    const qsizetype n = points.size();

    QPainterPath guides;
    QFont font = chartFont(QStringLiteral("interui-regular"), 12);
    painter.setFont(font);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The first and the last point only shape the curve; entries past the data carry nothing.
    for (qsizetype i = 1; i + 1 < n && i < data.size(); ++i) {
        // Point i and entry i share an index. With six points and four entries i runs from 1 to 3,
        // so entry 0 gets no label; with fewer than three points nothing is labelled.
        const QPointF &p = points[i];
        const PlotData &entry = data[i];
        if (!entry.yLabels.isEmpty()) {
            painter.setPen(chart.yLabelTextColor());
            painter.drawText(QRectF(p.x() - xValuesDistance / 2, p.y() - textDistance, xValuesDistance, 15),
                             entry.yLabels.first(), centred);
        }
        // Guides are only collected here and drawn once the clip is set, while labels and icons
        // are painted at once because they lie outside the clipped area.
        guides.moveTo(p.x(), h - xInfoSize.height());
        guides.lineTo(p);
        if (!entry.xLabels.isEmpty()) {
            painter.setPen(chart.xLabelTextColor());
            painter.drawText(QRectF(p.x() - xValuesDistance / 2, h - xLabelTextHeight, xValuesDistance,
                                    xLabelTextHeight),
                             entry.xLabels.first(), centred);
        }
        if (entry.icons && !entry.icons->isEmpty() && !entry.icons->first().isNull()) {
            const QImage icon = tintedIcon(entry.icons->first(), chart.primaryColor());
            // The icon takes the height that label and padding leave. With a strip of 60, a label
            // of 20 and a padding of 10, side is 30; without a shift it starts 5 below the strip's
            // top and ends 5 above the label. A strip that is too low gives no positive side and
            // no icon.
            const double side = xInfoSize.height() - xLabelTextHeight - iconsPadding;
            if (!icon.isNull() && side > 0) {
                painter.drawImage(QRectF(p.x() - side / 2,
                                         h - xInfoSize.height() + iconsPadding / 2 + iconTopShift(), side, side),
                                  icon);
            }
        }
    }

    const QPainterPath curve = curvePath(points, controlPoints());
    if (n > 0) {
        const double bottom = h - xInfoSize.height() + areaBottomExtra();
        // Intersecting keeps a clip the caller has already set.
        painter.setClipPath(areaPath(curve, points, m_plotFrameRect.width(), bottom), Qt::IntersectClip);
        drawGradient(chart, painter, rect);
        // A brush left on the painter would otherwise fill the open curve.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withAlpha(chart.primaryAccentColor(), 0.25f), 0.7));
        painter.drawPath(guides);
        // Drawn last, so the line lies over the gradient and the guides.
        painter.setPen(QPen(chart.primaryAccentColor(), lineWidth));
        painter.drawPath(curve);
    }
}
