#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/** The header's shared state: `isLoading`, raised by whoever starts a reload and lowered by the home screen. */
class WeatherAnimationState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home content")
    Q_PROPERTY(bool isLoading READ isLoading WRITE setIsLoading NOTIFY isLoadingChanged FINAL)

public:
    using QObject::QObject;

    bool isLoading() const { return m_isLoading; }
    void setIsLoading(bool loading)
    {
        if (m_isLoading == loading)
            return;
        m_isLoading = loading;
        emit isLoadingChanged();
    }

signals:
    void isLoadingChanged();

private:
    bool m_isLoading = false;
};
