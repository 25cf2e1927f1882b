import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The air-quality card: the level in its colour, the picture under a glow of that colour with the
// index gauge, and, when the result has pollutant forecasts, a tap that opens them.
WeatherCard {
    id: root

    required property aqiModel model
    property bool isExpanded: false
    signal toggleRequested()

    readonly property var availablePollutants: root.model.availablePollutants
    readonly property bool expandable: root.availablePollutants.length > 0
    readonly property color indexColor: root.model.indexColor
    readonly property string backgroundImageName: root.model.backgroundImageName

    tappable: true
    onTapped: if (root.expandable) root.toggleRequested()

    Column {
        width: parent.width
        spacing: root.isExpanded && root.expandable ? 16 : 0

        Column {
            width: parent.width
            spacing: 8

            Loader {
                width: parent.width
                sourceComponent: root.expandable ? expandableHeader : plainHeader
            }
            Component {
                id: plainHeader
                SectionHeader { theme: root.theme; title: "AQI"; subtitle: qsTrId("air_quality_index") }
            }
            Component {
                id: expandableHeader
                SectionHeaderExpansion {
                    theme: root.theme
                    title: "AQI"
                    subtitle: qsTrId("air_quality_index")
                    isExpanded: root.isExpanded
                }
            }

            Row {
                width: parent.width
                spacing: 8
                Column {
                    width: (parent.width - 8) / 2
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5
                    Text {
                        objectName: "aqiLevel"
                        width: parent.width
                        text: root.model.levelName
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: root.theme.typography.subtitle1
                        color: root.indexColor
                    }
                    Text {
                        width: parent.width
                        text: root.model.levelDescription
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: root.theme.typography.caption
                        color: root.theme.colors.secondaryText
                    }
                }
                Item {
                    width: (parent.width - 8) / 2
                    height: Math.max(120, gauge.height + 15)
                    AQIBackdrop {
                        objectName: "aqiBackdrop"
                        anchors.fill: parent
                        source: "qrc:/Images/" + root.backgroundImageName + ".png"
                        color: root.indexColor
                        cornerRadius: 25
                    }
                    ProgressIndicatorView {
                        id: gauge
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        y: 15
                        width: 110
                        height: 110
                        theme: root.theme
                        theta: 30
                        current: root.model.index
                        color: root.indexColor
                        pollutant: "AQI"
                        progress: root.model.index / 500
                        currentValueAngle: root.model.index / 500 * 240
                        outlineWidth: 18
                    }
                }
            }
        }

        Loader {
            objectName: "aqiExpanded"
            width: parent.width
            active: root.expandable && root.isExpanded
            visible: active
            opacity: active ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve } }
            sourceComponent: ForecastExpandedView {
                theme: root.theme
                model: root.model
                availablePollutants: root.availablePollutants
            }
        }
    }
}
