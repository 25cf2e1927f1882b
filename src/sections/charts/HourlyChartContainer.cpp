/*
 * Turns changes of theme, section and size into updates of one child chart. Theme and section
 * signals all lead to updateChart, which recolours first and then fills the chart with the
 * section's series, either at once or from a callback of the chart's animation. Colours come first
 * because the icon tint set there decides which pictures ChartIcons hands to applyCurrent. The
 * setters ignore an equal value and otherwise store the new one and emit their signal.
 */
#include "HourlyChartContainer.h"

#include "HourlySectionModel.h"
#include "theme/Theme.h"

HourlyChartContainer::HourlyChartContainer(QQuickItem *parent)
    : QQuickItem(parent)
    , m_chart(new HourlyChart(this))
{
    m_chart->interval = m_intervalWidth;
    updateImplicitSize();
}

double HourlyChartContainer::contentWidth(qsizetype hours, double intervalWidth, double sidePadding)
{
    // For 24 hours at the default 80 and 30 this is 80 × 23 + 60 = 1900. No hours give −80 + 60 =
    // −20, which becomes 0, and an infinite or NaN result becomes 0 as well.
    const double width = intervalWidth * double(hours - 1) + 2 * sidePadding;
    return std::isfinite(width) ? std::max(0.0, width) : 0.0;
}

void HourlyChartContainer::setTheme(Theme *theme)
{
    if (m_theme == theme)
        return;
    // Drops every connection from the old theme to this item, so a theme no longer in use cannot
    // trigger updates.
    if (m_theme)
        disconnect(m_theme, nullptr, this, nullptr);
    m_theme = theme;
    m_icons.setTheme(theme);
    if (theme) {
        connect(theme, &Theme::colorsChanged, this, &HourlyChartContainer::updateChart);
        connect(theme, &Theme::iconsChanged, this, &HourlyChartContainer::updateChart);
        connect(theme, &Theme::pathsChanged, this, &HourlyChartContainer::updateChart);
        connect(theme, &Theme::iconsPaletteChanged, this, &HourlyChartContainer::updateChart);
    }
    Q_EMIT themeChanged();
    updateChart();
}

void HourlyChartContainer::setSection(HourlySectionModel *section)
{
    if (m_section == section)
        return;
    if (m_section)
        disconnect(m_section, nullptr, this, nullptr);
    m_section = section;
    if (section)
        connect(section, &HourlySectionModel::changed, this, &HourlyChartContainer::updateChart);
    updateImplicitSize();
    Q_EMIT sectionChanged();
    updateChart();
}

void HourlyChartContainer::setIntervalWidth(double width)
{
    if (m_intervalWidth == width)
        return;
    m_intervalWidth = width;
    // The chart keeps its own copy of the interval, so both are written together.
    m_chart->interval = width;
    updateImplicitSize();
    Q_EMIT intervalWidthChanged();
    m_chart->setNeedsDisplay();
}

void HourlyChartContainer::setSidePadding(double padding)
{
    if (m_sidePadding == padding)
        return;
    m_sidePadding = padding;
    updateImplicitSize();
    Q_EMIT sidePaddingChanged();
}

void HourlyChartContainer::updateImplicitSize()
{
    setImplicitWidth(contentWidth(m_section ? m_section->hourCount() : 0, m_intervalWidth, m_sidePadding));
}

void HourlyChartContainer::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    m_chart->setSize(newGeometry.size());
}

void HourlyChartContainer::recolour()
{
    // Without a theme the chart keeps the colours it last had.
    if (!m_theme)
        return;
    const Colors colors = m_theme->colors();
    HourlyChart &chart = *m_chart;
    chart.xValuesTextColor = colors.primaryText;
    chart.yValuesTextColor = colors.primaryText;
    // One copy of the accent serves three fills. Only its alpha changes, from 0.37 at the start of
    // the area to 0 at its end, then 0.1 behind the unit.
    QColor accent = colors.primaryAccent;
    accent.setAlphaF(0.37f);
    chart.startColorArea = accent;
    accent.setAlphaF(0);
    chart.endColorArea = accent;
    m_icons.setTint(colors.primaryText);
    chart.levelLabelsColor = colors.secondaryText;
    chart.levelLabelsLineColor = colors.outline;
    chart.unitTextColor = colors.secondaryText;
    accent.setAlphaF(0.1f);
    chart.unitBackgroundRectColor = accent;
    chart.markerColor = colors.primaryAccent;
    chart.markerBorderColor = colors.primaryAccent;
    chart.barColor = colors.primaryAccent;
    chart.lineColor = colors.primaryAccent;
    chart.barCornerRadius = 12;
    chart.setNeedsDisplay();
}

void HourlyChartContainer::applyCurrent()
{
    // Without a section the chart is given an empty temperature series, which clears the points of
    // the section before.
    const QList<HourlyModel> hours = m_section ? m_section->hourlyModels() : QList<HourlyModel>();
    const HourlyPlotsIds selection = m_section ? m_section->currentSelection() : HourlyPlotsIds::temperature;
    HourlySeries::apply(*m_chart, selection, hours, &m_icons);
}

void HourlyChartContainer::updateChart()
{
    recolour();
    if (m_section && m_section->shouldAnimateWeatherChart()) {
        // The guarded pointer goes null when the container is destroyed, so a callback that
        // outlives it does nothing.
        QPointer<HourlyChartContainer> self(this);
        // Both run later: they read the container's section and selection as they are then, so a
        // refresh during the fade-out is not undone by the swap.
        m_chart->animate(
            0.7,
            [self] {
                if (self && self->m_section)
                    self->m_section->setShouldAnimateWeatherChart(false);
            },
            [self] {
                if (self)
                    self->applyCurrent();
            });
        // Going on to apply the series here would swap the data before the fade-out.
        return;
    }
    applyCurrent();
}

void HourlyChartContainer::setVisibleX(double x)
{
    if (m_visibleX == x)
        return;
    m_visibleX = x;
    // Position and width go to the chart as a pair, so a change of one sends the stored other
    // along.
    m_chart->setVisibleRange(m_visibleX, m_visibleWidth);
    Q_EMIT visibleRangeChanged();
}

void HourlyChartContainer::setVisibleWidth(double width)
{
    if (m_visibleWidth == width)
        return;
    m_visibleWidth = width;
    m_chart->setVisibleRange(m_visibleX, m_visibleWidth);
    Q_EMIT visibleRangeChanged();
}
