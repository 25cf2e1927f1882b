import QtQuick
import Cirranel.Themes
import Cirranel.Core

// The continue button's chevron: the shared upward arrow, 8 × 8 points, turned a quarter turn to
// point to the trailing side, padded by 8 points (4 more at the trailing side) inside a circle
// outline of line width 2.
Item {
    id: root

    property color color: InterfaceColors.skyTint

    implicitWidth: 24
    implicitHeight: 24

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: root.color
    }

    Rotated {
        x: 8 - 2
        y: 8
        angle: 90
        Arrow {
            width: 8
            height: 8
            strokeColor: root.color
            lineWidth: 2
        }
    }
}
