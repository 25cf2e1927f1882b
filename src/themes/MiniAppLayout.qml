import QtQuick
import Cirranel.Core
import Cirranel.Themes

// The miniature home screen both styles share: the hero illustration with a toolbar imitation, the
// details card, the chart card and the daily card, laid out in one column (compact width) or two.
// It holds no text: titles and values are placeholder bars. `classicStyle` switches the points in
// which the classic miniature differs (one rounded sheet, no card borders, the video still).
Item {
    id: root

    required property Theme theme
    /** SizeClass.Compact, SizeClass.Regular or SizeClass.None (two columns, two detail rows). */
    property int sizeClass: SizeClass.None
    property bool classicStyle: false

    readonly property real cardsCornerRadius: 10
    readonly property var dailyConditions: [WeatherCondition.ClearDay, WeatherCondition.Cloudy,
        WeatherCondition.PartlyCloudyDay, WeatherCondition.ClearDay, WeatherCondition.Rain]
    readonly property bool oneColumn: root.sizeClass === SizeClass.Compact
    readonly property int detailRows: root.sizeClass === SizeClass.Regular ? 4 : 2
    readonly property color accent: root.theme.colors.primaryAccent
    readonly property color barColor: Qt.alpha(root.accent, 0.11)
    readonly property color cardFill: root.classicStyle ? root.theme.colors.background : root.theme.colors.surface
    readonly property real columnWidth: Math.min(170, root.oneColumn ? root.width - 20 : (root.width - 25) / 2)
    readonly property real sheetRadius: root.oneColumn ? 15 : 10

    implicitWidth: root.oneColumn ? 190 : 365
    implicitHeight: arrangement.height + 20

    // Card style: one rounded background, inset 5, behind the whole arrangement.
    Rectangle {
        visible: !root.classicStyle
        x: arrangement.x - 5
        y: 5
        width: arrangement.width + 10
        height: arrangement.height + 10
        radius: 8
        color: root.theme.colors.background
    }

    // Classic style: the arrangement is itself one rounded sheet.
    Rectangle {
        visible: root.classicStyle
        x: arrangement.x
        y: 10
        width: arrangement.width
        height: arrangement.height
        radius: root.sheetRadius
        color: root.theme.colors.background
    }

    Item {
        id: arrangement
        objectName: "miniArrangement"
        x: (root.width - width) / 2
        y: 10
        width: root.oneColumn ? root.columnWidth : 2 * root.columnWidth + 5
        height: root.oneColumn ? single.height : Math.max(left.height, right.height)

        Column {
            id: single
            objectName: "miniOneColumn"
            visible: root.oneColumn
            width: root.columnWidth
            spacing: 5
            Loader { width: parent.width; active: root.oneColumn; sourceComponent: hero }
            Loader { width: parent.width; active: root.oneColumn; sourceComponent: details }
            Loader {
                width: parent.width
                active: root.oneColumn
                sourceComponent: chart
                onLoaded: item.chartHeight = 50
            }
        }

        Column {
            id: left
            objectName: "miniLeftColumn"
            visible: !root.oneColumn
            width: root.columnWidth
            spacing: 5
            Loader { width: parent.width; active: !root.oneColumn; sourceComponent: hero }
            Loader { width: parent.width; active: !root.oneColumn; sourceComponent: details }
        }

        Column {
            id: right
            objectName: "miniRightColumn"
            visible: !root.oneColumn
            x: root.columnWidth + 5
            width: root.columnWidth
            spacing: 5
            Loader {
                width: parent.width
                active: !root.oneColumn
                sourceComponent: chart
                onLoaded: item.chartHeight = 70
            }
            Loader { width: parent.width; active: !root.oneColumn; sourceComponent: daily }
        }
    }

    // The placeholder title every section card starts with.
    component TitleBar: Rectangle {
        width: 60
        height: 12
        radius: 6
        color: root.barColor
    }

    // A section card's background and frame in either style.
    component CardFrame: Item {
        id: frame
        default property alias content: body.data
        property real padding: 8
        implicitHeight: body.implicitHeight + 2 * frame.padding
        height: implicitHeight

        Rectangle {
            anchors.fill: parent
            visible: !root.classicStyle
            radius: root.cardsCornerRadius
            color: root.cardFill
        }
        // The border fades from the outline colour at the top to nothing at the bottom.
        Rectangle {
            anchors.fill: parent
            visible: !root.classicStyle
            radius: root.cardsCornerRadius
            color: "transparent"
            border.width: 1.5
            border.color: root.theme.colors.outline
        }
        Rectangle {
            visible: !root.classicStyle
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 0.75
            anchors.rightMargin: 0.75
            height: parent.height * 0.6
            radius: root.cardsCornerRadius
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.alpha(root.cardFill, 0) }
                GradientStop { position: 1.0; color: root.cardFill }
            }
        }
        Column {
            id: body
            x: frame.padding
            y: frame.padding
            width: frame.width - 2 * frame.padding
            spacing: 8
        }
    }

    Component {
        id: hero
        Item {
            id: heroItem
            objectName: "miniHero"
            width: parent ? parent.width : 0
            height: width * 3 / 4

            // Card style: a soft accent glow behind the picture.
            Rectangle {
                visible: !root.classicStyle
                anchors.fill: parent
                anchors.margins: -3
                radius: root.cardsCornerRadius + 3
                color: Qt.alpha(root.accent, 0.18)
            }

            // The theme's own still only; empty when the theme has none. The classic hero shows it
            // until its video has drawn a frame (none was downloaded yet, or it is loading).
            RoundedImage {
                objectName: "miniHeroStill"
                visible: !root.classicStyle || !player.hasFrame
                anchors.fill: parent
                crop: true
                cornerRadius: root.classicStyle ? 5 : root.cardsCornerRadius
                source: ThemeViews.ownStillUrl(root.theme.folder, root.theme.animationFileName)
            }

            Item {
                visible: root.classicStyle
                anchors.fill: parent
                clip: true
                PlayerView {
                    id: player
                    objectName: "miniHeroVideo"
                    anchors.fill: parent
                    visible: player.url.toString().length > 0
                    url: root.classicStyle ? ThemeViews.playableClip(root.theme.animationUrl) : ""
                    isPlaying: false
                    isLoop: true
                }
            }

            Row {
                x: 8
                y: 8
                width: parent.width - 16
                Column {
                    spacing: 4
                    Rectangle { width: 40; height: 10; radius: 5; color: Qt.rgba(1, 1, 1, 0.3) }
                    Rectangle { width: 40; height: 6; radius: 3; color: Qt.rgba(1, 1, 1, 0.3) }
                }
                Item { width: parent.width - 40 - 3 * 15 - 2 * 4; height: 1 }
                Row {
                    spacing: 4
                    Repeater {
                        model: 3
                        Rectangle { width: 15; height: 15; radius: 7.5; color: Qt.rgba(1, 1, 1, 0.3) }
                    }
                }
            }
        }
    }

    Component {
        id: details
        CardFrame {
            objectName: "miniDetails"
            width: parent ? parent.width : 0
            TitleBar {}
            Column {
                width: parent.width
                spacing: 6
                Repeater {
                    model: [[root.theme.icons.temperature, root.theme.icons.feelsLike],
                        [root.theme.icons.precipitation, root.theme.icons.wind],
                        [root.theme.icons.pressure, root.theme.icons.humidity],
                        [root.theme.icons.uvIndex, root.theme.icons.cloudCover]].slice(0, root.detailRows)
                    delegate: Row {
                        objectName: "miniDetailRow"
                        required property var modelData
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: modelData
                            delegate: Row {
                                required property url modelData
                                width: (parent.width - 6) / 2
                                spacing: 4
                                Rectangle {
                                    width: 20
                                    height: 20
                                    radius: 10
                                    color: Qt.alpha(root.accent, 0.1)
                                    TintedImage {
                                        anchors.centerIn: parent
                                        width: 10
                                        height: 10
                                        source: modelData
                                        tinted: root.theme.icons.isInfoIconTintend
                                        color: root.accent
                                    }
                                }
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 24
                                    height: 10
                                    radius: 5
                                    color: root.barColor
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: chart
        CardFrame {
            id: chartCard
            objectName: "miniChart"
            property real chartHeight: 50
            width: parent ? parent.width : 0
            TitleBar {}
            Item {
                width: parent.width
                height: chartCard.chartHeight
                // The chart runs to the card's edges; it takes the plot's frame inside this area.
                Item {
                    x: -8
                    width: parent.width + 16
                    height: parent.height + 8
                    ThemePreviewChart {
                        objectName: "miniChartPlot"
                        previewTheme: root.theme
                        areaSize: Qt.size(parent.width, parent.height)
                        canAnimate: false
                    }
                }
            }
        }
    }

    Component {
        id: daily
        CardFrame {
            objectName: "miniDaily"
            width: parent ? parent.width : 0
            TitleBar {}
            Column {
                width: parent.width
                spacing: 5
                Repeater {
                    model: root.dailyConditions
                    delegate: Rectangle {
                        objectName: "miniDailyRow"
                        required property int modelData
                        width: parent.width
                        height: 28
                        radius: 6
                        color: "transparent"
                        border.width: 1.5
                        border.color: root.theme.colors.outline
                        Row {
                            x: 3
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            TintedImage {
                                width: 22
                                height: 22
                                source: root.theme.paths.weatherIcons, root.theme.conditionIconUrl(modelData)
                                tinted: root.theme.icons.isConditionIconTinted
                                color: root.accent
                            }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 40
                                height: 10
                                radius: 5
                                color: root.barColor
                            }
                        }
                    }
                }
            }
        }
    }
}
