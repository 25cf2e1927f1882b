import QtQuick
import QtQuick.Shapes

// A chevron pointing to the trailing side inside a circle outline (24 points across).
Item {
    id: root

    property color color: "#A8D8FF"

    implicitWidth: 24
    implicitHeight: 24

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: root.color
    }

    // An 8 × 8 upward chevron turned a quarter turn, nudged towards the leading side.
    Shape {
        x: 8 - 2
        y: 8
        width: 8
        height: 8
        rotation: 90
        ShapePath {
            strokeColor: root.color
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 0; startY: 4
            PathLine { x: 4; y: 0 }
            PathLine { x: 8; y: 4 }
        }
    }
}
