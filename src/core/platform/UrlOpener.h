#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/**
 * Hands links to the system (browser, mail program). Only three kinds ever leave the program:
 * "https:" with a host, "mailto:" with an address, and "http:" to a loopback host (the local
 * stand-in service); everything else is refused before the system sees it. One shared opener
 * serves the whole program; tests put a recording one in its place. Main thread only.
 */
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    /** Whether @p url is one of the three kinds above. */
    static bool isAllowed(const QUrl &url);

    /**
     * Opens @p url when it is allowed. True when it was handed to the system; whether the system
     * then shows it is not known.
     */
    bool open(const QUrl &url);

    /** The opener in use: the desktop one unless replaced. */
    static UrlOpener &shared();
    /** Replaces the shared opener (not owned; null restores the desktop one). */
    static void setShared(UrlOpener *opener);

protected:
    /** Hands an already checked link to the system. */
    virtual bool openChecked(const QUrl &url) = 0;
};

/** The real opener, over QDesktopServices. */
class DesktopUrlOpener final : public UrlOpener
{
protected:
    bool openChecked(const QUrl &url) override;
};

/** QML's way to the shared opener: `UrlOpener.open(url)`. */
class UrlOpenerQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(UrlOpener)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE bool open(const QUrl &url) const;
};
