import QtQuick
import Cirranel.Core
import Cirranel.Radar.Screen

// The colour scale of the current layer: a unit badge, then the gradient with its value labels.
Row {
    id: root

    required property Theme theme
    required property list<color> colors
    required property list<string> values
    required property string unit
    property list<real> colorPositions
    property list<real> labelPositions

    spacing: 12

    Rectangle {
        id: badge
        anchors.verticalCenter: parent.verticalCenter
        width: unitText.implicitWidth + 20
        height: unitText.implicitHeight + 10
        radius: height / 2
        color: root.theme.colors.surface

        Text {
            id: unitText
            anchors.centerIn: parent
            text: root.unit
            textFormat: Text.PlainText
            font.family: root.theme.typography.caption.family
            font.pointSize: root.theme.typography.caption.pointSize
            font.bold: true
            color: root.theme.colors.primaryText
        }
    }

    Column {
        id: scale
        objectName: "radar.legend.scale"
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - badge.width - root.spacing
        spacing: 2

        Rectangle {
            objectName: "radar.legend.gradient"
            width: parent.width
            height: 7
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                stops: root.gradientStops()
            }
        }

        Item {
            id: labels
            width: parent.width
            height: 12

            FontMetrics {
                id: labelFont
                font.pixelSize: 10
            }

            Repeater {
                model: RadarScreenFormat.legendLabels(root.values, root.labelPositions, labels.width, labelFont.font)
                delegate: Text {
                    required property var modelData
                    objectName: "radar.legend.label." + modelData.index
                    x: modelData.center - width / 2
                    y: 8 - height / 2
                    text: modelData.text
                    textFormat: Text.PlainText
                    font: labelFont.font
                    color: root.theme.colors.primaryText
                }
            }
        }
    }

    function gradientStops(): list<GradientStop> {
        const locations = RadarScreenFormat.gradientStops(root.colors.length, root.colorPositions)
        const stops = []
        for (let i = 0; i < root.colors.length; ++i)
            stops.push(stopComponent.createObject(root, { position: locations[i], color: root.colors[i] }))
        return stops
    }

    Component {
        id: stopComponent
        GradientStop {}
    }
}
