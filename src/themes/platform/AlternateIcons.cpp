/*
 * Keeps the chosen program icon in a UserDefaults store and shows it as the application's window
 * icon. A change is checked against the declared names, then stored, then shown, and its result is
 * reported through the event loop. Reading applies the same name check, so applyStoredIcon() falls
 * back to the primary picture for an unknown stored name. The shared switch is an installed one if
 * present, else a default built from the icon catalogue.
 */
#include "platform/AlternateIcons.h"

#include "preferences/UserDefaults.h"
#include "themes/AppIcon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QTimer>

namespace {

AlternateIcons *s_installed = nullptr;

QStringList declaredAlternateNames()
{
    QStringList names;
    for (const AppIcon &icon : AppIcon::catalogue()) {
        // An entry without an icon name adds nothing, as the primary icon is requested by passing
        // no name.
        if (icon.iconName)
            names.append(*icon.iconName);
    }
    return names;
}

QString catalogPicture(const std::optional<QString> &name)
{
    // The primary icon keeps the program's own icon; an alternate one shows its tile picture.
    return name ? QStringLiteral(":/Images/%1.png").arg(*name) : QStringLiteral(":/Images/AppIcon.png");
}

} // namespace

AlternateIcons *AlternateIcons::shared()
{
    if (s_installed)
        return s_installed;
    // Built on the first call that finds nothing installed, then kept for the rest of the process.
    static WindowAlternateIcons *const icons = new WindowAlternateIcons(declaredAlternateNames(), catalogPicture);
    return icons;
}

void AlternateIcons::install(AlternateIcons *icons)
{
    s_installed = icons;
}

WindowAlternateIcons::WindowAlternateIcons(QStringList declaredNames,
                                           std::function<QString(const std::optional<QString> &)> pictureFor,
                                           UserDefaults *store, QObject *parent)
    : AlternateIcons(parent)
    , m_declaredNames(std::move(declaredNames))
    , m_pictureFor(std::move(pictureFor))
    , m_store(store)
{
}

UserDefaults &WindowAlternateIcons::store() const
{
    // Resolved at each call, so a null store does not touch the standard one during construction.
    return m_store ? *m_store : UserDefaults::standard();
}

std::optional<QString> WindowAlternateIcons::alternateIconName() const
{
    // The stored text comes from a file: only a declared name counts.
    const std::optional<QString> stored = store().string(QString::fromLatin1(storeKey));
    if (stored && m_declaredNames.contains(*stored))
        return stored;
    return std::nullopt;
}

void WindowAlternateIcons::setAlternateIconName(const std::optional<QString> &name, Completion completion)
{
    std::optional<QString> error;
    if (name && !m_declaredNames.contains(*name)) {
        error = QStringLiteral("The icon \"%1\" is not one of the program's icons.").arg(*name);
    } else {
        // The primary icon is stored as the absence of the key.
        const bool stored = name ? store().set(*name, QString::fromLatin1(storeKey))
                                 : store().remove(QString::fromLatin1(storeKey));
        if (!stored) {
            error = QStringLiteral("The icon choice could not be saved.");
        } else if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            const QIcon icon(m_pictureFor(name));
            // A null icon leaves the window icon unchanged, and no error is reported for it.
            if (!icon.isNull())
                app->setWindowIcon(icon);
        }
    }
    // The zero timer delays the completion until control is back in the event loop. With this
    // object as its context, the call is dropped if the switch is destroyed first. The error is
    // captured by copy because the local is gone by then.
    QTimer::singleShot(0, this, [completion = std::move(completion), error] {
        if (completion)
            completion(error);
    });
}

void WindowAlternateIcons::applyStoredIcon() const
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QIcon icon(m_pictureFor(alternateIconName()));
        if (!icon.isNull())
            app->setWindowIcon(icon);
    }
}
