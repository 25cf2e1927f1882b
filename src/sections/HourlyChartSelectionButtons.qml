import QtQuick
import Cirranel.Core

// The strip of quantity chips; a tap selects a chip (the chosen one too, which replays the chart).
Flickable {
    id: root

    required property Theme theme
    /** [{ id, icon, text }] */
    property var buttonContents: []
    property int currentSelection: 0
    signal selected(int id)

    implicitHeight: chips.height + 2
    contentWidth: chips.width + 2
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chips
        x: 1
        y: 1
        spacing: 8
        Repeater {
            model: root.buttonContents
            delegate: HourlyChartButton {
                required property var modelData
                objectName: "chip" + modelData.id
                theme: root.theme
                icon: modelData.icon
                text: modelData.text
                selected: modelData.id === root.currentSelection
                onTapped: root.selected(modelData.id)
            }
        }
    }
}
