/*
 * Paints a Qt Quick item by delegating to a plot object, which also dictates the item's position
 * and size. A change signal from the plot makes the item take the frame again and schedule a
 * repaint, during which the plot draws and receives the item itself as its source of colours. The
 * themed variant feeds theme colours through the same setters.
 */
#include "UIChart.h"

#include "Plot.h"
#include "theme/Theme.h"
#include "values/ColorHex.h"

#include <QPainter>

UIChart::UIChart(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_primaryAccentColor(colorFromHex(QStringLiteral("#8c9eff")))
{
    setAntialiasing(true);
}

// An equal colour returns early, so it causes neither a signal nor a repaint; the generated
// setters share one notify signal.
#define CIRRANEL_UICHART_SETTER(name, member)                                                      \
    void UIChart::name(const QColor &color)                                                         \
    {                                                                                               \
        if (member == color)                                                                        \
            return;                                                                                 \
        member = color;                                                                             \
        Q_EMIT colorsChanged();                                                                     \
        update();                                                                                   \
    }
CIRRANEL_UICHART_SETTER(setPrimaryAccentColor, m_primaryAccentColor)
CIRRANEL_UICHART_SETTER(setPrimaryColor, m_primaryColor)
CIRRANEL_UICHART_SETTER(setXLabelTextColor, m_xLabelTextColor)
CIRRANEL_UICHART_SETTER(setYLabelTextColor, m_yLabelTextColor)
#undef CIRRANEL_UICHART_SETTER

void UIChart::setPlot(Plot *plot)
{
    if (m_plot == plot)
        return;
    // Without this, a replaced plot that lives on would still trigger frame updates here.
    if (m_plot)
        disconnect(m_plot, nullptr, this, nullptr);
    m_plot = plot;
    if (plot) {
        connect(plot, &Plot::changed, this, &UIChart::takePlotFrame);
        takePlotFrame();
    }
    Q_EMIT plotChanged();
}

void UIChart::takePlotFrame()
{
    if (!m_plot)
        return;
    const QRectF frame = m_plot->plotFrameRect();
    // The frame's origin moves the item within its parent, so painting starts at zero: a frame at
    // (10, 20) sized 200 × 100 is drawn into (0, 0, 200, 100).
    setPosition(frame.topLeft());
    setImplicitSize(frame.width(), frame.height());
    setSize(frame.size());
    update();
}

void UIChart::paint(QPainter *painter)
{
    if (!m_plot)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    m_plot->draw(*this, *painter, QRectF(0, 0, width(), height()));
}

ChartContainer::ChartContainer(QQuickItem *parent)
    : UIChart(parent)
{
}

void ChartContainer::setTheme(Theme *theme)
{
    if (m_theme == theme)
        return;
    if (m_theme)
        disconnect(m_theme, nullptr, this, nullptr);
    m_theme = theme;
    if (theme)
        connect(theme, &Theme::colorsChanged, this, &ChartContainer::recolour);
    Q_EMIT themeChanged();
    recolour();
}

void ChartContainer::setCanAnimate(bool canAnimate)
{
    if (m_canAnimate == canAnimate)
        return;
    m_canAnimate = canAnimate;
    Q_EMIT canAnimateChanged();
}

// Without a theme the last colours stay. Each setter that sees a new colour signals separately, so
// one theme change can emit colorsChanged up to four times.
void ChartContainer::recolour()
{
    if (!m_theme)
        return;
    const Colors colors = m_theme->colors();
    setPrimaryAccentColor(colors.primaryAccent);
    setXLabelTextColor(colors.secondaryText);
    setYLabelTextColor(colors.secondaryText);
    setPrimaryColor(colors.primaryText);
}
