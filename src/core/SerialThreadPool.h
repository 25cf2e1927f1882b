#pragma once

#include <QThreadPool>

/** A thread pool of one thread: its jobs run one after another, in the order they were started. */
class SerialThreadPool : public QThreadPool
{
public:
    explicit SerialThreadPool(QObject *parent = nullptr)
        : QThreadPool(parent)
    {
        setMaxThreadCount(1);
    }
};
