#pragma once

#include "WeatherProvider.h"
#include "model/BaseHomeModel.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SettingsPreferences;

/**
 * The forecast-source choice behind the settings screen. It starts from the "weatherProvider"
 * preference (an unknown or missing identifier shows the default source) and stores every new
 * choice there.
 */
class WeatherProviderModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<WeatherProvider> freeWeatherProviders READ freeWeatherProviders CONSTANT FINAL)
    Q_PROPERTY(WeatherProvider currentProvider READ currentProvider WRITE setCurrentProvider
                   NOTIFY currentProviderChanged FINAL)

public:
    /** Over the shared preference store; what QML creates. */
    explicit WeatherProviderModel(QObject *parent = nullptr);
    /** `settingsPreferences` must outlive the model. */
    WeatherProviderModel(QList<WeatherProvider> providers, SettingsPreferences *settingsPreferences,
                         QObject *parent = nullptr);

    QList<WeatherProvider> freeWeatherProviders() const { return m_freeWeatherProviders; }
    WeatherProvider currentProvider() const { return m_currentProvider; }

    /** Publishes `provider`, then stores its `id` under "weatherProvider". */
    void setCurrentProvider(const WeatherProvider &provider);

Q_SIGNALS:
    void currentProviderChanged();

private:
    QList<WeatherProvider> m_freeWeatherProviders;
    SettingsPreferences *m_settingsPreferences = nullptr;
    WeatherProvider m_currentProvider;
};

/** The home card that credits the chosen forecast source. */
class CurrentWeatherProviderModel : public BaseHomeModel
{
public:
    explicit CurrentWeatherProviderModel(const WeatherProvider &provider);

    HomeSectionId id() const override { return m_id; }
    /** The source's logo among the application's images, "WeatherProviders/<id>". */
    QString iconName() const { return m_iconName; }
    QString poweredText() const { return m_poweredText; }

    /** The card for the stored choice; none for the default source, which gets no card. */
    static std::optional<CurrentWeatherProviderModel> fromPreferences(
        const SettingsPreferences &settingsPreferences);

private:
    HomeSectionId m_id = HomeSectionId::weatherProvider;
    QString m_iconName;
    QString m_poweredText;
};
