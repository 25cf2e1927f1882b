import QtQuick
import Cirranel.Core
import Cirranel.Sections

// One chip per pollutant with a forecast; the chosen chip takes the pollutant's own colour.
Flickable {
    id: root

    required property Theme theme
    property var availablePollutants: []
    property int selectedPollutant: PollutantType.Pm25
    signal selected(int pollutant)

    readonly property var labels: ["PM2.5", "PM10", "O3"]
    readonly property var accents: ["#FFF51F1F", "#FFF88544", "#FF7418A2"]

    implicitHeight: chips.height + 16
    contentWidth: chips.width
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chips
        y: 8
        spacing: 8
        Repeater {
            model: root.availablePollutants
            delegate: Rectangle {
                id: chip
                required property int modelData
                readonly property bool chosen: chip.modelData === root.selectedPollutant
                objectName: "pollutantChip" + chip.modelData
                width: label.implicitWidth + 24
                height: label.implicitHeight + 12
                radius: 16
                color: "transparent"
                border.width: 1
                border.color: chip.chosen ? root.accents[chip.modelData] : root.theme.colors.outline
                Text {
                    id: label
                    objectName: "chipLabel"
                    anchors.centerIn: parent
                    text: root.labels[chip.modelData]
                    textFormat: Text.PlainText
                    font: root.theme.typography.button
                    color: chip.chosen ? root.accents[chip.modelData] : root.theme.colors.secondaryText
                }
                // The chip's own tap wins over the card's.
                TapHandler {
                    grabPermissions: PointerHandler.TakeOverForbidden
                    gesturePolicy: TapHandler.ReleaseWithinBounds
                    onTapped: root.selected(chip.modelData)
                }
            }
        }
    }
}
