import QtQuick
import Cirranel.Core
import Cirranel.Sections

// Today's twelve details in rows of two. In the compact size class only the first two rows show
// until the card is tapped; the others then enter one after another.
WeatherCard {
    id: root

    required property todaySectionModel model
    property bool isExpanded: false
    property int sizeClass: SizeClass.None

    /** The card asks its owner to flip `isExpanded`. */
    signal toggleRequested()

    readonly property bool compact: root.sizeClass === SizeClass.Compact
    readonly property bool showsAll: root.isExpanded || root.sizeClass === SizeClass.Regular
    readonly property var tiles: [
        { icon: root.theme.icons.temperature, value: root.model.minMaxText, label: qsTrId("hi_lo_temp") },
        { icon: root.theme.icons.feelsLike, value: root.model.feelsLikeText, label: qsTrId("feels_like") },
        { icon: root.theme.icons.precipitation, value: root.model.precipProbabilityText, label: qsTrId("precipitation") },
        { icon: root.theme.icons.wind, value: root.model.windText, label: qsTrId("wind_speed") },
        { icon: root.theme.icons.pressure, value: root.model.pressureText, label: qsTrId("pressure") },
        { icon: root.theme.icons.humidity, value: root.model.humidityText, label: qsTrId("humidity") },
        { icon: root.theme.icons.uvIndex, value: root.model.uvIndexText, label: qsTrId("uv_index") },
        { icon: root.theme.icons.cloudCover, value: root.model.cloudCoverText, label: qsTrId("cloud_cover") },
        { icon: root.theme.icons.dewPoint, value: root.model.dewPointText, label: qsTrId("dew_point") },
        { icon: root.theme.icons.distance, value: root.model.visibilityText, label: qsTrId("visibility") },
        { icon: root.theme.icons.sunrise, value: root.model.sunriseText, label: qsTrId("sunrise") },
        { icon: root.theme.icons.sunset, value: root.model.sunsetText, label: qsTrId("sunset") }
    ]
    readonly property var rows: ComponentHelpers.chunked(root.tiles, 2)

    tappable: true
    onTapped: if (root.compact) root.toggleRequested()

    Column {
        width: parent.width
        spacing: 0

        Loader {
            width: parent.width
            sourceComponent: root.compact ? expandable : plain
        }
        Component {
            id: plain
            SectionHeader { theme: root.theme; title: qsTrId("today_title"); subtitle: root.model.dateText }
        }
        Component {
            id: expandable
            SectionHeaderExpansion {
                theme: root.theme
                title: qsTrId("today_title")
                subtitle: root.model.dateText
                isExpanded: root.isExpanded
            }
        }
        Item { width: 1; height: 20 }

        Column {
            width: parent.width
            spacing: 15
            // The card is as tall as the rows shown: a row on its way out fades under the edge.
            clip: true
            Repeater {
                model: root.rows.length
                delegate: StaggeredRow {
                    id: row
                    required property int index
                    objectName: "todayRow" + row.index
                    width: parent.width
                    shown: row.index < 2 || root.showsAll
                    keepsRoomWhileLeaving: false
                    transition: SectionHelpers.staggeredTransition(row.index, root.rows.length - 2, false, 0.9)
                    Row {
                        width: row.width
                        spacing: 8
                        Repeater {
                            model: root.rows[row.index]
                            delegate: WeatherInfo {
                                required property var modelData
                                width: (row.width - 8) / 2
                                theme: root.theme
                                icon: modelData.icon
                                primaryText: modelData.value
                                secondaryText: modelData.label
                            }
                        }
                    }
                }
            }
        }
    }
}
