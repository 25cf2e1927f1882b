#pragma once

#include <QImage>
#include <QRectF>
#include <QSGRenderNode>

class QQuickWindow;

/**
 * An opaque image drawn moved and scaled without smoothing, for the software scene graph: the
 * moving camera's one image of the map's layers. Where the window paints into a 32-bit image and
 * the node is not turned, rows are written straight into it: copied as they are when the image
 * lies unscaled on whole pixels; else a row the one above repeats is copied, and the others are
 * gathered through a table of columns made once per draw. Anything else goes through the window's
 * painter as an image node would. Opaque, so the renderer paints nothing under it.
 *
 * The image may be a ring (`setOrigin`): one that moves with the view keeps its pixels where they
 * are and only the place of its first pixel moves, so a move copies nothing.
 */
class ScaledImageNode : public QSGRenderNode
{
public:
    explicit ScaledImageNode(QQuickWindow *window) : m_window(window) {}

    /**
     * The image (opaque: no pixel with alpha below 255). With `changed` false the node is not
     * repainted for it: the caller knows its part of the image holds the pixels it drew before.
     */
    void setImage(const QImage &image, bool changed = true);
    const QImage &image() const { return m_image; }
    /**
     * Where the image's first pixel is stored: its pixel (x, y) lies at ((x + origin.x) mod
     * width, (y + origin.y) mod height) of the stored image. (0, 0) for a plain image.
     */
    void setOrigin(const QPoint &origin);
    QPoint origin() const { return m_origin; }
    /** Where the whole image lies, in the node's coordinates. */
    void setRect(const QRectF &rect);
    QRectF imageRect() const { return m_rect; }
    /**
     * The part of the node's coordinates this node draws (empty: all of the image). Several nodes
     * with bands side by side draw one image, and a change to part of it repaints only the bands
     * it touches.
     */
    void setBand(const QRectF &band);
    QRectF band() const { return m_band; }
    QRectF rect() const override { return m_band.isEmpty() ? m_rect : m_rect.intersected(m_band); }

    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
    StateFlags changedStates() const override { return {}; }
    void render(const RenderState *state) override;

    /**
     * Writes `source` scaled to `target` (device pixels) into `device`, nearest pixel, within
     * `clip` (device pixels). `device` and `source` are 32-bit images; `source` is a ring with its
     * first pixel at `origin` (see setOrigin). Exposed for tests.
     */
    static void scaleInto(QImage &device, const QImage &source, const QRectF &target, const QRect &clip,
                          const QPoint &origin = QPoint());

private:
    QQuickWindow *m_window = nullptr;
    QImage m_image;
    QPoint m_origin;
    QRectF m_rect;
    QRectF m_band;
};
