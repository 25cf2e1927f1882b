#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

/**
 * One forecast source the weather service can answer from. `id` is sent to the service and kept
 * in the "weatherProvider" preference; `poweredText` is the credit line of the home card (empty
 * for the default source).
 */
struct WeatherProvider
{
    Q_GADGET
    QML_VALUE_TYPE(weatherProvider)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString poweredText MEMBER poweredText FINAL)

public:
    QString id;
    QString name;
    QString poweredText;

    friend bool operator==(const WeatherProvider &, const WeatherProvider &) = default;

    /** The four sources in their display order; the first is the default. */
    static const QList<WeatherProvider> &allProviders();
    /** The "vc" source, named after the application; it sends no agency. */
    static const WeatherProvider &defaultProvider();
    /** The source whose `id` equals `id` exactly (case matters); the default one otherwise. */
    static const WeatherProvider &provider(const QString &id);
};

inline size_t qHash(const WeatherProvider &provider, size_t seed = 0) noexcept
{
    return qHashMulti(seed, provider.id, provider.name, provider.poweredText);
}

Q_DECLARE_METATYPE(WeatherProvider)
