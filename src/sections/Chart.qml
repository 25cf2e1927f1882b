import QtQuick
import Cirranel.Core
import Cirranel.Sections

// The hourly chart's scroll strip: the container is as wide as its hours need.
Flickable {
    id: root

    required property Theme theme
    required property HourlySectionModel model

    contentWidth: container.width
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    HourlyChartContainer {
        id: container
        objectName: "hourlyChartContainer"
        width: implicitWidth
        height: root.height
        theme: root.theme
        section: root.model
        intervalWidth: 80
        sidePadding: 30
        // Only what the strip shows is repainted while the chart animates.
        visibleX: root.contentX
        visibleWidth: root.width
    }
}
