#pragma once

#include "themes/ThemePreviewPlot.h"

#include "charts/UIChart.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "theme/Theme.h"

/**
 * The miniature's chart card body: a chart container holding a ThemePreviewPlot over the eight
 * sample temperatures, drawn in the theme's text and accent colours. The sample icons come from
 * the theme's own icon set and are made again whenever that set changes; the plot is made anew
 * for each size of the area it fills (`areaWidth` x `areaHeight`).
 */
class ThemePreviewChart : public ChartContainer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Theme *previewTheme READ previewTheme WRITE setPreviewTheme NOTIFY previewThemeChanged FINAL)
    Q_PROPERTY(QSizeF areaSize READ areaSize WRITE setAreaSize NOTIFY areaSizeChanged FINAL)
    /** How many times the sample icons were made, for tests. */
    Q_PROPERTY(int iconBuilds READ iconBuilds NOTIFY iconBuildsChanged FINAL)

public:
    explicit ThemePreviewChart(QQuickItem *parent = nullptr);

    Theme *previewTheme() const { return m_theme; }
    void setPreviewTheme(Theme *theme);
    QSizeF areaSize() const { return m_areaSize; }
    void setAreaSize(QSizeF size);
    int iconBuilds() const { return m_iconBuilds; }

    /** The eight sample entries (12, 18, 12, 14, 12, 9, 12, 12) with their conditions' icons from @p theme. */
    static QList<ThemePreviewPlot::Entry> temperaturePlotData(const Theme *theme);

Q_SIGNALS:
    void previewThemeChanged();
    void areaSizeChanged();
    void iconBuildsChanged();

private:
    void rebuildIcons();
    void rebuildPlot();

    QPointer<Theme> m_theme;
    QList<ThemePreviewPlot::Entry> m_data;
    QSizeF m_areaSize;
    ThemePreviewPlot *m_plot = nullptr;
    int m_iconBuilds = 0;
};
