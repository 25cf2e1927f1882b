import QtQuick
import Cirranel.Core

// A home card whose own view has not been linked into the feed yet: the card's frame with its name
// and one line, so the list keeps its shape and rhythm.
Rectangle {
    id: root

    required property Theme theme
    property string title
    property string detail

    implicitHeight: 120
    radius: root.theme.themeStyle === ThemeChoices.ThemeStyle.card ? root.theme.values.weatherCardRadius : 0
    color: root.theme.themeStyle === ThemeChoices.ThemeStyle.card ? root.theme.colors.surface : "transparent"
    border.width: root.theme.themeStyle === ThemeChoices.ThemeStyle.card ? 0 : 0

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        spacing: 6

        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            font: root.theme.typography.subtitle1
            color: root.theme.colors.primaryText
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: root.detail
            textFormat: Text.PlainText
            font: root.theme.typography.body2
            color: root.theme.colors.secondaryText
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    Rectangle {
        visible: root.theme.themeStyle !== ThemeChoices.ThemeStyle.card
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: root.theme.colors.outline
        opacity: 0.5
    }
}
