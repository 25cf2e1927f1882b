import QtQuick
import Cirranel.Core

// The heading followed by the expand indicator of the bound flag; the card toggles the flag.
Item {
    id: root

    required property Theme theme
    property string title
    property string subtitle
    property bool isExpanded: false

    implicitHeight: Math.max(header.implicitHeight, indicator.height)

    SectionHeader {
        id: header
        theme: root.theme
        title: root.title
        subtitle: root.subtitle
        anchors.left: parent.left
        anchors.right: indicator.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }
    ExpansionIndicator {
        id: indicator
        objectName: "expansionIndicator"
        theme: root.theme
        isExpanded: root.isExpanded
        canAnimate: true
        lineWidth: 2
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}
