import QtQuick
import Cirranel.Core

// The last line of the list when another forecast source is chosen: its mark and credit.
Row {
    id: root

    required property Theme theme
    property string iconName
    property string poweredText

    spacing: 8

    TintedImage {
        objectName: "providerMark"
        width: 20
        height: 20
        anchors.verticalCenter: parent.verticalCenter
        source: root.iconName.length > 0 ? "qrc:/Images/" + root.iconName + ".png" : ""
        tinted: true
        color: root.theme.colors.secondaryText
    }
    Text {
        objectName: "providerCredit"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.poweredText.length > 0
        text: root.poweredText
        textFormat: Text.PlainText
        font: root.theme.typography.caption
        color: root.theme.colors.secondaryText
    }
}
