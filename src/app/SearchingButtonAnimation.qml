import QtQuick
import Cirranel.Themes

// Three dots that bounce one after another while a place is being searched.
Item {
    id: root

    property real circleSize: 10
    property int numButtons: 3
    property real offset: 8
    property bool running: true

    implicitWidth: row.implicitWidth
    implicitHeight: root.circleSize + root.offset

    Row {
    id: row
    spacing: 8

    Repeater {
        model: root.numButtons

        Item {
            id: slot
            required property int index
            width: root.circleSize
            height: root.circleSize + root.offset

            Rectangle {
                id: dot
                width: root.circleSize
                height: root.circleSize
                radius: root.circleSize / 2
                color: InterfaceColors.steelDots
                y: root.offset
            }

            // Each dot waits i × 0.25 s plus 0.6 s, then rises over 0.15 s and falls over 0.15 s, for ever.
            SequentialAnimation {
                running: root.running && root.visible
                PauseAnimation { duration: slot.index * 250 + (root.numButtons - 1) * 300 }
                SequentialAnimation {
                    loops: Animation.Infinite
                    NumberAnimation { target: dot; property: "y"; to: 0; duration: 150; easing.type: Easing.Linear }
                    NumberAnimation { target: dot; property: "y"; to: root.offset; duration: 150; easing.type: Easing.Linear }
                }
                onRunningChanged: if (!running) dot.y = root.offset
            }
        }
    }
}
}
