import QtQuick
import Cirranel.Core
import Cirranel.Radar.Screen

// The list of active storms, dropping out of the cyclones button.
Item {
    id: root

    required property Theme theme
    required property RadarCycloneListModel cyclones
    required property bool open
    required property color onAccent
    /** Horizontal centre of the cyclones button in this item. */
    property real centerX: width - 26

    /** How far the panel has poured out of the button, 0 … 1. */
    readonly property real progress: drop.progress
    /** The natural height of the list, without the 32 points above it. */
    readonly property real contentHeight: list.implicitHeight

    signal closeRequested()

    implicitHeight: list.implicitHeight + 32
    visible: drop.progress > 0
    Accessible.ignored: !open

    RadarShadow {
        x: -blur
        y: 32 + 4 - blur
        width: root.width + 2 * blur
        height: Math.max(root.height - 32, 0) + 2 * blur
        radius: 32
        blur: 16
        opacity: drop.progress
    }

    RadarCycloneDrop {
        id: drop
        anchors.fill: parent
        centerX: root.centerX
        progress: root.open ? 1 : 0
        color: root.theme.colors.background
        Behavior on progress { NumberAnimation { duration: root.open ? 420 : 300; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: 32
        contentHeight: list.implicitHeight
        clip: true
        interactive: root.open
        opacity: root.open ? 1 : 0
        Behavior on opacity {
            SequentialAnimation {
                PauseAnimation { duration: root.open ? 180 : 0 }
                NumberAnimation { duration: root.open ? 180 : 90; easing.type: Easing.InOutQuad }
            }
        }

        Column {
            id: list
            width: root.width
            padding: 16
            spacing: 16

            RadarPanelHeader {
                width: list.width - 32
                theme: root.theme
                title: qsTrId("radar_cyclones")
                onCloseRequested: root.closeRequested()
            }

            Column {
                width: list.width - 32
                spacing: 12
                Repeater {
                    model: root.cyclones
                    delegate: RadarCycloneCard {
                        width: list.width - 32
                        theme: root.theme
                        cyclones: root.cyclones
                        onAccent: root.onAccent
                    }
                }
            }
        }
    }
}
