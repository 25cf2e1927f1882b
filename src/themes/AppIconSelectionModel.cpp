/*
 * Turns row taps and long presses into picker state, checking each row against
 * AppIcon::catalogue() before using it. A tap passes the icon to changeAppIcon and then moves the
 * mark. A long press stores row and frame before it raises showPreview. Hiding runs in two steps:
 * showPreview drops at once, while row and frame stay until the timer fires clearPreview.
 */
#include "themes/AppIconSelectionModel.h"

#include "platform/AlternateIcons.h"

#include <cmath>

AppIconSelectionModel::AppIconSelectionModel(QObject *parent)
    : AppIconSelectionModel(nullptr, parent)
{
}

AppIconSelectionModel::AppIconSelectionModel(AlternateIcons *icons, QObject *parent)
    : QObject(parent)
    , m_icons(icons ? icons : AlternateIcons::shared())
{
    m_selectedIcon = m_icons->alternateIconName().value_or(QString());
    // A member timer: it stops with the picker, so no clear runs after the screen is gone.
    m_clearTimer.setSingleShot(true);
    m_clearTimer.setInterval(500);
    connect(&m_clearTimer, &QTimer::timeout, this, &AppIconSelectionModel::clearPreview);
}

AppIcon AppIconSelectionModel::zoomedIcon() const
{
    const QList<AppIcon> &icons = AppIcon::catalogue();
    return m_appIconZoomed >= 0 && m_appIconZoomed < icons.size() ? icons.at(m_appIconZoomed) : AppIcon{};
}

bool AppIconSelectionModel::isSelected(int row) const
{
    const QList<AppIcon> &icons = AppIcon::catalogue();
    return row >= 0 && row < icons.size() && icons.at(row).iconNameOrEmpty() == m_selectedIcon;
}

void AppIconSelectionModel::tap(int row)
{
    const QList<AppIcon> &icons = AppIcon::catalogue();
    if (row < 0 || row >= icons.size())
        return;
    const AppIcon &icon = icons.at(row);
    // m_icons is a QPointer, so it reads null once the object given to the constructor is
    // destroyed; the shared one then takes the request.
    changeAppIcon(icon, m_icons ? m_icons.data() : AlternateIcons::shared());
    const QString name = icon.iconNameOrEmpty();
    // A tap on the row already marked has still sent its request above; only the signal is held
    // back.
    if (m_selectedIcon == name)
        return;
    m_selectedIcon = name;
    Q_EMIT selectedIconChanged();
}

void AppIconSelectionModel::longPress(int row, const QRectF &frame)
{
    const QList<AppIcon> &icons = AppIcon::catalogue();
    if (row < 0 || row >= icons.size() || icons.at(row).tileUrl().isEmpty())
        return;
    if (!std::isfinite(frame.height()) || !(frame.height() > 0) || !std::isfinite(frame.x()) || !std::isfinite(frame.y()))
        return;
    m_clearTimer.stop();
    // Row and frame go first, so a handler of showPreviewChanged already reads the new tile.
    setZoomed(row, frame);
    setShowPreview(true);
}

void AppIconSelectionModel::setShowPreview(bool show)
{
    if (m_showPreview == show)
        return;
    m_showPreview = show;
    Q_EMIT showPreviewChanged();
    // Reached only on a change from shown to hidden, so hiding twice does not restart the delay.
    if (!show)
        m_clearTimer.start();
}

void AppIconSelectionModel::setScrollViewOffset(qreal offset)
{
    if (m_scrollViewOffset == offset)
        return;
    m_scrollViewOffset = offset;
    Q_EMIT scrollViewOffsetChanged();
}

void AppIconSelectionModel::setClearDelay(int milliseconds)
{
    if (m_clearTimer.interval() == milliseconds)
        return;
    m_clearTimer.setInterval(milliseconds);
    Q_EMIT clearDelayChanged();
}

QPointF AppIconSelectionModel::startingPosition() const
{
    const QRectF &r = m_iconToZoomFrame;
    // A tile at y 400 with height 60 and a scroll offset of -100 starts at 400 + 30 - 100 = 330.
    return {r.x() + r.width() * 0.5, r.y() + r.height() * 0.5 + m_scrollViewOffset};
}

void AppIconSelectionModel::setZoomed(int row, const QRectF &frame)
{
    // hasPreview() depends on both fields, so it is compared across both writes; going straight
    // from one tile to another does not emit its signal.
    const bool hadPreview = hasPreview();
    if (m_appIconZoomed != row) {
        m_appIconZoomed = row;
        Q_EMIT appIconZoomedChanged();
    }
    if (m_iconToZoomFrame != frame) {
        m_iconToZoomFrame = frame;
        Q_EMIT iconToZoomFrameChanged();
    }
    if (hadPreview != hasPreview())
        Q_EMIT hasPreviewChanged();
}

void AppIconSelectionModel::clearPreview()
{
    setZoomed(-1, QRectF());
    Q_EMIT previewCleared();
}
