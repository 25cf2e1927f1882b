import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core

// Asks the user whether the app may use the device position. Opens by itself while a request
// waits for an answer; place one in the application window. With a theme it takes the theme's
// colours and type; without one it keeps a neutral light look.
Dialog {
    id: root

    readonly property LocationPermissionPrompt prompt: LocationPermissionPrompt
    property Theme theme: null

    readonly property color cardColor: root.theme ? root.theme.colors.surface : "#ffffff"
    readonly property color textColor: root.theme ? root.theme.colors.primaryText : "#1b1f24"
    readonly property color secondaryColor: root.theme ? root.theme.colors.secondaryText : "#5c6470"
    readonly property color accentColor: root.theme ? root.theme.colors.primaryAccent : "#0a64f0"
    readonly property color accentTextColor: root.theme ? root.theme.colors.onPrimaryColor : "#ffffff"

    modal: true
    padding: 24
    topPadding: 8
    bottomPadding: 20
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, 360)
    title: qsTrId("location_permission_title")
    visible: root.prompt.pending

    Overlay.modal: Rectangle {
        color: Qt.rgba(0.05, 0.08, 0.12, 0.45)
    }

    background: Rectangle {
        radius: 24
        color: root.cardColor
        border.color: Qt.rgba(0, 0, 0, 0.06)
    }

    header: ColumnLayout {
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            implicitWidth: 56
            implicitHeight: 56
            radius: 28
            color: Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.12)

            TintedImage {
                anchors.centerIn: parent
                width: 28
                height: 28
                source: root.theme ? root.theme.icons.gpsPosition : ""
                color: root.accentColor
                tinted: true
                visible: root.theme !== null
            }
        }

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: root.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: root.textColor
            font.family: root.theme ? root.theme.typography.h6.family : font.family
            font.pixelSize: 19
            font.weight: Font.DemiBold
        }
    }

    contentItem: Label {
        text: qsTrId("location_permission_message")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: root.secondaryColor
        font.family: root.theme ? root.theme.typography.body1.family : font.family
        font.pixelSize: 15
        lineHeight: 1.15
    }

    footer: ColumnLayout {
        spacing: 8

        Button {
            id: allowButton
            objectName: "allowButton"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            implicitHeight: 48
            text: qsTrId("location_permission_allow")
            onClicked: root.prompt.allow()

            contentItem: Label {
                text: allowButton.text
                color: root.accentTextColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: root.theme ? root.theme.typography.button.family : font.family
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            background: Rectangle {
                radius: height / 2
                color: allowButton.down ? Qt.darker(root.accentColor, 1.15) : root.accentColor
            }
        }

        Button {
            id: denyButton
            objectName: "denyButton"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 20
            implicitHeight: 44
            text: qsTrId("location_permission_deny")
            onClicked: root.prompt.deny()

            contentItem: Label {
                text: denyButton.text
                color: root.accentColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: root.theme ? root.theme.typography.button.family : font.family
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            background: Rectangle {
                radius: height / 2
                color: denyButton.down ? Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.1)
                                       : "transparent"
            }
        }
    }
}
