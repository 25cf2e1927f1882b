#pragma once

#include "data/WeatherProvider.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class WeatherProviderModel;

/**
 * Choosing a forecast provider on the provider page: the choice is reported to analytics first,
 * then made the model's current provider (which stores it). A tap on the provider already chosen
 * does both again.
 */
class WeatherProviderChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void choose(WeatherProviderModel *model, const WeatherProvider &provider);
};
