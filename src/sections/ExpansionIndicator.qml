import QtQuick
import QtQuick.Shapes
import Cirranel.Core
import Cirranel.Sections

// A 20-point ring with a chevron that points up when open and down when closed, turning with the
// cards' spring when it may animate.
Item {
    id: root

    required property Theme theme
    property bool isExpanded: false
    property bool canAnimate: true
    property real lineWidth: 2

    width: 20
    height: 20

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: root.theme.colors.outline
            strokeWidth: root.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            PathAngleArc {
                centerX: 10; centerY: 10
                radiusX: 10 - root.lineWidth / 2; radiusY: 10 - root.lineWidth / 2
                startAngle: 0; sweepAngle: 360
            }
        }
    }
    // The chevron sits 2 points low inside its turning square, so that both ways it looks centred.
    Item {
        objectName: "chevron"
        x: 6
        y: 6
        width: 8
        height: 8
        rotation: root.isExpanded ? 0 : 180
        Behavior on rotation {
            enabled: root.canAnimate
            NumberAnimation { duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve }
        }
        Arrow {
            y: 2
            width: 8
            height: 8
            strokeColor: root.theme.colors.outline
            lineWidth: root.lineWidth
        }
    }
}
