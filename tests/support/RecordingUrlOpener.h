#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QUrl>

/**
 * Stands in for the system while a test runs: records every link that passed the checks instead
 * of opening it, and puts itself back out of service when it goes.
 */
class RecordingUrlOpener final : public UrlOpener
{
public:
    RecordingUrlOpener() { UrlOpener::setShared(this); }
    ~RecordingUrlOpener() override { UrlOpener::setShared(nullptr); }

    QList<QUrl> opened;

protected:
    bool openChecked(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
};
