#pragma once

#include "MapAnnotation.h"

#include <QGeoCoordinate>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class GeoMap;

/**
 * The view of one annotation on a `GeoMap`: an image (or QML children) whose centre sits at the
 * coordinate, moved by `centerOffset`. Views with a higher `zPriority` lie on top; none is hidden
 * by collision. A tap on the view selects it. In QML it is the root of the annotation delegate.
 */
class GeoMapAnnotationView : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MapAnnotationView)
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged FINAL)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged FINAL)
    Q_PROPERTY(QPointF centerOffset READ centerOffset WRITE setCenterOffset NOTIFY centerOffsetChanged FINAL)
    Q_PROPERTY(double zPriority READ zPriority WRITE setZPriority NOTIFY zPriorityChanged FINAL)
    Q_PROPERTY(double displayPriority READ displayPriority WRITE setDisplayPriority NOTIFY displayPriorityChanged FINAL)
    Q_PROPERTY(bool selected READ isSelected NOTIFY selectedChanged FINAL)
    Q_PROPERTY(double spinPeriod READ spinPeriod WRITE setSpinPeriod NOTIFY spinChanged FINAL)
    Q_PROPERTY(bool spinClockwise READ spinClockwise WRITE setSpinClockwise NOTIFY spinChanged FINAL)

public:
    explicit GeoMapAnnotationView(QQuickItem *parent = nullptr);
    GeoMapAnnotationView(MapAnnotationPtr annotation, QQuickItem *parent = nullptr);

    /** The annotation shown, when the view was made for one (C++ annotations). */
    const MapAnnotationPtr &annotation() const { return m_annotation; }

    QGeoCoordinate coordinate() const;
    void setCoordinate(const QGeoCoordinate &coordinate);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset);
    double zPriority() const { return m_zPriority; }
    void setZPriority(double priority);
    double displayPriority() const { return m_displayPriority; }
    void setDisplayPriority(double priority);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    /**
     * A spinning view turns once every `spinPeriod` seconds (0: still), counter-clockwise unless
     * `spinClockwise`; the phase comes from the map's media clock, so every view spins in step.
     */
    double spinPeriod() const { return m_spinPeriod; }
    void setSpinPeriod(double seconds);
    bool spinClockwise() const { return m_spinClockwise; }
    void setSpinClockwise(bool clockwise);
    /** Rotation in degrees at media time `t` from `epoch`. */
    double spinAngle(double t, double epoch) const;

Q_SIGNALS:
    void coordinateChanged();
    void imageChanged();
    void centerOffsetChanged();
    void zPriorityChanged();
    void displayPriorityChanged();
    void selectedChanged();
    void spinChanged();
    /** The user tapped this view. */
    void tapped();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;

private:
    void finishPress(const QPointF &scenePosition);

    MapAnnotationPtr m_annotation;
    QGeoCoordinate m_coordinate;
    QImage m_image;
    bool m_imageDirty = false;
    QPointF m_centerOffset;
    double m_zPriority = 0.0;
    double m_displayPriority = 0.0;
    bool m_selected = false;
    double m_spinPeriod = 0.0;
    bool m_spinClockwise = false;
    QPointF m_pressScenePosition;
    bool m_pressed = false;
};
