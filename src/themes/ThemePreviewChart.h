#pragma once

#include "themes/ThemePreviewPlot.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "theme/Theme.h"

/**
 * The miniature's chart card body: a ThemePreviewPlot over the eight sample temperatures, drawn
 * in the theme's text and accent colours. The sample icons come from the theme's own icon set and
 * are made again whenever that set changes; the plot is made anew for each size.
 */
class ThemePreviewChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Theme *theme READ theme WRITE setTheme NOTIFY themeChanged FINAL)
    /** How many times the sample icons were made, for tests. */
    Q_PROPERTY(int iconBuilds READ iconBuilds NOTIFY iconBuildsChanged FINAL)

public:
    explicit ThemePreviewChart(QQuickItem *parent = nullptr);

    Theme *theme() const { return m_theme; }
    void setTheme(Theme *theme);
    int iconBuilds() const { return m_iconBuilds; }

    void paint(QPainter *painter) override;

    /** The eight sample entries (12, 18, 12, 14, 12, 9, 12, 12) with their conditions' icons from @p theme. */
    static QList<ThemePreviewPlot::Entry> temperaturePlotData(const Theme *theme);

Q_SIGNALS:
    void themeChanged();
    void iconBuildsChanged();

private:
    void rebuildIcons();

    QPointer<Theme> m_theme;
    QList<ThemePreviewPlot::Entry> m_data;
    int m_iconBuilds = 0;
};
