import QtQuick
import Cirranel.Core
import Cirranel.Settings

// A round choice mark for pickers: a ring in the outline colour, or, while selected, a filled
// accent disc with a tick in the background colour that fades in.
Item {
    id: root

    required property Theme theme
    property real circleSize: 24
    property bool isSelected: false

    readonly property color markColor: root.isSelected ? root.theme.colors.primaryAccent : root.theme.colors.outline

    implicitWidth: root.circleSize + 2
    implicitHeight: root.circleSize

    Item {
        x: 2
        width: root.circleSize
        height: root.circleSize

        // The 2-point ring is centred on the circle's edge, as a stroked outline is.
        Rectangle {
            anchors.centerIn: parent
            width: root.circleSize + 2
            height: root.circleSize + 2
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: root.markColor
        }

        Item {
            objectName: "selectionFill"
            anchors.fill: parent
            opacity: root.isSelected ? 1 : 0
            visible: opacity > 0

            Behavior on opacity {
                NumberAnimation { duration: 200 }
            }

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: root.markColor
            }

            TintedImage {
                objectName: "selectionTick"
                anchors.centerIn: parent
                width: 10
                height: 10
                source: "qrc:/qt/qml/Cirranel/Settings/images/selectionTick.svg"
                tinted: true
                color: root.theme.colors.background
            }
        }
    }
}
