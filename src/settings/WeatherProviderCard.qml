import QtQuick
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings
import Cirranel.Data

// One forecast provider: its logo and name, the current temperature at the current place as this
// provider reports it, and the selection mark.
Item {
    id: root

    required property Theme theme
    property LocationProvider locationProvider: null
    required property weatherProvider weatherProvider
    property bool isSelected: false

    signal tapped()

    readonly property string temperatureText: sample.temperature

    implicitHeight: row.implicitHeight + 32

    PlaceTemperature {
        id: sample
        hasPlace: !!root.locationProvider && root.locationProvider.hasCurrentLocation
        latitude: root.locationProvider ? root.locationProvider.currentLocation.latitude : 0
        longitude: root.locationProvider ? root.locationProvider.currentLocation.longitude : 0
        provider: root.weatherProvider.id
    }

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: "transparent"
        border.width: 1
        border.color: root.isSelected ? root.theme.colors.primaryAccent : root.theme.colors.outline
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 20

        TintedImage {
            objectName: "providerLogo"
            Layout.preferredWidth: 25
            Layout.preferredHeight: 25
            source: "qrc:/Images/WeatherProviders/" + root.weatherProvider.id + ".png"
            tinted: true
            color: root.theme.colors.primaryText
        }

        Text {
            objectName: "providerName"
            Layout.fillWidth: true
            text: root.weatherProvider.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: root.theme.typography.subtitle1
            color: root.theme.colors.primaryText
        }

        Text {
            objectName: "providerTemperature"
            visible: text.length > 0
            text: sample.temperature
            textFormat: Text.PlainText
            font: root.theme.typography.h6
            color: root.theme.colors.primaryText
        }

        RadioButton {
            objectName: "providerMark"
            isSelected: root.isSelected
            color: root.theme.colors.primaryAccent
        }
    }

    TapHandler {
        onTapped: root.tapped()
    }
}
