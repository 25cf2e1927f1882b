import QtQuick
import Cirranel.Core
import Cirranel.Settings

// An entry of the settings list that opens a page: its label inside a thin rounded frame with a
// chevron at the trailing end. `selected` marks the entry whose page the detail column shows.
Item {
    id: root

    required property Theme theme
    default property alias label: holder.data
    property bool selected: false
    /** The section this entry selects in the two-column layout; -1 in the one-column layout. */
    property int selectionValue: -1

    signal activated()

    readonly property Item labelItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: (root.labelItem ? root.labelItem.implicitWidth : 0) + 2 * 16 + 30
    implicitHeight: (root.labelItem ? root.labelItem.implicitHeight : 0) + 2 * 12

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: root.selected ? Qt.rgba(root.theme.colors.primaryAccent.r, root.theme.colors.primaryAccent.g,
                                       root.theme.colors.primaryAccent.b, 0.12)
                             : "transparent"
        border.width: 1
        border.color: root.selected ? root.theme.colors.primaryAccent : root.theme.colors.outline
    }

    Item {
        id: holder
        x: 16
        y: 12
        width: root.width - 2 * 16 - 30
        height: root.height - 24
    }

    // The chevron at the trailing end: two strokes meeting at a point, 6 wide and 12 high.
    Item {
        anchors.right: parent.right
        anchors.rightMargin: 15
        anchors.verticalCenter: parent.verticalCenter
        width: 6
        height: 12

        Rectangle {
            x: 3 - width / 2
            y: 3 - height / 2
            width: 8.5
            height: 2
            rotation: 45
            antialiasing: true
            color: root.theme.colors.outline
        }

        Rectangle {
            x: 3 - width / 2
            y: 9 - height / 2
            width: 8.5
            height: 2
            rotation: -45
            antialiasing: true
            color: root.theme.colors.outline
        }
    }

    TapHandler {
        onTapped: root.activated()
    }
}
