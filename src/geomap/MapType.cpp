/*
 * Maps type and scheme to a style word; imagery ignores the scheme.
 */
#include "MapType.h"

QString baseMapStyle(MapType type, MapColorScheme scheme)
{
    if (isImageryMapType(type))
        return QStringLiteral("satellite");
    return scheme == MapColorScheme::Dark ? QStringLiteral("dark") : QStringLiteral("light");
}
