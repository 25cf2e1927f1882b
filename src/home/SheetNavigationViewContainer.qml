import QtQuick
import Cirranel.Core

// A home sheet's frame: a bar with the close button at the leading end and the title, over the
// sheet's screen. The close button clears the sheet's value, which closes the sheet.
Rectangle {
    id: root

    required property Theme theme
    required property SheetBinding sheetOpened
    property string title
    default property alias content: body.data

    color: root.theme.colors.background

    // Above the content, opaque: a screen that draws past its bounds (a map) stays under the bar.
    Rectangle {
        id: bar
        objectName: "sheetBar"
        z: 1
        width: parent.width
        height: 56
        color: root.theme.colors.background
        radius: 14

        NavigationViewCloseButton {
            objectName: "sheetCloseButton"
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            theme: root.theme
            onClicked: root.sheetOpened.close()
        }

        Text {
            objectName: "sheetTitle"
            anchors.centerIn: parent
            text: root.title
            textFormat: Text.PlainText
            font: root.theme.typography.subtitle1
            color: root.theme.colors.primaryText
        }
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
    }
}
