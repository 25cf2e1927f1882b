#include "TileOverlay.h"

#include <QNetworkAccessManager>

namespace {

thread_local QNetworkAccessManager *installedManager = nullptr;

} // namespace

QNetworkAccessManager *TileOverlay::networkAccess()
{
    if (installedManager)
        return installedManager;
    // A thread with no installed manager (tests calling an overlay directly) gets its own one,
    // living as long as the thread.
    thread_local std::unique_ptr<QNetworkAccessManager> own;
    if (!own)
        own = std::make_unique<QNetworkAccessManager>();
    return own.get();
}

void TileOverlay::setNetworkAccessForCurrentThread(QNetworkAccessManager *manager)
{
    installedManager = manager;
}
