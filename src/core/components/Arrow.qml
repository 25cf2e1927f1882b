import QtQuick
import QtQuick.Shapes
import Cirranel.Core

// An upward chevron across the item: left middle, top middle, right middle. Open; it is stroked.
// Turn it with `rotation` to point elsewhere.
Shape {
    id: root

    property color strokeColor: "black"
    property real lineWidth: 1

    ShapePath {
        strokeColor: root.strokeColor
        strokeWidth: root.lineWidth
        fillColor: "transparent"
        capStyle: ShapePath.FlatCap
        joinStyle: ShapePath.MiterJoin

        PathPolyline {
            path: ComponentHelpers.arrowPoints(root.width, root.height)
        }
    }
}
