import QtQuick
import Cirranel.Core
import Cirranel.Sections

// One alert of the alerts sheet: header and time bar at once; a tap shows the description.
AlertsView {
    id: root

    progressVisibleInCollapsedMode: true
    Behavior on height { NumberAnimation { duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve } }

    tappable: true
    onTapped: root.isExpanded = !root.isExpanded

    expandedContent: Component {
        Column {
            spacing: 8
            Rectangle {
                width: parent.width
                height: 1
                color: root.theme.colors.outline
            }
            Text {
                objectName: "alertDescription"
                width: parent.width
                text: root.model.description
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: root.theme.typography.body1
                color: root.theme.colors.primaryText
            }
        }
    }
}
