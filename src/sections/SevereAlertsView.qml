import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The alerts sheet's content: every alert of the forecast, each opening on its own.
Rectangle {
    id: root

    required property Theme theme
    /** The alerts, as a list of severeAlertsModel values in forecast order. */
    property var models: []

    color: root.theme.colors.background

    Flickable {
        id: list
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        contentWidth: width
        contentHeight: column.height + 20
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: column
            y: 10
            width: list.width
            spacing: 10
            Repeater {
                model: root.models
                delegate: AlertElement {
                    required property var modelData
                    required property int index
                    objectName: "alertElement" + index
                    width: column.width
                    height: implicitHeight
                    theme: root.theme
                    model: modelData
                }
            }
        }
    }
}
