import QtQuick
import Cirranel.Themes
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.App

// The last onboarding page: find the device's place ("automatic") or pick one from the search
// suggestions, then confirm it with "done".
Rectangle {
    id: root

    required property Theme theme
    required property LocationProvider locationProvider
    required property OnBoardingModel model
    property int sizeClass: OnBoardingModel.Compact

    readonly property OnBoardingLocationFlow flow: flow
    readonly property bool keyboardShown: flow.isKeyboardShown
    readonly property bool offersSearch: flow.pageState === OnBoardingLocationFlow.Initial
                                         || flow.pageState === OnBoardingLocationFlow.Permission
                                         || flow.pageState === OnBoardingLocationFlow.Manual
                                         || flow.pageState === OnBoardingLocationFlow.Error

    color: "white"

    OnBoardingLocationFlow {
        id: flow
        locationProvider: root.locationProvider
        onBoardingModel: root.model
    }

    Component.onCompleted: flow.appear()

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.topMargin: flow.pageState === OnBoardingLocationFlow.Manual ? -60 : 0
        spacing: 0

        Behavior on anchors.topMargin {
            NumberAnimation { duration: 500; easing.type: Easing.OutCubic }
        }

        OnBoardingVideoCard {
            objectName: "videoCard"
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            theme: root.theme
            flow: flow
            sizeClass: root.sizeClass
            pageWidth: root.width
            videoUrl: AppResources.fileUrl("Raw", "onboarding_location_video", "mp4")
        }

        Text {
            objectName: "orText"
            visible: root.offersSearch && !flow.isKeyboardShown
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            text: qsTrId("or")
            textFormat: Text.PlainText
            font: root.theme.typography.body2
            color: InterfaceColors.slateText
        }

        OnBoardingManualSearchbar {
            objectName: "searchBar"
            visible: root.offersSearch
            Layout.fillWidth: true
            Layout.topMargin: flow.isKeyboardShown ? 16 : 0
            Layout.leftMargin: flow.isKeyboardShown ? 20 : 40
            Layout.rightMargin: flow.isKeyboardShown ? 20 : 40
            theme: root.theme
            flow: flow
            maximumListHeight: Math.max(120, root.height * 0.4)
        }

        Item { Layout.fillHeight: true }
    }

    Dialog {
        id: alert
        objectName: "locationAlert"
        modal: true
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 340)
        padding: 24
        visible: flow.alertShown
        closePolicy: Popup.NoAutoClose

        background: Rectangle {
            radius: 20
            color: "white"
            border.width: 1
            border.color: InterfaceColors.mistOutline
        }

        header: Text {
            topPadding: 24
            leftPadding: 24
            rightPadding: 24
            text: qsTrId("location_unavailable_title")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: root.theme.typography.h6
            color: InterfaceColors.brandBlue
        }

        contentItem: Text {
            text: flow.alertMessage
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: root.theme.typography.body1
            color: InterfaceColors.slateText
        }

        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: 8
            rightPadding: 16
            bottomPadding: 16

            component AlertButton: Rectangle {
                id: alertButton
                property alias text: label.text
                signal clicked()
                implicitWidth: label.implicitWidth + 32
                implicitHeight: label.implicitHeight + 20
                radius: height / 2
                color: tapHandler.pressed ? "#E6EEFF" : "transparent"
                Text {
                    id: label
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    font: root.theme.typography.button
                    color: InterfaceColors.brandBlue
                }
                TapHandler {
                    id: tapHandler
                    onTapped: alertButton.clicked()
                }
            }

            AlertButton {
                objectName: "alertSettingsButton"
                text: qsTrId("settings")
                onClicked: flow.openSettings()
            }
            AlertButton {
                objectName: "alertDismissButton"
                text: qsTrId("location_error_dismiss")
                onClicked: flow.dismissAlert()
            }
        }
    }
}
