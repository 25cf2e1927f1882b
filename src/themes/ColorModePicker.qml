import QtQuick
import Cirranel.Core

// A segmented control: follow the system's appearance, or always light, or always dark. At most
// 360 points wide, centred. A tap emits `chosen(mode)`; the owner sets the theme's colour mode,
// which stores it.
Item {
    id: root

    required property Theme theme
    /** [{key: ThemeColorMode, value: label}], in display order. */
    property var colorModes: []
    /** The mode shown as chosen. */
    property int selectedColorMode: ThemeChoices.ThemeColorMode.system

    signal chosen(int mode)

    implicitWidth: 360
    implicitHeight: 34

    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTrId("color_mode")

    Rectangle {
        id: track
        width: Math.min(root.width, 360)
        height: root.height
        anchors.horizontalCenter: parent.horizontalCenter
        radius: 9
        color: Qt.alpha(root.theme.colors.surface, 0.9)
        border.width: 1
        border.color: root.theme.colors.outline

        readonly property real segmentWidth: root.colorModes.length > 0 ? (track.width - 4) / root.colorModes.length : 0
        onSelectedIndexChanged: {
            thumb.moving = true
            settle.restart()
            thumb.shownIndex = track.selectedIndex
        }
        readonly property int selectedIndex: {
            for (let i = 0; i < root.colorModes.length; ++i) {
                if (root.colorModes[i].key === root.selectedColorMode)
                    return i
            }
            return -1
        }

        Rectangle {
            id: thumb
            objectName: "segmentThumb"
            property int shownIndex: track.selectedIndex
            visible: thumb.shownIndex >= 0
            x: 2 + thumb.shownIndex * track.segmentWidth
            y: 2
            width: track.segmentWidth
            height: track.height - 4
            radius: 7
            color: root.theme.colors.background
            border.width: 1
            border.color: Qt.alpha(root.theme.colors.outline, 0.8)
            // Only a change of mode slides the thumb, not a change of width.
            property bool moving: false
            Behavior on x { enabled: thumb.moving; NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            Timer { id: settle; interval: 216; onTriggered: thumb.moving = false }
        }

        Repeater {
            model: root.colorModes.length
            delegate: Item {
                id: segment
                required property int index
                readonly property var mode: root.colorModes[segment.index]
                readonly property bool isChosen: segment.index === track.selectedIndex
                objectName: "segment" + segment.index
                x: 2 + segment.index * track.segmentWidth
                y: 2
                width: track.segmentWidth
                height: track.height - 4
                Accessible.role: Accessible.PageTab
                Accessible.name: label.text
                Accessible.selected: segment.isChosen

                Text {
                    id: label
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: segment.mode.value
                    textFormat: Text.PlainText
                    font: root.theme.typography.button
                    color: segment.isChosen ? root.theme.colors.primaryText : root.theme.colors.secondaryText
                }

                TapHandler {
                    onTapped: root.chosen(segment.mode.key)
                }
            }
        }
    }
}
