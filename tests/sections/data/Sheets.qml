import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The alerts sheet and the error card side by side, as the home screen presents them.
Row {
    id: root

    required property Theme theme
    property var alerts: []
    property int retries: 0

    SheetBinding { id: sheet; objectName: "sheet" }

    SevereAlertsView {
        objectName: "alertsSheet"
        width: 390
        height: 844
        theme: root.theme
        models: root.alerts
    }
    ErrorSection {
        objectName: "errorCard"
        width: 390
        height: 844
        theme: root.theme
        sectionOpened: sheet
        onRetryTapped: root.retries++
    }
}
