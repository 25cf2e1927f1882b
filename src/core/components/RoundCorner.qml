import QtQuick
import QtQuick.Shapes
import Cirranel.Core

// A rectangle with only some corners rounded. Fill it to draw a card, or use it as the mask of an
// OpacityMask to clip content to it.
Shape {
    id: root

    property real cornerRadius: 0
    // ComponentHelpers.TopLeft | ComponentHelpers.TopRight | ... ; all four by default.
    property int maskedCorners: ComponentHelpers.AllCorners
    property color fillColor: "white"
    property color strokeColor: "transparent"
    property real strokeWidth: 1

    ShapePath {
        fillColor: root.fillColor
        strokeColor: root.strokeColor
        strokeWidth: root.strokeWidth

        PathSvg {
            path: ComponentHelpers.roundCornerPath(root.width, root.height, root.cornerRadius, root.maskedCorners)
        }
    }
}
