import QtQuick
import Cirranel.Core

// A round knob with four arrows that the user pushes around; `offset` follows the finger, each
// axis held within ± boundingBox / 2, and springs back to the centre on release. The drag starts
// after 10 points of movement.
Item {
    id: root

    required property Theme theme
    /** The knob's displacement (x and y, points). */
    readonly property point offset: Qt.point(root.offsetX, root.offsetY)
    property real offsetX: 0
    property real offsetY: 0
    property real boundingBox: 200
    property real joystickSize: 50
    property real joystickOuterStroke: 4
    property real joystickInnerCircleSize: 15
    readonly property bool dragging: area.dragging

    width: root.joystickSize
    height: root.joystickSize

    function clamp(value: real): real {
        const limit = root.boundingBox / 2
        return Math.max(-limit, Math.min(limit, value))
    }

    Item {
        id: knob
        objectName: "joystickKnob"
        width: root.joystickSize
        height: root.joystickSize
        x: root.offset.x
        y: root.offset.y

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: root.theme.colors.primaryAccent
        }
        Rectangle {
            anchors.centerIn: parent
            width: root.joystickSize - root.joystickOuterStroke
            height: width
            radius: width / 2
            color: Qt.alpha(root.theme.colors.surface, 0.6)
        }
        Rectangle {
            anchors.centerIn: parent
            width: root.joystickInnerCircleSize
            height: width
            radius: width / 2
            color: root.theme.colors.primaryAccent
        }
        Repeater {
            model: 4
            delegate: Item {
                required property int index
                anchors.fill: parent
                rotation: index * 90
                Arrow {
                    width: 7
                    height: 7
                    x: (parent.width - width) / 2
                    // A 7-point frame padded 25 below, centred: it stands at the knob's top edge.
                    y: (parent.height - height - root.joystickSize / 2) / 2
                    lineWidth: 1.5
                    strokeColor: root.theme.colors.primaryAccent
                }
            }
        }
    }

    // Locations are read in the joystick's own, unshifted frame.
    MouseArea {
        id: area
        objectName: "joystickArea"
        property bool dragging: false
        property point pressedAt
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => {
            area.pressedAt = Qt.point(mouse.x, mouse.y)
            area.dragging = false
        }
        onPositionChanged: (mouse) => {
            if (!area.dragging && Math.hypot(mouse.x - area.pressedAt.x, mouse.y - area.pressedAt.y) < 10)
                return
            area.dragging = true
            springBack.stop()
            root.offsetX = root.clamp(mouse.x - root.joystickSize / 2)
            root.offsetY = root.clamp(mouse.y - root.joystickSize / 2)
        }
        onReleased: area.finish()
        onCanceled: area.finish()
        function finish(): void {
            if (!area.dragging)
                return
            area.dragging = false
            springBack.start()
        }
    }

    ParallelAnimation {
        id: springBack
        CriticallyDampedAnimation { target: root; property: "offsetX"; to: 0 }
        CriticallyDampedAnimation { target: root; property: "offsetY"; to: 0 }
    }
}
