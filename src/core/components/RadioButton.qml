import QtQuick

// A round choice mark: an 18-point ring, with a 12-point dot inside while selected. Both take
// `color`, the foreground colour the caller sets. (Import QtQuick.Controls under a qualifier in
// files that use both.)
Item {
    id: root

    property bool isSelected: false
    property color color: "black"

    implicitWidth: 18
    implicitHeight: 18

    // The ring's 2-point stroke is centred on the 18-point circle, as a stroked path is.
    Rectangle {
        anchors.centerIn: parent
        width: 20
        height: 20
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: root.color
    }

    Rectangle {
        objectName: "radioButtonDot"
        anchors.centerIn: parent
        width: 12
        height: 12
        radius: 6
        color: root.color
        opacity: root.isSelected ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }
    }
}
