import QtQuick
import QtQuick.Shapes
import Cirranel.Core
import Cirranel.Sections

// The index gauge: an arc open at the bottom, its value part in the level colour, a knob at the
// value, and the value with its label in the middle; it fills and rises in when it appears.
Item {
    id: root

    required property Theme theme
    property real theta: 30
    property real minVal: 0
    property real maxVal: 500
    property real current: 0
    property color color: "green"
    property real totalAngle: 240
    property string pollutant
    property real progress: 0
    property real currentValueAngle: 0
    property real outlineWidth: 18
    property real fillingProgress: 0
    property real appearOpacity: 0
    property real offset: 15

    readonly property real sweep: 180 + 2 * root.theta
    readonly property real radius: Math.min(width, height) / 2 - root.outlineWidth / 2

    opacity: root.appearOpacity
    Component.onCompleted: { root.fillingProgress = 1; root.appearOpacity = 1; root.offset = 0 }
    Behavior on fillingProgress { NumberAnimation { duration: CardMotion.duration } }
    Behavior on appearOpacity { NumberAnimation { duration: CardMotion.duration } }
    Behavior on offset { NumberAnimation { duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve } }

    Item {
        anchors.fill: parent
        transform: Translate { y: root.offset }

        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: root.theme.colors.background
                strokeWidth: root.outlineWidth
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: root.width / 2; centerY: root.height / 2
                    radiusX: root.radius; radiusY: root.radius
                    startAngle: 180 - root.theta
                    sweepAngle: root.sweep * Math.max(0, Math.min(1, root.fillingProgress))
                }
            }
            ShapePath {
                strokeColor: root.color
                strokeWidth: root.outlineWidth
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: root.width / 2; centerY: root.height / 2
                    radiusX: root.radius; radiusY: root.radius
                    startAngle: 180 - root.theta
                    sweepAngle: root.sweep * (isFinite(root.progress) ? Math.max(0, Math.min(1, root.progress)) : 0)
                }
            }
        }
        // The knob: on the middle of the stroke at the arc's leftmost point, turned about the centre.
        Item {
            anchors.fill: parent
            rotation: isFinite(root.currentValueAngle) ? root.currentValueAngle - root.theta : 0
            Rectangle {
                objectName: "gaugeKnob"
                readonly property real r: (root.outlineWidth - 3) / 2 - 2
                x: root.outlineWidth / 2 - r
                y: root.height / 2 - r
                width: 2 * r
                height: 2 * r
                radius: r
                color: root.theme.colors.background
            }
        }
        Column {
            anchors.centerIn: parent
            Text {
                objectName: "gaugeValue"
                anchors.horizontalCenter: parent.horizontalCenter
                text: SectionHelpers.gaugeValue(root.current)
                textFormat: Text.PlainText
                font: root.theme.typography.h5
                color: root.theme.colors.background
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.pollutant
                textFormat: Text.PlainText
                font: root.theme.typography.caption
                color: root.theme.colors.background
            }
        }
    }
}
