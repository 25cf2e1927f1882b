import QtQuick
import Cirranel.Core

// Round swatches, one per dark background, in a grid whose cells are at least 44 points wide with
// 8 between them (so fewer than four fit under 200 points and they wrap). The chosen one wears an
// accent ring. While not `isActive` every swatch is dimmed and taps do nothing.
Item {
    id: root

    required property Theme theme
    /** The background shown as chosen. */
    property int currentSelection: ThemeChoices.ThemeDarkBackground.Oled
    /** [DarkBackgroundPreview], in display order. */
    property var darkBackgroundPreviews: []
    property bool isActive: true

    /** A tap on a swatch while active: the owner sets the theme's dark background. */
    signal chosen(int background)

    readonly property int columns: Math.max(1, Math.floor((root.width + 8) / (44 + 8)))
    readonly property real cellWidth: (root.width - (root.columns - 1) * 8) / root.columns

    implicitWidth: 4 * 44 + 3 * 8
    implicitHeight: grid.implicitHeight

    Grid {
        id: grid
        columns: root.columns
        columnSpacing: 8
        rowSpacing: 8

        Repeater {
            model: root.darkBackgroundPreviews
            delegate: Item {
                id: cell
                required property var modelData
                required property int index
                readonly property bool isChosen: cell.modelData.id === root.currentSelection
                objectName: "swatch" + cell.index
                width: root.cellWidth
                height: 44
                opacity: root.isActive ? 1.0 : 0.4
                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

                Accessible.role: Accessible.Button
                Accessible.name: cell.modelData.name
                Accessible.selected: cell.isChosen

                Rectangle {
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    radius: 16
                    color: cell.modelData.color
                    border.width: 1
                    border.color: root.theme.colors.outline
                }

                Rectangle {
                    objectName: "selectionRing"
                    anchors.centerIn: parent
                    width: 42
                    height: 42
                    radius: 21
                    color: "transparent"
                    border.width: 2
                    border.color: cell.isChosen ? root.theme.colors.primaryAccent : "transparent"
                    Behavior on border.color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                }

                TapHandler {
                    onTapped: {
                        if (root.isActive)
                            root.chosen(cell.modelData.id)
                    }
                }
            }
        }
    }
}
