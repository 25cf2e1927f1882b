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
    /** Measured sizes of the controls; the starting guesses hold until the first report. */
    readonly property real layerCardHeight: heights.layers
    readonly property real cycloneCardHeight: heights.cyclones
    readonly property real settingsCardHeight: heights.settings
    readonly property real timelineHeight: heights.timeline
    property location location
    property SheetBinding sectionOpened: null
    property bool addManualCloseButton: false
    readonly property real layerPillWidth: pillWidths.width
    /** Whole minutes since 1970, moved on by the screen's minute clock. */
    property int liveMinute: controller.liveMinute

    readonly property RadarViewController controller: controller
    readonly property int openPanel: root.viewModel ? root.viewModel.settingsOpened : -1
    readonly property bool layersOpen: root.openPanel === 0
    readonly property bool settingsOpen: root.openPanel === 1
    readonly property bool cyclonesOpen: root.openPanel === 3
    /** Storm mode with a point to show: the summary strip and the category scale appear. */
    readonly property bool showsStorm: controller.hasStormPoint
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

    RadarControlHeights { id: heights }
    RadarLayerPillWidth { id: pillWidths }
    RadarCycloneButtonBounds { id: cycloneBounds }

    /**
     * What the layer card and the settings panel show, as one list: the view model's values, the
     * theme colours and the measured sizes, then the shown storm point's category and hemisphere.
     * The frame index, slider and labels are not in it.
     */
    readonly property var stableKey: {
        const model = controller.stableKey
        const colors = root.theme.colors
        return model.slice(0, 9).concat([colors.background, colors.surface, colors.primaryAccent,
                                         colors.primaryText, colors.secondaryText, colors.outline,
                                         root.layerCardHeight, root.cycloneCardHeight, root.settingsCardHeight,
                                         root.timelineHeight, root.layerPillWidth], model.slice(9))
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

    // Soft shadows under the error card and the bottom card of the column below.
    RadarShadow {
        visible: errorCard.visible
        x: controls.x + errorCard.x - blur
        y: controls.y + errorCard.y + 4 - blur
        width: errorCard.width + 2 * blur
        height: errorCard.height + 2 * blur
        radius: errorCard.radius
    }
    RadarShadow {
        x: controls.x + bottomCard.x - blur
        y: controls.y + bottomCard.y + 4 - blur
        width: bottomCard.width + 2 * blur
        height: bottomCard.height + 2 * blur
        radius: bottomCard.radius
    }

    Column {
        id: controls
        objectName: "radarControls"
        // Above the storm panel, so that the panel pours out from under the cyclones button.
        z: 3
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        width: Math.max(0, Math.min(480, root.width - 24))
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

        // The row at the top: the layer card, opening into the list of layers, and the cyclones
        // card beside it. Both are centred; the open list takes the column's width.
        Item {
            id: controlRow
            objectName: "radar.controlRow"
            z: 1
            width: controls.width
            height: layerStable.height
            // Behind the open settings panel the row fades out, its cards closing up, and takes
            // no touches.
            readonly property bool hidden: root.settingsOpen
            property real gap: hidden ? 0 : 6
            readonly property real rowWidth: layerStable.pillWidth + (cycloneCard.visible ? gap + cycloneCard.width : 0)
            opacity: hidden ? 0 : 1
            enabled: !hidden
            Behavior on opacity { NumberAnimation { duration: controlRow.hidden ? 360 : 280; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }
            Behavior on gap { NumberAnimation { duration: controlRow.hidden ? 360 : 280; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }

            // The layer card reads what it shows through this snapshot of the stable key, so
            // frame playback (which changes none of the key's values) re-evaluates nothing in it.
            RadarStableContent {
                id: layerStable
                objectName: "radar.layerCardContent"
                key: root.stableKey
                readonly property int selectedLayer: values.length > 0 ? values[0] : 0
                readonly property bool open: values[1] === "layers"
                readonly property color background: values.length > 9 ? values[9] : "transparent"
                readonly property color surface: values.length > 10 ? values[10] : "transparent"
                readonly property color accent: values.length > 11 ? values[11] : "transparent"
                readonly property color primaryText: values.length > 12 ? values[12] : "transparent"
                readonly property real cardHeight: values.length > 15 ? values[15] : 400
                readonly property real timeline: values.length > 18 ? values[18] : 80
                readonly property real pillWidth: values.length > 19 ? values[19] : 160
                readonly property color onAccent: controller.contrastOn(layerStable.accent)

                x: open ? 0 : Math.max(0, (controlRow.width - controlRow.rowWidth) / 2)
                width: layerCard.width
                height: layerCard.height
                Behavior on x { NumberAnimation { duration: layerStable.open ? 360 : 280; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }

                RadarShadow {
                    x: -blur
                    y: 4 - blur
                    width: layerCard.width + 2 * blur
                    height: layerCard.height + 2 * blur
                    radius: layerCard.radius
                }

                Rectangle {
                    id: layerCard
                    objectName: "radar.layerCard"
                    width: layerStable.open ? controls.width : layerStable.pillWidth
                    height: layerStable.open ? Math.min(Math.max(root.height - layerStable.timeline - 28, 100), layerStable.cardHeight) : 52
                    radius: layerStable.open ? 36 : 26
                    color: layerStable.background
                    clip: true
                    Behavior on width { NumberAnimation { duration: layerStable.open ? 360 : 280; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }
                    Behavior on height { NumberAnimation { duration: layerStable.open ? 360 : 280; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }
                    Behavior on radius { NumberAnimation { duration: layerStable.open ? 360 : 280; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }

                    Flickable {
                        anchors.fill: parent
                        contentHeight: layerList.implicitHeight
                        // Transparent rather than hidden when closed, so the chips keep their
                        // layout and the list its measured height.
                        opacity: layerStable.open ? 1 : 0
                        enabled: layerStable.open
                        interactive: layerStable.open
                        Accessible.ignored: !layerStable.open
                        Behavior on opacity {
                            SequentialAnimation {
                                PauseAnimation { duration: layerStable.open ? 90 : 0 }
                                NumberAnimation { duration: layerStable.open ? 180 : 90; easing.type: Easing.InOutQuad }
                            }
                        }

                        // Laid out at the column's width whether open or not, so its natural
                        // height is known before the card opens.
                        Column {
                            id: layerList
                            objectName: "radar.layerList"
                            width: controls.width
                            padding: 16
                            spacing: 16
                            onImplicitHeightChanged: heights.report({ "layers": implicitHeight })
                            Component.onCompleted: heights.report({ "layers": implicitHeight })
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
                                        readonly property bool selected: layerStable.selectedLayer === modelData.layer
                                        objectName: "radar.layer." + modelData.identifier
                                        implicitWidth: rowContent.implicitWidth + 28
                                        implicitHeight: 40
                                        radius: 20
                                        color: row.selected ? layerStable.accent : layerStable.surface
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
                                                color: row.selected ? layerStable.onAccent : layerStable.primaryText
                                            }
                                            Text {
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: row.modelData.title
                                                font: root.theme.typography.body2
                                                color: row.selected ? layerStable.onAccent : layerStable.primaryText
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
                        x: layerStable.open ? 10 : 0
                        y: layerStable.open ? 10 : 0
                        spacing: 10
                        padding: 6
                        Accessible.role: Accessible.Button
                        Accessible.name: controller.selectedLayerTitle
                        Accessible.ignored: layerStable.open
                        onImplicitWidthChanged: pillWidths.report(implicitWidth)
                        Component.onCompleted: pillWidths.report(implicitWidth)
                        Rectangle {
                            width: 40
                            height: 40
                            radius: 20
                            color: layerStable.accent
                            TintedImage {
                                anchors.centerIn: parent
                                width: 20
                                height: 20
                                source: root.images + controller.selectedLayerIcon + ".svg"
                                tinted: true
                                color: layerStable.onAccent
                            }
                        }
                        Text {
                            // A playing storm track leaves the pill to its icon.
                            visible: layerStable.open || !controller.stormMode
                            anchors.verticalCenter: parent.verticalCenter
                            rightPadding: 12
                            text: controller.selectedLayerTitle
                            font.family: root.theme.typography.subtitle1.family
                            font.pointSize: root.theme.typography.subtitle1.pointSize
                            font.weight: Font.DemiBold
                            color: layerStable.primaryText
                        }
                        TapHandler { enabled: !layerStable.open; onTapped: controller.tapLayerPill() }
                    }
                }
            }

            RadarShadow {
                // The open panel pours out of the button: no shadow between the two.
                visible: cycloneCard.visible && !root.cyclonesOpen
                x: cycloneCard.x - blur
                y: 4 - blur
                width: cycloneCard.width + 2 * blur
                height: cycloneCard.height + 2 * blur
                radius: cycloneCard.radius
            }

            // The active storms: a capsule with the lead storm's marker and a count, and the
            // selected storm's name while its track plays.
            Rectangle {
                id: cycloneCard
                objectName: "radar.cyclones"
                readonly property bool showsName: controller.stormMode && !root.cyclonesOpen
                visible: root.showsCycloneCard && !layerStable.open
                x: layerStable.x + layerStable.width + controlRow.gap
                width: 52 + (showsName ? stormName.implicitWidth + 20 : 0)
                height: 52
                radius: 26
                color: root.theme.colors.background
                Accessible.role: Accessible.Button
                Accessible.name: cycloneList.countLabel
                // The name gives way as the storm panel opens (0.42 s) and returns as it closes,
                // a storm chosen in it closing it (0.3 s).
                Behavior on width { NumberAnimation { duration: root.cyclonesOpen ? 420 : 300; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }
                onXChanged: root.reportCycloneBounds()
                onVisibleChanged: root.reportCycloneBounds()

                Item {
                    id: cycloneMarkerFrame
                    width: 52
                    height: 52
                    RadarStormMarker {
                        anchors.centerIn: parent
                        width: 32
                        height: 32
                        markerSize: 32
                        category: cycloneList.leadCategory
                        latitude: cycloneList.leadLatitude
                    }
                }
                Text {
                    id: stormName
                    objectName: "radar.cyclones.name"
                    x: 52
                    anchors.verticalCenter: parent.verticalCenter
                    visible: cycloneCard.showsName
                    text: controller.stormName
                    textFormat: Text.PlainText
                    font.family: root.theme.typography.subtitle1.family
                    font.pointSize: root.theme.typography.subtitle1.pointSize
                    font.weight: Font.DemiBold
                    color: root.theme.colors.primaryText
                }
                Rectangle {
                    objectName: "radar.cyclones.count"
                    visible: !cycloneCard.showsName
                    x: cycloneMarkerFrame.width - width / 2 - 6 + 4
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
            height: visible ? errorColumn.implicitHeight + 32 : 0
            radius: 22
            color: root.theme.colors.background
            Column {
                id: errorColumn
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 12
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.viewModel ? root.viewModel.loadError : ""
                    textFormat: Text.PlainText
                    color: root.theme.colors.primaryText
                }
                // A bordered button: the accent on a light wash of itself.
                Rectangle {
                    id: retryButton
                    objectName: "radar.retry"
                    readonly property string text: retryText.text
                    signal clicked()
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: retryText.implicitWidth + 28
                    height: retryText.implicitHeight + 14
                    radius: 8
                    color: Qt.rgba(root.theme.colors.primaryAccent.r, root.theme.colors.primaryAccent.g,
                                   root.theme.colors.primaryAccent.b, retryTap.pressed ? 0.3 : 0.15)
                    Accessible.role: Accessible.Button
                    Accessible.name: retryButton.text
                    Accessible.onPressAction: retryButton.clicked()
                    onClicked: controller.retryLoad()
                    Text {
                        id: retryText
                        anchors.centerIn: parent
                        text: qsTrId("radar_retry")
                        font.family: root.theme.typography.body2.family
                        font.pointSize: root.theme.typography.body2.pointSize
                        font.weight: Font.DemiBold
                        color: root.theme.colors.primaryAccent
                    }
                    TapHandler { id: retryTap; onTapped: retryButton.clicked() }
                }
            }
        }

        Rectangle {
            id: bottomCard
            objectName: "radar.bottomCard"
            width: controls.width
            height: bottomColumn.implicitHeight + 8 + (legend.visible || categoryScale.visible ? 12 : 8)
            onHeightChanged: heights.report({ "timeline": height })
            Component.onCompleted: heights.report({ "timeline": height })
            radius: 32
            color: root.theme.colors.background
            clip: true
            Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }

            // The band of the play button, time and timeline, once more in the card's colour as a
            // plain rectangle: the software renderer draws nothing under an opaque plain
            // rectangle, so a moving map and the card's shadow and rounded fill are not painted
            // there on every frame only to be covered. Only where the card is straight-edged (clear
            // of its rounded corners), and only around that whole row: a control cut by its edge
            // would be repainted in parts.
            Rectangle {
                objectName: "radar.bottomCard.core"
                readonly property real rowTop: bottomColumn.y + mainRow.y
                visible: bottomCard.color.a === 1 && rowTop >= bottomCard.radius
                         && rowTop + mainRow.height <= bottomCard.height - bottomCard.radius
                y: rowTop
                width: bottomCard.width
                height: mainRow.height
                color: bottomCard.color
            }

            Column {
                id: bottomColumn
                objectName: "radar.bottomColumn"
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 10

                Item {
                    id: settingsContainer
                    objectName: "radar.settingsContainer"
                    width: parent.width
                    height: root.settingsOpen ? Math.min(Math.max(root.height - 216, 0), root.settingsCardHeight) + 21 : 0
                    opacity: root.settingsOpen ? 1 : 0
                    enabled: root.settingsOpen
                    Accessible.ignored: !root.settingsOpen
                    clip: true
                    Behavior on opacity {
                        SequentialAnimation {
                            PauseAnimation { duration: root.settingsOpen ? 90 : 0 }
                            NumberAnimation { duration: root.settingsOpen ? 180 : 90; easing.type: Easing.InOutQuad }
                        }
                    }
                    Flickable {
                        anchors.fill: parent
                        anchors.bottomMargin: 21
                        contentHeight: settingsStable.height
                        interactive: root.settingsOpen

                        // The panel reads its values through this snapshot of the stable key.
                        RadarStableContent {
                            id: settingsStable
                            objectName: "radar.settingsContent"
                            key: root.stableKey
                            width: settingsContainer.width
                            height: settingsPanel.implicitHeight
                            RadarSettingsPanel {
                                id: settingsPanel
                                objectName: "radar.settingsPanel"
                                width: parent.width
                                theme: root.theme
                                showCyclones: settingsStable.values.length > 5 ? settingsStable.values[5] : false
                                overlayOpacity: settingsStable.values.length > 6 ? settingsStable.values[6] : 1
                                selectedSpeed: controller.snappedSpeed(settingsStable.values.length > 7 ? settingsStable.values[7] : 1)
                                mapAppearance: settingsStable.values.length > 8 ? settingsStable.values[8] : "auto"
                                onCloseRequested: controller.closePanel()
                                onMapAppearanceChosen: (style) => root.viewModel.mapAppearance = style
                                onOpacityEdited: (value) => root.viewModel.opacity = value
                                onSpeedChosen: (value) => root.viewModel.animationSpeed = value
                                onShowCyclonesToggled: controller.toggleShowCyclones()
                                onImplicitHeightChanged: heights.report({ "settings": implicitHeight })
                                Component.onCompleted: heights.report({ "settings": implicitHeight })
                            }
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
                    windText: controller.stormWind
                    pressureText: controller.stormPressure
                    movementText: controller.stormMovement
                    moveDirDeg: controller.stormMoveDirDeg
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
                            objectName: "radar.playback.icon"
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
                                text: controller.stormMode ? controller.stormTimeLabel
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
                    current: controller.stormCategory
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

    // The storm list drops out of the cyclones button, wherever the row has put it.
    RadarCyclonesPanel {
        id: cyclonesPanel
        objectName: "radar.cyclonesPanel"
        x: controls.x
        y: controls.y + controlRow.y + 26
        z: 2
        visible: cycloneBounds.present && progress > 0
        width: controls.width
        height: Math.min(Math.max(root.height - root.timelineHeight - 86, 0), root.cycloneCardHeight) + 32
        centerX: cycloneBounds.centerX
        theme: root.theme
        cyclones: cycloneList
        open: root.cyclonesOpen && root.showsCycloneCard
        onAccent: root.onAccent
        onCloseRequested: controller.closePanel()
        onContentHeightChanged: heights.report({ "cyclones": contentHeight })
        Component.onCompleted: heights.report({ "cyclones": contentHeight })
    }

    /** Publishes the cyclones button's marker frame in the controls column's coordinates. */
    function reportCycloneBounds() {
        if (!cycloneCard.visible) {
            cycloneBounds.withdraw()
            return
        }
        cycloneBounds.report(cycloneMarkerFrame.mapToItem(controls, 0, 0, cycloneMarkerFrame.width,
                                                          cycloneMarkerFrame.height))
    }

    Component.onCompleted: controller.appear()
    Component.onDestruction: controller.disappear()
}
