import QtQuick
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// A settings entry's label: its icon on an accent disc, then its title and optional subtitle.
RowLayout {
    id: root

    required property Theme theme
    property url uiImage
    property string namedIcon
    property string title
    property string subtitle
    property bool uiImageImplementation: true

    spacing: 15

    PreferenceBackgroundImage {
        Layout.alignment: Qt.AlignVCenter
        theme: root.theme
        uiImage: root.uiImageImplementation ? root.uiImage : ""
        namedIcon: root.uiImageImplementation ? "" : root.namedIcon
        iconSize: 30
        padding: 6
    }

    BasePreference {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        theme: root.theme
        title: root.title
        subtitle: root.subtitle
    }
}
