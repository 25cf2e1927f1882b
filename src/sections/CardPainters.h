#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/** Geometry of the alert time bar. */
namespace AlertBarGeometry {

/** The track: a circle at each end joined by a band between their centres. */
QPainterPath alertProgressPath(double width, double height);
/** The inset of the band and the markers: the bar's height less 6. */
double inset(double height);
/** The filled width of the band; 0 for a fraction that is not finite or a bar too short. */
double filledWidth(double progress, double width, double height);
/** Stripes in the band: floor(filled ÷ (width + spacing)) + 1; 0 when nothing is filled. */
int stripeCount(double filled, double patternWidth, double patternSpacing);

} // namespace AlertBarGeometry

/**
 * The air-quality card's picture: the level's picture at its own aspect against the trailing
 * edge under a radial glow of the level colour, all inside a shape rounded on its trailing
 * corners. Drawn with QPainter, so the clip and the glow show on every scene-graph backend.
 */
class AQIBackdrop : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged FINAL)
    Q_PROPERTY(bool ready READ isReady NOTIFY sourceChanged FINAL)

public:
    explicit AQIBackdrop(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool isReady() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();
    void cornerRadiusChanged();

private:
    QUrl m_source;
    QImage m_image;
    QColor m_color;
    double m_cornerRadius = 25;
};

/**
 * The alert's time bar: a pale track, a striped band from the start marker that fills with the
 * passed share of the period, and the start and end markers.
 */
class AlertTimeBar : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed FINAL)
    Q_PROPERTY(double patternWidth MEMBER m_patternWidth NOTIFY changed FINAL)
    Q_PROPERTY(double patternSpacing MEMBER m_patternSpacing NOTIFY changed FINAL)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed FINAL)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY changed FINAL)
    Q_PROPERTY(int stripes READ stripes NOTIFY changed FINAL)

public:
    explicit AlertTimeBar(QQuickItem *parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor &color);
    QColor background() const { return m_background; }
    void setBackground(const QColor &color);
    int stripes() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    QImage marker(const QString &name);

    double m_progress = 0;
    double m_patternWidth = 10;
    double m_patternSpacing = 15;
    QColor m_accent = Qt::blue;
    QColor m_background = Qt::white;
    QHash<QString, QImage> m_markers;
};
