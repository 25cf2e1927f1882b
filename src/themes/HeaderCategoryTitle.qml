import QtQuick
import Cirranel.Core

// The title of a settings section in the accent colour, with an optional 25-point icon before it.
Row {
    id: root

    required property Theme theme
    property string text
    /** An image of the application ("qrc:/Images/<name>.png" is looked up); empty: no icon, no gap. */
    property string iconName

    spacing: root.iconName.length > 0 ? 10 : 0

    Image {
        objectName: "headerIcon"
        visible: root.iconName.length > 0
        width: visible ? 25 : 0
        height: 25
        anchors.verticalCenter: parent.verticalCenter
        source: root.iconName.length > 0 ? "qrc:/Images/" + root.iconName + ".png" : ""
        sourceSize: Qt.size(50, 50)
        fillMode: Image.PreserveAspectFit
    }

    Text {
        objectName: "headerText"
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: root.theme.typography.subtitle1
        color: root.theme.colors.primaryAccent
    }
}
