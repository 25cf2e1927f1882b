import QtQuick
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// The heading of one unit block: its icon in the accent colour and its name.
RowLayout {
    id: root

    required property Theme theme
    property url uiImage
    property string text

    spacing: 10

    TintedImage {
        Layout.preferredWidth: 20
        Layout.preferredHeight: 20
        source: root.uiImage
        tinted: true
        color: root.theme.colors.primaryAccent
    }

    Text {
        Layout.fillWidth: true
        text: root.text
        font: root.theme.typography.subtitle1
        color: root.theme.colors.primaryText
    }
}
