/*
 * Holds the current light or dark scheme and keeps it up to date. The constructor reads it once
 * and installs an event filter on the application; a palette change then leads through refresh()
 * to a new read, and schemeChanged() is emitted only if the result differs.
 */
#include "app/platform/SystemColorScheme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

SystemColorScheme::SystemColorScheme(QObject *parent)
    : QObject(parent)
    , m_scheme(read())
{
    if (qApp)
        qApp->installEventFilter(this);
}

ColorScheme SystemColorScheme::read()
{
    const QString forced = qEnvironmentVariable("CIRRANEL_COLOR_SCHEME");
    if (forced == QLatin1String("dark"))
        return ColorScheme::dark;
    if (forced == QLatin1String("light"))
        return ColorScheme::light;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // A lightness of exactly 0.5 counts as light.
    return window.lightnessF() < 0.5 ? ColorScheme::dark : ColorScheme::light;
}

bool SystemColorScheme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        refresh();
    return QObject::eventFilter(watched, event);
}

void SystemColorScheme::refresh()
{
    const ColorScheme scheme = read();
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    emit schemeChanged();
}
