import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The 48-hour card: heading, the six quantity chips and the scrolling chart, which runs past the
// card's padding and the list's margin to the screen's edges.
WeatherCard {
    id: root

    required property HourlySectionModel model
    /** The list's horizontal inset around the card. */
    property real compensatePadding: 0

    readonly property var buttonContents: [
        { id: HourlyPlotsIds.Temperature, icon: root.theme.icons.temperature, text: qsTrId("temperature") },
        { id: HourlyPlotsIds.Wind, icon: root.theme.icons.wind, text: qsTrId("wind") },
        { id: HourlyPlotsIds.PrecipProbability, icon: root.theme.icons.precipitation, text: qsTrId("precipitation") },
        { id: HourlyPlotsIds.PrecipAmount, icon: root.theme.icons.precipitationAmount, text: qsTrId("amount") },
        { id: HourlyPlotsIds.Humidity, icon: root.theme.icons.humidity, text: qsTrId("humidity") },
        { id: HourlyPlotsIds.UvIndex, icon: root.theme.icons.uvIndex, text: qsTrId("uv_index") }
    ]

    Column {
        width: parent.width
        spacing: 8

        SectionHeader {
            width: parent.width
            theme: root.theme
            title: qsTrId("hourly_title")
            // The card always holds up to 48 hours.
            subtitle: qsTrId("hourly_subtitle").replace(/24/g, "48")
        }
        Item { width: 1; height: 12 }
        HourlyChartSelectionButtons {
            width: parent.width
            theme: root.theme
            buttonContents: root.buttonContents
            currentSelection: root.model ? root.model.currentSelection : HourlyPlotsIds.Temperature
            onSelected: (id) => root.model.select(id)
        }
        Chart {
            objectName: "hourlyChart"
            x: -root.padding - root.compensatePadding
            width: parent.width + 2 * (root.padding + root.compensatePadding)
            height: 220
            theme: root.theme
            model: root.model
        }
    }
}
