import QtQuick
import Cirranel.Themes
import QtQuick.Shapes
import Cirranel.Core
import Cirranel.App

// The card's one button; its look and action follow the page state: "automatic", "continue", the
// searching dots, or "done".
Rectangle {
    id: root

    required property Theme theme
    required property OnBoardingLocationFlow flow

    readonly property int state_: root.flow.pageState
    readonly property bool searching: root.state_ === OnBoardingLocationFlow.Searching
    readonly property real verticalInset: {
        switch (root.state_) {
        case OnBoardingLocationFlow.LocationFound:
        case OnBoardingLocationFlow.Permission:
            return 15
        case OnBoardingLocationFlow.Searching:
            return 20
        default:
            return 10
        }
    }

    implicitHeight: Math.max(label.implicitHeight, automaticRow.implicitHeight, dots.implicitHeight) + 2 * root.verticalInset
    implicitWidth: automaticRow.implicitWidth + 50
    radius: 30
    color: root.searching ? InterfaceColors.mistFill : InterfaceColors.brandBlue
    opacity: tap.pressed && !root.searching ? 0.85 : 1

    Behavior on color { ColorAnimation { duration: 250 } }

    // "done" and "continue".
    Text {
        id: label
        anchors.centerIn: parent
        visible: root.state_ === OnBoardingLocationFlow.LocationFound || root.state_ === OnBoardingLocationFlow.Permission
        text: root.state_ === OnBoardingLocationFlow.LocationFound ? qsTrId("done") : qsTrId("continue")
        textFormat: Text.PlainText
        font: root.theme.typography.button
        color: "white"
    }

    SearchingButtonAnimation {
        id: dots
        anchors.centerIn: parent
        visible: root.searching
        running: root.searching
    }

    Row {
        id: automaticRow
        anchors.centerIn: parent
        spacing: 5
        visible: !label.visible && !root.searching

        // The location arrow, drawn in the foreground colour.
        Shape {
            width: 25
            height: 25
            anchors.verticalCenter: parent.verticalCenter
            ShapePath {
                fillColor: "white"
                strokeColor: "white"
                strokeWidth: 1.5
                joinStyle: ShapePath.RoundJoin
                startX: 21; startY: 4
                PathLine { x: 4; y: 11.5 }
                PathLine { x: 12; y: 13 }
                PathLine { x: 13.5; y: 21 }
                PathLine { x: 21; y: 4 }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.flow.capitalized(qsTrId("automatic"))
            textFormat: Text.PlainText
            font: root.theme.typography.button
            color: "white"
        }
    }

    TapHandler {
        id: tap
        enabled: !root.searching
        onTapped: {
            switch (root.state_) {
            case OnBoardingLocationFlow.LocationFound:
                root.flow.tapDone()
                break
            case OnBoardingLocationFlow.Permission:
                root.flow.tapContinue()
                break
            default:
                root.flow.tapAutomatic()
            }
        }
    }
}
