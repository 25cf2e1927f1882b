import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The seven-day card: one row per day; a tap expands a day and collapses the one open before.
WeatherCard {
    id: root

    required property dailySectionModel model
    /** The owner's expanded day, −1 for none. */
    property int dailyIndexExpanded: -1
    /** A tap asks the owner to store this index (−1 collapses). */
    signal dailyIndexExpandedRequested(int index)

    Column {
        width: parent.width
        spacing: 8

        SectionHeader {
            width: parent.width
            theme: root.theme
            title: qsTrId("weekly_title")
            subtitle: qsTrId("weekly_subtitle")
        }
        Item { width: 1; height: 12 }

        Repeater {
            model: root.model.count
            delegate: DailyView {
                id: day
                required property int index
                objectName: "dailyRow" + day.index
                width: parent.width
                theme: root.theme
                model: root.model.day(day.index)
                isExpanded: root.dailyIndexExpanded === day.model.index
                onTapped: root.dailyIndexExpandedRequested(
                              root.dailyIndexExpanded === day.model.index ? -1 : day.model.index)
            }
        }
    }
}
