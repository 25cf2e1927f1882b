import QtQuick
import Cirranel.Core
import Cirranel.Settings

// A settings icon on a soft accent disc: the named image of this module when `namedIcon` is set,
// otherwise `uiImage`; tinted with `color`, `iconSize` − `padding` wide, inside `padding` all round.
Item {
    id: root

    required property Theme theme
    property url uiImage
    property string namedIcon
    property real iconSize: 30
    property real padding: 6
    property color color: root.theme.colors.primaryAccent

    readonly property url source: root.namedIcon.length > 0
        ? Qt.resolvedUrl("images/" + root.namedIcon + ".svg") : root.uiImage

    implicitWidth: root.iconSize + 2 * root.padding
    implicitHeight: root.iconSize + 2 * root.padding

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.theme.colors.primaryAccent
        opacity: 0.12
    }

    TintedImage {
        objectName: "preferenceIcon"
        anchors.centerIn: parent
        width: root.iconSize - root.padding
        height: root.iconSize - root.padding
        source: root.source
        tinted: true
        color: root.color
    }
}
