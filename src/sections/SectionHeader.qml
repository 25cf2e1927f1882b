import QtQuick
import Cirranel.Core

// A card's two-line heading, leading-aligned across the card: title, then subtitle.
Column {
    id: root

    required property Theme theme
    property string title
    property string subtitle

    spacing: 8

    Text {
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: root.theme.typography.h5
        color: root.theme.colors.primaryText
    }
    Text {
        width: root.width
        text: root.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: root.theme.typography.body1
        color: root.theme.colors.secondaryText
    }
}
