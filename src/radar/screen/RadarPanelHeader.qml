import QtQuick
import Cirranel.Core

// A panel's title with the close button at its end.
Item {
    id: root

    required property Theme theme
    required property string title

    signal closeRequested()

    implicitHeight: Math.max(titleText.implicitHeight, close.implicitHeight)

    Text {
        id: titleText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: close.left
        anchors.rightMargin: 8
        text: root.title
        elide: Text.ElideRight
        font: root.theme.typography.h6
        color: root.theme.colors.primaryText
    }

    RadarPanelCloseButton {
        id: close
        objectName: "radar.panel.close"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        theme: root.theme
        onClicked: root.closeRequested()
    }
}
