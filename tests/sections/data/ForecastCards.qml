import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The hourly and daily cards of one forecast, as the feed stacks them.
Rectangle {
    id: root

    required property Theme theme
    required property HourlySectionModel hourly
    required property dailySectionModel daily
    property int dailyIndexExpanded: -1

    width: 390
    height: cards.implicitHeight + 32
    color: root.theme.colors.background

    Column {
        id: cards
        x: 16
        y: 16
        width: root.width - 32
        spacing: 16

        HourlySection {
            objectName: "hourlyCard"
            width: parent.width
            theme: root.theme
            model: root.hourly
            compensatePadding: 16
        }
        DailySection {
            objectName: "dailyCard"
            width: parent.width
            theme: root.theme
            model: root.daily
            dailyIndexExpanded: root.dailyIndexExpanded
            onDailyIndexExpandedRequested: (index) => root.dailyIndexExpanded = index
        }
    }
}
