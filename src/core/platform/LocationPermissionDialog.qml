import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core

// Asks the user whether the app may use the device position. Opens by itself while a request
// waits for an answer; place one in the application window.
Dialog {
    id: root

    readonly property LocationPermissionPrompt prompt: LocationPermissionPrompt

    modal: true
    padding: 20
    topPadding: 12
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, 360)
    title: qsTrId("location_permission_title")
    visible: root.prompt.pending

    contentItem: Label {
        text: qsTrId("location_permission_message")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "denyButton"
            text: qsTrId("location_permission_deny")
            flat: true
            onClicked: root.prompt.deny()
        }
        Button {
            objectName: "allowButton"
            text: qsTrId("location_permission_allow")
            highlighted: true
            onClicked: root.prompt.allow()
        }
    }
}
