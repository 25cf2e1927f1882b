import QtQuick
import Cirranel.Core
import Cirranel.Settings
import Cirranel.Themes

// One row of the app-icon picker: the selection mark, the icon's tile and its name and credit.
// A tap anywhere on the row chooses the icon; a long press (0.5 s, at most 10 points of movement)
// on a tile with a picture reports the tile's frame to open the zoomed preview. The credit line
// opens the author's page and does nothing else.
Item {
    id: root

    required property Theme theme
    property real appIconSize: 55
    property bool isSelected: false
    property var appIcon
    property bool hideAppIcon: false
    /** The item the tile's frame is reported in. */
    property Item frameSpace: null

    signal tapped()
    signal longPressure(rect frame)

    readonly property bool hasPicture: root.appIcon !== undefined && root.appIcon.tileUrl.toString().length > 0

    implicitWidth: 320
    implicitHeight: Math.max(root.appIconSize, label.implicitHeight)

    Row {
        id: row
        anchors.fill: parent
        spacing: 20

        SelectionRadioButton {
            objectName: "iconMark"
            anchors.verticalCenter: parent.verticalCenter
            theme: root.theme
            circleSize: 20
            isSelected: root.isSelected
        }

        Item {
            id: tile
            objectName: "iconTile"
            anchors.verticalCenter: parent.verticalCenter
            width: root.appIconSize
            height: root.appIconSize

            Rectangle {
                anchors.fill: parent
                radius: 15
                color: root.theme.colors.surface
            }
            RoundedImage {
                id: picture
                objectName: "iconTilePicture"
                visible: root.hasPicture
                anchors.fill: parent
                source: root.hasPicture ? root.appIcon.tileUrl : ""
                cornerRadius: 15
                opacity: root.hideAppIcon ? 0 : 1
            }
            Rectangle {
                visible: root.hasPicture
                anchors.fill: parent
                radius: 15
                color: "transparent"
                border.width: 1
                border.color: root.theme.colors.outline
                opacity: picture.opacity
            }
        }

        Column {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - x
            spacing: 5

            Text {
                objectName: "iconName"
                width: parent.width
                elide: Text.ElideRight
                text: root.appIcon ? root.appIcon.displayName : ""
                textFormat: Text.PlainText
                font: root.theme.typography.subtitle1
                color: root.theme.colors.primaryText
            }
            Text {
                id: credit
                objectName: "iconCredit"
                width: Math.min(implicitWidth, parent.width)
                elide: Text.ElideRight
                readonly property bool credited: root.appIcon !== undefined && root.appIcon.hasAuthor
                text: credit.credited ? qsTrId("author_format").arg(root.appIcon.author.name) : "Cirranel"
                textFormat: Text.PlainText
                font.family: root.theme.typography.body2.family
                font.pixelSize: root.theme.typography.body2.pixelSize
                font.weight: root.theme.typography.body2.weight
                font.underline: credit.credited
                color: root.theme.colors.secondaryText

                // Takes the press, so the row does not choose the icon.
                MouseArea {
                    objectName: "iconCreditLink"
                    anchors.fill: parent
                    enabled: credit.credited
                    onClicked: UrlOpener.open(root.appIcon.author.url)
                }
            }
        }
    }

    TapHandler {
        id: rowTap
        longPressThreshold: 0.5
        dragThreshold: 10
        // A long press is not also a tap, whatever the release does.
        property bool longPressedNow: false
        onPressedChanged: {
            if (rowTap.pressed)
                rowTap.longPressedNow = false
        }
        onTapped: {
            if (!rowTap.longPressedNow)
                root.tapped()
        }
        onLongPressed: {
            rowTap.longPressedNow = true
            const at = rowTap.point.position
            const inTile = tile.contains(tile.mapFromItem(root, at.x, at.y))
            if (!inTile || !root.hasPicture)
                return
            // The frame as it is now; a tile not laid out yet has no height and opens nothing.
            const space = root.frameSpace ? root.frameSpace : root
            const topLeft = tile.mapToItem(space, 0, 0)
            root.longPressure(Qt.rect(topLeft.x, topLeft.y, tile.width, tile.height))
        }
    }
}
