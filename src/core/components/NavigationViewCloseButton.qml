import QtQuick
import Cirranel.Core

// The close button of a sheet's bar: the theme's close icon in a round tap target.
Item {
    id: root

    required property Theme theme

    signal clicked()

    implicitWidth: 36
    implicitHeight: 36
    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("close")
    Accessible.onPressAction: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.theme.colors.surface
        opacity: tap.pressed ? 0.6 : 1
    }

    CloseButton {
        anchors.centerIn: parent
        theme: root.theme
        scale: 0.8
    }

    TapHandler {
        id: tap
        onTapped: root.clicked()
    }
}
