import QtQuick
import Cirranel.Core

// Two home columns side by side with no gap; on a display with a division (a fold or a hinge) each
// column falls on one side of it.
Item {
    id: root

    property Component primary
    property Component secondary

    readonly property bool divided: DisplayRegions.divisionCount > 0
    readonly property rect division: DisplayRegions.firstDivision
    readonly property real primaryWidth: root.divided ? root.division.x : Math.round(root.width / 2)
    readonly property real secondaryX: root.divided ? root.division.x + root.division.width : root.primaryWidth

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
