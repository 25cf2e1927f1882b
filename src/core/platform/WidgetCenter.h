#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/**
 * Asks the home-screen widgets to reload their timelines. There is no widget host on a desktop:
 * each request rewrites a small stamp file in the group directory ("widget-timelines.stamp",
 * holding the time of the latest request in milliseconds), which a widget process can watch, and
 * counts the requests so that tests can see them. The stamp is written on a thread of its own
 * (requests made while a write is queued share it). Safe to call from any thread.
 */
class WidgetCenter
{
public:
    WidgetCenter() = delete;

    /** Counts the request and has the stamp rewritten atomically; a failed write is logged. */
    static void reloadAllTimelines();
    /** Waits until the stamp holds every request made so far. */
    static void waitForStamp();
    /** Requests made in this process. */
    static int reloadCount();
    /** Path of the stamp file. */
    static QString stampPath();
};

/** QML's handle on WidgetCenter: `WidgetCenter.reloadAllTimelines()`. */
class WidgetCenterHandle : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WidgetCenter)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE void reloadAllTimelines() { WidgetCenter::reloadAllTimelines(); }
};
