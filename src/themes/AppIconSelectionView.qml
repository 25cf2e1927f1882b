import QtQuick
import Cirranel.Core
import Cirranel.Settings
import Cirranel.Themes

// The app-icon picker: every icon as a row with its mark, tile, name and credit. A tap changes
// the home-screen icon (the mark moves at once); a long press on a tile opens the zoomed preview.
Rectangle {
    id: root

    required property Theme theme
    /** The navigation title the container shows. */
    readonly property string title: qsTrId("settings_app_icons")
    readonly property alias state: selection

    color: root.theme.colors.background

    AppIconSelectionModel {
        id: selection
        scrollViewOffset: -list.contentY
    }

    NavigationTextColor {
        color: root.theme.colors.primaryText
    }

    Flickable {
        id: list
        objectName: "appIconList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: icons.height + 30 + 30
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        AppIconList {
            id: icons
            x: 16
            y: 30
            width: list.width - 32
            theme: root.theme
            state: selection
            frameSpace: list.contentItem
        }
    }

    Loader {
        objectName: "appIconPreviewLoader"
        anchors.fill: parent
        active: selection.hasPreview
        sourceComponent: AppIconPreview {
            objectName: "appIconPreview"
            theme: root.theme
            appIcon: selection.zoomedIcon
            blurSource: list
            originalAppIconFrame: Qt.rect(selection.iconToZoomFrame.x,
                                          selection.iconToZoomFrame.y + selection.scrollViewOffset,
                                          selection.iconToZoomFrame.width, selection.iconToZoomFrame.height)
            visibility: selection.showPreview
            onDismissed: selection.showPreview = false
        }
    }

    Component.onCompleted: list.contentY = 0
}
