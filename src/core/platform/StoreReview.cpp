/*
 * Counts and logs review requests in one process-wide atomic counter. The window serves only as a
 * condition and for its title in the log; a null one leaves the count unchanged.
 */
#include "platform/StoreReview.h"

#include <QDebug>
#include <QGuiApplication>
#include <QWindow>

#include <atomic>

namespace {
std::atomic<int> requests{0};
} // namespace

bool StoreReview::requestReview(QWindow *window)
{
    if (!window)
        return false;
    ++requests;
    qInfo().noquote() << "Store review requested over" << (window->title().isEmpty() ? QStringLiteral("the window") : window->title());
    return true;
}

int StoreReview::requestCount()
{
    return requests.load();
}

bool StoreReview::requestReviewInFirstWindow()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return requestReview(windows.isEmpty() ? nullptr : windows.first());
}
