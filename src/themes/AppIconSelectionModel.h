#pragma once

#include "themes/AppIcon.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class AlternateIcons;

/**
 * The state of the app-icon picker: which row carries the mark, which icon the zoomed preview
 * shows and from which tile it grew, whether the preview is shown, and the list's scroll offset.
 *
 * The mark moves at once on a tap, whatever the platform later answers (also without alternate-icon
 * support). A long press opens the preview only for a tile with a picture and a measured frame.
 * Dismissing the preview clears it 0.5 s later; a long press in between cancels that clear, and
 * no clear runs once the picker is gone. Main thread.
 */
class AppIconSelectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /** The alternate name of the marked row; empty for the primary icon. */
    Q_PROPERTY(QString selectedIcon READ selectedIcon NOTIFY selectedIconChanged FINAL)
    /** Row of the icon in the zoomed preview; -1 for none. */
    Q_PROPERTY(int appIconZoomed READ appIconZoomed NOTIFY appIconZoomedChanged FINAL)
    Q_PROPERTY(AppIcon zoomedIcon READ zoomedIcon NOTIFY appIconZoomedChanged FINAL)
    /** The pressed tile's frame in the list's content coordinates; empty when none. */
    Q_PROPERTY(QRectF iconToZoomFrame READ iconToZoomFrame NOTIFY iconToZoomFrameChanged FINAL)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY hasPreviewChanged FINAL)
    Q_PROPERTY(bool showPreview READ showPreview WRITE setShowPreview NOTIFY showPreviewChanged FINAL)
    Q_PROPERTY(qreal scrollViewOffset READ scrollViewOffset WRITE setScrollViewOffset NOTIFY scrollViewOffsetChanged FINAL)
    /** Milliseconds from a dismissal to the clearing of the preview (500). */
    Q_PROPERTY(int clearDelay READ clearDelay WRITE setClearDelay NOTIFY clearDelayChanged FINAL)

public:
    /** Reads the icon in use from @p icons (null: the shared switch) once, now. */
    explicit AppIconSelectionModel(QObject *parent = nullptr);
    AppIconSelectionModel(AlternateIcons *icons, QObject *parent);

    QString selectedIcon() const { return m_selectedIcon; }
    int appIconZoomed() const { return m_appIconZoomed; }
    AppIcon zoomedIcon() const;
    QRectF iconToZoomFrame() const { return m_iconToZoomFrame; }
    bool hasPreview() const { return m_appIconZoomed >= 0 && !m_iconToZoomFrame.isNull(); }
    bool showPreview() const { return m_showPreview; }
    void setShowPreview(bool show);
    qreal scrollViewOffset() const { return m_scrollViewOffset; }
    void setScrollViewOffset(qreal offset);
    int clearDelay() const { return m_clearTimer.interval(); }
    void setClearDelay(int milliseconds);

    /** Whether @p row carries the mark. */
    Q_INVOKABLE bool isSelected(int row) const;
    /** A tap on @p row: asks for the icon and moves the mark to it at once. */
    Q_INVOKABLE void tap(int row);
    /**
     * A long press on @p row's tile with its frame @p frame: opens the preview, unless the tile has
     * no picture or no measured frame (an empty or not finite height).
     */
    Q_INVOKABLE void longPress(int row, const QRectF &frame);

    /** The preview's start: the tile's centre, moved by the scroll offset. */
    Q_INVOKABLE QPointF startingPosition() const;
    /** The zoomed square's side: 2.5 times the tile's height. */
    Q_INVOKABLE qreal targetAppIconSize() const { return m_iconToZoomFrame.height() * 2.5; }
    /** The zoomed square's corner radius, 2.5 x 15 for every tile size. */
    static constexpr qreal targetCornerRadius = 2.5 * 15;
    static constexpr qreal initialCornerRadius = 15;

Q_SIGNALS:
    void selectedIconChanged();
    void appIconZoomedChanged();
    void iconToZoomFrameChanged();
    void hasPreviewChanged();
    void showPreviewChanged();
    void scrollViewOffsetChanged();
    void clearDelayChanged();
    /** The preview was removed after a dismissal. */
    void previewCleared();

private:
    void clearPreview();
    void setZoomed(int row, const QRectF &frame);

    QPointer<AlternateIcons> m_icons;
    QString m_selectedIcon;
    int m_appIconZoomed = -1;
    QRectF m_iconToZoomFrame;
    bool m_showPreview = false;
    qreal m_scrollViewOffset = 0;
    QTimer m_clearTimer;
};
