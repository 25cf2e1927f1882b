import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The opened air-quality card: the pollutant chips and the chosen pollutant's coming days.
Column {
    id: root

    required property Theme theme
    required property aqiModel model
    property var availablePollutants: []
    /** Starts at PM2.5 each time the part is made; a choice without a chip falls to the first one. */
    property int selectedPollutant: PollutantType.Pm25
    readonly property int shownPollutant: root.model.availableChoice(root.selectedPollutant)

    spacing: 12

    PollutantSelector {
        width: parent.width
        theme: root.theme
        availablePollutants: root.availablePollutants
        selectedPollutant: root.shownPollutant
        onSelected: (pollutant) => root.selectedPollutant = pollutant
    }
    Text {
        text: qsTrId("forecast")
        textFormat: Text.PlainText
        bottomPadding: 4
        font: root.theme.typography.subtitle1
        color: root.theme.colors.primaryText
    }
    PollutantForecastChartView {
        objectName: "pollutantChart"
        width: parent.width
        theme: root.theme
        model: root.model
        pollutant: root.shownPollutant
    }
}
