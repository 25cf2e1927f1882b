import QtQuick
import Cirranel.Core

// Shows its one content item at its own size, turned by `angle` degrees about its centre, and takes
// the room of the turned content (the smallest integral rectangle holding it) rather than that of
// the unturned one, so layouts around it make space for what is actually drawn.
Item {
    id: root

    default property Item content
    property real angle: 0

    readonly property size contentSize: root.content ? Qt.size(root.content.width, root.content.height)
                                                     : Qt.size(0, 0)
    readonly property size frameSize: ComponentHelpers.rotatedSize(root.contentSize, root.angle)

    implicitWidth: root.frameSize.width
    implicitHeight: root.frameSize.height

    onContentChanged: {
        if (!root.content)
            return
        root.content.parent = root
        root.content.x = Qt.binding(() => (root.width - root.content.width) / 2)
        root.content.y = Qt.binding(() => (root.height - root.content.height) / 2)
        root.content.transformOrigin = Item.Center
        root.content.rotation = Qt.binding(() => root.angle)
    }
}
