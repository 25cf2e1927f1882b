#include "ChartFonts.h"

#include "theme/Fonts.h"

QFont chartFont(const QString &faceName, int pixelSize)
{
    QString name = faceName.toLower();
    // Inter UI is the old name of Inter.
    if (name.startsWith(QLatin1String("interui-")))
        name.replace(0, 7, QStringLiteral("inter"));
    return Fonts::named(name, pixelSize);
}
