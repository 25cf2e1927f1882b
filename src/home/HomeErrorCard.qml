import QtQuick
import Cirranel.Core

// The one card of a failed refresh until the error card's own view is linked here: the lost
// connection clip with the city and settings buttons, a line and a retry button.
Column {
    id: root

    required property Theme theme
    required property SheetBinding sectionOpened

    signal tapRetry()

    spacing: 18

    ErrorAnimation {
        objectName: "errorAnimation"
        width: root.width
        height: root.width * 3 / 4
        theme: root.theme
        sectionOpened: root.sectionOpened
        iconSize: 35
        cornerRadius: root.theme.values.weatherCardRadius
    }

    Text {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTrId("home_error_message")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: root.theme.typography.body1
        color: root.theme.colors.primaryText
    }

    Rectangle {
        objectName: "retryButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: retryText.implicitWidth + 48
        height: 44
        radius: 22
        color: root.theme.colors.primaryAccent
        Accessible.role: Accessible.Button
        Accessible.name: retryText.text
        Text {
            id: retryText
            anchors.centerIn: parent
            text: qsTrId("home_retry")
            textFormat: Text.PlainText
            font: root.theme.typography.button
            color: root.theme.colors.onPrimaryColor
        }
        TapHandler {
            onTapped: root.tapRetry()
        }
    }
}
