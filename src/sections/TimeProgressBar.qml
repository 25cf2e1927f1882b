import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The alert's start and end above a striped bar that fills with the passed share of its period.
Column {
    id: root

    required property Theme theme
    property string startFormated
    property string endFormatted
    property real progress: 0
    property real patternWidth: 10
    property real patternSpacing: 15

    spacing: 6

    Item {
        width: root.width
        height: startText.implicitHeight
        Text {
            id: startText
            x: 30
            text: root.startFormated
            textFormat: Text.PlainText
            font: root.theme.typography.caption
            color: root.theme.colors.secondaryText
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 30
            text: root.endFormatted
            textFormat: Text.PlainText
            font: root.theme.typography.caption
            color: root.theme.colors.secondaryText
        }
    }
    AlertTimeBar {
        objectName: "alertBar"
        width: root.width
        height: 30
        progress: root.progress
        patternWidth: root.patternWidth
        patternSpacing: root.patternSpacing
        accent: root.theme.colors.primaryAccent
        background: root.theme.colors.background
    }
}
