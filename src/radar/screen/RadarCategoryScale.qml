import QtQuick
import Cirranel.Core

// The cyclone category scale under the storm timeline: a "Category" badge, then one coloured bar
// per category from depression to category 5, the storm's current one raised and opaque.
Item {
    id: root

    required property Theme theme
    /** {code, label, color} per category, weakest first. */
    property var categories: []
    /** The current point's category code, "" for none. */
    property string current: ""

    readonly property real spacing: 12
    implicitHeight: Math.max(badge.height, bars.implicitHeight)
    height: implicitHeight

    Rectangle {
        id: badge
        anchors.verticalCenter: parent.verticalCenter
        width: badgeText.implicitWidth + 20
        height: badgeText.implicitHeight + 10
        radius: height / 2
        color: root.theme.colors.surface
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: qsTrId("cyclone_category_short")
            font.family: root.theme.typography.caption.family
            font.pointSize: root.theme.typography.caption.pointSize
            font.bold: true
            color: root.theme.colors.primaryText
        }
    }

    Row {
        id: bars
        anchors.verticalCenter: parent.verticalCenter
        x: badge.width + root.spacing
        width: Math.max(root.width - x, 0)
        spacing: 3
        Repeater {
            model: root.categories
            Column {
                id: item
                required property var modelData
                readonly property bool isCurrent: modelData.code === root.current
                objectName: "radar.category." + modelData.code
                width: (bars.width - bars.spacing * 6) / 7
                spacing: 2
                Item {
                    width: parent.width
                    height: 8
                    Rectangle {
                        objectName: "bar"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: item.isCurrent ? 8 : 6
                        radius: height / 2
                        color: item.modelData.color
                        opacity: item.isCurrent ? 1.0 : 0.35
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: item.modelData.label
                    font.pixelSize: 9
                    font.bold: item.isCurrent
                    color: item.isCurrent ? root.theme.colors.primaryText : root.theme.colors.secondaryText
                }
            }
        }
    }
}
