#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class UserDefaults;

/**
 * The home-screen icon switch of the platform: whether the program can show another icon, which
 * alternate icon is in use (none: the primary one) and the request for another one.
 *
 * A request always completes through the event loop, after setAlternateIconName() has returned,
 * with no error on success or a readable error text. Used from the main thread.
 */
class AlternateIcons : public QObject
{
    Q_OBJECT

public:
    /** No error, or the reason the change was refused. */
    using Completion = std::function<void(const std::optional<QString> &error)>;

    using QObject::QObject;

    virtual bool supportsAlternateIcons() const = 0;
    /** The alternate icon in use; none for the primary icon. */
    virtual std::optional<QString> alternateIconName() const = 0;
    /** Asks for @p name (none: back to the primary icon); @p completion runs later, on this thread. */
    virtual void setAlternateIconName(const std::optional<QString> &name, Completion completion) = 0;

    /** The one switch of the process: an installed one, else the window-icon switch. Never null. */
    static AlternateIcons *shared();
    /** Installs @p icons as the shared switch (not owned; null goes back to the default). For tests. */
    static void install(AlternateIcons *icons);
};

/**
 * Our switch on a desktop: the icon of every window becomes the chosen icon's tile picture and
 * the choice is kept in the application's standard store under "alternateIconName", so the next
 * start shows it again. Only the names the program declares are accepted; any other name fails
 * through the completion and stores nothing. A stored name that is not declared reads as the
 * primary icon.
 */
class WindowAlternateIcons : public AlternateIcons
{
    Q_OBJECT

public:
    /** The key of the choice in the standard store. */
    static constexpr auto storeKey = "alternateIconName";

    /**
     * @p declaredNames: the alternate names accepted; @p pictureFor: the resource path of a name's
     * picture; @p store: where the choice is kept (not owned; null: UserDefaults::standard()).
     */
    WindowAlternateIcons(QStringList declaredNames, std::function<QString(const std::optional<QString> &)> pictureFor,
                         UserDefaults *store = nullptr, QObject *parent = nullptr);

    bool supportsAlternateIcons() const override { return true; }
    std::optional<QString> alternateIconName() const override;
    void setAlternateIconName(const std::optional<QString> &name, Completion completion) override;

    /** Sets the window icon to the stored choice's picture; the application calls it once at start. */
    void applyStoredIcon() const;

private:
    UserDefaults &store() const;

    QStringList m_declaredNames;
    std::function<QString(const std::optional<QString> &)> m_pictureFor;
    UserDefaults *m_store = nullptr;
};
