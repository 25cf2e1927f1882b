#include "theme/Fonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QLoggingCategory>

#include <atomic>
#include <future>
#include <mutex>

Q_LOGGING_CATEGORY(lcFonts, "cirranel.fonts")

namespace Fonts {

namespace {

int registerFontFiles()
{
    int registered = 0;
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

// Registering a file twice would list its faces twice: the files are registered once per process,
// either here or on the background thread, and later calls report the first count.
struct Registration
{
    std::mutex mutex;
    std::future<int> pending;
    int registered = -1;
    std::atomic<bool> settled{false};
};

Registration &registration()
{
    static Registration r;
    return r;
}

} // namespace

int registerBundledFonts()
{
    Registration &r = registration();
    if (r.settled.load(std::memory_order_acquire))
        return r.registered;
    std::lock_guard lock(r.mutex);
    if (r.pending.valid())
        r.registered = r.pending.get();
    else if (r.registered < 0)
        r.registered = registerFontFiles();
    r.settled.store(true, std::memory_order_release);
    return r.registered;
}

void registerBundledFontsInBackground()
{
    Registration &r = registration();
    std::lock_guard lock(r.mutex);
    if (r.registered >= 0 || r.pending.valid())
        return;
    r.pending = std::async(std::launch::async, &registerFontFiles);
}

void waitForBundledFonts()
{
    Registration &r = registration();
    if (r.settled.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(r.mutex);
    if (!r.pending.valid())
        return;
    r.registered = r.pending.get();
    r.settled.store(true, std::memory_order_release);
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
    waitForBundledFonts();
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
