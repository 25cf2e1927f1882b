import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The home list's alert card: collapsed, the header only; a tap opens the time bar and a
// "Details" link to the alerts sheet. The link's tap opens the sheet and leaves the card open.
AlertsView {
    id: root

    required property SheetBinding sectionOpened
    signal toggleRequested()

    progressVisibleInCollapsedMode: false

    tappable: true
    onTapped: root.toggleRequested()

    expandedContent: Component {
        Item {
            implicitHeight: link.height + 4
            Row {
                id: link
                objectName: "alertDetailsLink"
                spacing: 5
                y: 4
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("Details")
                    textFormat: Text.PlainText
                    font: root.theme.typography.button
                    color: root.theme.colors.primaryAccent
                }
                Rotated {
                    anchors.verticalCenter: parent.verticalCenter
                    angle: 90
                    TintedImage {
                        width: 12
                        height: 12
                        source: "qrc:/Images/arrowIcon.png"
                        tinted: true
                        color: root.theme.colors.primaryAccent
                    }
                }
                // The link's own tap wins over the card's.
                TapHandler {
                    grabPermissions: PointerHandler.TakeOverForbidden
                    gesturePolicy: TapHandler.ReleaseWithinBounds
                    onTapped: root.sectionOpened.open(SheetSections.Alerts)
                }
            }
        }
    }
}
