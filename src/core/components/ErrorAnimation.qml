import QtQuick
import Cirranel.Core

// The top of the error card: the looping lost-connection clip across the full width (4:3) with the
// city and settings buttons over it, kept clear of the status bar.
Item {
    id: root

    required property Theme theme
    /** The home screen's screen to open; the buttons write it. */
    required property SheetBinding sectionOpened
    property real iconSize: 35
    property real cornerRadius: 0
    property real shadowRadius: 0
    property real shadowX: 0
    property real shadowY: 0
    property bool isPlaying: true
    property url errorUrl: ComponentHelpers.defaultErrorUrl
    readonly property edgeInsets safeAreaInsets: SafeAreaInsets.value

    implicitWidth: 390
    implicitHeight: width / (4 / 3)

    PlayerView {
        objectName: "errorPlayer"
        anchors.fill: parent
        url: root.errorUrl
        isPlaying: root.isPlaying
        isLoop: true
        // The card's rounding; drawn by the surface, so it also holds with the software renderer.
        // The theme's still of a lost connection until the clip's first frame.
        placeholderSource: "qrc:/Themes/" + root.theme.fileName + "/illustrations/error.jpg"
        cornerRadius: root.cornerRadius
        roundedCorners: ComponentHelpers.BottomLeft | ComponentHelpers.BottomRight
    }

    Row {
        objectName: "errorButtons"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 16
        anchors.topMargin: 16 + root.safeAreaInsets.top
        spacing: 15

        RoundIconButton {
            objectName: "cityButton"
            theme: root.theme
            icon: root.theme.icons.citySearch
            label: qsTrId("location")
            iconSize: root.iconSize
            onClicked: root.sectionOpened.open(SheetSections.CityManager)
        }
        RoundIconButton {
            objectName: "settingsButton"
            theme: root.theme
            icon: root.theme.icons.settings
            label: qsTrId("settings")
            iconSize: root.iconSize
            onClicked: root.sectionOpened.open(SheetSections.Settings)
        }
    }
}
