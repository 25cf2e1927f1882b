import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The air-quality card, expanded, on the home background.
Rectangle {
    id: root

    required property Theme theme
    required property aqiModel aqi
    property bool expanded: true

    width: 390
    height: card.implicitHeight + 32
    color: root.theme.colors.background

    AQISection {
        id: card
        objectName: "aqiCard"
        x: 16
        y: 16
        width: root.width - 32
        theme: root.theme
        model: root.aqi
        isExpanded: root.expanded
        onToggleRequested: root.expanded = !root.expanded
    }
}
