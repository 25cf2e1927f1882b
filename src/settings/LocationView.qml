import QtQuick
import Cirranel.Core
import Cirranel.Settings

// One row of the city manager: a saved place or the device position, its two lines, and its
// current temperature for the chosen forecast provider. Without a place both lines show "---" and
// nothing is fetched. Plain texts only, so that a long list opens quickly: the list takes the
// rows' taps and swipes itself, and the device row adds its icon where it is used (`iconSize` is
// the room kept for it at the leading edge). Transparent unless a list gives it its background.
Rectangle {
    id: root

    required property PlaceRowStyle rowStyle
    property location location
    property bool hasLocation: false
    property real iconSize: 30

    readonly property bool isDevicePosition: temperature.isDevicePosition
    readonly property string temperatureText: temperature.temperature

    readonly property real linesHeight: title.implicitHeight + 10 + subtitle.implicitHeight
    // The lines end before a fixed room for the temperature, so that a temperature coming or
    // going never lays them out again.
    readonly property real temperatureRoom: 64
    implicitHeight: Math.max(root.iconSize, root.linesHeight) + 10
    color: "transparent"

    PlaceTemperature {
        id: temperature
        hasPlace: root.hasLocation
        // The place is read once here; its lines and position come from this object.
        place: root.location
        onHadTemperatureChanged: temperatureText.createObject(root)
    }

    Text {
        id: title
        objectName: "placeTitle"
        x: root.iconSize + 15
        y: (root.height - root.linesHeight) / 2
        width: root.width - x - root.temperatureRoom
        text: temperature.titleLine
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: root.rowStyle.titleFont
        color: root.rowStyle.primaryText
    }

    Text {
        id: subtitle
        objectName: "placeSubtitle"
        x: title.x
        y: title.y + title.implicitHeight + 10
        width: title.width
        text: temperature.subtitleLine
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: root.rowStyle.subtitleFont
        color: root.rowStyle.secondaryText
    }

    // The temperature's text is made once the row first has a temperature: no row has one in the
    // screen's first frame, and a row reused for another place keeps it.
    Component {
        id: temperatureText

        Text {
            objectName: "placeTemperature"
            x: root.width - implicitWidth
            y: (root.height - implicitHeight) / 2
            visible: text.length > 0
            text: temperature.temperature
            textFormat: Text.PlainText
            font: root.rowStyle.temperatureFont
            color: root.rowStyle.primaryText
        }
    }
}
