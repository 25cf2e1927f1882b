import QtQuick
import Cirranel.Core

// A rounded chip with the current value of a list setting and a chevron pointing to the trailing
// side. It grows with its text; the chevron stays 10 points.
Item {
    id: root

    required property Theme theme
    property string text

    signal tapped()

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 20

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: Qt.alpha(root.theme.colors.surface, 0.4)
        border.width: 1
        border.color: root.theme.colors.outline
    }

    Row {
        id: row
        x: 10
        y: 10
        spacing: 8

        Text {
            objectName: "chipText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: root.theme.typography.caption
            color: root.theme.colors.secondaryText
        }

        Rotated {
            objectName: "chipChevron"
            anchors.verticalCenter: parent.verticalCenter
            angle: 90
            Arrow {
                width: 10
                height: 10
                lineWidth: 1
                strokeColor: root.theme.colors.secondaryText
            }
        }
    }

    TapHandler {
        onTapped: root.tapped()
    }
}
