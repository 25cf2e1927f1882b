import QtQuick
import Cirranel.GeoMap

Flickable {
    width: 390
    height: 400
    contentHeight: 1200
    property int taps: 0

    GeoMap {
        objectName: "map"
        y: 100
        width: 390
        height: 200
        interactive: false
        onTapped: parent.parent.taps++
    }
}
