import QtQuick
import QtQuick.Shapes
import Cirranel.Core
import Cirranel.Sections

// One day of the daily card: icon, date, rain chance and temperatures; expanded, the summary and
// six detail tiles whose rows enter one after another. The whole outlined row takes the tap.
Item {
    id: root

    required property Theme theme
    required property dailyModel model
    property bool isExpanded: false
    readonly property real cardHorizontalSpacing: 10
    readonly property real weatherIconSize: 40
    readonly property real arrowIconSize: 20
    readonly property real tempAndRainIconSize: 15
    readonly property real informationsCornerRadius: 15
    readonly property real padding: 12

    signal tapped()

    readonly property var tiles: [
        { icon: root.theme.icons.uvIndex, value: root.model.uvIndexText, label: qsTrId("uv_index") },
        { icon: root.theme.icons.cloudCover, value: root.model.cloudCoverText, label: qsTrId("cloud_cover") },
        { icon: root.theme.icons.wind, value: root.model.windText, label: qsTrId("wind_speed") },
        { icon: root.theme.icons.humidity, value: root.model.humidityText, label: qsTrId("humidity") },
        { icon: root.theme.icons.sunrise, value: root.model.sunriseText, label: qsTrId("sunrise") },
        { icon: root.theme.icons.sunset, value: root.model.sunsetText, label: qsTrId("sunset") }
    ]
    readonly property var rows: ComponentHelpers.chunked(root.tiles, 2)

    implicitHeight: body.implicitHeight + 2 * root.padding

    TapHandler {
        objectName: "dailyTap"
        onTapped: root.tapped()
    }

    Column {
        id: body
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: 0

        Row {
            width: parent.width
            spacing: root.cardHorizontalSpacing
            TintedImage {
                objectName: "dailyIcon"
                width: root.weatherIconSize
                height: root.weatherIconSize
                anchors.verticalCenter: parent.verticalCenter
                source: root.theme.paths.weatherIcons, root.theme.conditionIconUrl(root.model.icon)
                tinted: root.theme.icons.isConditionIconTinted
                color: root.theme.colors.primaryAccent
            }
            Column {
                width: parent.width - root.weatherIconSize - root.arrowIconSize - 2 * root.cardHorizontalSpacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5
                Text {
                    objectName: "dailyDate"
                    width: parent.width
                    text: root.model.dateText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: root.theme.typography.subtitle1
                    color: root.theme.colors.primaryText
                }
                Row {
                    spacing: 6
                    TintedImage {
                        width: root.tempAndRainIconSize; height: root.tempAndRainIconSize
                        anchors.verticalCenter: parent.verticalCenter
                        source: root.theme.icons.precipitation
                        tinted: root.theme.icons.isInfoIconTintend
                        color: root.theme.colors.primaryAccent
                    }
                    Text {
                        objectName: "dailyRain"
                        text: root.model.precipProbabilityText
                        textFormat: Text.PlainText
                        font: root.theme.typography.body1
                        color: root.theme.colors.secondaryText
                    }
                    Item { width: 4; height: 1 }
                    TintedImage {
                        width: root.tempAndRainIconSize; height: root.tempAndRainIconSize
                        anchors.verticalCenter: parent.verticalCenter
                        source: root.theme.icons.temperature
                        tinted: root.theme.icons.isInfoIconTintend
                        color: root.theme.colors.primaryAccent
                    }
                    Text {
                        objectName: "dailyMinMax"
                        text: root.model.minMaxText
                        textFormat: Text.PlainText
                        font: root.theme.typography.body1
                        color: root.theme.colors.secondaryText
                    }
                }
            }
            ExpansionIndicator {
                anchors.verticalCenter: parent.verticalCenter
                theme: root.theme
                isExpanded: root.isExpanded
                canAnimate: true
                lineWidth: 2
            }
        }

        StaggeredRow {
            width: parent.width
            shown: root.isExpanded && root.model.summaryText.length > 0
            transition: ({ appearDelay: 0, disappearDelay: -1, scale: 0.9 })
            Text {
                objectName: "dailySummary"
                y: 15
                width: parent.width
                bottomPadding: 30
                text: root.model.summaryText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: root.theme.typography.body1
                color: root.theme.colors.secondaryText
            }
        }
        Repeater {
            model: root.rows.length
            delegate: StaggeredRow {
                id: tileRow
                required property int index
                width: body.width
                shown: root.isExpanded
                transition: ({ appearDelay: tileRow.index * 50, disappearDelay: -1, scale: 0.7 })
                Row {
                    y: tileRow.index === 0 ? 0 : root.cardHorizontalSpacing
                    width: tileRow.width
                    spacing: root.cardHorizontalSpacing
                    Repeater {
                        model: root.rows[tileRow.index]
                        delegate: DailyWeatherInfo {
                            required property var modelData
                            objectName: "dailyTile"
                            width: (tileRow.width - root.cardHorizontalSpacing) / 2
                            theme: root.theme
                            icon: modelData.icon
                            primaryText: modelData.value
                            secondaryText: modelData.label
                            cornerRadius: root.informationsCornerRadius
                        }
                    }
                }
            }
        }
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: root.theme.colors.outline
            strokeWidth: 1
            fillColor: "transparent"
            joinStyle: ShapePath.MiterJoin
            PathSvg { path: CardShapes.continuousRect(root.width, root.height, root.informationsCornerRadius, 0.5) }
        }
    }
}
