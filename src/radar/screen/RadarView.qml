import QtQuick
import QtQuick.Controls
import Cirranel.Core
import Cirranel.GeoMap
import Cirranel.Radar.Model
import Cirranel.Radar.Screen

// The radar screen: the frames of the chosen layer over the map, under a floating column of
// controls (the layer pill and list, an error card, and the bottom card with playback, timeline,
// settings and legend). The home screen opens it with the place, the region and a camera request.
Item {
    id: root

    required property Theme theme
    /** The radar screen's model; made by the screen when none is given. */
    property RadarViewModel viewModel: RadarViewModel {}
    property string cameraRequest
    /** Centre and span of the map region, in degrees. */
    property real regionLatitude: 0
    property real regionLongitude: 0
    property real regionLatitudeDelta: 8.5
    property real regionLongitudeDelta: 8.5
    property int retry: controller.retry
    property real layerCardHeight: 400
    property real cycloneCardHeight: 400
    property real settingsCardHeight: 340
    property real timelineHeight: bottomCard.height
    property location location
    property SheetBinding sectionOpened: null
    property bool addManualCloseButton: false
    property real layerPillWidth: pill.implicitWidth
    /** Whole minutes since 1970, moved on by the screen's minute clock. */
    property int liveMinute: controller.liveMinute

    readonly property RadarViewController controller: controller
    readonly property int openPanel: root.viewModel ? root.viewModel.settingsOpened : -1
    readonly property bool layersOpen: root.openPanel === 0
    readonly property bool settingsOpen: root.openPanel === 1
    readonly property bool cyclonesOpen: root.openPanel === 3
    /** The storm point shown in storm mode, empty otherwise. */
    readonly property var stormPoint: controller.stormPoint
    /** Storm mode with a point to show: the summary strip and the category scale appear. */
    readonly property bool showsStorm: controller.stormMode && root.stormPoint.wind !== undefined
    readonly property bool showsCycloneCard: root.viewModel !== null && root.viewModel.showCyclones && cycloneList.count > 0

    RadarCycloneListModel {
        id: cycloneList
        viewModel: root.viewModel
    }
    readonly property color onAccent: controller.contrastOn(root.theme.colors.primaryAccent)
    readonly property string images: "qrc:/qt/qml/Cirranel/Radar/Screen/images/"

    RadarViewController {
        id: controller
        viewModel: root.viewModel
    }

    FrameAnimation {
        running: controller.clock.running
        onTriggered: controller.clock.frame()
    }

    RadarMapView {
        id: map
        objectName: "radar.map"
        anchors.fill: parent
        viewModel: root.viewModel
        requestedRegion: root.requestedRegion()
        cameraRequest: root.cameraRequestNumber
        placeLatitude: root.location.latitude
        placeLongitude: root.location.longitude
        accentColor: root.theme.colors.primaryAccent
        markerOutlineColor: root.theme.colors.background
        isDarkTheme: controller.isDark(root.theme.colors.background)
        bottomInset: root.timelineHeight + 28
        liveMinute: root.liveMinute
    }

    property int cameraRequestNumber: 0
    onCameraRequestChanged: root.cameraRequestNumber++

    function requestedRegion(): coordinateRegion {
        return controller.region(root.regionLatitude, root.regionLongitude,
                                 root.regionLatitudeDelta, root.regionLongitudeDelta)
    }

    Column {
        id: controls
        objectName: "radarControls"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        width: Math.min(480, root.width) - 24
        spacing: 12

        Item {
            visible: root.addManualCloseButton
            width: controls.width
            height: visible ? 42 : 0
            Rectangle {
                objectName: "radar.close"
                width: 42
                height: 42
                radius: 21
                color: root.theme.colors.background
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("radar_close_panel")
                TintedImage {
                    anchors.centerIn: parent
                    width: 14
                    height: 14
                    source: root.images + "xmark.svg"
                    tinted: true
                    color: root.theme.colors.primaryText
                }
                TapHandler { onTapped: controller.close(root.sectionOpened) }
            }
        }

        // The layer pill, opening into the list of layers.
        Rectangle {
            id: layerCard
            z: 1
            width: root.layersOpen ? controls.width : pill.implicitWidth
            height: root.layersOpen ? Math.min(Math.max(root.height - root.timelineHeight - 28, 100), layerList.implicitHeight) : 52
            radius: root.layersOpen ? 36 : 26
            color: root.theme.colors.background
            clip: true
            Behavior on width { NumberAnimation { duration: root.layersOpen ? 360 : 280; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }
            Behavior on height { NumberAnimation { duration: root.layersOpen ? 360 : 280; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }

            Flickable {
                anchors.fill: parent
                contentHeight: layerList.implicitHeight
                opacity: root.layersOpen ? 1 : 0
                visible: opacity > 0
                interactive: root.layersOpen
                Behavior on opacity { NumberAnimation { duration: root.layersOpen ? 180 : 90 } }

                Column {
                    id: layerList
                    width: layerCard.width
                    padding: 16
                    spacing: 16
                    Item {
                        width: parent.width - 32
                        height: 40
                        RadarPanelCloseButton {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            theme: root.theme
                            onClicked: controller.closePanel()
                        }
                    }
                    RadarChipLayout {
                        width: parent.width - 32
                        spacing: 8
                        Repeater {
                            model: controller.layerRows
                            delegate: Rectangle {
                                id: row
                                required property var modelData
                                readonly property bool selected: root.viewModel && root.viewModel.selectedRadarLayer === modelData.layer
                                objectName: "radar.layer." + modelData.identifier
                                implicitWidth: rowContent.implicitWidth + 28
                                implicitHeight: 40
                                radius: 20
                                color: row.selected ? root.theme.colors.primaryAccent : root.theme.colors.surface
                                Accessible.role: Accessible.Button
                                Accessible.name: row.modelData.title
                                Row {
                                    id: rowContent
                                    anchors.centerIn: parent
                                    spacing: 8
                                    TintedImage {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 18
                                        height: 18
                                        source: root.images + row.modelData.icon + ".svg"
                                        tinted: true
                                        color: row.selected ? root.onAccent : root.theme.colors.primaryText
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: row.modelData.title
                                        font: root.theme.typography.body2
                                        color: row.selected ? root.onAccent : root.theme.colors.primaryText
                                    }
                                }
                                TapHandler { onTapped: controller.selectLayer(row.modelData.layer) }
                            }
                        }
                    }
                }
            }

            Row {
                id: pill
                objectName: "radar.layers"
                x: root.layersOpen ? 16 : 6
                y: root.layersOpen ? 16 : 6
                spacing: 10
                padding: 0
                Accessible.role: Accessible.Button
                Accessible.name: controller.selectedLayerTitle
                Rectangle {
                    width: 40
                    height: 40
                    radius: 20
                    color: root.theme.colors.primaryAccent
                    TintedImage {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        source: root.images + controller.selectedLayerIcon + ".svg"
                        tinted: true
                        color: root.onAccent
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    rightPadding: 18
                    text: controller.selectedLayerTitle
                    font.family: root.theme.typography.subtitle1.family
                    font.pointSize: root.theme.typography.subtitle1.pointSize
                    font.weight: Font.DemiBold
                    color: root.theme.colors.primaryText
                }
                TapHandler { enabled: !root.layersOpen; onTapped: controller.tapLayerPill() }
            }
        }

        Item {
            width: 1
            height: Math.max(0, controls.height - y - errorCard.height - bottomCard.height - (errorCard.visible ? controls.spacing * 2 : controls.spacing))
        }

        Rectangle {
            id: errorCard
            objectName: "radar.error"
            visible: root.viewModel && root.viewModel.loadError.length > 0
            width: controls.width
            height: visible ? errorColumn.implicitHeight + 24 : 0
            radius: 22
            color: root.theme.colors.background
            Column {
                id: errorColumn
                anchors.centerIn: parent
                spacing: 12
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.viewModel ? root.viewModel.loadError : ""
                    color: root.theme.colors.primaryText
                }
                Button {
                    objectName: "radar.retry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTrId("radar_retry")
                    onClicked: controller.retryLoad()
                }
            }
        }

        Rectangle {
            id: bottomCard
            objectName: "radar.bottomCard"
            width: controls.width
            height: bottomColumn.implicitHeight + 8 + (legend.visible || categoryScale.visible ? 12 : 8)
            radius: 32
            color: root.theme.colors.background
            clip: true
            Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }

            Column {
                id: bottomColumn
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 10

                Item {
                    id: settingsContainer
                    width: parent.width
                    height: root.settingsOpen ? Math.min(Math.max(root.height - 216, 0), settingsPanel.implicitHeight) + 21 : 0
                    opacity: root.settingsOpen ? 1 : 0
                    visible: height > 0
                    clip: true
                    Behavior on opacity { NumberAnimation { duration: root.settingsOpen ? 180 : 90 } }
                    Flickable {
                        anchors.fill: parent
                        anchors.bottomMargin: 21
                        contentHeight: settingsPanel.implicitHeight
                        interactive: root.settingsOpen
                        RadarSettingsPanel {
                            id: settingsPanel
                            width: settingsContainer.width
                            theme: root.theme
                            mapAppearance: root.viewModel ? root.viewModel.mapAppearance : "auto"
                            overlayOpacity: root.viewModel ? root.viewModel.opacity : 1
                            selectedSpeed: controller.selectedSpeed
                            showCyclones: root.viewModel ? root.viewModel.showCyclones : false
                            onCloseRequested: controller.closePanel()
                            onMapAppearanceChosen: (style) => root.viewModel.mapAppearance = style
                            onOpacityEdited: (value) => root.viewModel.opacity = value
                            onSpeedChosen: (value) => root.viewModel.animationSpeed = value
                            onShowCyclonesToggled: controller.toggleShowCyclones()
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 10
                        width: parent.width
                        height: 1
                        color: root.theme.colors.outline
                    }
                }

                RadarStormStrip {
                    id: stormStrip
                    objectName: "radar.stormStrip"
                    width: parent.width
                    visible: root.showsStorm && !root.settingsOpen
                    theme: root.theme
                    windText: root.stormPoint.wind ?? ""
                    pressureText: root.stormPoint.pressure ?? ""
                    movementText: root.stormPoint.movement ?? ""
                    moveDirDeg: root.stormPoint.moveDirDeg ?? 0
                }

                Row {
                    id: mainRow
                    width: parent.width
                    spacing: 12

                    Rectangle {
                        id: play
                        objectName: "radar.playback"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 48
                        height: 48
                        radius: controller.isPlaying ? 16 : 24
                        color: root.theme.colors.primaryAccent
                        Accessible.role: Accessible.Button
                        Accessible.name: controller.isPlaying ? qsTrId("radar_pause") : qsTrId("radar_play")
                        Accessible.onPressAction: controller.togglePlayback()
                        BusyIndicator {
                            anchors.centerIn: parent
                            width: 28
                            height: 28
                            running: visible
                            visible: root.viewModel && root.viewModel.isPreloadingLayers && root.viewModel.isAnimating
                        }
                        TintedImage {
                            anchors.centerIn: parent
                            width: 26
                            height: 26
                            visible: !(root.viewModel && root.viewModel.isPreloadingLayers && root.viewModel.isAnimating)
                            source: root.images + (controller.isPlaying ? "pause.fill.svg" : "play.fill.svg")
                            tinted: true
                            color: root.onAccent
                        }
                        TapHandler { onTapped: controller.togglePlayback() }
                    }

                    Column {
                        width: mainRow.width - play.width - settingsButton.width - 2 * mainRow.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Row {
                            width: parent.width
                            spacing: 6
                            Text {
                                id: timeLabel
                                objectName: "radar.timeLabel"
                                width: controller.stormMode
                                       ? Math.min(implicitWidth, parent.width - (nowBadge.visible ? nowBadge.width + parent.spacing : 0))
                                       : implicitWidth
                                text: controller.stormMode ? (root.stormPoint.timeText ?? "")
                                                           : (root.viewModel ? root.viewModel.labelTime : "")
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.family: root.theme.typography.subtitle1.family
                                font.pointSize: root.theme.typography.subtitle1.pointSize
                                font.weight: controller.stormMode ? Font.Normal : Font.DemiBold
                                color: root.theme.colors.primaryText
                            }
                            Text {
                                id: nowBadge
                                objectName: "radar.nowBadge"
                                visible: controller.stormMode
                                         ? root.showsStorm && controller.stormIsNow
                                         : root.viewModel && root.viewModel.isRadarPrepared
                                           && root.viewModel.sliderValue === controller.nowIndex
                                anchors.verticalCenter: timeLabel.verticalCenter
                                text: "\u25CF " + qsTrId("radar_now")
                                font: root.theme.typography.caption
                                color: root.theme.colors.primaryAccent
                            }
                            BusyIndicator {
                                width: 18
                                height: 18
                                anchors.verticalCenter: timeLabel.verticalCenter
                                visible: root.viewModel && !root.viewModel.isRadarPrepared && root.viewModel.loadError.length === 0
                                running: visible
                            }
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignRight
                            y: 0
                            text: root.viewModel ? root.viewModel.labelDay : ""
                            font: root.theme.typography.caption
                            color: root.theme.colors.secondaryText
                            visible: false
                        }
                        RadarTimelineScrubber {
                            id: scrubber
                            objectName: "radar.timeline"
                            width: parent.width
                            height: 24
                            enabled: controller.stormMode || (root.viewModel && root.viewModel.isRadarPrepared)
                            colors: root.theme.colors
                            lower: controller.stormMode ? controller.stormLower : controller.rangeLower
                            upper: controller.stormMode ? controller.stormUpper : controller.rangeUpper
                            step: controller.stormMode ? NaN : 1
                            forecastStart: controller.stormMode ? controller.stormNow : controller.nowIndex
                            value: controller.stormMode ? controller.stormValue
                                                        : (root.viewModel ? root.viewModel.sliderValue : 0)
                            onValueEdited: (value) => controller.stormMode ? controller.scrubStorm(value)
                                                                           : controller.scrubTo(value)
                            Accessible.role: Accessible.Slider
                            Accessible.name: controller.stormMode ? qsTrId("cyclone_timeline").arg(controller.stormName)
                                                                  : qsTrId("radar_timeline")
                            Accessible.description: scrubber.accessibilityValue
                            Accessible.onIncreaseAction: scrubber.increment()
                            Accessible.onDecreaseAction: scrubber.decrement()
                        }
                    }

                    Rectangle {
                        id: settingsButton
                        objectName: "radar.settings"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        height: 44
                        radius: 22
                        color: root.settingsOpen ? root.theme.colors.primaryAccent : root.theme.colors.surface
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTrId("settings")
                        TintedImage {
                            anchors.centerIn: parent
                            width: 22
                            height: 22
                            source: root.images + "radarIconSettings.svg"
                            tinted: true
                            color: root.settingsOpen ? root.onAccent : root.theme.colors.primaryText
                        }
                        TapHandler { onTapped: controller.togglePanel(1) }
                    }
                }

                RadarCategoryScale {
                    id: categoryScale
                    objectName: "radar.categoryScale"
                    visible: root.showsStorm
                    x: 6
                    width: parent.width - 18
                    theme: root.theme
                    categories: controller.categoryScale
                    current: root.stormPoint.category ?? ""
                }

                RadarLegendBar {
                    id: legend
                    objectName: "radar.legend"
                    readonly property var entry: root.viewModel && root.viewModel.legendLayers.length > 0
                                                 ? root.viewModel.legendLayers[0] : null
                    visible: entry !== null && !root.showsStorm
                    x: 6
                    width: parent.width - 18
                    theme: root.theme
                    colors: entry ? entry.colors : []
                    values: entry ? entry.values : []
                    unit: entry ? entry.unit : ""
                    colorPositions: entry ? entry.colorPositions : []
                    labelPositions: entry ? entry.labelPositions : []
                }
            }
        }
    }

    // The active storms: a round button with a count at the top right of the controls, and the
    // panel that drops out of it.
    RadarCyclonesPanel {
        id: cyclonesPanel
        objectName: "radar.cyclonesPanel"
        x: controls.x
        y: cycloneButton.y + 26
        z: 2
        width: controls.width
        height: Math.min(Math.max(root.height - root.timelineHeight - 86, 0),
                         Math.max(cyclonesPanel.implicitHeight, 0))
        centerX: cycloneButton.x - controls.x + cycloneButton.width / 2
        theme: root.theme
        cyclones: cycloneList
        open: root.cyclonesOpen && root.showsCycloneCard
        onAccent: root.onAccent
        onCloseRequested: controller.closePanel()
    }

    Rectangle {
        id: cycloneButton
        objectName: "radar.cyclones"
        visible: root.showsCycloneCard && !root.layersOpen
        z: 3
        x: controls.x + controls.width - width
        y: controls.y + layerCard.y
        width: 52
        height: 52
        radius: 26
        color: root.theme.colors.background
        Accessible.role: Accessible.Button
        Accessible.name: cycloneList.countLabel
        RadarStormMarker {
            anchors.centerIn: parent
            width: 32
            height: 32
            markerSize: 32
            category: cycloneList.leadCategory
            latitude: cycloneList.leadLatitude
        }
        Rectangle {
            objectName: "radar.cyclones.count"
            x: parent.width - width / 2 - 6 + 4
            y: -4
            width: Math.max(height, countText.implicitWidth + 10)
            height: countText.implicitHeight + 10
            radius: height / 2
            color: Qt.rgba(0.898, 0.224, 0.208, 1)
            Text {
                id: countText
                anchors.centerIn: parent
                text: cycloneList.count
                font.family: root.theme.typography.caption.family
                font.pointSize: root.theme.typography.caption.pointSize
                font.bold: true
                color: "white"
            }
        }
        TapHandler { onTapped: controller.togglePanel(3) }
    }

    Component.onCompleted: controller.appear()
    Component.onDestruction: controller.disappear()
}
