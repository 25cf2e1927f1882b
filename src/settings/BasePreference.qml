import QtQuick
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// The text part of a settings row: a title and, when there is one, a smaller subtitle under it,
// leading-aligned, with the rest of the row left empty.
RowLayout {
    id: root

    required property Theme theme
    property string title
    property string subtitle

    spacing: 0

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 4

        Text {
            objectName: "preferenceTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            font: root.theme.typography.subtitle1
            color: root.theme.colors.primaryText
        }

        Text {
            objectName: "preferenceSubtitle"
            Layout.fillWidth: true
            visible: root.subtitle.length > 0
            text: root.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            font: root.theme.typography.body2
            color: root.theme.colors.secondaryText
        }
    }
}
