import QtQuick
import Cirranel.Core
import Cirranel.Settings

// A settings page that another module provides, loaded by its address with the theme handed in.
// While that module does not provide it, the page is an empty themed area.
Rectangle {
    id: root

    required property Theme theme
    property url source
    property string fallbackTitle
    readonly property string title: loader.item && loader.item.title !== undefined ? loader.item.title : root.fallbackTitle
    readonly property bool loaded: loader.status === Loader.Ready

    color: root.theme.colors.background

    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: loader.setSource(root.source, { theme: root.theme })
    }
}
