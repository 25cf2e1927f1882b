// The radar's view model as the radar screen's QML sees it.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Links the statically built QML module into this test; without it the import in the document
// below is not found at run time.
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ModelPlugin)

using namespace Qt::StringLiterals;

TEST(RadarQml, TheViewModelIsMadeAndDrivenFromQml)
{
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    QQmlComponent component(&engine);
    // noPanel and layer are bindings, so they follow the view model's properties only as long as
    // those properties notify QML of their changes.
    component.setData(R"(
        import QtQml
        import Cirranel.Radar.Model
        RadarViewModel {
            property bool noPanel: settingsOpened === -1
            property int layer: selectedRadarLayer
            function openLegend() { settingsOpened = 2 }
            function pickWind() { selectedRadarLayer = 5 }
        })", QUrl());
    // The caller owns the created object. Declared after the engine, it is destroyed before it.
    std::unique_ptr<QObject> model(component.create());
    ASSERT_TRUE(model) << qPrintable(component.errorString());
    EXPECT_TRUE(model->property("noPanel").toBool());
    EXPECT_EQ(model->property("opacity").toDouble(), 0.5);
    EXPECT_EQ(model->property("animationSpeed").toDouble(), 0.65);
    EXPECT_EQ(model->property("mapAppearance").toString(), u"auto"_s);
    EXPECT_EQ(model->property("layer").toInt(), 0);
    QMetaObject::invokeMethod(model.get(), "openLegend");
    QMetaObject::invokeMethod(model.get(), "pickWind");
    EXPECT_EQ(model->property("settingsOpened").toInt(), 2);
    // Reads 5 through the binding, which shows that selectedRadarLayer notified its change from 0.
    EXPECT_EQ(model->property("layer").toInt(), 5);
    EXPECT_FALSE(model->property("isRadarPrepared").toBool());
    EXPECT_EQ(model->property("cycloneRevision").toInt(), 0);
}
