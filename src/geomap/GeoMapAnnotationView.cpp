/*
 * Draws one image on the map and turns presses on it into taps. Setters store a value, emit their
 * signal and, where the view's place or spin is affected, call the parent GeoMap, which is looked
 * up by cast each time, so a view under another parent just skips that call. Image changes wait
 * behind a dirty flag until the scene graph asks for a node. Mouse and touch input share one press
 * state and end in the same tap check.
 */
#include "GeoMapAnnotationView.h"

#include "GeoMap.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QStyleHints>

#include <cmath>

GeoMapAnnotationView::GeoMapAnnotationView(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

GeoMapAnnotationView::GeoMapAnnotationView(MapAnnotationPtr annotation, QQuickItem *parent)
    : GeoMapAnnotationView(parent)
{
    m_annotation = std::move(annotation);
    if (m_annotation) {
        // With this view as context object the connection ends when the view dies, so a
        // longer-lived annotation can't call into a destroyed view.
        connect(m_annotation.get(), &MapAnnotation::coordinateChanged, this, [this] {
            Q_EMIT coordinateChanged();
            if (auto *map = qobject_cast<GeoMap *>(parentItem()))
                map->annotationViewChanged();
        });
    }
}

QGeoCoordinate GeoMapAnnotationView::coordinate() const
{
    return m_annotation ? m_annotation->coordinate() : m_coordinate;
}

void GeoMapAnnotationView::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (m_annotation) {
        // The annotation holds the coordinate here and m_coordinate stays untouched; the signal
        // and the map call come back through the constructor's connection, and only if the value
        // really changed.
        m_annotation->setCoordinate(coordinate);
        return;
    }
    if (coordinate == m_coordinate)
        return;
    m_coordinate = coordinate;
    Q_EMIT coordinateChanged();
    if (auto *map = qobject_cast<GeoMap *>(parentItem()))
        map->annotationViewChanged();
}

void GeoMapAnnotationView::setImage(const QImage &image)
{
    if (image == m_image)
        return;
    m_image = image;
    m_imageDirty = true;
    // Size in logical pixels: a 64 by 64 image with ratio 2 gives 32 by 32. A null image leaves
    // the implicit size as it was.
    if (!m_image.isNull()) {
        const double dpr = m_image.devicePixelRatio();
        setImplicitSize(m_image.width() / dpr, m_image.height() / dpr);
    }
    update();
    Q_EMIT imageChanged();
}

void GeoMapAnnotationView::setCenterOffset(const QPointF &offset)
{
    if (offset == m_centerOffset)
        return;
    m_centerOffset = offset;
    Q_EMIT centerOffsetChanged();
    if (auto *map = qobject_cast<GeoMap *>(parentItem()))
        map->annotationViewChanged();
}

void GeoMapAnnotationView::setZPriority(double priority)
{
    // NaN is refused explicitly because it compares unequal to everything and would otherwise
    // reach setZ.
    if (priority == m_zPriority || std::isnan(priority))
        return;
    m_zPriority = priority;
    setZ(priority);
    Q_EMIT zPriorityChanged();
}

void GeoMapAnnotationView::setDisplayPriority(double priority)
{
    if (priority == m_displayPriority)
        return;
    m_displayPriority = priority;
    Q_EMIT displayPriorityChanged();
}

void GeoMapAnnotationView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    Q_EMIT selectedChanged();
}

void GeoMapAnnotationView::setSpinPeriod(double seconds)
{
    // NaN, infinite and negative periods all become 0, meaning still, so spinAngle never divides
    // by them.
    const double value = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    if (value == m_spinPeriod)
        return;
    m_spinPeriod = value;
    // Stopping puts the view upright instead of leaving it at its last angle.
    if (value == 0.0)
        setRotation(0.0);
    Q_EMIT spinChanged();
    if (auto *map = qobject_cast<GeoMap *>(parentItem()))
        map->annotationViewChanged();
}

void GeoMapAnnotationView::setSpinClockwise(bool clockwise)
{
    if (clockwise == m_spinClockwise)
        return;
    m_spinClockwise = clockwise;
    Q_EMIT spinChanged();
    if (auto *map = qobject_cast<GeoMap *>(parentItem()))
        map->annotationViewChanged();
}

double GeoMapAnnotationView::spinAngle(double t, double epoch) const
{
    if (m_spinPeriod <= 0.0 || !std::isfinite(t - epoch))
        return 0.0;
    // fmod keeps the sign of its first operand, so times before the epoch need the shift below.
    // With period 4, t 9 and epoch 10 the phase is -0.25, then 0.75, which gives -270 degrees
    // counter-clockwise.
    double phase = std::fmod(t - epoch, m_spinPeriod) / m_spinPeriod;
    if (phase < 0.0)
        phase += 1.0;
    return (m_spinClockwise ? 360.0 : -360.0) * phase;
}

QSGNode *GeoMapAnnotationView::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (m_image.isNull() || width() <= 0.0 || height() <= 0.0) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(old);
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its texture when it is replaced or destroyed, so a new image doesn't
        // leak the old one.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A fresh node has no texture, even if the image was uploaded to an earlier node.
        m_imageDirty = true;
    }
    if (m_imageDirty) {
        node->setTexture(window()->createTextureFromImage(m_image));
        m_imageDirty = false;
    }
    node->setRect(boundingRect());
    return node;
}

void GeoMapAnnotationView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_pressScenePosition = event->scenePosition();
    event->accept();
}

void GeoMapAnnotationView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void GeoMapAnnotationView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    finishPress(event->scenePosition());
}

void GeoMapAnnotationView::touchEvent(QTouchEvent *event)
{
    // Only single-finger touches are taken; others are left to the items below.
    if (event->points().size() != 1) {
        event->ignore();
        return;
    }
    const QEventPoint &point = event->points().first();
    if (point.state() == QEventPoint::Pressed) {
        m_pressed = true;
        m_pressScenePosition = point.scenePosition();
    } else if (point.state() == QEventPoint::Released) {
        finishPress(point.scenePosition());
    }
    event->accept();
}

void GeoMapAnnotationView::finishPress(const QPointF &scenePosition)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    const int threshold = QGuiApplication::styleHints()->startDragDistance();
    // Horizontal and vertical travel are added: with a threshold of 10, a move of 6 and 4 still
    // taps, 6 and 5 doesn't.
    if ((scenePosition - m_pressScenePosition).manhattanLength() > threshold)
        return;
    Q_EMIT tapped();
    if (auto *map = qobject_cast<GeoMap *>(parentItem()))
        map->annotationViewTapped(this);
}
