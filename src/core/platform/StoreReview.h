#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QWindow;

/**
 * The store's review prompt. No store exists on a desktop, so a request is counted and logged;
 * whether anything is shown is, as on a phone, not the caller's business. A request without a
 * window asks nothing.
 */
class StoreReview : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** Asks for a review over @p window; returns whether a request was made (false without a window). */
    static bool requestReview(QWindow *window);
    /** Requests made in this process. */
    static int requestCount();

    /** QML: a request over the first window of the application, when there is one. */
    Q_INVOKABLE bool requestReviewInFirstWindow();
};
