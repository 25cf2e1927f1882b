#pragma once

#include "HourlyChartSeries.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "theme/Theme.h"
class HourlySectionModel;

/**
 * Holds the hourly card's chart: colours it from the theme and fills it with the series of the
 * card's current quantity, at once, or with the fade-out, swap and grow-in animation when the card
 * asks for one. Its width is one interval per hour between two side paddings.
 */
class HourlyChartContainer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Theme *theme READ theme WRITE setTheme NOTIFY themeChanged FINAL)
    Q_PROPERTY(HourlySectionModel *section READ section WRITE setSection NOTIFY sectionChanged FINAL)
    Q_PROPERTY(double intervalWidth READ intervalWidth WRITE setIntervalWidth NOTIFY intervalWidthChanged FINAL)
    Q_PROPERTY(double sidePadding READ sidePadding WRITE setSidePadding NOTIFY sidePaddingChanged FINAL)
    Q_PROPERTY(HourlyChart *chart READ chart CONSTANT FINAL)
    /** The part of the strip its scroll view shows; a negative width (the default): all of it. */
    Q_PROPERTY(double visibleX READ visibleX WRITE setVisibleX NOTIFY visibleRangeChanged FINAL)
    Q_PROPERTY(double visibleWidth READ visibleWidth WRITE setVisibleWidth NOTIFY visibleRangeChanged FINAL)

public:
    explicit HourlyChartContainer(QQuickItem *parent = nullptr);

    Theme *theme() const { return m_theme; }
    void setTheme(Theme *theme);
    HourlySectionModel *section() const { return m_section; }
    void setSection(HourlySectionModel *section);
    double intervalWidth() const { return m_intervalWidth; }
    void setIntervalWidth(double width);
    double sidePadding() const { return m_sidePadding; }
    void setSidePadding(double padding);
    HourlyChart *chart() const { return m_chart; }
    double visibleX() const { return m_visibleX; }
    void setVisibleX(double x);
    double visibleWidth() const { return m_visibleWidth; }
    void setVisibleWidth(double width);

    /** interval × (hours − 1) + 2 × side padding, never below 0. */
    static double contentWidth(qsizetype hours, double intervalWidth, double sidePadding);

Q_SIGNALS:
    void themeChanged();
    void sectionChanged();
    void intervalWidthChanged();
    void sidePaddingChanged();
    void visibleRangeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    /** Recolours and applies the section's series, animated when the section asks for it. */
    void updateChart();
    void recolour();
    void applyCurrent();
    void updateImplicitSize();

    HourlyChart *m_chart = nullptr;
    QPointer<Theme> m_theme;
    QPointer<HourlySectionModel> m_section;
    double m_intervalWidth = 80;
    double m_sidePadding = 30;
    double m_visibleX = 0;
    double m_visibleWidth = -1;
    ChartIcons m_icons;
};
