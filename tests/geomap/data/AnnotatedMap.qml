import QtQuick
import QtPositioning
import Cirranel.GeoMap

Item {
    id: root
    width: 390
    height: 200
    property var places: [{ "latitude": 52.52, "longitude": 13.405 }, { "latitude": 48.14, "longitude": 11.58 }]
    property int taps: 0

    GeoMap {
        id: map
        objectName: "map"
        anchors.fill: parent
        mapType: GeoMap.Hybrid
        colorScheme: GeoMap.Dark
        interactive: false
        annotationModel: root.places
        annotationDelegate: MapAnnotationView {
            required property var modelData
            objectName: "marker"
            width: 24
            height: 24
            coordinate: QtPositioning.coordinate(modelData.latitude, modelData.longitude)
            Rectangle { anchors.fill: parent; radius: 12; color: "#e04040" }
        }
        onTapped: root.taps++
    }
}
