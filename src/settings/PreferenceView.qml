import QtQuick
import Cirranel.Core
import Cirranel.Settings

// A settings entry's label: its icon on an accent disc, then its title and optional subtitle,
// both centred in the row's height.
Item {
    id: root

    required property Theme theme
    property url uiImage
    property string namedIcon
    property string title
    property string subtitle
    property bool uiImageImplementation: true

    implicitWidth: icon.implicitWidth + 15 + label.implicitWidth
    implicitHeight: Math.max(icon.implicitHeight, label.implicitHeight)

    PreferenceBackgroundImage {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        theme: root.theme
        uiImage: root.uiImageImplementation ? root.uiImage : ""
        namedIcon: root.uiImageImplementation ? "" : root.namedIcon
        iconSize: 30
        padding: 6
    }

    BasePreference {
        id: label
        x: icon.width + 15
        width: root.width - x
        height: root.height
        theme: root.theme
        title: root.title
        subtitle: root.subtitle
    }
}
