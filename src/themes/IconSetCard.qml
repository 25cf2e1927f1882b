import QtQuick
import Cirranel.Core
import Cirranel.Themes

// One weather-icon set: eight of its own condition pictures in two rows of four, in a rounded
// outline that is the accent colour when the set is the chosen one. A picture the set lacks leaves
// its cell empty. Template sets take the theme's text colour; the others keep their own colours.
Item {
    id: root

    required property Theme theme
    property var iconPalette
    property bool selected: false

    signal tapped()

    readonly property var icons: ThemeViews.iconSetPreview(root.iconPalette)

    implicitWidth: 170
    implicitHeight: column.implicitHeight + 32

    Accessible.role: Accessible.Button
    Accessible.selected: root.selected

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 8

        Repeater {
            model: 2
            delegate: Row {
                id: iconRow
                required property int index
                spacing: 8
                Repeater {
                    model: 4
                    delegate: Item {
                        id: slot
                        required property int index
                        readonly property url source: root.icons[iconRow.index * 4 + slot.index]
                        width: (column.width - 3 * 8) / 4
                        height: width
                        TintedImage {
                            objectName: "setIcon"
                            anchors.fill: parent
                            source: slot.source
                            tinted: root.iconPalette.isTemplate
                            color: root.theme.colors.primaryText
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "setOutline"
        anchors.fill: parent
        radius: 25
        color: "transparent"
        border.width: 1
        border.color: root.selected ? root.theme.colors.primaryAccent : root.theme.colors.outline
    }

    TapHandler {
        onTapped: root.tapped()
    }
}
