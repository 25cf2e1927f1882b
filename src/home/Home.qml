import QtQuick
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Home

// The home screen: the current place and its temperature now.
Rectangle {
    id: root

    required property Theme theme
    required property LocationProvider locationProvider

    readonly property bool ready: place.ready

    color: root.theme.colors.background

    HomeCurrentPlaceModel {
        id: place
        locationProvider: root.locationProvider
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 0

        Item { Layout.preferredHeight: root.height * 0.12 }

        Text {
            objectName: "placeTitle"
            Layout.fillWidth: true
            text: place.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font: root.theme.typography.h2
            color: root.theme.colors.primaryText
        }

        Text {
            objectName: "placeSubtitle"
            Layout.fillWidth: true
            Layout.topMargin: 6
            visible: text.length > 0
            text: place.subtitle
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font: root.theme.typography.subtitle2
            color: root.theme.colors.secondaryText
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 40
            Layout.preferredHeight: card.implicitHeight + 56
            radius: root.theme.values.weatherCardRadius > 0 ? root.theme.values.weatherCardRadius : 24
            color: root.theme.colors.surface
            border.width: 1
            border.color: root.theme.colors.outline

            ColumnLayout {
                id: card
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 8

                TintedImage {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 96
                    Layout.preferredHeight: 96
                    objectName: "conditionIcon"
                    // The weather the temperature was read under, not the theme's default condition.
                    // Reading paths makes the icon follow a change of icon set.
                    source: root.theme.paths.weatherIcons, place.ready && !place.failed ? root.theme.conditionIconUrl(place.condition) : ""
                    tinted: root.theme.icons.isConditionIconTinted
                    color: root.theme.colors.primaryAccent
                    visible: place.ready && !place.failed
                }

                Text {
                    objectName: "temperatureText"
                    Layout.alignment: Qt.AlignHCenter
                    text: place.ready ? (place.failed ? "—" : place.temperatureText) : ""
                    textFormat: Text.PlainText
                    font.family: root.theme.typography.h1.family
                    font.weight: Font.Light
                    font.pixelSize: 96
                    color: root.theme.colors.primaryText
                }

                Text {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: true
                    text: place.failed ? qsTrId("home_temperature_unavailable") : qsTrId("home_current_temperature")
                    visible: place.ready
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font: root.theme.typography.body2
                    color: root.theme.colors.secondaryText
                }
            }
        }

        Item { Layout.fillHeight: true }
    }
}
