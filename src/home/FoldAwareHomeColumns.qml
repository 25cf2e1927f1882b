import QtQuick
import Cirranel.Core

// Two home columns side by side with no gap; on a display with a division (a fold or a hinge) each
// column falls on one side of it.
Item {
    id: root

    property Component primary
    property Component secondary

    readonly property var division: DisplayRegions.divisions.length > 0 ? DisplayRegions.divisions[0] : null
    readonly property real primaryWidth: root.division ? root.division.x : Math.round(root.width / 2)
    readonly property real secondaryX: root.division ? root.division.x + root.division.width : root.primaryWidth

    Loader {
        objectName: "primaryColumn"
        width: root.primaryWidth
        height: root.height
        sourceComponent: root.primary
    }
    Loader {
        objectName: "secondaryColumn"
        x: root.secondaryX
        width: root.width - root.secondaryX
        height: root.height
        sourceComponent: root.secondary
    }
}
