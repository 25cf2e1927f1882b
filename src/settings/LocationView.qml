import QtQuick
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// One row of the city manager: the device position (with its icon) or a saved place, its two
// lines, and its current temperature for the chosen forecast provider. Without a place both lines
// show "---" and nothing is fetched.
Item {
    id: root

    required property Theme theme
    property location location
    property bool hasLocation: false
    property real iconSize: 30
    /** False when the row sits in a control that takes the taps itself (the swipe row). */
    property bool tappable: true

    signal tapped()

    readonly property bool isDevicePosition: root.hasLocation && root.location.id === 0
    readonly property string temperatureText: temperature.temperature

    implicitHeight: row.implicitHeight + 10
    implicitWidth: row.implicitWidth

    PlaceTemperature {
        id: temperature
        hasPlace: root.hasLocation
        latitude: root.location.latitude
        longitude: root.location.longitude
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        spacing: 15

        Item {
            Layout.preferredWidth: root.iconSize
            Layout.preferredHeight: root.iconSize
            Layout.alignment: Qt.AlignVCenter

            TintedImage {
                objectName: "positionIcon"
                anchors.fill: parent
                visible: root.isDevicePosition
                source: root.isDevicePosition ? root.theme.icons.gpsPosition : ""
                tinted: root.theme.icons.isInfoIconTintend
                color: root.theme.colors.primaryAccent
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 10

            Text {
                objectName: "placeTitle"
                Layout.fillWidth: true
                text: root.hasLocation && root.location.title.length > 0 ? root.location.title : "---"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: root.theme.typography.subtitle1
                color: root.theme.colors.primaryText
            }

            Text {
                objectName: "placeSubtitle"
                Layout.fillWidth: true
                text: root.hasLocation && root.location.subtitle.length > 0 ? root.location.subtitle : "---"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: root.theme.typography.body1
                color: root.theme.colors.secondaryText
            }
        }

        Text {
            objectName: "placeTemperature"
            Layout.alignment: Qt.AlignVCenter
            visible: text.length > 0
            text: temperature.temperature
            textFormat: Text.PlainText
            font: root.theme.typography.h6
            color: root.theme.colors.primaryText
        }
    }

    TapHandler {
        enabled: root.tappable
        onTapped: root.tapped()
    }
}
