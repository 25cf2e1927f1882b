import QtQuick
import Cirranel.Core
import Cirranel.Sections

// Up to five coming days of one pollutant: a bar from the day's minimum to its maximum in the
// colour of its average, the maximum above and the minimum below, the weekday under it. The bars
// grow in when the chart appears.
Item {
    id: root

    required property Theme theme
    required property aqiModel model
    property int pollutant: PollutantType.Pm25
    property real appearAnimation: 0

    implicitHeight: columns.count > 0 ? 120 + 20 + 16 : 16
    Component.onCompleted: root.appearAnimation = 1
    Behavior on appearAnimation { NumberAnimation { duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve } }

    PollutantForecastColumns {
        id: columns
        model: root.model
        pollutant: root.pollutant
    }

    Row {
        id: strip
        y: 8
        width: parent.width
        readonly property real gap: columns.count > 1 ? (width - columns.count * 30) / (columns.count - 1) : 0
        spacing: gap
        Repeater {
            model: columns
            delegate: Column {
                id: column
                required property int index
                required property string dayLabel
                required property string maxLabel
                required property string minLabel
                required property color barColor
                required property real topPart
                required property real barPart
                required property real bottomPart
                readonly property real a: (120 - 28) * root.appearAnimation
                objectName: "pollutantColumn" + column.index
                width: 30
                spacing: 4
                Item {
                    width: 30
                    height: 120
                    Column {
                        anchors.bottom: parent.bottom
                        width: 30
                        spacing: 0
                        Item { width: 1; height: column.a * column.topPart }
                        Text {
                            objectName: "pollutantMax"
                            width: 30; height: 14
                            horizontalAlignment: Text.AlignHCenter
                            text: column.maxLabel
                            textFormat: Text.PlainText
                            opacity: root.appearAnimation
                            font: root.theme.typography.caption
                            color: root.theme.colors.secondaryText
                        }
                        Rectangle {
                            objectName: "pollutantBar"
                            width: 30
                            height: column.a * column.barPart
                            radius: Math.min(6, height / 2)
                            color: column.barColor
                            // A change of pollutant moves the bars; while the chart appears they
                            // grow with their labels instead of trailing behind them.
                            Behavior on height {
                                enabled: root.appearAnimation >= 1
                                NumberAnimation { duration: CardMotion.duration / 2 }
                            }
                        }
                        Text {
                            objectName: "pollutantMin"
                            width: 30; height: 14
                            horizontalAlignment: Text.AlignHCenter
                            text: column.minLabel
                            textFormat: Text.PlainText
                            font: root.theme.typography.caption
                            color: root.theme.colors.secondaryText
                        }
                        Item { width: 1; height: column.a * column.bottomPart }
                    }
                }
                Text {
                    objectName: "pollutantDay"
                    width: 30
                    topPadding: 2
                    horizontalAlignment: Text.AlignHCenter
                    text: column.dayLabel
                    textFormat: Text.PlainText
                    font: root.theme.typography.caption
                    color: root.theme.colors.primaryText
                }
            }
        }
    }
}
