import QtQuick
import Cirranel.Core
import Cirranel.Settings

// The one card of a failed refresh: the lost-connection animation (which still opens the city
// manager and the settings), what happened, and two actions: try again and write to support.
Rectangle {
    id: root

    required property Theme theme
    required property SheetBinding sectionOpened
    signal retryTapped()

    color: root.theme.colors.background
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 0

        ErrorAnimation {
            width: parent.width
            theme: root.theme
            sectionOpened: root.sectionOpened
            iconSize: 35
            cornerRadius: 20
            shadowRadius: 3
            shadowX: 0
            shadowY: 2
        }
        Column {
            width: parent.width
            topPadding: 16
            bottomPadding: 16
            spacing: 0
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTrId("connection_lost_title")
                textFormat: Text.PlainText
                font: root.theme.typography.h5
                color: root.theme.colors.primaryText
            }
            Item { width: 1; height: 20 }
            Text {
                width: parent.width
                leftPadding: 16
                rightPadding: 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTrId("connection_lost_subtitle")
                textFormat: Text.PlainText
                font: root.theme.typography.body1
                color: root.theme.colors.secondaryText
            }
            Item { width: 1; height: 25 }
            Rectangle {
                objectName: "retryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: retryText.implicitWidth + 90
                height: retryText.implicitHeight + 24
                radius: 15
                color: root.theme.colors.primaryAccent
                Text {
                    id: retryText
                    anchors.centerIn: parent
                    text: qsTrId("retry")
                    textFormat: Text.PlainText
                    font: root.theme.typography.button
                    color: "white"
                }
                TapHandler { onTapped: root.retryTapped() }
            }
            Item { width: 1; height: 8 }
            Rectangle {
                objectName: "contactButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: contactText.implicitWidth + 24
                height: contactText.implicitHeight + 24
                radius: 15
                color: "transparent"
                border.width: 2
                border.color: root.theme.colors.primaryAccent
                Text {
                    id: contactText
                    anchors.centerIn: parent
                    text: qsTrId("settings_contact_us")
                    textFormat: Text.PlainText
                    font: root.theme.typography.button
                    color: root.theme.colors.primaryAccent
                }
                TapHandler { onTapped: SupportMail.open() }
            }
        }
    }
}
