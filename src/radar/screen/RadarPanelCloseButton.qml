import QtQuick
import Cirranel.Core

// The round close button every radar panel's header shares.
Item {
    id: root

    required property Theme theme

    signal clicked()

    implicitWidth: 24
    implicitHeight: 24
    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("radar_close_panel")
    Accessible.onPressAction: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.theme.colors.outline
        opacity: tap.pressed ? 0.7 : 1
    }

    TintedImage {
        anchors.centerIn: parent
        width: 13
        height: 13
        source: "qrc:/qt/qml/Cirranel/Radar/Screen/images/xmark.svg"
        tinted: true
        color: root.theme.colors.secondaryText
    }

    TapHandler {
        id: tap
        onTapped: root.clicked()
    }
}
