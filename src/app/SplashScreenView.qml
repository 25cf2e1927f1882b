import QtQuick
import Cirranel.Core
import Cirranel.App

// The application icon, half the window wide, and the product name on the theme's background.
Rectangle {
    id: root

    required property Theme theme
    required property string appIconName

    /** Emitted once, after the first frame that shows the splash. */
    signal shown()

    color: root.theme.colors.background

    Column {
        anchors.centerIn: parent
        spacing: 8

        Image {
            id: icon
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.width * 0.5
            height: width
            sourceSize: Qt.size(width, height)
            // Decoded once, at the size it is drawn: before the window has its size the item is
            // empty, and an address then would decode the full picture only to decode it again.
            // The program decodes the icon ahead, while the window is built (PrefetchedImages).
            source: width > 0 ? AppResources.prefetchedImageUrl(root.appIconName) : ""
            fillMode: Image.Stretch
            asynchronous: false
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            // The product name is the same in every language.
            text: "Cirranel"
            textFormat: Text.PlainText
            font: root.theme.typography.h1
            color: root.theme.colors.secondaryText
        }
    }

    property bool _announced: false
    Connections {
        target: root.Window.window
        enabled: !root._announced
        function onFrameSwapped() {
            root._announced = true
            Qt.callLater(root.shown)
        }
    }
}
