import QtQuick
import Cirranel.Core

// The theme's small close icon, 20 × 20, drawn in the theme's text colour.
Item {
    id: root

    required property Theme theme

    implicitWidth: 20
    implicitHeight: 20

    TintedImage {
        anchors.centerIn: parent
        width: 20
        height: 20
        source: root.theme.icons.close
        tinted: true
        color: root.theme.colors.primaryText
    }
}
