import QtQuick
import Cirranel.Core

// The shown storm point in three pills: wind, pressure and movement (the arrow turned to the
// storm's heading). Texts come already worded in the user's units.
Item {
    id: root

    required property Theme theme
    property string images: "qrc:/qt/qml/Cirranel/Radar/Screen/images/"
    property string windText: ""
    property string pressureText: ""
    property string movementText: ""
    property real moveDirDeg: 0

    readonly property real unitWidth: Math.max(width - 12, 0) / 3.35

    implicitHeight: 36
    height: 36

    component Pill: Rectangle {
        id: pill
        property string icon
        property string key
        property string value
        property real angle: 0

        height: 36
        radius: 18
        color: root.theme.colors.surface
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTrId(pill.key) + " " + pill.value

        Row {
            anchors.centerIn: parent
            spacing: 5
            width: Math.min(implicitWidth, pill.width - 16)
            TintedImage {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                rotation: pill.angle
                source: root.images + pill.icon + ".svg"
                tinted: true
                color: root.theme.colors.secondaryText
            }
            Text {
                objectName: "value"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, pill.width - 16 - 19)
                text: pill.value
                textFormat: Text.PlainText
                font.family: root.theme.typography.caption.family
                font.pointSize: root.theme.typography.caption.pointSize
                font.weight: Font.DemiBold
                color: root.theme.colors.primaryText
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: root.theme.typography.caption.pointSize * 0.8
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Pill {
            objectName: "radar.storm.wind"
            width: root.unitWidth
            icon: "radarIconWind"
            key: "cyclone_wind"
            value: root.windText
        }
        Pill {
            objectName: "radar.storm.pressure"
            width: root.unitWidth
            icon: "radarIconPressure"
            key: "cyclone_pressure"
            value: root.pressureText
        }
        Pill {
            objectName: "radar.storm.movement"
            width: root.unitWidth * 1.35
            icon: "radarIconMovement"
            key: "cyclone_movement"
            value: root.movementText
            angle: root.moveDirDeg
        }
    }
}
