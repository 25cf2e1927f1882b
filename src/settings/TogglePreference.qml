import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// A settings row with a switch: the title and subtitle, then the switch bound to `isOn`.
RowLayout {
    id: root

    required property Theme theme
    property string title
    property string subtitle
    property bool isOn: false

    spacing: 12

    BasePreference {
        Layout.fillWidth: true
        theme: root.theme
        title: root.title
        subtitle: root.subtitle
    }

    Switch {
        id: control
        objectName: "toggle"
        checked: root.isOn
        onToggled: root.isOn = control.checked
        Binding on checked { value: root.isOn }

        indicator: Rectangle {
            implicitWidth: 50
            implicitHeight: 30
            x: control.leftPadding
            y: (control.height - height) / 2
            radius: height / 2
            color: control.checked ? root.theme.colors.primaryAccent : root.theme.colors.outline

            Rectangle {
                x: control.checked ? parent.width - width - 2 : 2
                y: 2
                width: 26
                height: 26
                radius: 13
                color: "white"
                Behavior on x { NumberAnimation { duration: 150 } }
            }
        }
    }
}
