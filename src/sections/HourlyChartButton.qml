import QtQuick
import Cirranel.Core
import Cirranel.Sections

// One quantity chip: the icon alone, or with its label in the accent colour when chosen.
Item {
    id: root

    required property Theme theme
    property url icon
    property string text
    property bool selected: false
    signal tapped()

    readonly property color accent: root.theme.colors.primaryAccent

    implicitWidth: content.width + 16
    implicitHeight: 36
    width: implicitWidth
    height: implicitHeight
    Behavior on width { NumberAnimation { duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve } }
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "transparent"
        border.width: 1
        border.color: root.selected ? root.accent : root.theme.colors.outline
        Behavior on border.color { ColorAnimation { duration: CardMotion.duration / 2 } }
    }
    Row {
        id: content
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        TintedImage {
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            source: root.icon
            tinted: root.theme.icons.isInfoIconTintend
            color: root.selected ? root.accent : root.theme.colors.outline
        }
        Text {
            objectName: "chipLabel"
            visible: root.selected
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: root.theme.typography.button
            color: root.accent
        }
    }
    TapHandler { onTapped: root.tapped() }
}
