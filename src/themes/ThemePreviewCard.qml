import QtQuick
import Cirranel.Core
import Cirranel.Themes

// One theme of the catalogue: its preview picture and, under it, its name, its author and a radio
// mark on the theme in use. The card only opens the author's link; the screen handles a tap on
// the rest. The mark follows the theme's folder, so it moves in the first frame after a pick.
Item {
    id: root

    required property Theme theme
    property string name
    property url previewUrl
    property bool hasAuthor: false
    property string authorName
    property string authorUrl
    property string relativePath

    signal tapped()

    readonly property bool isSelected: root.theme.folder === root.relativePath

    implicitWidth: 160
    implicitHeight: picture.height + caption.height

    Item {
        anchors.fill: parent

        // The shipped previews are 300 x 420: the picture keeps that shape across the card's width.
        RoundedImage {
            id: picture
            objectName: "themePreviewPicture"
            width: root.width
            height: Math.round(root.width * 420 / 300)
            source: root.previewUrl
            crop: true
            cornerRadius: 15
            maskedCorners: ComponentHelpers.TopLeft | ComponentHelpers.TopRight
        }

        RoundCorner {
            id: caption
            y: picture.height
            width: root.width
            height: captionColumn.implicitHeight + 20
            cornerRadius: 15
            maskedCorners: ComponentHelpers.BottomLeft | ComponentHelpers.BottomRight
            fillColor: root.theme.colors.surface

            Column {
                id: captionColumn
                x: 15
                y: 10
                width: parent.width - 30 - radio.width - 8
                spacing: 5

                Text {
                    objectName: "themeName"
                    width: parent.width
                    text: root.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: root.theme.typography.body1
                    color: root.theme.colors.primaryText
                }

                Text {
                    id: author
                    objectName: "themeAuthor"
                    width: Math.min(implicitWidth, parent.width)
                    text: root.hasAuthor ? qsTrId("author_format").arg(root.authorName) : "Cirranel"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: root.theme.typography.subtitle2.family
                    font.pixelSize: root.theme.typography.subtitle2.pixelSize
                    font.weight: root.theme.typography.subtitle2.weight
                    font.underline: root.hasAuthor
                    color: root.theme.colors.secondaryText

                    // Takes the press, so the card under it does not pick the theme.
                    MouseArea {
                        objectName: "themeAuthorLink"
                        anchors.fill: parent
                        enabled: root.hasAuthor
                        onClicked: UrlOpener.open(root.authorUrl)
                    }
                }
            }

            RadioButton {
                id: radio
                objectName: "themeRadio"
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                isSelected: root.isSelected
                color: root.theme.colors.primaryAccent
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: "transparent"
        border.width: 1
        border.color: root.theme.colors.outline
    }

    TapHandler {
        id: cardTap
        onTapped: root.tapped()
    }
}
