#pragma once

#include "GeneralPreferencesModel.h"
#include "UnitModel.h"
#include "data/WeatherProviderModel.h"
#include "themes/AppIcon.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class SettingsPreferencesImpl;

/**
 * The models of one settings screen, made together when the screen is made and released with it:
 * the general preferences, the units and the forecast provider, all over the same shared store,
 * and the app-icon catalogue.
 * Each new screen reads the store afresh.
 */
class SettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GeneralPreferencesModel *generalModel READ generalModel CONSTANT FINAL)
    Q_PROPERTY(UnitModel *unitModel READ unitModel CONSTANT FINAL)
    Q_PROPERTY(WeatherProviderModel *providerModel READ providerModel CONSTANT FINAL)
    Q_PROPERTY(QList<AppIcon> appIconsModel READ appIconsModel CONSTANT FINAL)

public:
    /** Over the shared store; what QML creates. */
    explicit SettingsModel(QObject *parent = nullptr);
    /** @p settingsPreferences (not owned) must outlive the model. */
    explicit SettingsModel(SettingsPreferencesImpl *settingsPreferences, QObject *parent = nullptr);

    GeneralPreferencesModel *generalModel() const { return m_generalModel; }
    UnitModel *unitModel() const { return m_unitModel; }
    WeatherProviderModel *providerModel() const { return m_providerModel; }
    /** The alternative app icons, in catalogue order. */
    QList<AppIcon> appIconsModel() const { return AppIcon::catalogue(); }

private:
    GeneralPreferencesModel *m_generalModel;
    UnitModel *m_unitModel;
    WeatherProviderModel *m_providerModel;
};
