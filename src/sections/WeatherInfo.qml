import QtQuick
import Cirranel.Core

// One detail tile of the today card: an icon on a pale accent disc beside the value and its label.
Item {
    id: root

    required property Theme theme
    property url icon
    property string primaryText
    property string secondaryText

    implicitHeight: Math.max(35, texts.implicitHeight)

    Rectangle {
        id: disc
        width: 35
        height: 35
        radius: 17.5
        anchors.verticalCenter: parent.verticalCenter
        color: Qt.rgba(root.theme.colors.primaryAccent.r, root.theme.colors.primaryAccent.g,
                       root.theme.colors.primaryAccent.b, 0.1)
        TintedImage {
            anchors.centerIn: parent
            width: 25
            height: 25
            source: root.icon
            tinted: root.theme.icons.isInfoIconTintend
            color: root.theme.colors.primaryAccent
        }
    }
    Column {
        id: texts
        anchors.left: disc.right
        anchors.leftMargin: 15
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        Text {
            width: parent.width
            text: root.primaryText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: root.theme.typography.subtitle1
            color: root.theme.colors.primaryText
        }
        Text {
            width: parent.width
            text: root.secondaryText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: root.theme.typography.body1
            color: root.theme.colors.secondaryText
        }
    }
}
