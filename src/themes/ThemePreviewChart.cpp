#include "themes/ThemePreviewChart.h"

#include "theme/Theme.h"

#include <QPainter>

ThemePreviewChart::ThemePreviewChart(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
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
        const QImage icon = theme ? theme->conditionIcon(condition) : QImage();
        entries.append({{value}, {QString::number(value)}, {}, QList<QImage>{icon}});
    }
    return entries;
}

void ThemePreviewChart::setTheme(Theme *theme)
{
    if (m_theme == theme)
        return;
    if (m_theme)
        disconnect(m_theme, nullptr, this, nullptr);
    m_theme = theme;
    if (theme) {
        connect(theme, &Theme::iconsPaletteChanged, this, &ThemePreviewChart::rebuildIcons);
        connect(theme, &Theme::colorsChanged, this, [this] { update(); });
        connect(theme, &Theme::iconsChanged, this, [this] { update(); });
    }
    rebuildIcons();
    Q_EMIT themeChanged();
}

void ThemePreviewChart::rebuildIcons()
{
    m_data = temperaturePlotData(m_theme);
    ++m_iconBuilds;
    Q_EMIT iconBuildsChanged();
    update();
}

void ThemePreviewChart::paint(QPainter *painter)
{
    if (!m_theme)
        return;
    const QRectF frame(0, 0, width(), height());
    ThemePreviewPlot plot(m_data, 0, frame.size());
    const Colors colors = m_theme->colors();
    plot.draw(*painter, frame,
              {colors.primaryText, colors.primaryAccent, m_theme->icons().isConditionIconTinted});
}
