import QtQuick
import Cirranel.Core

// Fills the room it is offered and tells everything inside the safe-area insets of that room
// through the attached SafeAreaInsets.value. A desktop window has none, so they are zero unless
// the owner passes `windowInsets`.
Item {
    id: root

    default property alias content: container.data
    property edgeInsets windowInsets: ComponentHelpers.edgeInsets(0, 0, 0, 0)

    width: parent ? parent.width : implicitWidth
    height: parent ? parent.height : implicitHeight

    SafeAreaInsets.value: root.windowInsets

    Item {
        id: container
        anchors.fill: parent
    }
}
