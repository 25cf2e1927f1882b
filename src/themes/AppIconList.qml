import QtQuick
import Cirranel.Core
import Cirranel.Themes

// Every icon of the catalogue as a row, 15 points apart, with a divider before each row but the
// first.
Column {
    id: root

    required property Theme theme
    required property AppIconSelectionModel state
    property Item frameSpace: null

    spacing: 15

    Repeater {
        model: AppIconModel {}
        delegate: Column {
            id: entry
            required property int index
            required property var appIcon
            width: root.width
            spacing: 15

            Rectangle {
                objectName: "iconDivider"
                visible: entry.index > 0
                x: 40
                width: parent.width - 40
                height: 1
                color: root.theme.colors.outline
            }

            IconCardView {
                objectName: "iconRow" + entry.index
                width: parent.width
                theme: root.theme
                appIconSize: 55
                appIcon: entry.appIcon
                frameSpace: root.frameSpace
                isSelected: root.state.selectedIcon === entry.appIcon.iconName
                hideAppIcon: root.state.appIconZoomed === entry.index
                onTapped: root.state.tap(entry.index)
                onLongPressure: (frame) => root.state.longPress(entry.index, frame)
            }
        }
    }
}
