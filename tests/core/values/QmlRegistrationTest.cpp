// What QML sees of the weather conditions: the capitalised enum keys and the text conversions.
#include "values/WeatherCondition.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Links the module's plugin in statically, so its types are registered without loading a library.
// The macro has to stand outside the anonymous namespace.
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

namespace {

TEST(WeatherConditionQml, EnumKeysAndTextsAreReachable)
{
    QQmlEngine engine;
    // The import below is looked up in the resources under this path.
    engine.addImportPath(u"qrc:/qt/qml"_qs);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Cirranel.Core
        QtObject {
            property int rain: WeatherCondition.Rain
            property int error: WeatherCondition.Error
            property string text: WeatherConditionText.text(WeatherCondition.PartlyCloudyDay)
            property int hail: WeatherConditionText.fromText("hail")
        })",
                      QUrl(u"inline.qml"_qs));
    // create() returns null when the text does not compile, and errorString() then says why. The
    // caller owns the object; declared last, it is destroyed before component and engine.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("rain").toInt(), int(WeatherCondition::rain));
    EXPECT_EQ(object->property("error").toInt(), int(WeatherCondition::error));
    EXPECT_EQ(object->property("text").toString(), u"partly-cloudy-day"_qs);
    EXPECT_EQ(object->property("hail").toInt(), int(WeatherCondition::rain));
}

} // namespace
