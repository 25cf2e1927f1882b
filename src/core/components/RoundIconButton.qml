import QtQuick
import Cirranel.Core

// A round button showing one of the theme's info icons on the surface colour, as the home toolbar,
// the header and the error animation draw them.
Item {
    id: root

    required property Theme theme
    required property url icon
    /** Read out by assistive technology. */
    property string label
    property real iconSize: 35

    signal clicked()

    implicitWidth: root.iconSize
    implicitHeight: root.iconSize
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.theme.colors.surface
        opacity: tap.pressed ? 0.7 : 1
    }

    TintedImage {
        anchors.fill: parent
        anchors.margins: 5
        source: root.icon
        tinted: root.theme.icons.isInfoIconTintend
        color: root.theme.colors.secondaryText
    }

    TapHandler {
        id: tap
        onTapped: root.clicked()
    }
}
