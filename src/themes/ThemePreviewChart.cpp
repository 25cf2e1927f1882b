/*
 * Builds a small sample temperature chart with a theme's condition icons. A new theme or icon
 * palette goes through rebuildIcons(), which renews the entries and then the plot. A new size or
 * icon set goes straight to rebuildPlot(), which reuses the stored entries.
 */
#include "themes/ThemePreviewChart.h"

#include "theme/Theme.h"

ThemePreviewChart::ThemePreviewChart(QQuickItem *parent)
    : ChartContainer(parent)
{
}

QList<ThemePreviewPlot::Entry> ThemePreviewChart::temperaturePlotData(const Theme *theme)
{
    using enum WeatherCondition;
    const std::pair<double, WeatherCondition> samples[] = {
        {12, clear_day}, {18, clear_day}, {12, rain},      {14, partly_cloudy_day},
        {12, clear_day}, {9, rain},       {12, clear_day}, {12, clear_day},
    };
    QList<ThemePreviewPlot::Entry> entries;
    for (const auto &[value, condition] : samples) {
        // The theme's own set: the one the rest of the miniature shows, also after a set change.
        const QImage icon = theme ? theme->conditionIcon(condition) : QImage();
        // The label is the plain number, 12 giving "12"; without a theme the icon is a null image.
        entries.append({{value}, {QString::number(value)}, {}, QList<QImage>{icon}});
    }
    return entries;
}

void ThemePreviewChart::setPreviewTheme(Theme *theme)
{
    if (m_theme == theme)
        return;
    // Otherwise later changes of the old theme would still rebuild this chart.
    if (m_theme)
        disconnect(m_theme, nullptr, this, nullptr);
    m_theme = theme;
    setTheme(theme);
    if (theme) {
        connect(theme, &Theme::iconsPaletteChanged, this, &ThemePreviewChart::rebuildIcons);
        connect(theme, &Theme::iconsChanged, this, &ThemePreviewChart::rebuildPlot);
    }
    rebuildIcons();
    Q_EMIT previewThemeChanged();
}

void ThemePreviewChart::setAreaSize(QSizeF size)
{
    if (m_areaSize == size)
        return;
    m_areaSize = size;
    Q_EMIT areaSizeChanged();
    rebuildPlot();
}

void ThemePreviewChart::rebuildIcons()
{
    m_data = temperaturePlotData(m_theme);
    ++m_iconBuilds;
    Q_EMIT iconBuildsChanged();
    rebuildPlot();
}

void ThemePreviewChart::rebuildPlot()
{
    ThemePreviewPlot *previous = m_plot;
    m_plot = nullptr;
    if (m_theme && m_areaSize.width() > 0 && m_areaSize.height() > 0) {
        m_plot = new ThemePreviewPlot(m_data, 0, m_areaSize, this);
        m_plot->tintIcons = m_theme->icons().isConditionIconTinted;
    }
    // The container gets the new plot, or null without a theme or area, before the old one is
    // deleted; the other order would leave it with a dangling pointer in between.
    setPlot(m_plot);
    delete previous;
    update();
}
