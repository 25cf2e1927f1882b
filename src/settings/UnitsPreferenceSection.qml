import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings
import Cirranel.Themes

// The units page: for each measurement its heading and a three-per-row choice of its units,
// stored the moment one is chosen.
Rectangle {
    id: root

    required property Theme theme
    required property UnitModel model
    readonly property string title: qsTrId("settings_units")

    color: root.theme.colors.background

    readonly property var blocks: [
        { name: "temperature", icon: root.theme.icons.temperature, values: root.model.temperatureValues },
        { name: "wind", icon: root.theme.icons.wind, values: root.model.windValues },
        { name: "distance", icon: root.theme.icons.distance, values: root.model.distanceValues },
        { name: "pressure", icon: root.theme.icons.pressure, values: root.model.pressureValues },
        { name: "precipitation", icon: root.theme.icons.precipitation, values: root.model.precipitationValues }
    ]

    function selectedOf(name: string): string {
        switch (name) {
        case "temperature": return root.model.temperatureSelected
        case "wind": return root.model.speedSelected
        case "distance": return root.model.distanceSelected
        case "pressure": return root.model.pressureSelected
        case "precipitation": return root.model.precipitationselected
        }
        return ""
    }

    function choose(name: string, label: string) {
        switch (name) {
        case "temperature": root.model.temperatureSelected = label; break
        case "wind": root.model.speedSelected = label; break
        case "distance": root.model.distanceSelected = label; break
        case "pressure": root.model.pressureSelected = label; break
        case "precipitation": root.model.precipitationselected = label; break
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8

            Repeater {
                model: root.blocks

                delegate: ColumnLayout {
                    id: block
                    required property var modelData
                    objectName: "unitBlock_" + block.modelData.name
                    Layout.fillWidth: true
                    Layout.bottomMargin: 12
                    spacing: 10

                    UnitTitle {
                        Layout.fillWidth: true
                        Layout.leftMargin: 4
                        Layout.topMargin: 4
                        theme: root.theme
                        uiImage: block.modelData.icon
                        text: qsTrId(block.modelData.name)
                    }

                    SingleChoiceSelection {
                        objectName: "unitChoice_" + block.modelData.name
                        Layout.fillWidth: true
                        theme: root.theme
                        values: block.modelData.values
                        selected: root.selectedOf(block.modelData.name)
                        animation: 200
                        onChosen: value => root.choose(block.modelData.name, value)
                    }
                }
            }
        }
    }
}
