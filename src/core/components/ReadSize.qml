import QtQuick

// Put inside an item: fills it and, once it is on screen and laid out, reports its size once.
Item {
    id: root

    signal sizeRead(size size)

    property bool reported: false

    anchors.fill: parent

    function report() {
        if (root.reported || !root.visible)
            return
        root.reported = true
        root.sizeRead(Qt.size(root.width, root.height))
    }

    Component.onCompleted: Qt.callLater(root.report)
    onVisibleChanged: Qt.callLater(root.report)
}
