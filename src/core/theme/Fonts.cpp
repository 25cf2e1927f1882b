#include "theme/Fonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "cirranel.fonts")

namespace Fonts {

int registerBundledFonts()
{
    // Registering a file twice would list its faces twice; later calls report the first count.
    static int registered = -1;
    if (registered >= 0)
        return registered;
    registered = 0;
    QDirIterator it(QStringLiteral(":/Fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.woff")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (QFontDatabase::addApplicationFont(file) < 0) {
            qCWarning(lcFonts) << "Could not register font" << file;
            continue;
        }
        ++registered;
    }
    return registered;
}

namespace {

QFont::Weight weightOf(QStringView style)
{
    struct Entry { const char *name; QFont::Weight weight; };
    static constexpr Entry weights[] = {
        {"thin", QFont::Thin},         {"extralight", QFont::ExtraLight}, {"light", QFont::Light},
        {"regular", QFont::Normal},    {"medium", QFont::Medium},         {"semibold", QFont::DemiBold},
        {"bold", QFont::Bold},         {"extrabold", QFont::ExtraBold},   {"black", QFont::Black},
    };
    for (const Entry &entry : weights) {
        if (style.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.weight;
    }
    return QFont::Normal;
}

} // namespace

QFont named(const QString &name, int pixelSize)
{
    const qsizetype dash = name.lastIndexOf(u'-');
    QString family = dash > 0 ? name.left(dash) : name;
    const QStringView style = dash > 0 ? QStringView(name).mid(dash + 1) : QStringView();
    if (!family.isEmpty())
        family[0] = family[0].toUpper();

    QFont font;
    if (QFontDatabase::hasFamily(family))
        font.setFamilies({family});
    font.setWeight(weightOf(style));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace Fonts
