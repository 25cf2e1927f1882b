#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/**
 * Asks the home-screen widgets to reload their timelines. There is no widget host on a desktop:
 * each request rewrites a small stamp file in the group directory ("widget-timelines.stamp",
 * holding the time of the request in milliseconds), which a widget process can watch, and counts
 * the requests so that tests can see them. Safe to call from any thread.
 */
class WidgetCenter
{
public:
    WidgetCenter() = delete;

    /** Writes the stamp atomically and counts the request; a failed write is logged and still counted. */
    static void reloadAllTimelines();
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
