/*
 * Computes the geometry of the alert bar and paints two QML items, the air-quality backdrop and
 * the alert bar itself. Setters ignore an unchanged value; otherwise they store it, emit a signal
 * and cause a repaint, so painting works from stored state. The bar's paint and its stripes
 * property share the same geometry functions and therefore agree on the count. Marker pictures are
 * tinted on first use and kept until a colour changes.
 */
#include "CardPainters.h"

#include "components/ShapeGeometry.h"
#include "components/Tinting.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace AlertBarGeometry {

QPainterPath alertProgressPath(double w, double h)
{
    QPainterPath path;
    // Written as !(w > 0) so that NaN is refused as well as zero and negative sizes.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return path;
    const double r = h / 2;
    // For a bar of 100 × 30, r is 15 and k is 6: the circles centre on x = 15 and x = 85, and the
    // joining band is 70 wide and 18 high, starting at (15, 6).
    const double k = std::round(h / 5);
    path.addEllipse(QPointF(r, r), r, r);
    const double bandWidth = std::round(w) - 2 * std::round(r);
    if (bandWidth > 0)
        path.addRect(std::round(r), k, bandWidth, std::round(h) - 2 * k);
    path.addEllipse(QPointF(w - r, r), r, r);
    // The band overlaps both circles; the default odd-even rule would leave holes there.
    path.setFillRule(Qt::WindingFill);
    return path;
}

double inset(double height)
{
    return height - 6;
}

double filledWidth(double progress, double width, double height)
{
    // One inset is kept free at each end for the markers. At 200 × 30 the inset is 24 and the room
    // 152, so a progress of 0.25 fills 38.
    const double room = width - 2 * inset(height);
    // NaN has to be caught here because std::clamp would let it through.
    if (!std::isfinite(progress) || !(room > 0))
        return 0;
    return std::clamp(progress, 0.0, 1.0) * room;
}

int stripeCount(double filled, double patternWidth, double patternSpacing)
{
    const double step = patternWidth + patternSpacing;
    if (!(filled > 0) || !(step > 0) || !std::isfinite(filled))
        return 0;
    // A filled width of 38 with a step of 10 + 15 gives floor(1.52) + 1 = 2 stripes. The cap below
    // keeps the conversion to int in range and bounds the paint loop.
    const double count = std::floor(filled / step) + 1;
    return count < 1e6 ? int(count) : 1000000;
}

} // namespace AlertBarGeometry

namespace {
QImage imageAt(const QUrl &url)
{
    // QImage wants a file name, and Qt resources are named ":/path" there rather than "qrc:/path".
    if (url.scheme() == QLatin1String("qrc"))
        return QImage(QLatin1Char(':') + url.path());
    if (url.isLocalFile())
        return QImage(url.toLocalFile());
    return QImage(url.toString());
}
} // namespace

AQIBackdrop::AQIBackdrop(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AQIBackdrop::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    // Loaded before the signal, because ready also notifies through sourceChanged and must already
    // describe the new picture.
    m_image = imageAt(source);
    Q_EMIT sourceChanged();
    update();
}

void AQIBackdrop::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void AQIBackdrop::setCornerRadius(double radius)
{
    if (m_cornerRadius == radius)
        return;
    m_cornerRadius = radius;
    Q_EMIT cornerRadiusChanged();
    update();
}

void AQIBackdrop::paint(QPainter *painter)
{
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    using ShapeGeometry::RectCorner;
    // The clip is set first so that it trims both the glow and the picture.
    painter->setClipPath(ShapeGeometry::roundCornerPath(bounds, m_cornerRadius,
                                                        RectCorner::TopRight | RectCorner::BottomRight));
    // Centred on the middle of the right edge with the full width as radius, so the glow has faded
    // out on reaching the left edge.
    QRadialGradient glow(QPointF(bounds.right(), bounds.center().y()), bounds.width());
    QColor clear = m_color;
    clear.setAlphaF(0);
    glow.setColorAt(0, m_color);
    glow.setColorAt(1, clear);
    painter->fillRect(bounds, glow);
    if (!m_image.isNull()) {
        constexpr double aspect = 1.43;
        // Height decides the size first: 300 × 100 gives a 143 × 100 box at x = 157. In 100 × 100
        // that would be too wide, so the box becomes 100 × 69.9, centred vertically.
        QSizeF size(bounds.height() * aspect, bounds.height());
        if (size.width() > bounds.width())
            size = QSizeF(bounds.width(), bounds.width() / aspect);
        painter->drawImage(QRectF(QPointF(bounds.right() - size.width(), bounds.center().y() - size.height() / 2), size),
                           m_image);
    }
}

AlertTimeBar::AlertTimeBar(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The pattern properties are bound straight to members and have no setter here, so the repaint
    // hangs on the signal they share with the others.
    connect(this, &AlertTimeBar::changed, this, [this] { update(); });
}

void AlertTimeBar::setProgress(double progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    Q_EMIT changed();
}

void AlertTimeBar::setAccent(const QColor &color)
{
    if (m_accent == color)
        return;
    m_accent = color;
    m_markers.clear();
    Q_EMIT changed();
}

void AlertTimeBar::setBackground(const QColor &color)
{
    if (m_background == color)
        return;
    m_background = color;
    // Cached markers carry the old background tint and must be made again.
    m_markers.clear();
    Q_EMIT changed();
}

int AlertTimeBar::stripes() const
{
    return AlertBarGeometry::stripeCount(AlertBarGeometry::filledWidth(m_progress, width(), height()),
                                         m_patternWidth, m_patternSpacing);
}

QImage AlertTimeBar::marker(const QString &name)
{
    auto found = m_markers.constFind(name);
    if (found != m_markers.constEnd())
        return *found;
    QImage image(QStringLiteral(":/Images/") + name + QStringLiteral(".png"));
    if (!image.isNull())
        image = tinted(image, m_background);
    // A picture that failed to load is stored too, so later paints don't try the file again.
    m_markers.insert(name, image);
    return image;
}

void AlertTimeBar::paint(QPainter *painter)
{
    const double w = width();
    const double h = height();
    if (!(w > 0) || !(h > 0))
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QColor pale = m_accent;
    pale.setAlphaF(0.1f);
    painter->fillPath(AlertBarGeometry::alertProgressPath(w, h), pale);

    const double inset = AlertBarGeometry::inset(h);
    const double filled = AlertBarGeometry::filledWidth(m_progress, w, h);
    const int count = AlertBarGeometry::stripeCount(filled, m_patternWidth, m_patternSpacing);
    if (filled > 0) {
        // The band: 12 points high, rounded on its leading end, pale white under accent stripes.
        const QRectF band(inset, (h - 12) / 2, filled, 12);
        // Saved so that the band's clip does not also cut the markers drawn later.
        painter->save();
        using ShapeGeometry::RectCorner;
        painter->setClipPath(ShapeGeometry::roundCornerPath(band, h, RectCorner::TopRight | RectCorner::BottomRight));
        painter->fillRect(band, QColor(255, 255, 255, 128));
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_accent);
        for (int i = 0; i < count; ++i) {
            // With the default pattern and an inset of 24, stripes start at 21.5, 46.5 and so on;
            // the clip trims what sticks out.
            const double x = inset + i * (m_patternWidth + m_patternSpacing) - m_patternWidth / 4;
            painter->save();
            // The origin moves to the stripe's centre so that the rotation turns it about its own
            // middle.
            painter->translate(x + m_patternWidth / 2, h / 2);
            painter->rotate(40);
            painter->drawRect(QRectF(-m_patternWidth / 2, -h / 2, m_patternWidth, h));
            painter->restore();
        }
        painter->restore();
    }
    // The markers: accent discs with the start and end pictures in the background colour.
    const double side = inset;
    // Drawn last, to cover the band's ends. At 200 × 30 the discs span 3 to 27 and 173 to 197,
    // while a full band runs from 24 to 176.
    for (const auto &[name, left] : {std::pair{QStringLiteral("alertStartIcon"), 3.0},
                                     std::pair{QStringLiteral("alertEndIcon"), w - 3 - side}}) {
        const QRectF disc(left, (h - side) / 2, side, side);
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_accent);
        painter->drawEllipse(disc);
        const QImage image = marker(name);
        if (!image.isNull())
            painter->drawImage(disc.adjusted(3, 3, -3, -3), image);
    }
}

