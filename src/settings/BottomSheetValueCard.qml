import QtQuick
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// One choice of the value picker: a round mark and the label as it stands.
Item {
    id: root

    required property Theme theme
    property bool isSelected: false
    property string text

    signal tapped()

    implicitHeight: row.implicitHeight + 24
    implicitWidth: row.implicitWidth + 32

    RowLayout {
        id: row
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 20

        RadioButton {
            objectName: "valueMark"
            isSelected: root.isSelected
            color: root.theme.colors.primaryAccent
        }

        Text {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            font: root.theme.typography.caption
            color: root.theme.colors.primaryText
        }
    }

    TapHandler {
        onTapped: root.tapped()
    }
}
