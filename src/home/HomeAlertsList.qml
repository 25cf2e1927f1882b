import QtQuick
import Cirranel.Core

// The alerts sheet's list until the alerts sheet's own view is linked here: each alert's level,
// title, period and text, as the service wrote them.
ListView {
    id: root

    required property Theme theme
    property var models: []

    clip: true
    spacing: 12
    topMargin: 12
    bottomMargin: 24
    model: root.models
    delegate: Rectangle {
        required property var modelData
        width: ListView.view.width - 32
        x: 16
        height: column.implicitHeight + 32
        radius: 18
        color: root.theme.colors.surface
        Column {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 6
            Text {
                width: parent.width
                text: modelData.severityTitle + " · " + modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: root.theme.typography.subtitle1
                color: root.theme.colors.primaryText
            }
            Text {
                width: parent.width
                text: modelData.startText + " – " + modelData.endText
                textFormat: Text.PlainText
                font: root.theme.typography.caption
                color: root.theme.colors.secondaryText
            }
            Text {
                width: parent.width
                text: modelData.description
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: root.theme.typography.body2
                color: root.theme.colors.primaryText
            }
        }
    }
}
