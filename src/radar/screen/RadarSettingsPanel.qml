import QtQuick
import Cirranel.Core
import Cirranel.Radar.Screen

// The radar settings: map style, overlay opacity, animation speed and the storm switch. It shows
// the values it is given and reports each change; the screen writes them into the view model.
Column {
    id: root

    required property Theme theme
    /** "auto", "light", "dark" or "satellite". */
    required property string mapAppearance
    required property real overlayOpacity
    /** The stored speed already snapped to one of 1.0, 0.65 and 0.3. */
    required property real selectedSpeed
    required property bool showCyclones

    signal closeRequested()
    signal mapAppearanceChosen(string style)
    signal opacityEdited(real value)
    signal speedChosen(real value)
    signal showCyclonesToggled()

    spacing: 16
    padding: 6

    readonly property real innerWidth: width - leftPadding - rightPadding

    RadarPanelHeader {
        width: root.innerWidth
        theme: root.theme
        title: qsTrId("settings")
        onCloseRequested: root.closeRequested()
    }

    Text {
        text: qsTrId("radar_map_styles")
        font: root.theme.typography.caption
        color: root.theme.colors.secondaryText
    }

    Row {
        spacing: 12
        Repeater {
            model: ["auto", "light", "dark", "satellite"]
            delegate: Item {
                id: style
                required property string modelData
                readonly property bool selected: root.mapAppearance === modelData
                objectName: "radar.style." + modelData
                width: 44
                height: 44
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("radar_style_" + modelData)
                Accessible.onPressAction: root.mapAppearanceChosen(style.modelData)

                Image {
                    id: thumb
                    anchors.centerIn: parent
                    width: style.selected ? 36 : 44
                    height: width
                    source: "qrc:/qt/qml/Cirranel/Radar/Screen/images/radar_layer_map_"
                            + (style.modelData === "light" ? "normal" : style.modelData) + ".png"
                    fillMode: Image.PreserveAspectCrop
                    // The thumbnails are drawn as discs, so no mask is needed.
                    smooth: true
                    mipmap: true
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: style.selected ? root.theme.colors.primaryAccent : "transparent"
                }
                TapHandler {
                    onTapped: root.mapAppearanceChosen(style.modelData)
                }
            }
        }
    }

    Row {
        width: root.innerWidth
        Text {
            id: opacityTitle
            text: qsTrId("radar_layer_opacity")
            font.pixelSize: 12
            color: root.theme.colors.primaryText
        }
        Item {
            width: parent.width - opacityTitle.width - opacityLabel.width
            height: 1
        }
        Text {
            id: opacityLabel
            objectName: "radar.opacityLabel"
            text: slider.accessibilityValue
            font.pixelSize: 12
            color: root.theme.colors.primaryText
        }
    }

    RadarOpacitySlider {
        id: slider
        objectName: "radar.opacity"
        width: root.innerWidth
        height: 20
        value: root.overlayOpacity
        colors: root.theme.colors
        onValueEdited: (value) => root.opacityEdited(value)
        Accessible.role: Accessible.Slider
        Accessible.name: qsTrId("radar_layer_opacity")
        Accessible.description: slider.accessibilityValue
        Accessible.onIncreaseAction: slider.increment()
        Accessible.onDecreaseAction: slider.decrement()
    }

    Text {
        text: qsTrId("radar_animation_speed")
        font.pixelSize: 12
        color: root.theme.colors.primaryText
    }

    Row {
        id: speeds
        width: root.innerWidth
        spacing: 8
        Repeater {
            model: [{ name: "slow", value: 1.0 }, { name: "medium", value: 0.65 }, { name: "fast", value: 0.3 }]
            delegate: Rectangle {
                id: chip
                required property var modelData
                readonly property bool selected: root.selectedSpeed === modelData.value
                objectName: "radar.speed." + modelData.name
                width: (speeds.width - 2 * speeds.spacing) / 3
                height: chipText.implicitHeight + 20
                radius: height / 2
                color: chip.selected ? root.theme.colors.primaryText : root.theme.colors.surface
                Accessible.role: Accessible.Button
                Accessible.name: chipText.text
                Accessible.onPressAction: root.speedChosen(chip.modelData.value)

                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: qsTrId("radar_speed_" + chip.modelData.name)
                    font: root.theme.typography.body2
                    color: chip.selected ? root.theme.colors.background : root.theme.colors.primaryText
                }
                TapHandler {
                    onTapped: root.speedChosen(chip.modelData.value)
                }
            }
        }
    }

    Row {
        width: root.innerWidth
        spacing: 12
        Column {
            width: parent.width - toggle.width - parent.spacing
            spacing: 4
            Text {
                width: parent.width
                text: qsTrId("radar_show_cyclones")
                wrapMode: Text.Wrap
                font: root.theme.typography.subtitle1
                color: root.theme.colors.primaryText
            }
            Text {
                width: parent.width
                text: qsTrId("radar_show_cyclones_description")
                wrapMode: Text.Wrap
                font: root.theme.typography.caption
                color: root.theme.colors.secondaryText
            }
        }
        Item {
            id: toggle
            objectName: "radar.showCyclones"
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 28
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: root.showCyclones
            Accessible.name: qsTrId("radar_show_cyclones")
            Accessible.description: root.showCyclones ? qsTrId("radar_toggle_on") : qsTrId("radar_toggle_off")
            Accessible.onToggleAction: root.showCyclonesToggled()
            Accessible.onPressAction: root.showCyclonesToggled()

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: root.showCyclones ? root.theme.colors.primaryAccent
                                         : Qt.alpha(root.theme.colors.secondaryText, 0.1)
                border.width: 1
                border.color: root.showCyclones ? "transparent" : Qt.alpha(root.theme.colors.secondaryText, 0.2)
            }
            Rectangle {
                objectName: "radar.showCyclones.knob"
                width: 20
                height: 20
                radius: 10
                y: 4
                x: root.showCyclones ? 24 : 4
                color: root.showCyclones ? root.theme.colors.background
                                         : Qt.alpha(root.theme.colors.secondaryText, 0.6)
                Behavior on x {
                    SpringAnimation { spring: 4; damping: 0.35 }
                }
            }
            TapHandler {
                onTapped: root.showCyclonesToggled()
            }
        }
    }
}
