import QtQuick
import Cirranel.Themes
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.App

// The first onboarding page: a segment of the welcome video, its title and text, and the button
// that leads on to the location page.
Rectangle {
    id: root

    required property Theme theme
    required property OnBoardingModel model

    property url onBoardingFeaturesVideo: AppResources.fileUrl("Raw", "onboarding_video", "mp4")
    property real playUntil: 2.4
    readonly property var videoPresentations: root.model.videoPresentations
    property var currentPresentationVideo: root.videoPresentations[0]

    color: "white"
    implicitHeight: layout.implicitHeight

    ColumnLayout {
        id: layout
        anchors.fill: parent
        spacing: 8

        OnBoardingPlayerView {
            objectName: "featureVideo"
            Layout.fillWidth: true
            Layout.preferredHeight: width
            url: root.onBoardingFeaturesVideo
            playUntil: root.playUntil
        }

        Item { Layout.preferredHeight: 35 - 2 * layout.spacing }

        Text {
            objectName: "featureTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: root.currentPresentationVideo.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font: root.theme.typography.h5
            color: InterfaceColors.brandBlue
        }

        Item { Layout.preferredHeight: 15 - 2 * layout.spacing }

        Text {
            objectName: "featureSubtitle"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: root.currentPresentationVideo.subtitle
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            lineHeight: 1.15
            font: root.theme.typography.body1
            color: InterfaceColors.slateText
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: 16 }

        Rectangle {
            id: continueButton
            objectName: "continueButton"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: buttonRow.implicitWidth + 50
            implicitHeight: buttonRow.implicitHeight + 30
            radius: 30
            color: InterfaceColors.brandBlue
            opacity: tap.pressed ? 0.85 : 1

            Row {
                id: buttonRow
                anchors.centerIn: parent
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("continue")
                    textFormat: Text.PlainText
                    font: root.theme.typography.button
                    color: "white"
                }
                OnBoardingChevron {
                    anchors.verticalCenter: parent.verticalCenter
                    color: InterfaceColors.skyTint
                }
            }

            TapHandler {
                id: tap
                onTapped: root.model.nextPage()
            }
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: 24 }
    }

    Component.onCompleted: {
        root.model.currentStepIndex = 0
        root.model.totalSteps = root.videoPresentations.length
        root.currentPresentationVideo = root.videoPresentations[root.model.currentStepIndex]
    }
}
