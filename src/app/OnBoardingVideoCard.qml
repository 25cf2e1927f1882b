import QtQuick
import Cirranel.Themes
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.App

// The location page's card: the location video in a circle, a title, a description and the
// automatic button. While the user types only the video and the title stay, without the card.
Item {
    id: root

    required property Theme theme
    required property OnBoardingLocationFlow flow
    property int sizeClass: OnBoardingModel.Compact
    property real pageWidth: width
    property url videoUrl

    readonly property bool manual: root.flow.pageState === OnBoardingLocationFlow.Manual

    implicitHeight: content.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        radius: 30
        color: InterfaceColors.cloudFill
        border.width: 1
        border.color: InterfaceColors.mistOutline
        opacity: root.manual ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        Item {
            id: videoFrame
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.preferredHeight: width

            OnBoardingPlayerView {
                id: video
                objectName: "locationVideo"
                anchors.fill: parent
                url: root.videoUrl
                playUntil: root.flow.playUntil
                circular: true
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 30
            Layout.rightMargin: 30
            Layout.bottomMargin: 16
            spacing: 20

            Text {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: root.flow.cardTitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font: root.theme.typography.subtitle1
                color: InterfaceColors.brandBlue
            }

            Text {
                objectName: "cardDescription"
                visible: !root.manual
                Layout.fillWidth: true
                text: root.flow.cardDescription
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                lineHeight: 1.15
                font: root.theme.typography.body1
                color: InterfaceColors.slateText
            }

            OnBoardingAutomaticButton {
                objectName: "automaticButton"
                visible: !root.manual
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.maximumWidth: root.sizeClass === OnBoardingModel.Compact ? Number.POSITIVE_INFINITY
                                                                                : root.pageWidth / 2
                theme: root.theme
                flow: root.flow
            }
        }
    }
}
