import QtQuick
import Cirranel.Core
import Cirranel.Settings

// The application's version, centred under the settings list; empty when there is none.
Item {
    id: root

    required property Theme theme

    implicitHeight: label.text.length > 0 ? label.implicitHeight + 16 : 0

    Text {
        id: label
        objectName: "versionText"
        anchors.centerIn: parent
        text: SettingsLinks.versionText
        textFormat: Text.PlainText
        font: root.theme.typography.body2
        color: root.theme.colors.secondaryText
    }
}
