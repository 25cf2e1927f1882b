import QtQuick
import Cirranel.Core
import Cirranel.Themes

// The seven weather-icon sets as cards: two columns in a compact width, four otherwise. A tap
// emits `chosen(palette)`; the owner sets the theme's icon set, which stores it or refuses it.
Item {
    id: root

    required property Theme theme
    /** SizeClass.Compact, SizeClass.Regular or SizeClass.None. */
    property int sizeClass: SizeClass.None
    /** The chosen set (compared by its folder). */
    property var selected
    readonly property var iconPalettes: root.theme.iconPalettes
    readonly property int columns: root.sizeClass === SizeClass.Compact ? 2 : 4

    signal chosen(var palette)

    implicitWidth: 360
    implicitHeight: grid.implicitHeight

    Grid {
        id: grid
        width: root.width
        columns: root.columns
        columnSpacing: 8
        rowSpacing: 10

        Repeater {
            model: root.iconPalettes
            delegate: IconSetCard {
                required property var modelData
                required property int index
                objectName: "iconSetCard" + index
                theme: root.theme
                iconPalette: modelData
                selected: root.selected !== undefined && modelData.id === root.selected.id
                width: Math.max(10, (root.width - (root.columns - 1) * 8) / root.columns)
                onTapped: root.chosen(modelData)
            }
        }
    }
}
