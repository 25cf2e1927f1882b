/*
 * Adapts the geometry, list and resource helpers to types QML can take, such as path data as text
 * and points as a QVariantList.
 */
#include "components/ComponentHelpers.h"

#include "components/Chunked.h"
#include "components/ShapeGeometry.h"
#include "theme/ThemeResources.h"

#include <QFile>

QUrl ComponentHelpers::defaultErrorUrl()
{
    static const QString video = QStringLiteral("Raw/connection_lost.mp4");
    // The file is looked up on disk first, so a missing clip gives an empty URL rather than one
    // that cannot be opened.
    return QFile::exists(ThemeResources::filePath(video)) ? ThemeResources::url(video) : QUrl();
}

QString ComponentHelpers::roundCornerPath(qreal width, qreal height, qreal radius, int corners) const
{
    // The mask drops bits beyond the four corners before the cast.
    const auto path = ShapeGeometry::roundCornerPath(QRectF(0, 0, width, height), radius,
                                                     ShapeGeometry::RectCorners(corners & AllCorners));
    return ShapeGeometry::toSvgPathData(path);
}

QVariantList ComponentHelpers::arrowPoints(qreal width, qreal height) const
{
    QVariantList points;
    for (const QPointF &point : ShapeGeometry::arrowPoints(QRectF(0, 0, width, height)))
        points.append(point);
    return points;
}

QSizeF ComponentHelpers::rotatedSize(const QSizeF &size, qreal degrees) const
{
    return ShapeGeometry::rotatedFrameSize(size, degrees);
}

QVariantList ComponentHelpers::chunked(const QVariantList &list, int size) const
{
    QVariantList pieces;
    // The leading "::" picks the template; the plain name would find this method instead. Each
    // piece is wrapped in a QVariant so that it is appended as one nested entry and not merged
    // into the outer list: seven items with size 3 give three entries of 3, 3 and 1.
    for (const QVariantList &piece : ::chunked(list, size))
        pieces.append(QVariant(piece));
    return pieces;
}

EdgeInsets ComponentHelpers::edgeInsets(qreal top, qreal leading, qreal bottom, qreal trailing) const
{
    return EdgeInsets{top, leading, bottom, trailing};
}
