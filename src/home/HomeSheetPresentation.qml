import QtQuick
import QtQuick.Controls
import Cirranel.Core
import Cirranel.Home

// How a home sheet is presented: over the whole window as a full-screen cover; as a sheet, from the
// bottom in a narrow window, or as a form beside the column that asked for it in a wide one.
Popup {
    id: root

    required property Theme theme
    property bool fullScreen: false
    property int column: HomeScrollColumn.Primary
    property bool compact: true
    property Item window: parent

    readonly property real formWidth: Math.min(560, Math.max(380, root.window.width * 0.48))

    modal: true
    dim: !root.fullScreen
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    x: root.fullScreen || root.compact ? 0
       : (root.column === HomeScrollColumn.Secondary ? root.window.width - root.formWidth - 24 : 24)
    y: root.fullScreen ? 0 : (root.compact ? 44 : 24)
    width: root.fullScreen || root.compact ? root.window.width : root.formWidth
    height: root.fullScreen ? root.window.height : root.window.height - (root.compact ? 44 : 48)
    background: Rectangle {
        color: root.theme.colors.background
        radius: root.fullScreen ? 0 : 14
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }
}
