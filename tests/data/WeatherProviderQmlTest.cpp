// The provider choice as the settings screen's QML sees it.
#include "TempGroupDir.h"

#include "preferences/SettingsPreferencesImpl.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Creates the weather provider model through the QML engine and drives it from a small inline
// component. The import links the static plugin into the test, so that the engine can find
// Cirranel.Data. The choice travels both ways: from the stored preference into the model's
// properties, and from a QML assignment back to the preference.
Q_IMPORT_QML_PLUGIN(Cirranel_DataPlugin)

using namespace Qt::StringLiterals;

TEST(WeatherProviderQml, ReadsAndStoresTheChoice)
{
    TempGroupDir groupDir;
    // Stored before the component exists, because the new model has to start from it.
    SettingsPreferencesImpl::shared()->set(u"noaa"_s, u"weatherProvider"_s);

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Cirranel.Data
        WeatherProviderModel {
            property string shown: currentProvider.id
            property string credit: currentProvider.poweredText
            property int offered: freeWeatherProviders.length
            function choose(index) { currentProvider = freeWeatherProviders[index] }
        })", QUrl());
    std::unique_ptr<QObject> model(component.create());
    ASSERT_TRUE(model) << qPrintable(component.errorString());
    EXPECT_EQ(model->property("shown").toString(), u"noaa"_s);
    EXPECT_EQ(model->property("credit").toString(), u"Powered by NOAA"_s);
    EXPECT_EQ(model->property("offered").toInt(), 4);

    // Index 3 is the last of the four sources, `ecmwf`.
    QMetaObject::invokeMethod(model.get(), "choose", Q_ARG(QVariant, 3));
    EXPECT_EQ(model->property("shown").toString(), u"ecmwf"_s);
    EXPECT_EQ(SettingsPreferencesImpl::shared()->string(u"weatherProvider"_s, u"vc"_s), u"ecmwf"_s);
}
