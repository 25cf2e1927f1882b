#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class Plot;
#include "theme/Theme.h"

/**
 * Draws whatever plot it holds with four colours the plot reads. Setting a plot gives the chart
 * the plot's frame; without a plot it draws nothing and keeps its frame.
 */
class UIChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor primaryAccentColor READ primaryAccentColor WRITE setPrimaryAccentColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor xLabelTextColor READ xLabelTextColor WRITE setXLabelTextColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor yLabelTextColor READ yLabelTextColor WRITE setYLabelTextColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(Plot *plot READ plot WRITE setPlot NOTIFY plotChanged FINAL)

public:
    explicit UIChart(QQuickItem *parent = nullptr);

    QColor primaryAccentColor() const { return m_primaryAccentColor; }
    void setPrimaryAccentColor(const QColor &color);
    QColor primaryColor() const { return m_primaryColor; }
    void setPrimaryColor(const QColor &color);
    QColor xLabelTextColor() const { return m_xLabelTextColor; }
    void setXLabelTextColor(const QColor &color);
    QColor yLabelTextColor() const { return m_yLabelTextColor; }
    void setYLabelTextColor(const QColor &color);

    Plot *plot() const { return m_plot; }
    /** Stores @p plot; a plot (not none) gives the chart its frame and a redraw. */
    void setPlot(Plot *plot);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorsChanged();
    void plotChanged();

private:
    void takePlotFrame();

    QColor m_primaryAccentColor;
    QColor m_primaryColor = Qt::white;
    QColor m_xLabelTextColor = Qt::white;
    QColor m_yLabelTextColor = Qt::white;
    QPointer<Plot> m_plot;
};

/** A UIChart coloured from the theme: the theme previews' small curve chart. */
class ChartContainer : public UIChart
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Theme *theme READ theme WRITE setTheme NOTIFY themeChanged FINAL)
    Q_PROPERTY(bool canAnimate READ canAnimate WRITE setCanAnimate NOTIFY canAnimateChanged FINAL)

public:
    explicit ChartContainer(QQuickItem *parent = nullptr);

    Theme *theme() const { return m_theme; }
    void setTheme(Theme *theme);
    bool canAnimate() const { return m_canAnimate; }
    void setCanAnimate(bool canAnimate);

Q_SIGNALS:
    void themeChanged();
    void canAnimateChanged();

private:
    void recolour();

    QPointer<Theme> m_theme;
    bool m_canAnimate = false;
};
