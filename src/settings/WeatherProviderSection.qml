import QtQuick
import Cirranel.Core
import Cirranel.Settings
import Cirranel.Data

// The forecast-provider page of the settings screen.
WeatherProviderSectionView {
    readonly property string title: qsTrId("settings_weather_provider")
}
