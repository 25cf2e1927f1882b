/*
 * Registers the font files compiled in under ":/Fonts" with Qt's font database on the first call
 * and keeps the family names for later ones.
 */
#include "CirranelResources.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcResources, "cirranel.resources")

namespace CirranelResources {

QStringList loadFonts()
{
    static QStringList families;
    static bool loaded = false;
    if (loaded)
        return families;
    // Set before the scan, so a first call that registers nothing is not repeated either.
    loaded = true;
    QDirIterator it(QStringLiteral(":/Fonts"), {QStringLiteral("*.woff"), QStringLiteral("*.otf"), QStringLiteral("*.ttf")},
                    QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            qCWarning(lcResources) << "cannot load font" << file;
            continue;
        }
        // Several files, such as the weights of one face, can report the same family; its name is
        // kept once.
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}

} // namespace CirranelResources
