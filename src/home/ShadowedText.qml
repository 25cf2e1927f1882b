import QtQuick

// White text over the illustration with a soft dark shadow (a copy drawn behind it, so that the
// software renderer draws it too). Outside text: always plain.
Item {
    id: root

    property alias text: label.text
    property alias font: label.font
    property alias elide: label.elide
    property real shadowRadius: 3
    property real shadowX: 0
    property real shadowY: 2

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        x: root.shadowX
        y: root.shadowY
        width: label.width
        text: label.text
        font: label.font
        elide: label.elide
        textFormat: Text.PlainText
        color: Qt.rgba(0, 0, 0, 0.33)
        style: Text.Outline
        styleColor: Qt.rgba(0, 0, 0, 0.12)
    }

    Text {
        id: label
        width: root.width > 0 ? root.width : implicitWidth
        textFormat: Text.PlainText
        color: "white"
    }
}
