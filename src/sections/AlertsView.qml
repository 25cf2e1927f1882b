import QtQuick
import Cirranel.Core
import Cirranel.Sections

// One weather alert in a card: level icon, "Alert Level:" and the level, the title and the expand
// indicator; the time bar under it (always, or only while expanded), then the caller's content.
WeatherCard {
    id: root

    required property severeAlertsModel model
    property bool isExpanded: false
    property bool progressVisibleInCollapsedMode: false
    /** Shown under the header (and the bar) while expanded. */
    property Component expandedContent
    /** 0 when made, 1 once shown: the bar's band grows in from empty. */
    property real animatedProgress: 0

    Component.onCompleted: root.animatedProgress = 1
    Behavior on animatedProgress { NumberAnimation { duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve } }

    Column {
        width: parent.width
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(25, texts.implicitHeight, 20)
            TintedImage {
                id: levelIcon
                objectName: "alertLevelIcon"
                width: 25
                height: 25
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/Images/" + root.model.severityIconName + ".png"
                tinted: true
                color: root.theme.colors.primaryAccent
            }
            Column {
                id: texts
                anchors.left: levelIcon.right
                anchors.leftMargin: 10
                anchors.right: indicator.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5
                Row {
                    spacing: 5
                    Text {
                        text: "Alert Level:"
                        textFormat: Text.PlainText
                        font: root.theme.typography.caption
                        color: root.theme.colors.primaryText
                    }
                    Text {
                        objectName: "alertLevel"
                        text: root.model.severityTitle
                        textFormat: Text.PlainText
                        font: root.theme.typography.caption
                        color: root.theme.colors.primaryAccent
                    }
                }
                Text {
                    objectName: "alertTitle"
                    width: parent.width
                    text: root.model.title
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: root.theme.typography.body2
                    color: root.theme.colors.primaryText
                }
            }
            ExpansionIndicator {
                id: indicator
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                theme: root.theme
                isExpanded: root.isExpanded
                canAnimate: true
                lineWidth: 2
            }
        }

        TimeProgressBar {
            objectName: "alertTimeBar"
            width: parent.width
            visible: root.progressVisibleInCollapsedMode || root.isExpanded
            theme: root.theme
            startFormated: root.model.startText
            endFormatted: root.model.endText
            // Read when drawn: the share of the period that has passed now.
            progress: root.model.progressNow() * root.animatedProgress
        }

        Loader {
            objectName: "alertExpandedContent"
            width: parent.width
            active: root.isExpanded && root.expandedContent !== null
            visible: active
            sourceComponent: root.expandedContent
        }
    }
}
