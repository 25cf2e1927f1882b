import QtQuick

// Put inside an item: fills it and, once it is on screen and laid out, reports its frame once, in
// the coordinates of `space` (the scene's when none is given).
Item {
    id: root

    signal frameRead(rect frame)

    property Item space: null
    property bool reported: false

    anchors.fill: parent

    function report() {
        if (root.reported || !root.visible)
            return
        root.reported = true
        root.frameRead(root.mapToItem(root.space, 0, 0, root.width, root.height))
    }

    Component.onCompleted: Qt.callLater(root.report)
    onVisibleChanged: Qt.callLater(root.report)
}
