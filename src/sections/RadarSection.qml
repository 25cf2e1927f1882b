import QtQuick
import QtPositioning
import Cirranel.Core
import Cirranel.GeoMap
import Cirranel.Radar.Screen
import Cirranel.Sections

// The home radar card: a heading, a preview map of the region around the place with its marker,
// and a button over the map's lower edge. A tap on the map or on the button opens the radar.
WeatherCard {
    id: root

    /** The radar card model: the map's region, appearance and place. */
    property QtObject model
    property SheetBinding sectionOpened: null
    /** Places to mark; the home screen passes the card model's place. */
    property var locations: root.model ? [root.model.location] : []

    readonly property string appearance: root.model ? root.model.mapAppearance : "auto"

    /** Relative luminance of an sRGB colour, 0 … 1. */
    function luminance(c: color): real {
        function linear(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b)
    }

    function openRadar() {
        if (root.sectionOpened)
            root.sectionOpened.open(SheetSections.Radar)
    }

    Column {
        width: root.width - 2 * root.padding
        spacing: 6

        SectionHeader {
            width: parent.width
            theme: root.theme
            title: qsTrId("radar_preview_title")
            subtitle: qsTrId("radar_preview_subtitle")
        }

        Item { width: 1; height: 16 }

        Item {
            id: mapBox
            width: parent.width
            height: 200

            Item {
                id: frame
                anchors.fill: parent
                clip: true

                GeoMap {
                    id: map
                    objectName: "radarPreview.map"
                    anchors.fill: parent
                    // The feed scrolls when a drag starts here; the map only takes the tap.
                    interactive: false
                    region: root.model ? root.model.coordinateRegion : map.region
                    mapType: root.appearance === "satellite" ? GeoMap.Hybrid : GeoMap.Standard
                    colorScheme: root.appearance === "light" ? GeoMap.Light
                               : root.appearance === "dark" ? GeoMap.Dark
                               : (root.luminance(root.theme.colors.background) < 0.5 ? GeoMap.Dark : GeoMap.Light)
                    annotationModel: root.locations
                    annotationDelegate: MapAnnotationView {
                        required property var modelData
                        objectName: "radarPreview.marker"
                        width: 48
                        height: 48
                        // The pin's tip, 184/210 of its height down, on the place.
                        centerOffset: Qt.point(0, -48 * (184 / 210 - 0.5))
                        coordinate: QtPositioning.coordinate(modelData.latitude, modelData.longitude)
                        RadarMarker {
                            anchors.fill: parent
                            markerSize: 48
                            colors: root.theme.colors
                        }
                    }
                    onTapped: root.openRadar()
                }

                // Corners rounded to 20: a ring in the card's colour whose inner edge is the
                // rounded frame, over the map (a clip to a rounded shape is rectangular on the
                // software scene graph). It reaches 10 past the frame, into the card's padding.
                Rectangle {
                    objectName: "radarPreview.corners"
                    anchors.fill: parent
                    anchors.margins: -10
                    radius: 30
                    border.width: 10
                    border.color: root.isCardStyle ? root.theme.colors.surface : root.theme.colors.background
                    color: "transparent"
                    antialiasing: true
                }
            }

            Rectangle {
                objectName: "radarPreview.button"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                width: buttonText.implicitWidth + 32
                height: buttonText.implicitHeight + 20
                radius: 25
                color: root.theme.colors.primaryAccent
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("home_radar_button_text")
                Accessible.onPressAction: root.openRadar()
                Text {
                    id: buttonText
                    anchors.centerIn: parent
                    text: qsTrId("home_radar_button_text").toUpperCase()
                    font: root.theme.typography.button
                    color: root.theme.colors.onPrimaryColor
                }
                TapHandler { onTapped: root.openRadar() }
            }
        }
    }
}
